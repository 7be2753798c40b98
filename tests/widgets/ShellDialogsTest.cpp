/*
 * Drives the new-project and resize dialogs as a user would, and checks the page box geometry of a
 * resolution tile. Tests that need a modal loop go through execWith, which queues the user's
 * actions and then blocks until the dialog closes. The new-project tests share the global
 * resolution list and a static hook, which their fixture sets up and clears around them.
 */
#include "widgets/CNewProjectDialog.h"
#include "widgets/CResizeDialog.h"
#include "widgets/CResolutionWidgetItem.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct NewProjectDialog : ::testing::Test
{
    // Accepting a typed size rewrites entry 0 of the global list, so the list is rebuilt before
    // each test of this fixture.
    void SetUp() override { initResolutionList(96); }
    // The hook is static and may hold a lambda that refers to a test's local counter; left in
    // place, it would outlive that counter.
    void TearDown() override { CNewProjectDialog::s_versionCheckHook = nullptr; }
};

// Runs dialog.exec() and, once it shows, does what a user would.
int execWith(QDialog& dialog, std::function<void()> user)
{
    // The zero timer fires once exec() runs its event loop. The callback has to close the dialog,
    // otherwise exec() does not return and the test hangs.
    QTimer::singleShot(0, &dialog, [user] { user(); });
    return dialog.exec();
}

} // namespace

TEST_F(NewProjectDialog, DoubleClickOnATileChoosesItsSize)
{
    CNewProjectDialog dialog(nullptr, false);
    ASSERT_EQ(dialog.table()->rowCount(), 3);
    EXPECT_EQ(dialog.okButton()->geometry(), QRect(537, 529, 100, 25));
    EXPECT_EQ(dialog.cancelButton()->geometry(), QRect(642, 529, 100, 25));
    EXPECT_EQ(dialog.widthSpinBox()->geometry(), QRect(70, 529, 100, 25));
    // Tiles run row by row, three to a row: cell (0, 2) is entry 2, and cell (2, 2), used further
    // down, is entry 8.
    auto* tile = qobject_cast<CResolutionWidgetItem*>(dialog.table()->cellWidget(0, 2));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->name(), "HD TV (1280x720 px)");
    // No click on Ok follows, because the double click itself must accept and close the dialog.
    execWith(dialog, [tile] { QTest::mouseDClick(tile, Qt::LeftButton); });
    ASSERT_TRUE(dialog.hasChosenSize());
    EXPECT_EQ(dialog.chosenSize(), QSize(1280, 720));
    EXPECT_EQ(g_resolutions[0].name, "User defined (1920x1080 px)");
}

TEST_F(NewProjectDialog, UserDefinedTileTakesTheTypedSizeAndRewritesEntryZero)
{
    CNewProjectDialog dialog(nullptr, false);
    execWith(dialog, [&dialog] {
        // The user-defined tile is made current first, since the fields are locked while another
        // tile is chosen.
        dialog.table()->setCurrentCell(0, 0);
        dialog.widthSpinBox()->setValue(1000);
        dialog.heightSpinBox()->setValue(500);
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.chosenSize(), QSize(1000, 500));
    EXPECT_EQ(g_resolutions[0].name, "User defined (1000x500 px)");
}

TEST_F(NewProjectDialog, OtherTilesLockTheFieldsAndCancelChoosesNothing)
{
    int versionChecks = 0;
    CNewProjectDialog::s_versionCheckHook = [&versionChecks] {
        ++versionChecks;
    };
    CNewProjectDialog dialog(nullptr, true);
    execWith(dialog, [&dialog] {
        dialog.table()->setCurrentCell(2, 2); // A4
        // Use EXPECT rather than ASSERT in here: a failed ASSERT would leave the lambda before the
        // Cancel click and keep exec() running.
        EXPECT_FALSE(dialog.widthSpinBox()->isEnabled());
        EXPECT_EQ(dialog.widthSpinBox()->value(), 793);
        EXPECT_EQ(dialog.heightSpinBox()->value(), 1122);
        dialog.cancelButton()->click();
    });
    EXPECT_FALSE(dialog.hasChosenSize());
    EXPECT_EQ(versionChecks, 1);

    // With false as the second argument the dialog runs no version check, so the count stays at 1.
    CNewProjectDialog fromMenu(nullptr, false);
    execWith(fromMenu, [&fromMenu] { fromMenu.cancelButton()->click(); });
    EXPECT_EQ(versionChecks, 1);
}

TEST(ResolutionTile, PageBoxKeepsThePageRatio)
{
    const CResolutionWidgetItem landscape(1920, 1080, "FULL HD", nullptr);
    // The width is the limit: 240 - 70 = 170, and 170 * 1080 / 1920 = 95.6 is cut to 95.
    EXPECT_EQ(landscape.pageBox(QSize(240, 160)).size(), QSize(170, 95));
    const CResolutionWidgetItem portrait(793, 1122, "A4", nullptr);
    // For a tall page the height is the limit instead, 110 of the cell's 160 pixels.
    EXPECT_EQ(portrait.pageBox(QSize(240, 160)).height(), 110);
}

TEST(ResolutionTile, NameStaysInsideTheTile)
{
    // The name's baseline sits 20 pixels under the page box; its descent must still fit.
    const QSize cell(240, 160);
    const struct
    {
        int width, height;
    } pages[] = {{800, 600}, {1920, 1080}, {720, 486}, {1000, 1000}, {793, 1122}, {1001, 1000}};
    for (const auto& page : pages) {
        const CResolutionWidgetItem tile(page.width, page.height, "User defined", nullptr);
        const QRect box = tile.pageBox(cell);
        const int nameBottom = box.top() + box.height() + 20 + QFontMetrics(tile.font()).descent();
        EXPECT_LE(nameBottom, cell.height()) << page.width << "x" << page.height;
        EXPECT_LE(box.width(), cell.width() - 70) << page.width << "x" << page.height;
        // The tolerance absorbs the cut to whole pixels: 170 / 95 is 1.789 where 1920 / 1080 is
        // 1.778.
        EXPECT_NEAR(double(box.width()) / box.height(), double(page.width) / page.height, 0.02)
            << page.width << "x" << page.height;
    }
}

TEST(ResizeDialog, KeepsTheOpeningRatioUntilTheToggleIsOff)
{
    CResizeDialog dialog(1920, 1080, nullptr);
    EXPECT_EQ(dialog.newSize(), QSize(1920, 1080));
    dialog.widthSpinBox()->setValue(1000);
    // 1000 * 1080 / 1920 = 562.5, cut to 562.
    EXPECT_EQ(dialog.newSize(), QSize(1000, 562));
    dialog.heightSpinBox()->setValue(100);
    // Typing a height drives the width in turn: 100 * 1920 / 1080 = 177.8, cut to 177.
    EXPECT_EQ(dialog.newSize(), QSize(177, 100));
    dialog.aspectRatioButton()->setChecked(false);
    dialog.widthSpinBox()->setValue(640);
    EXPECT_EQ(dialog.newSize(), QSize(640, 100));
    EXPECT_TRUE(dialog.resizeObjects());
}

// The partner of a typed size is held to its field's range: computed as an int, 3000000 x 80000
// overflowed and the page became 16 pixels wide.
TEST(ResizeDialog, APartnerBeyondItsFieldIsHeldToItsRange)
{
    // In the first row the width would be 80000 * 3000000 / 100 = 2.4e9, which is held to 3000000.
    // The last row meets the lower end: 16 * 100 / 3000000 is below one pixel and is raised to 16.
    const struct
    {
        QSize opened;
        bool typesWidth;
        int typed;
        QSize expected;
    } cases[] = {
        {{3000000, 100}, false, 80000, {3000000, 80000}},
        {{100, 3000000}, true, 80000, {80000, 3000000}},
        {{3000000, 16}, false, 3000000, {3000000, 3000000}},
        {{3000000, 100}, true, 16, {16, 16}},
    };
    for (const auto& c : cases) {
        CResizeDialog dialog(c.opened.width(), c.opened.height(), nullptr);
        (c.typesWidth ? dialog.widthSpinBox() : dialog.heightSpinBox())->setValue(c.typed);
        EXPECT_EQ(dialog.newSize(), c.expected) << c.opened.width() << " x " << c.opened.height();
    }
}

TEST(ResizeDialog, ReturnInASizeFieldResizesAndKeepsTheRatio)
{
    CResizeDialog dialog(1920, 1080, nullptr);
    const int result = execWith(dialog, [&dialog] {
        dialog.widthSpinBox()->setFocus();
        QTest::keyClick(dialog.widthSpinBox(), Qt::Key_Return);
        // Should Return not close the dialog, rejecting it ends exec(), so the test fails on the
        // result instead of hanging.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // A toggle still checked shows that Return did not press it on the way to accepting.
    EXPECT_TRUE(dialog.aspectRatioButton()->isChecked());
}
