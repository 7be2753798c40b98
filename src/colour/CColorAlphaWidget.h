// The strip that sets a colour's alpha: 0 at its left end, 1 at its right end.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class CColorAlphaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CColorAlphaWidget(QWidget* parent);

    QColor color() const { return m_color; }
    void setColor(const QColor& c) { m_color = c; }

signals:
    void onAlphaColorValueChanged(QColor color);
    // Before the first pick of each press, so that listeners take one snapshot per gesture.
    void onStartMakingChanges();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pickAt(int x);

    QColor m_color = QColor(255, 0, 0);
    QPixmap arrowPixmap;
    QImage checkerboardCache;
};
