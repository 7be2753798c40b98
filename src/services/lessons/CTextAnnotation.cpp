#include "CTextAnnotation.h"

#include <QPainter>

CTextAnnotation::CTextAnnotation(const QString& text) : m_text(text) {}

void CTextAnnotation::paint(QPainter* painter, int x, int y)
{
    const QRect box(x, y - 20, 200, 50);
    painter->fillRect(box, QColor(0, 0, 0, 100));
    painter->setPen(Qt::white);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    painter->drawText(x + 10, y, m_text);
}
