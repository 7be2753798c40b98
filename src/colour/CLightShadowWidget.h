// The strip that darkens or lightens the chosen hue: black at its left end, the base colour in
// the middle and white at its right end.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class CLightShadowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLightShadowWidget(QWidget* parent);

    // The base colour (made opaque) and the mark back to the middle; emits nothing.
    void setColor(const QColor& c);
    QColor color() const { return baseColor; }

signals:
    void onLightShadowValueChanged(QColor color);
    // Before the first pick of each press, so that listeners take one snapshot per gesture.
    void onStartMakingChanges();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pickAt(int x);
    void renderGradient();

    QColor baseColor;
    int markPosition = 0;
    QImage gradientImage;
    QPixmap arrowPixmap;
};
