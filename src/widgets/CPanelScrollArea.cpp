/*
 * Shortens the viewport by the rows that ancestors cut off, measuring again on each resize and
 * show.
 */
#include "CPanelScrollArea.h"

#include <QScrollBar>

CPanelScrollArea::CPanelScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

QMargins CPanelScrollArea::hiddenEdges(const QWidget& widget)
{
    QRect inSight = widget.rect();
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        // The ancestor's rectangle is brought into the widget's own coordinates. A widget 200
        // high, visible down to row 193, has 200 - 1 - 193 = 6 hidden rows.
        inSight &= QRect(widget.mapFrom(up, QPoint(0, 0)), up->size());
        if (up->isWindow())
            break;
    }
    if (inSight.isEmpty())
        return {};
    return QMargins(0, 0, widget.width() - 1 - inSight.right(),
                    widget.height() - 1 - inSight.bottom());
}

void CPanelScrollArea::resizeEvent(QResizeEvent* event)
{
    keepViewportInSight();
    QScrollArea::resizeEvent(event);
}

void CPanelScrollArea::showEvent(QShowEvent* event)
{
    keepViewportInSight();
    QScrollArea::showEvent(event);
}

void CPanelScrollArea::keepViewportInSight()
{
    const QMargins hidden = hiddenEdges(*this);
    // The vertical bar stands at the right edge: only the viewport's bottom gives way.
    const QMargins margins(0, 0, 0, hidden.bottom());
    // New margins resize the viewport, which calls resizeEvent again; unchanged margins are left
    // alone.
    if (viewportMargins() != margins)
        setViewportMargins(margins);
}
