/*
 * Drives Qt widgets as a user's mouse and keyboard would, and reads back what comes out. Input
 * goes straight to the target widget, and most helpers then run the event loop briefly so that the
 * window has reacted before the caller checks anything. The mouse helpers build on each other:
 * drawTriangle() is four clickAt() calls, and each of those moves the mouse first.
 */
#include "E2eSupport.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace e2e {

void seedFreshProfile()
{
    // The folder depends on the application's names and on any test mode of QStandardPaths, so
    // these have to be set before the call.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    QSettings settings(folder + "/Lumevora.ini", QSettings::IniFormat);
    settings.setValue("V_2_7_2", false);
    // The version check on leaving the start screen meets a closed loopback port.
    settings.setValue("productSiteUrl", "https://127.0.0.1:9");
    // Writes the file out now, so that other readers of it see the values.
    settings.sync();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0, and one that comes true during the last wait still counts.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

void moveMouse(QWidget* target, QPoint p, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    // A move is caused by no button, hence NoButton; the buttons held down during a drag go in the
    // next argument.
    QMouseEvent move(QEvent::MouseMove, p, target->mapToGlobal(p), Qt::NoButton, held, modifiers);
    QApplication::sendEvent(target, &move);
}

void clickAt(QWidget* target, QPoint p, Qt::MouseButton button)
{
    moveMouse(target, p);
    QTest::mouseClick(target, button, Qt::NoModifier, p);
    QTest::qWait(50);
}

void doubleClick(QWidget* target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint p,
                 bool holdSecond)
{
    // A handler may delete the target, for instance by closing its window; the remaining events
    // are then dropped.
    const QPointer<QWidget> guarded(target);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        if (!guarded)
            return;
        QMouseEvent event(type, p, target->mapToGlobal(p), button, held, modifiers);
        // One millisecond apart, on the clock QTest uses for its own mouse events, so the sequence
        // stays in order with clicks sent through QTest.
        event.setTimestamp(ulong(++QTest::lastMouseTimestamp));
        // Marks the event as coming from the window system, which sendEvent() would not do.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    };
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, button);
    // The button stays down here, so the release is left to the caller.
    if (holdSecond)
        return;
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // As QTest does after a release: the next press is not taken for a third one.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void drawTriangle(QWidget* canvas, QPoint a, QPoint b, QPoint c)
{
    clickAt(canvas, a);
    clickAt(canvas, b);
    clickAt(canvas, c);
    // Two pixels off the first corner in each direction: for a corner at (600, 300) the closing
    // click lands at (602, 302).
    clickAt(canvas, a + QPoint(2, 2));
}

void pressKeys(QWidget* window, const QKeySequence& keys)
{
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        // Where no window manager grants the activation within a second, Qt is told directly, so
        // that focusWidget() below answers for this window.
        if (!QTest::qWaitForWindowActive(window, 1000))
            QApplication::setActiveWindow(window);
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : window, keys);
    QTest::qWait(50);
}

int countPixels(const QImage& image, const QColor& colour, int tolerance)
{
    // One known layout lets each row be read as QRgb, with colours not premultiplied by alpha. A
    // null image has no rows and gives 0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = line[x];
            // Both ends count: with a tolerance of 8, a red of 100 accepts 92 to 108. Alpha has to
            // match too, so an opaque colour does not count transparent pixels.
            if (qAbs(qRed(p) - colour.red()) <= tolerance &&
                qAbs(qGreen(p) - colour.green()) <= tolerance &&
                qAbs(qBlue(p) - colour.blue()) <= tolerance &&
                qAbs(qAlpha(p) - colour.alpha()) <= tolerance)
                ++count;
        }
    }
    return count;
}

namespace {

// Goes depth first: an action that opens a submenu is replaced, in its place, by that submenu's
// entries.
void collectEntries(const QMenu* menu, QList<QAction*>& into)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collectEntries(action->menu(), into);
        else if (!action->isSeparator())
            into << action;
    }
}

} // namespace

QList<QAction*> menuEntries(const QMenuBar* bar)
{
    QList<QAction*> entries;
    // An action placed directly on the bar without a menu is left out.
    for (QAction* entry : bar->actions())
        if (entry->menu())
            collectEntries(entry->menu(), entries);
    return entries;
}

} // namespace e2e
