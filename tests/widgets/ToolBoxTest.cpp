/*
 * Builds real tool boxes and tool tips and checks their layout, visibility and geometry through
 * Qt. Each tool box test makes its own box on the stack, so nothing carries over between them. The
 * tool tip tests instead share the one tip behind CToolTip::instance(), so one test can leave a
 * tip for the next.
 */
#include "widgets/CToolBox.h"
#include "widgets/CToolTip.h"
#include "widgets/ToolItem.h"
#include "widgets/ToolItemTitleBar.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ToolBox, SectionsStayInOrderBeforeOneTrailingStretch)
{
    CToolBox box(nullptr);
    auto* first = box.addItem(new ToolItem("First", new QLabel("a"), QString()));
    auto* second = box.addItem(new ToolItem("Second", new QLabel("b"), QString()));
    auto* layout = qobject_cast<QVBoxLayout*>(box.layout());
    // Two sections plus the stretch make 3 items; the stretch holds no widget, so it is recognised
    // by its spacerItem().
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), first);
    EXPECT_EQ(layout->itemAt(1)->widget(), second);
    EXPECT_TRUE(layout->itemAt(2)->spacerItem());
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(second->titleBar()->toolBox(), &box);
}

TEST(ToolBox, ClickOnTitleCollapsesAndExpandsTheContent)
{
    CToolBox box(nullptr);
    auto* content = new QLabel("content");
    auto* item = box.addItem(new ToolItem("Section", content, QString()));
    // A child counts as visible only once its window is shown, so the checks below need this call.
    box.show();
    ASSERT_TRUE(content->isVisible());
    QTest::mouseClick(item->titleBar(), Qt::LeftButton);
    EXPECT_FALSE(content->isVisible());
    QTest::mouseClick(item->titleBar(), Qt::LeftButton);
    EXPECT_TRUE(content->isVisible());
}

TEST(ToolBox, FlatTitleBarsMoveTheIconToTheLeftEdge)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    const QString path = QDir::temp().filePath("toolbox-icon.png");
    // The section is given a path, not a pixmap, so the file must exist before the item is made.
    ASSERT_TRUE(icon.save(path));
    CToolBox box(nullptr);
    auto* item = box.addItem(new ToolItem("Section", new QLabel("x"), path));
    ASSERT_TRUE(item->titleBar()->iconLabel());
    EXPECT_EQ(item->titleBar()->iconLabel()->geometry(), QRect(4, 2, 25, 25));
    box.setRoundedTitleBars(false);
    // Only the position changes, from (4, 2) to (1, 0); the size stays 25x25.
    EXPECT_EQ(item->titleBar()->iconLabel()->geometry(), QRect(1, 0, 25, 25));
}

TEST(ToolTip, StaysWhileCalledAndHidesAfterTheLastCall)
{
    CToolTip::showText(QPoint(10, 10), "first");
    CToolTip* tip = CToolTip::instance();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    QTest::qWait(200);
    CToolTip::showText(QPoint(10, 10), "second");
    QTest::qWait(200);
    EXPECT_TRUE(tip->isVisible()); // 400 ms after the first call, 200 after the last
    EXPECT_EQ(tip->text(), "second");
    CToolTip::showText(QPoint(50, 60), "moved");
    EXPECT_EQ(tip->pos(), QPoint(50, 60));
    // Polls for up to 3000 ms and ends as soon as the tip hides.
    EXPECT_TRUE(QTest::qWaitFor([tip] { return tip->isHidden(); }, 3000));
}

TEST(ToolTip, ATipGoneWithItsParentIsReplacedOnTheNextCall)
{
    // Clears any tip left by an earlier test, so that the one made below is the first; deleting
    // null does nothing.
    delete CToolTip::instance();
    {
        QWidget panel;
        new CToolTip(&panel); // the first one made becomes the shared tool tip
        ASSERT_TRUE(CToolTip::instance());
    }
    // The panel deleted its child tip at the end of the block, so the shared pointer must read
    // null, not dangle.
    EXPECT_EQ(CToolTip::instance(), nullptr);
    CToolTip::showText(QPoint(10, 10), "again");
    ASSERT_TRUE(CToolTip::instance());
    EXPECT_EQ(CToolTip::instance()->text(), "again");
}
