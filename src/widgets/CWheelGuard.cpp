#include "CWheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Set on a field while the focus it holds came from a click into it.
const char* const kClickedInto = "wheelGuardClickedInto";

bool changesWithTheWheel(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

QAbstractScrollArea* scrollAreaAround(const QWidget& widget)
{
    for (QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            return area;
        if (up->isWindow())
            return nullptr;
    }
    return nullptr;
}

// The scroll area takes the step as if the pointer were over its own viewport.
void scrollInstead(QAbstractScrollArea& area, QWidget& from, const QWheelEvent& wheel)
{
    QWidget* viewport = area.viewport();
    const QPointF at = wheel.position() + QPointF(from.mapTo(viewport, QPoint(0, 0)));
    QWheelEvent passed(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                       wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                       wheel.source());
    passed.setTimestamp(wheel.timestamp());
    QCoreApplication::sendEvent(viewport, &passed);
}

// A pop-up list or another window takes the focus for a while and gives it back.
bool isLentOut(const QFocusEvent& focus)
{
    return focus.reason() == Qt::PopupFocusReason ||
           focus.reason() == Qt::ActiveWindowFocusReason ||
           (focus.lostFocus() && QApplication::activePopupWidget());
}

// The focus a field gains from a click counts as clicked into, and stays so while a pop-up list
// or another window borrows it; the focus from Tab, a shortcut or a window's opening does not.
void noteHowTheFocusChanged(QWidget& field, const QFocusEvent& focus)
{
    const bool clicked = (focus.gotFocus() && focus.reason() == Qt::MouseFocusReason) ||
                         (isLentOut(focus) && field.property(kClickedInto).toBool());
    field.setProperty(kClickedInto, clicked);
}

// A press on a field, or on the text inside a spin box, that leaves the field with the focus
// clicks into it, also when the focus was there already from Tab.
void noteAPress(QWidget& pressed)
{
    for (QWidget* up = &pressed; up; up = up->parentWidget()) {
        if (changesWithTheWheel(*up)) {
            if (up->hasFocus())
                up->setProperty(kClickedInto, true);
            return;
        }
        if (up->isWindow())
            return;
    }
}

bool isClickedInto(const QWidget& field)
{
    return field.hasFocus() && field.property(kClickedInto).toBool();
}

} // namespace

bool CWheelGuard::isGuarded(const QWidget& widget)
{
    return changesWithTheWheel(widget) && scrollAreaAround(widget);
}

bool CWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // A field that the wheel focuses would count as clicked into by the first wheel step.
        if (changesWithTheWheel(*widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (changesWithTheWheel(*widget))
            noteHowTheFocusChanged(*widget, *static_cast<QFocusEvent*>(event));
        return false;
    case QEvent::MouseButtonPress:
        // The press has given the focus already: the application does so before any filter.
        noteAPress(*widget);
        return false;
    case QEvent::Wheel:
        if (!changesWithTheWheel(*widget) || isClickedInto(*widget))
            return false;
        if (QAbstractScrollArea* area = scrollAreaAround(*widget)) {
            scrollInstead(*area, *widget, *static_cast<QWheelEvent*>(event));
            return true;
        }
        return false;
    default:
        return false;
    }
}
