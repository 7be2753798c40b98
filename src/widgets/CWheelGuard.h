// Keeps the wheel for scrolling. A spin box, slider or list box inside a scrolled page or panel
// passes under the pointer while the user only scrolls: it takes the wheel only once the user has
// clicked into it, and until then the wheel goes on to the page or panel around it. A field that
// holds the focus from Tab or from its window's opening is not clicked into.
#pragma once

#include <QObject>

class QWidget;

class CWheelGuard : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application: sees each wheel event before the widget under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A field that changes its value with the wheel, inside a scroll area.
    static bool isGuarded(const QWidget& widget);
};
