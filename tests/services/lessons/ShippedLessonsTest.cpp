// The lessons that ship with the program: the index, and that every lesson opens with content.
#include "services/lessons/CLessonList.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderElement.h"
#include "services/lessons/CSliderItem.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// LUMEVORA_SOURCE_DIR has to be a string literal, as it is joined to the rest at compile time. The
// lessons are read from the source tree, not from an installed copy.
const QString kLessons = QStringLiteral(LUMEVORA_SOURCE_DIR "/data/Lessons/en");

// A file that cannot be opened gives a null string, which the caller's isEmpty() check reports in
// the same way as an empty file.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void expectPageWithPictures(const QString& path)
{
    const QString html = readText(path);
    ASSERT_FALSE(html.isEmpty()) << path.toStdString();
    EXPECT_TRUE(html.contains("charset=\"utf-8\"")) << path.toStdString();
    const QString folder = QFileInfo(path).absolutePath();
    // Captures only targets without '#' or ':'. src="pic.png" gives pic.png, while href="#top" and
    // addresses with a scheme do not match and are not looked for on disk.
    const QRegularExpression reference("(?:src|href)=\"([^\"#:]+)\"");
    for (auto match = reference.globalMatch(html); match.hasNext();) {
        const QString target = match.next().captured(1);
        EXPECT_TRUE(QFile::exists(folder + "/" + target))
            << path.toStdString() << " names " << target.toStdString();
    }
}

} // namespace

TEST(ShippedLessons, IndexStartsWithGettingStartedAndNamesAreUnique)
{
    CLessonList lessons;
    ASSERT_TRUE(lessons.load(kLessons + "/Lessons.json"));
    ASSERT_GE(lessons.size(), 7);
    EXPECT_EQ(lessons.at(0).name(), "Getting started");
    QSet<QString> names;
    QSet<int> kinds;
    for (const CLessonEntry& lesson : lessons.entries()) {
        EXPECT_FALSE(names.contains(lesson.name())) << lesson.name().toStdString();
        names.insert(lesson.name());
        // Collected over the whole index, so the later check wants each of the kinds 0, 1 and 2 at
        // least once and no other.
        kinds.insert(lesson.kindId());
    }
    EXPECT_EQ(kinds, (QSet<int>{0, 1, 2})) << "all three kinds of lesson";
    // The release note page that the what's-new dialog shows.
    expectPageWithPictures(kLessons + "/Lesson87/Lesson87.html");
}

TEST(ShippedLessons, EveryLessonOpensWithContent)
{
    CLessonList lessons;
    ASSERT_TRUE(lessons.load(kLessons + "/Lessons.json"));
    for (const CLessonEntry& lesson : lessons.entries()) {
        SCOPED_TRACE(lesson.name().toStdString());
        // Includes -1, the value of an entry without a kindId, which is thus held to the rules for
        // SVG pages.
        if (lesson.kindId() <= 0) {
            const QStringList pages =
                QDir(lesson.path()).entryList({"*.svg"}, QDir::Files, QDir::Name);
            ASSERT_FALSE(pages.isEmpty());
            for (const QString& page : pages)
                EXPECT_TRUE(QSvgRenderer(lesson.path() + "/" + page).isValid())
                    << page.toStdString();
        } else if (lesson.kindId() == 1) {
            CSliderAlbum album;
            album.load(lesson.path());
            ASSERT_GT(album.count(), 1);
            // Gathered over all slides of one album: each shipped album must contain the five
            // element types between them, though no single slide has to.
            QSet<int> elementKinds;
            bool animated = false;
            for (int i = 0; i < album.count(); ++i) {
                const CSliderItem* slide = album.slide(i);
                ASSERT_FALSE(slide->frames().isEmpty());
                for (const QImage& frame : slide->frames())
                    EXPECT_FALSE(frame.isNull());
                // One slide with more than one frame anywhere in the album is enough.
                animated |= slide->frames().size() > 1;
                for (const auto& element : slide->elements())
                    elementKinds.insert(element->toJson()["type"].toInt());
            }
            EXPECT_TRUE(animated);
            EXPECT_EQ(elementKinds, (QSet<int>{1, 2, 3, 4, 5}));
        } else {
            ASSERT_EQ(lesson.kindId(), 2);
            // replace() works in place, hence the copy. A path ending in Web.slide becomes
            // Web.html in the same folder; one without ".slide" passes through unchanged.
            expectPageWithPictures(QString(lesson.path()).replace(".slide", ".html"));
        }
    }
}
