/*
 * Paints a swatch in its stored colour and lets a click replace that colour through Qt's colour
 * dialog.
 */
#include "colour/ColorSelector.h"

#include <QColorDialog>
#include <QPainter>

ColorSelector::ColorSelector(QWidget* toolWindow, IColorSelectorOwner* owner)
    : QWidget(toolWindow), m_owner(owner)
{}

void ColorSelector::setColorF(float red, float green, float blue)
{
    m_color = QColor::fromRgbF(red, green, blue, 1.0);
    repaint();
}

void ColorSelector::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color);
}

void ColorSelector::mousePressEvent(QMouseEvent*)
{
    const QColor picked = QColorDialog::getColor(m_color, window(), QString());
    // A cancelled dialog returns an invalid colour; the old one stays and the owner hears nothing.
    if (!picked.isValid())
        return;
    m_color = picked;
    repaint();
    // Called last, so color() already returns the new colour.
    if (m_owner)
        m_owner->onColorSelectorChanged();
}
