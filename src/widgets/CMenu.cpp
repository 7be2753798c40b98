/*
 * Lets QMenu handle each move first, then emits the action under the pointer, repeatedly while it
 * stays there.
 */
#include "CMenu.h"

#include <QMouseEvent>

CMenu::CMenu(QWidget* parent) : QMenu(parent) {}

void CMenu::mouseMoveEvent(QMouseEvent* event)
{
    QMenu::mouseMoveEvent(event);
    if (QAction* action = actionAt(event->localPos().toPoint()))
        emit onActionHover(action);
}
