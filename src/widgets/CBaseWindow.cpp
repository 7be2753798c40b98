/*
 * Lets a frameless dialog be moved by its painted title band. A press decides through
 * startsTitleDrag whether a drag begins and stores the grab offset, moves apply that offset, and a
 * release ends the drag.
 */
#include "CBaseWindow.h"

#include "TitleDrag.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

CBaseWindow::CBaseWindow(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
{}

void CBaseWindow::mousePressEvent(QMouseEvent* event)
{
    m_dragging = startsTitleDrag(event);
    // Grabbed at (210, 115) with the window at (200, 100), the offset is (10, 15); moving to (260,
    // 135) puts the window at (250, 120).
    if (m_dragging)
        m_dragOffset = mapToGlobal(roundedPosition(event)) - frameGeometry().topLeft();
}

void CBaseWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(mapToGlobal(roundedPosition(event)) - m_dragOffset);
}

void CBaseWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void CBaseWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient gradient(0, 0, 0, kTitleBandRows);
    gradient.setColorAt(0, QColor(1, 1, 1));
    gradient.setColorAt(1, QColor(64, 64, 64));
    // The corners are inclusive: a width of 300 fills columns 0 to 297.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 3, kTitleBandRows - 1)), gradient);
    QFont font = painter.font();
    font.setWeight(75);
    painter.setFont(font);
    painter.drawText(QPoint(15, 18), windowTitle());
}
