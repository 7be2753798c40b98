/*
 * Keeps a hue wheel, a light/shadow strip and an alpha strip on one colour. A change in one
 * reaches its slot here, which updates the others as needed and then emits onColorChange with the
 * wheel's colour. The wheel must therefore be current before the signal goes out.
 */
#include "colour/CHSVColorWidget.h"

#include "colour/CColorAlphaWidget.h"
#include "colour/CColorWheelWidget.h"
#include "colour/CLightShadowWidget.h"

CHSVColorWidget::CHSVColorWidget(QWidget* parent, const QColor& initial)
    : QWidget(parent), m_color(initial.toHsv())
{
    lightShadowStrip = new CLightShadowWidget(this);
    lightShadowStrip->setColor(m_color);
    m_wheel = new CColorWheelWidget(this);
    m_wheel->setColor(initial);
    m_wheel->setLightShadowWidget(lightShadowStrip);
    alphaStrip = new CColorAlphaWidget(this);
    alphaStrip->setColor(initial);

    connect(lightShadowStrip, &CLightShadowWidget::onLightShadowValueChanged, this,
            &CHSVColorWidget::onLightShadowValueChanged);
    connect(m_wheel, &CColorWheelWidget::onWheelColorValueChanged, this,
            &CHSVColorWidget::onWheelColorValueChanged);
    connect(alphaStrip, &CColorAlphaWidget::onAlphaColorValueChanged, this,
            &CHSVColorWidget::onAlphaColorValueChanged);
    // A strip gesture changes the colour as a wheel gesture does: one undo snapshot first.
    connect(lightShadowStrip, &CLightShadowWidget::onStartMakingChanges, m_wheel,
            &CColorWheelWidget::onStartMakingChanges);
    connect(alphaStrip, &CColorAlphaWidget::onStartMakingChanges, m_wheel,
            &CColorWheelWidget::onStartMakingChanges);
}

QColor CHSVColorWidget::color() const
{
    // m_color is set just by the constructor and setColor, not by the slots, so the wheel is read
    // instead.
    return m_wheel->color();
}

void CHSVColorWidget::setColor(const QColor& c, bool notify)
{
    m_color = c;
    m_wheel->setColor(c);
    m_wheel->update();
    alphaStrip->setColor(c);
    alphaStrip->update();
    lightShadowStrip->setColor(c);
    if (notify)
        emit onColorChange(c);
}

void CHSVColorWidget::onWheelColorValueChanged(QColor c)
{
    lightShadowStrip->setColor(c);
    alphaStrip->setColor(c);
    alphaStrip->repaint();
    emit onColorChange(m_wheel->color());
}

void CHSVColorWidget::onLightShadowValueChanged(QColor c)
{
    // The strip decides the shade but not the opacity: with the wheel at alpha 128, the new shade
    // also gets 128.
    const int alpha = m_wheel->color().alpha();
    QColor shade = c;
    shade.setAlpha(alpha);
    m_wheel->setColor(shade);
    m_wheel->repaint();
    alphaStrip->setColor(shade);
    alphaStrip->repaint();
    emit onColorChange(m_wheel->color());
}

void CHSVColorWidget::onAlphaColorValueChanged(QColor c)
{
    // The light/shadow strip is not told, since its slot replaces the alpha with the wheel's
    // anyway.
    m_wheel->setColor(c);
    m_wheel->repaint();
    emit onColorChange(m_wheel->color());
}

void CHSVColorWidget::resizeEvent(QResizeEvent*)
{
    const int w = width(), h = height();
    // The wheel is square when the height is the width plus 10: 230 by 240 gives it 200 by 200.
    m_wheel->setGeometry(18, 0, w - 30, h - 40);
    lightShadowStrip->setGeometry(0, int(h - 36.0), w, 20);
    // The strip starts 18 pixels above the bottom, and the parent clips the rest of its 420.
    alphaStrip->setGeometry(0, int(h - 32.0 + 14.0), w, 420);
}
