// The colour chooser of the tool option panels: the hue wheel on top, the light/shadow and
// alpha strips underneath. Every change the user makes is reported by onColorChange.
#pragma once

#include <QColor>
#include <QWidget>

class CColorAlphaWidget;
class CColorWheelWidget;
class CLightShadowWidget;

class CHSVColorWidget : public QWidget
{
    Q_OBJECT
public:
    CHSVColorWidget(QWidget* parent, const QColor& initial);

    // The live colour: the wheel's, alpha included.
    QColor color() const;
    void setColor(const QColor& c, bool notify);
    // The owner connects the wheel's onStartMakingChanges and drag-out signals directly.
    CColorWheelWidget* wheel() const { return m_wheel; }

signals:
    void onColorChange(QColor color);

public slots:
    void onWheelColorValueChanged(QColor c);
    void onLightShadowValueChanged(QColor c);
    void onAlphaColorValueChanged(QColor c);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CLightShadowWidget* lightShadowStrip;
    CColorWheelWidget* m_wheel;
    CColorAlphaWidget* alphaStrip;
    QColor m_color;
};
