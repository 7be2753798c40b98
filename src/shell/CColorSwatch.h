// TODO: stands in for the colour layer's CSimpleColorSelector until it lands: a swatch that
// opens a colour dialog with an alpha channel and reports the chosen colour.
#pragma once

#include <QColor>
#include <QPushButton>

class CColorSwatch : public QPushButton
{
    Q_OBJECT
public:
    CColorSwatch(const QColor& colour, QWidget* parent);

    QColor color() const { return m_color; }
    // Shows colour without reporting it.
    void setColor(const QColor& colour);

signals:
    void onColorChange(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QColor m_color;
};
