/*
 * Paints a cached checker and lays the borrowed image over it.
 */
#include "panels/CTextureWidget.h"

#include "base/ImageHelpers.h"

#include <QPainter>

CTextureWidget::CTextureWidget(QWidget* parent) : QWidget(parent) {}

void CTextureWidget::paintEvent(QPaintEvent*)
{
    // Cells of 4 pixels, growing with the width from 178 pixels on.
    const int w = width();
    // Integer arithmetic: width 178 gives 2670 / 666 = 4, and width 400 gives 6000 / 666 = 9.
    const int cell = 15 * w > 2663 ? 15 * w / 666 : 4;
    // The checker is rebuilt after a size change, not at every repaint.
    if (m_checkerImage.size() != size())
        m_checkerImage = makeCheckerboardImage(w, height(), cell, cell, QColor(230, 230, 230),
                                               QColor(210, 210, 210));
    QPainter painter(this);
    painter.drawImage(0, 0, m_checkerImage);
    if (m_image && !m_image->isNull())
        painter.drawImage(rect(), m_shown.of(*m_image, size() * devicePixelRatioF()));
}
