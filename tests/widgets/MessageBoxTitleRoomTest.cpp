#include "widgets/CMessageBoxTitleRoom.h"
#include "widgets/LineBreaks.h"

#include "audio/AudioDecoder.h"
#include "base/PictureReader.h"
#include "base/WriteFailure.h"
#include "model/CDrawn.h"
#include "support/WholeText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The built-in style sheet lives in a static library, which registers it on first use.
static const bool imagesRegistered = [] {
    Q_INIT_RESOURCE(images);
    return true;
}();

namespace {

// The width the box takes when shown, with or without the title filter on the application.
int shownWidth(const QString& title, const QString& text, bool withFilter)
{
    CMessageBoxTitleRoom filter;
    if (withFilter)
        qApp->installEventFilter(&filter);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int width = box.width();
    box.hide();
    return width;
}

} // namespace

TEST(MessageBoxTitleRoom, AShortTextGetsABoxWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Export File Name");
    const QString text = QStringLiteral("Invalid file name");
    QMessageBox probe(QMessageBox::Warning, title, text, QMessageBox::Ok);
    const int needed = CMessageBoxTitleRoom::neededWidth(probe);
    ASSERT_LT(shownWidth(title, text, false), needed); // the box Qt sizes alone cuts the title
    EXPECT_GE(shownWidth(title, text, true), needed);
}

TEST(MessageBoxTitleRoom, ABoxAlreadyWideEnoughKeepsItsSize)
{
    const QString title = QStringLiteral("Hold on!");
    const QString text = QStringLiteral("Are you really sure you want to delete this track? It "
                                        "holds key frames that no other track has.");
    EXPECT_EQ(shownWidth(title, text, true), shownWidth(title, text, false));
}

// The label row is not always the widest: with several buttons or a details button under a short
// text, widening the label by the missing width alone left the box short of its title.
TEST(MessageBoxTitleRoom, ABoxWhoseButtonsAreWiderThanItsTextGetsRoomForItsTitle)
{
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    const struct
    {
        const char* title;
        QMessageBox::StandardButtons buttons;
        const char* details;
    } cases[] = {
        {"Export File Name", QMessageBox::Ok, "the folder is missing"},
        {"Replace the texture of every selected stroke",
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr},
    };
    for (const auto& c : cases) {
        QMessageBox box(QMessageBox::Warning, c.title, QStringLiteral("Sure?"), c.buttons);
        if (c.details)
            box.setDetailedText(c.details);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_GE(box.width(), CMessageBoxTitleRoom::neededWidth(box)) << c.title;
    }
}

namespace {

bool liesInside(const QWidget& part, const QWidget& box)
{
    return box.rect().contains(QRect(part.mapTo(&box, QPoint(0, 0)), part.size()));
}

// Every label of the box holds its whole text, every label and button lies inside the box, and
// the box is wide enough for its title.
void expectWholeBox(const QMessageBox& box, const QString& where)
{
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        EXPECT_TRUE(showsWholeText(*label) && liesInside(*label, box)) << where.toStdString();
    }
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        EXPECT_TRUE(liesInside(*button, box)) << where.toStdString();
    }
    EXPECT_GE(box.width(), CMessageBoxTitleRoom::neededWidth(box)) << where.toStdString();
}

// The style sheet the program runs with: it sets the font every box is measured in.
QString programStyleSheet()
{
    QFile file(QStringLiteral(":images/stylesheet.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct ShownBox
{
    const char* title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    const char* details = nullptr;
};

// Paths a box may name. A line may break after each slash of the first; its file name alone is
// wider than a box first grows. The others hold a word wider than any box: a name of 250 letters,
// as the system refuses it, and a folder of 200.
const QString kLongPath =
    QStringLiteral("/home/someone/Documents/Lumevora/a folder with a rather long name/"
                   "painted-scene-with-the-moon-rising-over-the-hills-and-a-bouncing-ball.wav");
const QString kLongWord = QStringLiteral("Moonrise").repeated(31) + QStringLiteral("Hi");
const QString kLongNamePath = QStringLiteral("/home/someone/Documents/") + kLongWord + ".lmv";
const QString kLongFolderPath =
    QStringLiteral("/home/someone/") + kLongWord.left(200) + QStringLiteral("/ball.wav");

// The boxes that name a file, a folder or a name the user gave, each made for a given path or
// name by the function that builds its text in the program, or as the program writes it.
struct NamingBox
{
    const char* title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    std::function<QString(const QString& path)> text;
};

std::vector<NamingBox> namingBoxes()
{
    using B = QMessageBox;
    const B::StandardButtons yesNo = B::Yes | B::No;
    const auto name = [](const QString& path) {
        return QFileInfo(path).fileName();
    };
    return {
        {"Audio error while loading", B::Critical, B::Ok,
         [](const QString& path) {
             return CDrawn::audioErrorMessageFor(path);
         }},
        {"Audio error while loading", B::Critical, B::Ok,
         [](const QString& path) {
             return CDrawn::audioErrorMessageFor(
                 path, AudioDecoder::tooLongMessage(qint64(6) << 30, 48000));
         }},
        {"Confirm", B::Question, yesNo,
         [](const QString& path) {
             return "The file " + path + " already exists. Do you want to override it?";
         }},
        {"Nooooo!", B::Critical, B::Ok,
         [](const QString& path) {
             return writeFailureText(path, "File name too long");
         }},
        {"Import image", B::Warning, B::Ok,
         [](const QString& path) {
             return tooLargePictureMessage(path, {20000, 1}, kLargestPictureSide);
         }},
        {"Import brush texture", B::Warning, B::Ok, &unreadablePictureMessage},
        {"Not this time", B::Critical, B::Ok,
         [](const QString& path) {
             return "It was not possible to read the image '" + path + "'.";
         }},
        {"Import Svg", B::Warning, B::Ok,
         [](const QString& path) {
             return path + " could not be read as an svg file.";
         }},
        {"Export", B::Warning, B::Ok,
         [](const QString& path) {
             return writeFailureText(path, "");
         }},
        {"Palettes", B::Warning, B::Ok,
         [](const QString& path) {
             return "Your palettes file " + path +
                    " could not be opened: Permission denied. The default palette is shown "
                    "instead. The file stays as it is until you change a palette; a copy of it "
                    "is then kept as " +
                    path + ".bak.";
         }},
        {"Delete Color Palette", B::Warning, yesNo,
         [name](const QString& path) {
             return "Are you really sure you want to delete color palette '" + name(path) + "'?";
         }},
        {"Wait a minute!", B::Warning, B::Ok,
         [name](const QString& path) {
             return "It was not possible to save the brush '" + name(path) + "'. " +
                    writeFailureText(path, "File name too long");
         }},
        {"Wait a minute!", B::Warning, B::Ok,
         [name](const QString& path) {
             return "It was not possible to load the brush '" + name(path) + "'.";
         }},
        {"This is not my day!", B::Warning, B::Ok,
         [](const QString& path) {
             return CDrawn::openFailureText(
                 path, "The file was made by a newer version of Lumevora (format 23).");
         }},
        {"Update error", B::Critical, B::Ok,
         [](const QString& path) {
             return "There was an error whe tryed to run update file: " + path;
         }},
        {"Submission failed", B::Warning, B::Ok,
         [](const QString& path) {
             return "Unable to send the error report at this time.\n\nError transferring "
                    "https://reports.example.org" +
                    path + " - server replied: Not Found";
         }},
    };
}

// The boxes the program shows, each with its own title, text, icon and buttons, placeholders
// filled with long paths. Texts built by the program are taken from the functions that build them.
std::vector<ShownBox> programBoxes()
{
    using B = QMessageBox;
    const B::StandardButtons yesNo = B::Yes | B::No;
    std::vector<ShownBox> boxes;
    for (const NamingBox& naming : namingBoxes())
        for (const QString& path : {kLongPath, kLongNamePath, kLongFolderPath})
            boxes.push_back({naming.title, naming.text(path), naming.icon, naming.buttons});
    const std::vector<ShownBox> fixed = {
        {"Audio error while loading", CDrawn::audioErrorMessageFor("/tmp/damaged.wav"), B::Critical,
         B::Ok},
        {"Confirm",
         "You selected some bones that doesn't have their entire skeletons selected to be source "
         "of this merge. <b>Are you sure you doing right thing and not forgot to select the "
         "entire skeleton?</b>",
         B::Question, yesNo},
        {"Confirm", "Are you sure you want to exit Lumevora?", B::Question, yesNo | B::Cancel},
        {"Confirm", "Are you sure you really want to clear current audio sample", B::Question,
         yesNo},
        {"Confirm", "Are you really sure you want remove this texture? This can't be undone.",
         B::Question, yesNo},
        {"Part of the drawing was damaged",
         "The key frames of 3 points were damaged in the file. The rest of the drawing was "
         "opened; the key frames of those points were set to zero.",
         B::Warning, B::Ok},
        {"This is not my day!",
         "There was a problem when Lumevora was loading this file. It could be permission issues "
         "or this file was created with some new Lumevora version",
         B::Warning, B::Ok},
        {"Nooooo!",
         "It seems that your OS dosent let you save this file. Maybe you should review your "
         "write permissions",
         B::Critical, B::Ok},
        {"Ouch!",
         "Your svg file has gradient color patterns. Until this version, Lumevora get's a little "
         "bit crazy about it and dosen't deal as it should do, loosing gradient fill "
         "information. This will be improved in future",
         B::Warning, B::Ok},
        {"Export",
         "There is not enough memory for an image of 16384 x 16384 pixels. Try a "
         "smaller page or no super sampling.",
         B::Warning, B::Ok},
        {"Export File Name", "Invalid file name", B::Warning, B::Ok},
        {"Video file name it's missing", "A video file name must providade for output AVI",
         B::Critical, B::Ok},
        {"Name it's wrong", "A name should be just a simple name without .png extension",
         B::Critical, B::Ok},
        {"Delete Color Palette",
         "Are you really sure you want to delete color palette 'Default Palette'?", B::Warning,
         yesNo},
        {"Not this time",
         "You can't delete this texture cause there is tools that need one texture at least",
         B::Critical, B::Ok},
        {"Be aware!",
         "Lumevora textures should use only colors in grayscale(full black to full white) and "
         "with alpha channel. The texture you just loaded, is using another color relationship. "
         "Maybe is not using grayscale and this can bring you some strange effects when using "
         "this texture with a brush",
         B::Warning, B::Ok},
        {"Hold on!", "A brush name can't contain the characters / or \\.", B::Warning, B::Ok},
        {"Are you sure?", "This brush already exists. Are you really sure you want to override it?",
         B::Information, yesNo},
        {"Wait a minute!", "You can't delete your only track.", B::Warning, B::Ok},
        {"Delete shape", "Are you really sure you want to delete this shape?", B::Question, yesNo},
        {"Wait!",
         "You modified Lumevora rendering profile. This kind of change will have effect only next "
         "time you open Lumevora application. So, i'm afraid you have to close Lumevora now and "
         "open it again. Don't forget to save your project before close Lumevora.",
         B::Warning, B::Ok},
        {"Lumevora Update", "Update download is done. Would you like to install it now?",
         B::Question, yesNo},
        {"Damn' it!",
         "Examples folder was not found in your computer. Maybe your installation is not feeling "
         "very well.",
         B::Warning, B::Ok},
        // The shapes no box of the program has yet: details, and a long title over a short text.
        {"Export File Name", "Invalid file path", B::Warning, B::Ok, "the folder is missing"},
        {"Replace the texture of every selected stroke", "Sure?", B::Question, yesNo | B::Cancel},
        {"A title that is a great deal longer than any title a box of the program has today",
         "Sure?", B::NoIcon, B::Ok},
    };
    boxes.insert(boxes.end(), fixed.begin(), fixed.end());
    return boxes;
}

} // namespace

// Each box is shown as the program shows it, with and without a parent window: every label must
// hold its whole text, and the box stays wide enough for its title. The same test runs again with
// the interface scaled twice (see the test list).
TEST(MessageBoxes, EveryBoxOfTheProgramShowsItsWholeTextAndTitle)
{
    const QString styleSheet = programStyleSheet();
    ASSERT_FALSE(styleSheet.isEmpty());
    qApp->setStyleSheet(styleSheet);
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const ShownBox& shown : programBoxes()) {
        for (QWidget* parent : {static_cast<QWidget*>(nullptr), &window}) {
            QMessageBox box(shown.icon, shown.title, shown.text, shown.buttons, parent);
            if (shown.details)
                box.setDetailedText(shown.details);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            const QString where =
                QString("%1 (%2): %3")
                    .arg(shown.title, parent ? "parent" : "no parent", shown.text.left(40));
            expectWholeBox(box, where);
            EXPECT_EQ(withoutLineBreaks(box.text()), shown.text) << where.toStdString();
            // Showing the details sizes the box again.
            for (QAbstractButton* button : box.buttons()) {
                if (box.buttonRole(button) != QMessageBox::ActionRole)
                    continue;
                button->click();
                QApplication::processEvents();
                expectWholeBox(box, where + " with its details shown");
            }
            box.hide();
        }
    }
    qApp->setStyleSheet(QString());
}

// A box keeps the room it made when it is shown again: the room must follow its new title, and a
// new text must still wrap whole, as in a box shown for the first time.
TEST(MessageBoxes, ABoxShownAgainFitsItsNewTitleAndText)
{
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    const struct
    {
        const char* title;
        QString text;
    } showings[] = {
        {"Sure?", QStringLiteral("Sure?")},
        {"Replace the texture of every selected stroke", QStringLiteral("Sure?")},
        {"Audio error while loading", CDrawn::audioErrorMessageFor(kLongPath)},
        {"Sure?", QStringLiteral("Sure?")},
    };
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    for (const auto& s : showings) {
        box.setWindowTitle(s.title);
        box.setText(s.text);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        expectWholeBox(box, s.title);
        QMessageBox fresh(QMessageBox::Question, s.title, s.text,
                          QMessageBox::Yes | QMessageBox::No);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        EXPECT_EQ(box.size(), fresh.size()) << s.title;
        fresh.hide();
        box.hide();
    }
}

TEST(LineBreaks, OnlyWordsWiderThanTheRoomGetBreakPlacesAndTheTextStaysWhole)
{
    const QFont font = QApplication::font();
    const int room = 200;
    const QChar breakPlace(0x200B);
    const struct
    {
        QString text;
        Qt::TextFormat format;
        bool broken;
    } cases[] = {
        {"The file /tmp/a.lmv could not be written.", Qt::PlainText, false},
        {kLongNamePath + " could not be read.", Qt::PlainText, true},
        {kLongFolderPath, Qt::PlainText, true},
        {"<b>" + kLongFolderPath.toHtmlEscaped() + "</b><br>&amp; more", Qt::RichText, true},
    };
    for (const auto& c : cases) {
        const QString out = withLineBreaks(c.text, font, room, c.format);
        EXPECT_EQ(withoutLineBreaks(out), c.text);
        EXPECT_EQ(out != c.text, c.broken) << c.text.toStdString();
        EXPECT_EQ(withLineBreaks(out, font, room, c.format), out) << "breaks only once";
        QFont bold = font;
        bold.setBold(true);
        for (const QString& part :
             out.split(QRegularExpression(QString("[\\s<>%1]").arg(breakPlace))))
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(part), room) << part.toStdString();
        if (c.broken && c.text.contains('/')) {
            EXPECT_TRUE(out.contains(QString("/") + breakPlace))
                << "a path breaks at its separators";
        }
    }
}

// A long path in a box can be selected and copied: what reaches the clipboard is the path as the
// user has it, without the places to break.
TEST(MessageBoxes, ABoxTextCanBeSelectedAndCopiedWithoutBreakPlaces)
{
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    const QString text = writeFailureText(kLongFolderPath, "File name too long");
    QMessageBox box(QMessageBox::Critical, "Nooooo!", text, QMessageBox::Ok);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_NE(box.text(), text) << "the long folder has places to break";
    EXPECT_TRUE(box.textInteractionFlags() & Qt::TextSelectableByMouse);

    // The label copies its selection as it holds it; the clipboard then loses the breaks.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(box.text());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == text; }))
        << clipboard->text().toStdString();
}

// A tool tip naming a long name wraps within the screen, wherever it is shown, at any scale.
TEST(LineBreaks, AToolTipWithALongNameStaysOnTheScreen)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect screen = owner.screen()->geometry();
    for (const QString& name :
         {kLongWord, kLongFolderPath, QString("   spaced   name (#ff0000)")}) {
        QToolTip::showText(screen.topRight() + QPoint(-5, 40), wholeToolTip(name), &owner);
        QWidget* tip = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = w;
            return tip != nullptr;
        }));
        EXPECT_TRUE(screen.contains(tip->geometry())) << name.toStdString();
        auto* label = qobject_cast<QLabel*>(tip);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(showsWholeText(*label)) << name.toStdString();
        QTextDocument shown;
        shown.setHtml(label->text());
        EXPECT_EQ(withoutLineBreaks(shown.toPlainText()), name);
        // The tip deletes itself once hidden: ask the tool tip, not the widget.
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    }
}

// A closed list that cuts its current entry shows it whole in its tool tip; an entry that fits
// leaves the list's own tool tip.
TEST(LineBreaks, AClosedListThatCutsItsEntryShowsItWholeInItsToolTip)
{
    QComboBox combo;
    combo.resize(150, combo.sizeHint().height());
    combo.setToolTip("Palettes");
    combo.addItems({"Skin", kLongWord});
    tipWholeCurrentText(&combo);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    auto hoveredTip = [&combo] {
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
        QHelpEvent hover(QEvent::ToolTip, QPoint(10, 10), combo.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&combo, &hover);
        (void)QTest::qWaitFor([] { return QToolTip::isVisible(); });
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        return withoutLineBreaks(shown.toPlainText());
    };
    EXPECT_EQ(hoveredTip(), "Palettes");
    combo.setCurrentIndex(1);
    EXPECT_EQ(hoveredTip(), kLongWord);
    QToolTip::hideText();
}

// A file name that looks like a tag keeps every character in a box; the program's own rich texts
// stay rich.
TEST(MessageBoxes, ANameThatLooksLikeATagIsShownAsItIsAndRichTextStaysRich)
{
    CMessageBoxTitleRoom filter;
    qApp->installEventFilter(&filter);
    const struct
    {
        QString text;
        Qt::TextFormat shownAs;
    } rows[] = {
        {writeFailureText("/drawings/draft<i>2.lmv", "No space left on device"), Qt::PlainText},
        {writeFailureText("/drawings/a&lt;b.lmv", QString()), Qt::PlainText},
        {writeFailureText("/drawings/plain.lmv", QString()), Qt::PlainText},
        {"The audio file <b>/a/b.wav</b> could not be read.", Qt::RichText},
        {"First line<br>second line", Qt::RichText},
    };
    for (const auto& row : rows) {
        QMessageBox box(QMessageBox::Critical, "Nooooo!", row.text, QMessageBox::Ok);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        EXPECT_EQ(rich, row.shownAs == Qt::RichText) << row.text.toStdString();
        if (!rich) {
            EXPECT_EQ(withoutLineBreaks(label->text()), row.text);
        }
    }
    qApp->removeEventFilter(&filter);
}
