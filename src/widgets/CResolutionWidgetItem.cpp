/*
 * Draws the page scaled into the tile with its name below, and reports a double click with the
 * page's size.
 */
#include "CResolutionWidgetItem.h"

#include <QFontMetricsF>
#include <QPainter>

CResolutionWidgetItem::CResolutionWidgetItem(int pageWidth, int pageHeight, QString name,
                                             QWidget* parent)
    : QWidget(parent), m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_name(std::move(name))
{}

// In a 240 by 160 tile, 1920 by 1080 becomes 170 by 95. A 1600 by 1200 page would be 127 high,
// over the limit of 110, so it becomes 146 by 110. A 0 by 0 page passes both branches without a
// division and gives an empty box.
QRect CResolutionWidgetItem::pageBox(const QSize& widgetSize) const
{
    const int w = widgetSize.width(), h = widgetSize.height();
    float bw = 0, bh = 0;
    if (m_pageWidth > m_pageHeight) {
        bw = float(w - 70);
        bh = float(m_pageHeight) * bw / float(m_pageWidth);
        // A page only a little wider than high (4:3) would push the name below the tile:
        // such a page is fitted to the height left above the name instead.
        if (bh > float(h - 50)) {
            bh = float(h - 50);
            bw = float(m_pageWidth) * bh / float(m_pageHeight);
        }
    } else if (m_pageHeight > 0) {
        bh = float(h - 50);
        bw = float(m_pageWidth) * bh / float(m_pageHeight);
    }
    const int left = int(float(w / 2) - bw / 2);
    const int top = int(float(h / 2) - bh / 2);
    return QRect(left, top, int(bw), int(bh));
}

void CResolutionWidgetItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit onSelected(m_pageWidth, m_pageHeight);
}

void CResolutionWidgetItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = pageBox(size());
    // Painted before the page, which then covers all of the shadow but 3 pixels at the right and
    // bottom.
    painter.fillRect(box.translated(3, 3), Qt::black);
    painter.fillRect(box, Qt::white);
    const int textWidth = int(QFontMetricsF(font()).horizontalAdvance(m_name));
    painter.setPen(QColor(0xdd, 0xdd, 0xdd));
    painter.drawText(QPoint(width() / 2 - textWidth / 2, box.top() + box.height() + 20), m_name);
}
