/*
 * Watches events for the end of typing in a spin box, by Return, Enter or focus loss, and raises a
 * typed number below the minimum to it before the field handles the event.
 */
#include "widgets/CTypedNumberHold.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QSpinBox>

namespace {

bool endsTyping(const QEvent& event)
{
    if (event.type() == QEvent::FocusOut)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

template <typename Field, typename Number>
bool holdToMinimum(Field& field, Number typed)
{
    // With a minimum of 15, a typed 5 becomes 15 and returns true; 15 or 20 is left alone.
    if (typed >= field.minimum())
        return false;
    field.setValue(field.minimum());
    return true;
}

} // namespace

bool CTypedNumberHold::eventFilter(QObject* watched, QEvent* event)
{
    if (endsTyping(*event))
        if (auto* field = qobject_cast<QAbstractSpinBox*>(watched))
            holdBelowMinimum(*field);
    // The event is not consumed, so the field still finishes the edit itself.
    return QObject::eventFilter(watched, event);
}

bool CTypedNumberHold::holdBelowMinimum(QAbstractSpinBox& field)
{
    bool isNumber = false;
    if (auto* whole = qobject_cast<QSpinBox*>(&field)) {
        // cleanText leaves out prefix and suffix, and the field's own locale reads the digits as
        // they were displayed.
        const int typed = whole->locale().toInt(whole->cleanText(), &isNumber);
        return isNumber && holdToMinimum(*whole, typed);
    }
    if (auto* real = qobject_cast<QDoubleSpinBox*>(&field)) {
        const double typed = real->locale().toDouble(real->cleanText(), &isNumber);
        return isNumber && holdToMinimum(*real, typed);
    }
    return false;
}
