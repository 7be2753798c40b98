// Small helpers for end-to-end scenarios: a fresh user profile, waiting on conditions, and
// reading what a user would get from exported images.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QMenuBar;

class QKeySequence;
class QWidget;

namespace e2e {

// Writes the settings file of a first start that skips the what's-new slides.
void seedFreshProfile();

// Processes events until `condition` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Moves the mouse to `p` over `target` by an event sent to it. The test screen's one pointer is
// shared with the tests that run beside: moving it would reach whichever window is on top there,
// and only after a trip through the display.
void moveMouse(QWidget* target, QPoint p, Qt::MouseButtons held = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Moves the mouse to `p` over `target`, clicks there and lets the window take the click in.
void clickAt(QWidget* target, QPoint p, Qt::MouseButton button = Qt::LeftButton);

// The events of a mouse's double click at `p` over `target`, close together in time: a press, a
// release, a double-click event for the second press and, unless `holdSecond`, its release.
// QTest's double click on a widget is the double-click event alone, with no release after it: a
// tool that starts a stroke on the second press goes on as if the button were still held.
void doubleClick(QWidget* target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p,
                 bool holdSecond = false);

// Places a closed triangle with the point-click pen: its corners, then a click beside the first.
void drawTriangle(QWidget* canvas, QPoint a, QPoint b, QPoint c);

// Sends `keys` where the display would: to the widget with the keyboard focus of `window`, made
// the active window first, as a window manager does when a dialog closes.
void pressKeys(QWidget* window, const QKeySequence& keys);

// The entries of a menu bar and of its submenus, in menu order, without separators.
QList<QAction*> menuEntries(const QMenuBar* bar);

// Counts the pixels of `image` within `tolerance` (per channel) of `colour`.
int countPixels(const QImage& image, const QColor& colour, int tolerance = 8);

} // namespace e2e
