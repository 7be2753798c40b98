/*
 * Tests the palettes store together with the selectors and grids that show it, and the file it
 * keeps them in. A fixture sets up one store with two of each, and a test loads before it uses a
 * palette, since loading fills the selectors and grids. Damaged, odd and oversized files are
 * written by hand to check what is shown, what is told and what stays on disk. The palettes file
 * and the message boxes are shared by the whole process, so the tests clear them away for the
 * next.
 */
#include "colour/CColorPalette.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "colour/CNewColorPaletteDialog.h"
#include "model/CLumevoraSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Lets the signal spy in the drag test store the pointer that onColorChanged carries.
Q_DECLARE_METATYPE(CColorInPalette*)

namespace {

// Two tool option panels' worth of selectors and grids around one palettes store.
struct PaletteFixture
{
    // Owns the grids and selectors as their parent. The store is declared last and so is destroyed
    // first, while the widgets it lists still exist.
    QWidget window;
    CColorPaletteWidget* grids[2];
    QComboBox* selectors[2];
    std::unique_ptr<CColorPaletteUIManager> store;

    PaletteFixture()
    {
        // Opening a file for writing does not create its folder, so that is made first.
        QDir().mkpath(QFileInfo(CLumevoraSettings::palettesFilePath()).path());
        store =
            std::make_unique<CColorPaletteUIManager>(QDir::temp().filePath("legacy.json"), nullptr);
        // Code that reaches the store through the global finds this fixture's one; it is set
        // before any grid exists.
        g_colorPaletteUIManager = store.get();
        // Four rows of 15 columns make 60 cells, the number of colours the default palette is
        // checked for.
        for (int i = 0; i < 2; ++i) {
            grids[i] = new CColorPaletteWidget(&window);
            grids[i]->setGeometry(0, i * 250, 310, 240);
            grids[i]->setRowCount(4);
            grids[i]->setColumnCount(15);
            selectors[i] = new QComboBox(&window);
            store->comboBoxes.append(selectors[i]);
            store->paletteWidgets.append(grids[i]);
        }
    }
    // Removes the file so that the next fixture begins as on a first start. This runs before the
    // store is destroyed.
    ~PaletteFixture() { QFile::remove(CLumevoraSettings::palettesFilePath()); }

    // Replaces the whole file. It returns nothing because ASSERT_TRUE can only be used in a void
    // function.
    static void writeFile(const QByteArray& text)
    {
        QFile file(CLumevoraSettings::palettesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

} // namespace

TEST(Palettes, AFirstStartMakesAndSavesTheDefaultPalette)
{
    PaletteFixture f;
    // With no file present, loading succeeds by making the default palette and writing it.
    ASSERT_TRUE(f.store->loadColorPalettes());
    for (QComboBox* selector : f.selectors) {
        ASSERT_EQ(selector->count(), 1);
        EXPECT_EQ(selector->itemText(0), QString("Default Palette"));
    }
    const QVector<QColor> colours = f.grids[1]->colors();
    ASSERT_EQ(colours.size(), 60);
    EXPECT_EQ(colours.front(), QColor("aliceblue"));
    // The cells take Qt's colour names in order, so the last of 60 holds name number 59.
    EXPECT_EQ(colours.back(), QColor(QColor::colorNames()[59]));
    ASSERT_TRUE(QFile::exists(CLumevoraSettings::palettesFilePath()));

    // Both grids share their cells: a change through one shows in the other.
    f.grids[0]->cell(3, 2)->color = Qt::red;
    EXPECT_EQ(f.grids[1]->cell(3, 2)->color, QColor(Qt::red));
}

TEST(Palettes, ManyPalettesComeBackInTheirOrderWithLabels)
{
    {
        PaletteFixture f;
        ASSERT_TRUE(f.store->loadColorPalettes());
        f.grids[0]->cell(0, 0)->name = "sky";
        ASSERT_TRUE(f.store->saveColorPalettes()); // as the panel does for a changed cell
        // Twelve palettes take the numbering past 9: sorted as text, 10 would come before 2 and
        // the order would change. Even ones are made fresh and have no colours; odd ones start
        // with the default colours.
        for (int i = 1; i <= 11; ++i)
            ASSERT_TRUE(f.store->addColorPalette(QString("P%1").arg(i), i % 2 == 0));
        ASSERT_EQ(f.store->paletteCount(), 12);
        // QFile::copy() does not overwrite, so a copy left by an earlier run must go first.
        QFile::remove(QDir::temp().filePath("kept.json"));
        QFile::copy(CLumevoraSettings::palettesFilePath(), QDir::temp().filePath("kept.json"));
    }
    // The first fixture has removed the palettes file by now, so the copy has a free place to go
    // to.
    QFile::copy(QDir::temp().filePath("kept.json"), CLumevoraSettings::palettesFilePath());
    // A new store that knows nothing but the file, as after a restart.
    PaletteFixture f;
    ASSERT_TRUE(f.store->loadColorPalettes());
    ASSERT_EQ(f.store->paletteCount(), 12);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(f.selectors[0]->itemText(i), QString("P%1").arg(i));
    EXPECT_EQ(f.store->palette(0)->cell(0, 0)->name, QString("sky"));
    EXPECT_FALSE(f.store->palette(2)->cell(0, 0)->color.isValid()); // a fresh palette
    EXPECT_EQ(f.store->palette(1)->cell(0, 0)->color, QColor("aliceblue"));
}

TEST(Palettes, AnUnreadableFileShowsTheDefaultOnceAndIsKeptAsideBeforeItIsReplaced)
{
    PaletteFixture f;
    PaletteFixture::writeFile("this is not json");
    // Lists the texts of the boxes on screen. Events are processed first, so that a box put up
    // from the event loop is counted.
    auto shownBoxes = [] {
        QCoreApplication::processEvents();
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                texts << box->text();
        return texts;
    };
    // False means the file could not be used; the default palette is shown all the same.
    EXPECT_FALSE(f.store->loadColorPalettes());
    ASSERT_EQ(f.store->paletteCount(), 1);
    EXPECT_EQ(f.selectors[1]->itemText(0), QString("Default Palette"));
    EXPECT_EQ(f.grids[1]->colors().front(), QColor("aliceblue"));
    const QStringList told = shownBoxes();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("damaged")) << qPrintable(told[0]);
    // Showing the default writes nothing: the file is as the user left it.
    QFile kept(CLumevoraSettings::palettesFilePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("this is not json"));
    kept.close();
    for (QComboBox* selector : f.selectors)
        selector->clear();
    EXPECT_FALSE(f.store->loadColorPalettes());
    // The first box is still open, so one in total means that the second load added none.
    EXPECT_EQ(shownBoxes().size(), 1) << "told once";
    // Left alone, the box would be counted by the next test that looks for one.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            delete widget;

    // The first save after the failure replaces the unreadable file, so its text must be in the
    // backup by then.
    EXPECT_TRUE(f.store->addColorPalette("Mine", false));
    QFile backup(CLumevoraSettings::palettesFilePath() + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("this is not json"));
    // The fixture removes only the palettes file itself.
    backup.remove();

    // An empty object, or a list at the top, which reads as one, holds no palette.
    for (const char* empty : {"{}", "[1, 2]"}) {
        PaletteFixture::writeFile(empty);
        EXPECT_TRUE(f.store->loadColorPalettes()) << empty;
        EXPECT_EQ(f.store->paletteCount(), 0) << empty;
    }
}

// However a palettes file is damaged (not JSON, cut short, nested past reason),
// the user is told once, sees the default palette, and the file stays as it was.
TEST(Palettes, EveryDamagedFileIsToldOnceAndShowsTheDefault)
{
    // Taken from a real save, so that the case cut short breaks off in the middle of the store's
    // own format. It is read before the inner fixture removes the file.
    QByteArray written;
    {
        PaletteFixture f;
        ASSERT_TRUE(f.store->loadColorPalettes());
        ASSERT_TRUE(f.store->addColorPalette("Mine", false));
        QFile file(CLumevoraSettings::palettesFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    }
    // The brackets are balanced: apart from its depth, the text is valid JSON.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const struct
    {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"cut short", written.left(written.size() / 2)},
        {"cut to nothing", QByteArray()},
        {"nested 100,000 deep", deep},
        {"nested deep inside a palette", "{\"0\": [{\"name\": " + deep + "}]}"},
    };
    for (const auto& c : cases) {
        PaletteFixture f;
        PaletteFixture::writeFile(c.text);
        EXPECT_FALSE(f.store->loadColorPalettes()) << c.what;
        for (QComboBox* selector : f.selectors)
            selector->clear();
        // The second load must fail in the same way but add no second box.
        EXPECT_FALSE(f.store->loadColorPalettes()) << c.what;
        QCoreApplication::processEvents();
        QStringList told;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                told << box->text();
        EXPECT_EQ(told.size(), 1) << c.what;
        EXPECT_TRUE(!told.isEmpty() && told[0].contains("damaged")) << c.what;
        EXPECT_EQ(f.store->paletteCount(), 1) << c.what;
        EXPECT_EQ(f.selectors[1]->itemText(0), QString("Default Palette")) << c.what;
        EXPECT_EQ(f.grids[1]->colors().front(), QColor("aliceblue")) << c.what;
        QFile kept(CLumevoraSettings::palettesFilePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared outside EXPECT_EQ, which would print up to 200,000 bytes on failure.
        EXPECT_TRUE(kept.readAll() == c.text) << c.what;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget))
                delete widget;
    }
}

// A member of another kind than the store writes reads as an empty value; the rest of the file,
// the other palettes above all, is kept.
TEST(Palettes, MembersOfUnexpectedKindsReadAsEmptyValues)
{
    // A palette is a list with one object, in which "name" is the label and "0", "1" and so on are
    // the cells. The last palette's first colour is checked because it shows that reading went on
    // past the bad member; in the last case the bad cell is that very one, so its colour must be
    // invalid.
    const struct
    {
        const char* what;
        QByteArray text;
        QStringList names;
        QColor firstColourOfLast;
    } cases[] = {
        {"a name and a cell that are numbers",
         R"({"0":[{"name":5,"0":123,"1":"#ff0000"}],"1":[{"name":"Fine","0":"#00ff00"}]})",
         {"", "Fine"},
         QColor("#00ff00")},
        {"a palette that is a number",
         R"({"0": 5, "1":[{"name":"Fine","0":"#00ff00"}]})",
         {"", "Fine"},
         QColor("#00ff00")},
        {"a palette that is an empty list",
         R"({"0": [], "1":[{"name":"Fine","0":"#00ff00"}]})",
         {"", "Fine"},
         QColor("#00ff00")},
        {"a cell that is a list",
         R"({"0": [{"name": "x", "0": ["#ff0000"], "1": "#0000ff"}]})",
         {"x"},
         QColor()},
    };
    for (const auto& c : cases) {
        PaletteFixture f;
        PaletteFixture::writeFile(c.text);
        EXPECT_TRUE(f.store->loadColorPalettes()) << c.what;
        QCoreApplication::processEvents();
        // Such a file is not damaged, so any box at all is a failure.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                ADD_FAILURE() << c.what << ": " << qPrintable(box->text());
        QStringList names;
        for (int i = 0; i < f.selectors[0]->count(); ++i)
            names << f.selectors[0]->itemText(i);
        EXPECT_EQ(names, c.names) << c.what;
        f.selectors[0]->setCurrentIndex(names.size() - 1);
        // The palette is chosen once for the store and then read from the other grid, as both
        // grids show the same palette.
        f.store->selectColorPalette(names.size() - 1);
        EXPECT_EQ(f.grids[1]->colors().front(), c.firstColourOfLast) << c.what;
    }
    PaletteFixture f;
    PaletteFixture::writeFile(R"({"0":[{"name":"x","0":123,"1":"#0000ff"}]})");
    ASSERT_TRUE(f.store->loadColorPalettes());
    f.store->selectColorPalette(0);
    // value() gives an invalid colour if the list is too short, so the test would fail without
    // reading past its end.
    EXPECT_EQ(f.grids[1]->colors().value(1), QColor("#0000ff")) << "the cell after a bad one";
}

// At start-up the palettes are read while the start screen, a modal window, is open: a box shown
// then is blocked by it and may lie under it, so the user can neither read nor close it.
TEST(Palettes, TheUnreadableFileWarningWaitsUntilNoWindowIsModal)
{
    PaletteFixture f;
    PaletteFixture::writeFile("this is not json");
    QDialog startScreen;
    startScreen.setModal(true);
    startScreen.show();
    // Makes sure the window really blocks others; otherwise the wait below would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &startScreen);
    auto shownBox = []() -> QMessageBox* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    };
    // The load returns at once; only the warning is put off.
    EXPECT_FALSE(f.store->loadColorPalettes());
    // Long enough for a box that does not wait to show itself.
    QTest::qWait(300);
    EXPECT_EQ(shownBox(), nullptr) << "shown while the start screen is open";
    startScreen.close();
    (void)QTest::qWaitFor([&] { return shownBox() != nullptr; }, 2000);
    QMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("damaged")) << qPrintable(box->text());
    delete box;
}

TEST(Palettes, RemovingTheLastPaletteLeavesAnEmptyDefault)
{
    PaletteFixture f;
    ASSERT_TRUE(f.store->loadColorPalettes());
    // Unlike the default of a first start, the palette put in place of the last one has the name
    // but no colours.
    ASSERT_TRUE(f.store->removeColorPalette());
    ASSERT_EQ(f.store->paletteCount(), 1);
    EXPECT_EQ(f.selectors[0]->count(), 1);
    EXPECT_EQ(f.selectors[1]->itemText(0), QString("Default Palette"));
    for (const QColor& c : f.grids[0]->colors())
        EXPECT_FALSE(c.isValid());
}

TEST(PaletteGrid, CellsAreSquaresThatFollowTheWidth)
{
    PaletteFixture f;
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    // Painting works out the cells' rectangles, so it must come before they are read.
    f.grids[0]->repaint();
    // A width of 310 over 15 columns gives steps of 20.67, for rows as well. Column 14 starts at 1
    // + 289.33, cut to 290, and row 3 at 62. Both corners belong to the rectangle, so 1 to 18 is
    // 18 pixels.
    EXPECT_EQ(f.grids[0]->cell(0, 0)->rect, QRect(QPoint(1, 0), QPoint(18, 17)));
    EXPECT_EQ(f.grids[0]->cell(1, 1)->rect, QRect(QPoint(21, 20), QPoint(38, 37)));
    EXPECT_EQ(f.grids[0]->cell(14, 3)->rect, QRect(QPoint(290, 62), QPoint(307, 79)));
    // Column 0 ends at 18 and column 1 starts at 21, so 19 lies in no cell.
    EXPECT_EQ(f.grids[0]->cellAt(QPoint(19, 5)), nullptr); // the gutter
    EXPECT_EQ(f.grids[0]->cell(-1, 0), nullptr);
    EXPECT_EQ(f.grids[0]->cell(0, 4), nullptr);
}

TEST(PaletteGrid, DraggedAndDroppedColoursReachTheCellAndAreSaved)
{
    PaletteFixture f;
    ASSERT_TRUE(f.store->loadColorPalettes());
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    CColorPaletteWidget* grid = f.grids[0];
    // The mouse positions below are matched against rectangles that painting has set.
    grid->repaint();
    grid->cell(0, 0)->name = "first";
    qRegisterMetaType<CColorInPalette*>();
    QSignalSpy changed(grid, &CColorPaletteWidget::onColorChanged);

    // From (10, 10) in the first cell to (30, 30) in the one diagonally below: colour and name are
    // copied, the source keeps its own, and the change is reported once.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(grid, QPoint(30, 30), 10);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(grid->cell(1, 1)->color, grid->cell(0, 0)->color);
    EXPECT_EQ(grid->cell(1, 1)->name, QString("first"));
    EXPECT_EQ(changed.count(), 1);

    QMimeData text;
    text.setText("#80ff0000");
    // The events are sent straight to the grid, in the order a real drag brings them: an enter,
    // then the drop. The position (50, 10) is in column 2 of row 0.
    QDragEnterEvent enter(QPoint(50, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid, &enter);
    QDropEvent drop(QPointF(50, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid, &drop);
    EXPECT_EQ(grid->cell(2, 0)->color, QColor(255, 0, 0, 128));
    const QJsonObject saved =
        QJsonDocument::fromJson([] {
            QFile file(CLumevoraSettings::palettesFilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }())
            .object();
    // The file holds the colour without its alpha of 128. That it is there at all shows that a
    // drop saves without a further call.
    EXPECT_EQ(saved.value("0").toArray().first().toObject().value("2").toString(),
              QString("#ff0000"));
}

TEST(NewPaletteDialog, ReportsTheTypedNameAndTheChoice)
{
    CNewColorPaletteDialog dialog(nullptr);
    EXPECT_EQ(dialog.size(), QSize(501, 184));
    // A name is kept without the spaces at its ends, as every name a user types.
    dialog.findChild<QLineEdit*>("paletteNameLineEdit")->setText(" Skin  ");
    EXPECT_EQ(dialog.paletteName(), QString("Skin"));
    // A new palette starts as a copy unless the fresh one is chosen.
    EXPECT_FALSE(dialog.isNewFresh());
    dialog.findChild<QRadioButton*>("newFreshRadioButton")->setChecked(true);
    EXPECT_TRUE(dialog.isNewFresh());
}

TEST(Palettes, AFileBeyondItsLimitIsRefusedInWordsUnread)
{
    PaletteFixture f;
    PaletteFixture::writeFile("{}");
    QFile file(CLumevoraSettings::palettesFilePath());
    // One byte over 64 MiB, which is 67108864. Only the size can cause the refusal, as the file
    // began as a valid empty object.
    ASSERT_TRUE(file.resize(64 * 1024 * 1024 + 1)); // sparse: nothing is written
    EXPECT_FALSE(f.store->loadColorPalettes());
    QCoreApplication::processEvents();
    QStringList told;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            told << box->text();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told[0].contains("is 67108865 bytes: a file of this kind may have at most 67108864 bytes"))
        << qPrintable(told[0]);
    // A refused file is treated like a damaged one: one message, and the default palette on
    // screen.
    EXPECT_EQ(f.grids[1]->colors().front(), QColor("aliceblue"));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            delete widget;
}
