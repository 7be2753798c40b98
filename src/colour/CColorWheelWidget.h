// The hue wheel of the colour chooser: a press or drag on the disc picks a hue; the swatch in
// its top-left corner opens a colour dialog on double click; a press in a corner (or with the
// right button) drags the current colour out to the canvas or a palette.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class CLightShadowWidget;

class CColorWheelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CColorWheelWidget(QWidget* parent);

    QColor color() const { return m_color; }
    void setColor(const QColor& c) { m_color = c; }
    void setLightShadowWidget(CLightShadowWidget* widget) { m_lightShadowWidget = widget; }
    CLightShadowWidget* lightShadowWidget() const { return m_lightShadowWidget; }
    bool isCornerDragEnabled() const { return cornerDragEnabled; }
    void setCornerDragEnabled(bool enabled) { cornerDragEnabled = enabled; }

signals:
    void onWheelColorValueChanged(QColor color);
    // Once per gesture, before its first change reaches the colour.
    void onStartMakingChanges();
    void onTryingDragOutTo(QPoint globalPos, QColor color);
    void onDragOut(QPoint globalPos, QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    float centre() const { return float(width()) * 0.5f; }
    float distanceFromCentre(const QPoint& p) const;
    bool isInside(const QPoint& p) const;
    void pickColorAt(const QPoint& p);
    void startDragOut();
    void updateWheelImage();
    void handlePress(QMouseEvent* event);

    QColor m_color;
    bool cornerDragEnabled = true;
    bool draggingOut = false;
    int hoveredCorner = -1;
    CLightShadowWidget* m_lightShadowWidget = nullptr;
    float markerRadius = 0;
    QImage checkerboardCache;
    QImage wheelImageCache;
};
