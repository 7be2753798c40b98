/*
 * Hands enter and leave events to QPushButton first, then emits the matching signal.
 */
#include "widgets/CHoverPushButtons.h"

CHoverPushButtons::CHoverPushButtons(QWidget* parent) : QPushButton(parent) {}

void CHoverPushButtons::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
    emit onEnter();
}

void CHoverPushButtons::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    emit onLeave();
}
