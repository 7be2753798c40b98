/*
 * Drives the what's-new dialog from the outside: each test registers a version, a page path and a
 * message with setWhatsNewInfo, opens the dialog through whileShown and checks its widgets while
 * it is still open. The fixture keeps the pages in a temporary folder under the lessons folder,
 * because page paths are registered relative to that folder. Whether an unforced call opens
 * anything depends on the flag kept for the version in CLumevoraSettings::instance. That object is
 * shared by the tests in the process, so SetUp raises the flag again before each one.
 */
#include "LoopbackSite.h"

#include "model/CLumevoraSettings.h"
#include "services/CWaitingWidget.h"
#include "services/CWhatsNewDialog.h"
#include "services/lessons/CHtmlLesson.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CSliderViewerWidget.h"
#include "services/lessons/LessonsFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WhatsNew : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationVersion("2.7.2");
        ASSERT_TRUE(pages.isValid());
        // The settings object outlives a single test, so it is created only when no earlier test
        // has done so.
        if (!CLumevoraSettings::instance)
            CLumevoraSettings::createInstance();
        // insert() replaces a value already there, so a test that unticked the box does not keep
        // the dialog shut in the next one.
        CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);
    }

    // The page's path relative to the lessons folder.
    QString addPage(const QString& name, const QByteArray& content)
    {
        // The file is closed, and its content flushed, when `file` goes out of scope on return;
        // the returned path is worked out from the names alone.
        QFile file(pages.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return QDir(lessonsFolder()).relativeFilePath(file.fileName());
    }

    // Runs from the initialiser of `pages`, before SetUp. QTemporaryDir makes only the last folder
    // of its template, so the parent has to exist by then.
    static QString madeLessonsFolder()
    {
        QDir().mkpath(lessonsFolder());
        return lessonsFolder();
    }
    QTemporaryDir pages{madeLessonsFolder() + "/whatsnew-XXXXXX"};
};

// Runs showWhatsNewDialog and hands the dialog to `look` while it is open; false when none
// opened.
bool whileShown(bool force, const std::function<void(CWhatsNewDialog&)>& look)
{
    bool shown = false;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<CWhatsNewDialog*>(modal)) {
            shown = true;
            // An ASSERT that fails inside `look` returns from that lambda only, so close() is
            // still reached and the modal call can end.
            look(*dialog);
            dialog->close();
        }
    });
    showWhatsNewDialog(nullptr, force);
    return shown;
}

std::unique_ptr<CSliderItem> slideFilled(const QColor& color)
{
    auto slide = std::make_unique<CSliderItem>();
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(color);
    slide->appendFrame(frame);
    return slide;
}

} // namespace

TEST_F(WhatsNew, AnHtmlPageShowsUntilTheUserUnticksTheBoxAndTheMenuStillOpensIt)
{
    setWhatsNewInfo("V_2_7_2", addPage("notes.html", "<h1>Groups got easier</h1>"),
                    "This 2.7.2 version <b>note</b>");
    const bool shown = whileShown(false, [](CWhatsNewDialog& dialog) {
        const CWhatsNewDialog::Form& form = dialog.form();
        EXPECT_EQ(dialog.windowTitle(), QString("What's New In Lumevora 2.7.2"));
        EXPECT_EQ(form.messageLabel->text(), QString("This 2.7.2 version <b>note</b>"));
        EXPECT_TRUE(form.htmlLesson->toPlainText().contains("Groups got easier"));
        EXPECT_FALSE(form.slider->isVisible());
        EXPECT_FALSE(form.nextSlidButton->isVisible());
        EXPECT_FALSE(form.priorSlidButton->isVisible());
        EXPECT_EQ(form.countLabel->text(), QString("1/1"));
        EXPECT_TRUE(form.showAgainComboBox->isChecked());
        EXPECT_EQ(form.showAgainComboBox->text(),
                  QString("Show this again next time Lumevvora starts up"));
        form.showAgainComboBox->setChecked(false);
    });
    ASSERT_TRUE(shown);
    // The fallback is true, so a missing entry fails this check just as a flag left raised would.
    EXPECT_FALSE(CLumevoraSettings::instance->whatsNewFlags.value("V_2_7_2", true));
    QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
    EXPECT_FALSE(file.value("V_2_7_2", true).toBool()) << "stored at once";

    EXPECT_FALSE(whileShown(false, [](CWhatsNewDialog&) {}));
    // Starts as false, so the last check also fails if the forced dialog never ran the lambda.
    bool unticked = false;
    EXPECT_TRUE(whileShown(true, [&](CWhatsNewDialog& dialog) {
        unticked = !dialog.form().showAgainComboBox->isChecked();
    }));
    EXPECT_TRUE(unticked);
}

TEST_F(WhatsNew, AnAlbumPageStepsThroughItsSlidesOnceLoaded)
{
    CSliderAlbum album;
    for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        album.appendSlide(slideFilled(color));
    ASSERT_TRUE(album.save(pages.filePath("tour.slide")));
    setWhatsNewInfo("V_2_7_2", QDir(lessonsFolder()).relativeFilePath(pages.filePath("tour.slide")),
                    "note");

    QStringList counters;
    ASSERT_TRUE(whileShown(false, [&](CWhatsNewDialog& dialog) {
        const CWhatsNewDialog::Form& form = dialog.form();
        // The album loads while the dialog is open and disabled; the buttons would ignore clicks
        // made before it is enabled again.
        ASSERT_TRUE(waitUntil([&] { return dialog.isEnabled(); }));
        EXPECT_FALSE(form.htmlLesson->isVisible());
        EXPECT_FALSE(form.waiting->isVisible());
        counters << form.countLabel->text();
        form.priorSlidButton->click();
        counters << form.countLabel->text();
        // Three clicks for the two slides that remain: the counter goes 2/3, 3/3 and stays at 3/3.
        // The click on the prior button before the loop likewise stays at 1/3.
        for (int i = 0; i < 3; ++i) {
            form.nextSlidButton->click();
            counters << form.countLabel->text();
        }
        EXPECT_EQ(form.slider->item(), dialog.album()->slide(2));
    }));
    EXPECT_EQ(counters, QStringList({"1/3", "1/3", "2/3", "3/3", "3/3"}));
}

TEST_F(WhatsNew, PagesThatCannotBeShownLeaveTheDialogUsable)
{
    // No file lies at this path, so the load ends with no slides and the counter reads 0/0, but
    // the dialog must still become enabled.
    setWhatsNewInfo("V_2_7_2", "whatsnew-missing/none.slide", "note");
    QString counter;
    ASSERT_TRUE(whileShown(false, [&](CWhatsNewDialog& dialog) {
        ASSERT_TRUE(waitUntil([&] { return dialog.isEnabled(); }));
        counter = dialog.form().countLabel->text();
    }));
    EXPECT_EQ(counter, QString("0/0"));

    // A suffix in capitals is neither an album nor a page: the form stays as built.
    setWhatsNewInfo("V_2_7_2", addPage("tour.SLIDE", "x"), "note");
    ASSERT_TRUE(whileShown(false, [&](CWhatsNewDialog& dialog) {
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_NE(dialog.form().messageLabel->text(), QString("note"));
    }));
}

TEST_F(WhatsNew, AnUnlistedReleaseShowsOnlyOnDemand)
{
    setWhatsNewInfo("V_9_9_9", addPage("notes.html", "<p>x</p>"), "note");
    EXPECT_FALSE(whileShown(false, [](CWhatsNewDialog&) {}));
    // Looked up with a fallback of true, so false means that an entry for this version now exists
    // and is off.
    EXPECT_EQ(CLumevoraSettings::instance->whatsNewFlags.value("V_9_9_9", true), false);
    EXPECT_TRUE(whileShown(true, [](CWhatsNewDialog&) {}));
    // With nothing registered, even a forced call opens no dialog.
    setWhatsNewInfo("", "", "");
    EXPECT_FALSE(whileShown(true, [](CWhatsNewDialog&) {}));
}
