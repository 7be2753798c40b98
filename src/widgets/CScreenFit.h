// Keeps every window of the program inside its screen. At a large interface scale a dialog laid
// out for a full-size screen can be taller or wider than the screen, its buttons out of reach:
// such a window shows its content in a scroll area, sized to the screen.
#pragma once

#include <QObject>

#include <QSize>

class QRect;
class QWidget;

class CScreenFit : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application: fits each top-level window just before it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The main window's smallest size, in interface pixels: below it its bands no longer hold
    // their buttons. An interface scale is offered only where this fits the screen.
    static QSize smallestMainWindow() { return QSize(800, 451); }

    // Leaves a window out of the fit (the main window, which lays itself out at any size).
    static void exclude(QWidget& window);
    // Marks a window that places its widgets itself, without a layout, at any size down to its
    // minimum: it is made smaller for a small screen instead of scrolled.
    static void givesWay(QWidget& window);
    static bool isGivingWay(const QWidget& window);

    // Fits the window into the available area of a screen, its frame included; false when it
    // already fits. A window whose layout can give way that far is made smaller; any other's
    // content moves into a scroll area the first time.
    static bool fit(QWidget& window, const QRect& available);
};
