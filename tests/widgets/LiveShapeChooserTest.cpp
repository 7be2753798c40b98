#include "widgets/CShapeManagerSelectionDialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Waits for the window manager to hand the focus over, as it does to a window that appears and to
// the owner of a dialog that closes: the chooser follows that hand-over. The test asks for no
// activation of its own, which would race the manager's: a request sent while the manager is still
// taking in a dialog's show or hide can be refused by the server and still be counted as granted
// by the toolkit, leaving the focus on a window other than the one the toolkit names.
bool getsTheFocus(const QWidget& window)
{
    return QTest::qWaitFor(
        [&window] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

} // namespace

// The chooser stays on top of every window: it steps aside for a window that takes the focus from
// its owner (a dialog such as the preferences), comes back with the owner's focus, and stays away
// once its tool hid it meanwhile.
TEST(LiveShapeChooser, StepsAsideForAWindowThatComesOverItAndComesBackAfter)
{
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    ASSERT_TRUE(getsTheFocus(owner));
    auto* chooser = new CShapeManagerSelectionDialog(&owner);
    chooser->setAnchorWidget(&owner);
    QPixmap icon(16, 16);
    icon.fill(Qt::gray);
    chooser->addManagerButton(QStringLiteral("Alt+1"), icon, QStringLiteral("tip"));
    chooser->showPopup();
    ASSERT_TRUE(chooser->isVisible());

    QDialog dialog(&owner);
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(getsTheFocus(dialog));
    EXPECT_FALSE(chooser->isVisible());
    dialog.hide();
    ASSERT_TRUE(getsTheFocus(owner));
    EXPECT_TRUE(chooser->isVisible());

    // Hidden by its tool (the shape ended) while the dialog had the focus: it stays hidden.
    dialog.show();
    ASSERT_TRUE(getsTheFocus(dialog));
    ASSERT_FALSE(chooser->isVisible());
    chooser->hide();
    dialog.hide();
    ASSERT_TRUE(getsTheFocus(owner));
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_FALSE(chooser->isSteppedAside());
}
