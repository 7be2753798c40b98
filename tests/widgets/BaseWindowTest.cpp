/*
 * Covers where a press starts dragging a frameless-style base window, and the exact results of
 * small helpers that set shortcuts and style sheets.
 */
#include "widgets/CBaseWindow.h"
#include "widgets/CMenu.h"
#include "widgets/UiHelpers.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Delivers the press synchronously through sendEvent, so the window's state can be read right
// after the call. No release follows.
void press(QWidget* w, QPointF local)
{
    QMouseEvent event(QEvent::MouseButtonPress, local, w->mapToGlobal(local.toPoint()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(BaseWindow, OnlyTheTopThirtyOneRowsStartADrag)
{
    CBaseWindow window(nullptr);
    window.resize(200, 200);
    window.show();
    press(&window, QPointF(50, 30.4));
    EXPECT_TRUE(window.isDragging());
    // 30.4 rounds to row 30, the thirty-first counting from 0, and 30.6 to row 31. Since nothing
    // was released, this press itself has to clear the dragging state.
    press(&window, QPointF(50, 30.6));
    EXPECT_FALSE(window.isDragging());
    press(&window, QPointF(50, 40));
    EXPECT_FALSE(window.isDragging());
}

TEST(UiHelpers, ShortcutsAndSegmentStyles)
{
    QAction action(nullptr);
    setActionShortcut(&action, "Ctrl+Shift+G");
    EXPECT_EQ(action.shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));

    QWidget w;
    setLeftSegmentStyle(&w);
    // Compared as plain text, so even a change of spacing or property order in the helper fails
    // here.
    EXPECT_EQ(w.styleSheet(),
              "height:24px; width:100px; border-width:0px; border-top-left-radius: 10px; "
              "border-bottom-left-radius: 10px; border-top-right-radius: 0px; "
              "border-bottom-right-radius: 0px;");
    setSingleSegmentStyle(&w);
    EXPECT_TRUE(w.styleSheet().endsWith("border-bottom-right-radius: 10px;"));
}
