// The rule shared by the frameless windows: a left press in the top 31 rows starts a drag.
#pragma once

#include <QMouseEvent>
#include <QPoint>

constexpr int kTitleBandRows = 25; // painted by a frameless dialog at its top
constexpr int kTitleDragRows = 30; // last row (rounded position) that still grabs the window

inline QPoint roundedPosition(const QMouseEvent* event)
{
    return event->localPos().toPoint();
}

inline bool startsTitleDrag(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && roundedPosition(event).y() <= kTitleDragRows;
}
