#include "CWheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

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
    case QEvent::Wheel:
        if (widget->hasFocus() || !changesWithTheWheel(*widget))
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
