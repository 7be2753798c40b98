// A framed colour swatch; a click opens a colour dialog that can also pick full transparency.
#pragma once

#include <QColor>
#include <QWidget>

class CSimpleColorSelector : public QWidget
{
    Q_OBJECT
public:
    CSimpleColorSelector(const QColor& c, QWidget* parent);

    QColor color() const { return m_color; }
    // Shows the colour at once; emits nothing.
    void setColor(const QColor& c);

signals:
    // Only when the user accepts the dialog with a valid colour.
    void onColorChange(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor m_color;
};
