// The lessons window and its pages: the index, the search, each kind of lesson opening, the
// page counter, and an album request overtaken by another lesson.
#include "WaitFor.h"

#include "services/CWaitingWidget.h"
#include "services/lessons/CHtmlLesson.h"
#include "services/lessons/CLesson.h"
#include "services/lessons/CLessonList.h"
#include "services/lessons/CLessonsWidget.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CSliderViewerWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A page of one flat colour: the rectangle fills the whole drawing, so a single pixel from the
// middle tells which page was painted. "%1" is replaced by six hex digits.
const char* const kPage = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect width="40" height="20" fill="#%1"/></svg>)";

// Creates the folders on the way, which QFile does not do. A failed ASSERT leaves only this
// function; the calling test runs on with the failure recorded.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A lessons folder with one lesson of each kind and a few extra names for the search.
class LessonsFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = dir.path();
        // The names separate the two possible orders: by name the pages run 1, 10, 2 (red, green,
        // blue), by number they would run 1, 2, 10.
        writeFile(root + "/Pages/1.svg", QByteArray(kPage).replace("%1", "ff0000"));
        writeFile(root + "/Pages/10.svg", QByteArray(kPage).replace("%1", "00ff00"));
        writeFile(root + "/Pages/2.svg", QByteArray(kPage).replace("%1", "0000ff"));
        // Must not count as a page: the folder is expected to give three pages, not four.
        writeFile(root + "/Pages/notes.txt", "not a page");
        // The suffix is in capitals and the file still has to be found as the one page of this
        // folder.
        writeFile(root + "/Other/Intro.SVG", QByteArray(kPage).replace("%1", "ffffff"));
        writeFile(root + "/Web/Web.html", "<html><body><p>Hello <b>artist</b></p></body></html>");
        CSliderAlbum album;
        for (int i = 0; i < 3; ++i) {
            QImage frame(32, 16, QImage::Format_RGB32);
            frame.fill(QColor(40 * i, 0, 0));
            // appendSlide takes the slide over and returns a pointer to it, so the frame is added
            // to the slide the album now owns.
            album.appendSlide(std::make_unique<CSliderItem>())->appendFrame(frame);
        }
        QDir().mkpath(root + "/Album");
        ASSERT_TRUE(album.save(root + "/Album/Album.slide"));
        // Nine rows, and the tests address them by number. Rows 0 and 4 share a name but not a
        // folder, row 3 has a kind the window does not know, row 5 has no kindId, rows 6 and 7
        // point to a folder that does not exist, and row 8 is not an object yet still takes up a
        // row.
        writeFile(root + "/Lessons.json", QString(R"({"lessons_data": [
            {"name": "Drawing Pages", "description": "d", "path": "Pages", "kindId": 0},
            {"name": "Working with Layers", "path": "Album", "kindId": 1},
            {"name": "Web Groups", "path": "Web", "kindId": 2},
            {"name": "Future kind", "path": "Pages", "kindId": 7},
            {"name": "Drawing Pages", "path": "Other", "kindId": 0},
            {"name": "Intro", "path": "Other"},
            {"name": "Gone", "path": "Missing", "kindId": 0},
            {"name": "Gone album", "path": "Missing", "kindId": 1},
            "not an object"
        ]})")
                                              .toUtf8());
    }

    QStringList rows() const
    {
        QStringList names;
        auto* list = widget->findChild<QListWidget*>("lessonsList");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Clears the field first, so that one search does not add to the text of the one before, then
    // types the text as key presses.
    void search(const QString& text)
    {
        auto* edit = widget->findChild<QLineEdit*>("lessonLineEdit");
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QString shownTitle() const
    {
        // The text inside the label's one styled span, white space as it stands.
        const QString html = widget->findChild<QLabel*>("label")->text();
        // The marker is seven characters long, so `from` is the first character after it. The two
        // spaces between name and counter stay in the result, which is why the expected titles
        // contain them.
        const int from = html.indexOf("12pt;\">") + 7;
        return html.mid(from, html.indexOf("</span>") - from);
    }
    int page() const { return widget->findChild<QStackedWidget*>("stackedWidget")->currentIndex(); }
    CLesson* pages() const { return widget->findChild<CLesson*>("lesson"); }
    CSliderViewerWidget* viewer() const
    {
        return widget->findChild<CSliderViewerWidget*>("slider");
    }
    // Kept out of SetUp so that a test can change the files first, as the large album test does.
    // Constructing the widget already opens row 0.
    void makeWidget()
    {
        widget = std::make_unique<CLessonsWidget>(nullptr, root + "/Lessons.json");
    }

    QTemporaryDir dir;
    QString root;
    // Declared after `dir`, so it is destroyed first and the window is gone before its folder is
    // removed.
    std::unique_ptr<CLessonsWidget> widget;
};

} // namespace

TEST_F(LessonsFolderFixture, IndexResolvesPathsByKind)
{
    CLessonList list;
    ASSERT_TRUE(list.load(root + "/Lessons.json"));
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(0).path(), root + "/Pages");
    // An album's path names a file called after its folder: "Album" becomes Album/Album.slide,
    // while a lesson of SVG pages keeps the folder itself.
    EXPECT_EQ(list.at(1).path(), root + "/Album/Album.slide");
    EXPECT_EQ(list.at(5).kindId(), -1) << "a missing kindId";
    EXPECT_EQ(list.at(8).name(), "");
    EXPECT_EQ(list.at(8).kindId(), -1);
    EXPECT_EQ(list.at(0).description(), "d");

    writeFile(root + "/Bad.json", "no json");
    EXPECT_FALSE(list.load(root + "/Bad.json"));
    // A failed load also drops the nine entries of the load that succeeded before it.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.load(root + "/None.json"));
}

TEST_F(LessonsFolderFixture, SvgPagesAreSortedByNameAndAMissingFolderLeavesNone)
{
    CLesson lesson;
    // The widget gets the size of the drawing, so the pixel at (20, 10) is the middle of the page.
    lesson.resize(40, 20);
    lesson.loadPages(root + "/Pages");
    ASSERT_EQ(lesson.pageCount(), 3);
    EXPECT_TRUE(lesson.pages().at(1).endsWith("/10.svg"));
    EXPECT_EQ(lesson.grab().toImage().pixelColor(20, 10), QColor(Qt::red));
    lesson.nextPage();
    lesson.nextPage();
    // One step more than there are pages left: the index goes 0, 1, 2 and stays at 2 without
    // wrapping round.
    lesson.nextPage();
    EXPECT_EQ(lesson.currentPage(), 2);
    EXPECT_EQ(lesson.grab().toImage().pixelColor(20, 10), QColor(Qt::blue));
    EXPECT_EQ(lesson.loadedPage(), 2);

    lesson.loadPages(root + "/Other");
    EXPECT_EQ(lesson.pageCount(), 1);
    EXPECT_EQ(lesson.currentPage(), 0);
    EXPECT_EQ(lesson.loadedPage(), -1) << "the new page loads at the next paint";

    lesson.loadPages(root + "/Missing");
    EXPECT_EQ(lesson.pageCount(), 0);
    // With no pages the widget paints plain black, so nothing of the earlier lesson remains on it.
    EXPECT_EQ(lesson.grab().toImage().pixelColor(20, 10), QColor(Qt::black));
}

// A page too large to parse is refused in words on the page, before it is read; the next page
// shows as usual.
TEST_F(LessonsFolderFixture, APageTooLargeToParseSaysSoInPlaceOfItsDrawing)
{
    const QString folder = root + "/Huge";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A small red page named to sort after the huge one, so that page 0 is the refused page and
    // page 1 the good one.
    QFile::copy(root + "/Pages/1.svg", folder + "/2.svg");
    QFile huge(folder + "/1.svg");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 3 << 30 bytes is 3 * 1024 MB, the 3072 MB expected in the message. The cast comes first
    // because the value does not fit a 32-bit int.
    ASSERT_TRUE(huge.resize(qint64(3) << 30)); // sparse: it takes no room on the disk
    huge.close();
    CLesson lesson;
    lesson.resize(400, 200);
    lesson.loadPages(folder);
    ASSERT_EQ(lesson.pageCount(), 2);
    // A page loads when it is painted, so the failure text can be checked only after this grab.
    const QImage refused = lesson.grab().toImage();
    EXPECT_TRUE(lesson.pageFailure().contains("3072 MB")) << qPrintable(lesson.pageFailure());
    EXPECT_TRUE(lesson.pageFailure().contains("at most 256 MB"))
        << qPrintable(lesson.pageFailure());
    bool written = false;
    // Looks for the first pixel that is not black. Where the words stand and how they are drawn
    // does not matter; both loops stop as soon as one is found.
    for (int y = 0; y < refused.height() && !written; ++y)
        for (int x = 0; x < refused.width() && !written; ++x)
            written = refused.pixelColor(x, y) != QColor(Qt::black);
    EXPECT_TRUE(written) << "the words are on the page";
    lesson.nextPage();
    // This grab paints, and so loads, the second page. The failure text of the first page is gone
    // only after that, so the check for an empty text has to follow it.
    EXPECT_EQ(lesson.grab().toImage().pixelColor(200, 100), QColor(Qt::red));
    EXPECT_TRUE(lesson.pageFailure().isEmpty());
}

TEST_F(LessonsFolderFixture, SearchMatchesWordBeginnings)
{
    makeWidget();
    EXPECT_EQ(rows().size(), 9);
    // Matches "Layers", the third word of the name, so a match may begin at any word, and case
    // does not count.
    search("lay");
    EXPECT_EQ(rows(), QStringList{"Working with Layers"});
    // The question mark does not spoil the match with "Groups".
    search("groups?");
    EXPECT_EQ(rows(), QStringList{"Web Groups"});
    // Blanks alone filter nothing out.
    search("   ");
    EXPECT_EQ(rows().size(), 9);
    search("zebra ");
    EXPECT_EQ(rows().size(), 9) << "the empty word after a space begins every name";
    // Without the trailing space no empty word is left to match, and the list becomes empty.
    // Together with the search before it this shows that one matching word is enough for a row to
    // stay.
    search("zebra");
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(LessonsFolderFixture, EachKindOpensWithItsCounter)
{
    makeWidget();
    EXPECT_EQ(page(), CLessonsWidget::SvgPage) << "row 0 opens at once, still hidden";
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(shownTitle(), "Drawing Pages  1/3");
    widget->findChild<QPushButton*>("nextButton")->click();
    EXPECT_EQ(shownTitle(), "Drawing Pages  2/3");

    widget->setCurrentLesson(1);
    auto* waiting = widget->findChild<CWaitingWidget*>("waiting");
    ASSERT_NE(waiting, nullptr);
    // A small album may already have arrived while the window processed its events.
    if (!widget->album()) {
        EXPECT_FALSE(widget->isEnabled()) << "disabled while the album loads";
        EXPECT_TRUE(waiting->isRunning());
        EXPECT_FALSE(waiting->isHidden());
    }
    // The album arrives later than the call that asked for it, so what depends on it is checked
    // only after this wait.
    ASSERT_TRUE(waitFor([&] { return widget->album() != nullptr; }));
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_FALSE(waiting->isRunning());
    EXPECT_TRUE(waiting->isHidden());
    EXPECT_EQ(page(), CLessonsWidget::AlbumPage);
    EXPECT_EQ(shownTitle(), "Working with Layers  1/3");
    // Four steps where two are left: the counter reaches 3/3 and stays there.
    for (int i = 0; i < 4; ++i)
        widget->nextStep();
    EXPECT_EQ(shownTitle(), "Working with Layers  3/3");

    widget->setCurrentLesson(2);
    EXPECT_EQ(page(), CLessonsWidget::HtmlPage);
    EXPECT_EQ(shownTitle(), "Web Groups");
    auto* html = widget->findChild<CHtmlLesson*>("htmlLesson");
    EXPECT_TRUE(html->toPlainText().contains("Hello artist"));
    EXPECT_NE(widget->album(), nullptr) << "an HTML lesson leaves the album";

    widget->setCurrentLesson(3);
    EXPECT_EQ(shownTitle(), "Future kind") << "an unknown kind changes the title only";
    EXPECT_EQ(page(), CLessonsWidget::HtmlPage);

    // Row 4 has the folder Other with a single page, but its name is also that of row 0, whose
    // three pages are the ones that open.
    widget->setCurrentLesson(4);
    EXPECT_EQ(pages()->pages().size(), 3) << "same name: the first such lesson opens";
    EXPECT_EQ(widget->album(), nullptr);
    // The album owns its slides, so a viewer still holding one after the album was deleted would
    // point to freed memory.
    EXPECT_EQ(viewer()->item(), nullptr) << "the viewer let go of the album's slide first";
}

TEST_F(LessonsFolderFixture, LeftAndRightTurnPagesUnlessTheSearchFieldHasTextToMoveOver)
{
    makeWidget();
    widget->show();
    widget->activateWindow();
    // Key focus and shortcuts work only in the active window, so the test cannot go on before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    widget->focusSearchField(Qt::ActiveWindowFocusReason);
    auto* edit = widget->findChild<QLineEdit*>("lessonLineEdit");
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // A button's shortcut clicks it a moment later.
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_TRUE(waitFor([&] { return shownTitle() == "Drawing Pages  2/3"; }));
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_TRUE(waitFor([&] { return shownTitle() == "Drawing Pages  1/3"; }));

    // The cursor now stands at 2 with text to its left, so the next Left key belongs to the field
    // and moves it to 1.
    QTest::keyClicks(edit, "Dr");
    QTest::keyClick(edit, Qt::Key_Left);
    // A shortcut's click comes with a delay. Without this pause the title would be compared before
    // a wrongly turned page could show up in it.
    QTest::qWait(300);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(shownTitle(), "Drawing Pages  1/3");
}

TEST_F(LessonsFolderFixture, ARowPastTheIndexOpensTheFirstLesson)
{
    makeWidget();
    // Leaves row 0 first, so that coming back to it is visible in the title.
    widget->setCurrentLesson(2);
    EXPECT_EQ(shownTitle(), "Web Groups");
    widget->setCurrentLesson(78); // what a first run asks for
    EXPECT_EQ(shownTitle(), "Drawing Pages  1/3");
}

TEST_F(LessonsFolderFixture, MissingContentShowsNothingOfThePreviousLesson)
{
    makeWidget();
    // Row 6 is a page lesson whose folder does not exist, opened while the pages of row 0 are
    // still loaded.
    widget->setCurrentLesson(6);
    EXPECT_EQ(pages()->pageCount(), 0);
    EXPECT_EQ(shownTitle(), "Gone  (this lesson could not be read)");

    // So does a page lesson whose file has gone.
    ASSERT_TRUE(QFile::remove(root + "/Web/Web.html"));
    widget->setCurrentLesson(2);
    EXPECT_EQ(shownTitle(), "Web Groups  (this lesson could not be read)");

    // Loads a real album first, so the empty one that follows has something to replace in both the
    // window and the viewer.
    widget->setCurrentLesson(1);
    ASSERT_TRUE(waitFor([&] { return widget->album() != nullptr; }));
    widget->setCurrentLesson(7);
    ASSERT_TRUE(waitFor([&] { return widget->album() != nullptr; }));
    EXPECT_EQ(widget->album()->count(), 0);
    EXPECT_TRUE(viewer()->image().isNull());
    EXPECT_EQ(viewer()->item(), nullptr);
    EXPECT_EQ(shownTitle(), "Gone album  (this lesson could not be read)");

    // A damaged album says the same.
    writeFile(root + "/Missing/Missing.slide", R"({"sliderCount": 3, "slider_0": {"imag)");
    widget->setCurrentLesson(1);
    // Album loads are told apart by their slide count: 3 for the good file, 0 for the damaged one.
    // The damaged text promises three slides but breaks off inside the first, so it does not parse
    // and gives none.
    ASSERT_TRUE(waitFor([&] { return widget->album() && widget->album()->count() == 3; }));
    widget->setCurrentLesson(7);
    ASSERT_TRUE(waitFor([&] { return widget->album() && widget->album()->count() == 0; }));
    EXPECT_EQ(shownTitle(), "Gone album  (this lesson could not be read)");
}

TEST_F(LessonsFolderFixture, AnAlbumOvertakenByAnotherLessonIsDiscarded)
{
    makeWidget();
    widget->setCurrentLesson(1);
    // Asks for another lesson right after the album, before its load has been waited for.
    widget->setCurrentLesson(0);
    ASSERT_TRUE(waitFor([&] { return widget->isEnabled(); }));
    // Gives an album that arrives late the time to replace the page, which the following checks
    // would then notice.
    QTest::qWait(50);
    EXPECT_EQ(widget->album(), nullptr);
    EXPECT_EQ(page(), CLessonsWidget::SvgPage);
    EXPECT_EQ(shownTitle(), "Drawing Pages  1/3");

    // Now both requests are albums. Row 1 has three slides and row 7 none, so a count of 0 proves
    // that the second request won.
    widget->setCurrentLesson(1);
    widget->setCurrentLesson(7);
    ASSERT_TRUE(waitFor([&] { return widget->isEnabled(); }));
    EXPECT_EQ(widget->album()->count(), 0) << "the later request's album is the one shown";
    EXPECT_EQ(shownTitle(), "Gone album  (this lesson could not be read)");
}

TEST_F(LessonsFolderFixture, AnAlbumArrivingAfterTheWindowHasGoneIsFreed)
{
    // Large enough to be still loading when the window goes.
    CSliderAlbum large;
    QImage frame(320, 240, QImage::Format_RGB32);
    for (int i = 0; i < 40; ++i) {
        // At the last frame, i = 39, this is red 234 and blue 5, so the colour parts stay within 0
        // to 255.
        frame.fill(QColor(6 * i, 90, 200 - 5 * i));
        large.appendSlide(std::make_unique<CSliderItem>())->appendFrame(frame);
    }
    ASSERT_TRUE(large.save(root + "/Album/Album.slide"));
    // `large` is itself alive here and counted, so the test waits for a return to this number, not
    // to zero.
    const int alive = CSliderAlbum::liveCount();

    makeWidget();
    widget->setCurrentLesson(1);
    ASSERT_EQ(widget->album(), nullptr) << "the album came before the window could go";
    // Destroys the window while its album is still on the way, so no window is left to take it
    // over.
    widget.reset();
    EXPECT_TRUE(waitFor([&] { return CSliderAlbum::liveCount() == alive; }));
}

TEST_F(LessonsFolderFixture, LetMeTryOnAnHtmlLessonClosesTheWindow)
{
    makeWidget();
    widget->show();
    widget->setCurrentLesson(2);
    // An HTML lesson has no prompt to return from, so here the window goes away altogether.
    widget->findChild<QPushButton*>("tryButton")->click();
    EXPECT_FALSE(widget->isVisible());
}
