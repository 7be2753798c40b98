// A plain colour swatch of the tool window; a picked colour recolours the selection.
#pragma once

#include <QColor>
#include <QWidget>

// Implemented by the tool window that owns the swatch.
class IColorSelectorOwner
{
public:
    virtual ~IColorSelectorOwner() = default;
    virtual void onColorSelectorChanged() = 0;
};

class ColorSelector : public QWidget
{
    Q_OBJECT
public:
    // `toolWindow` is parent and owner; `owner` is told of each picked colour (may be null).
    ColorSelector(QWidget* toolWindow, IColorSelectorOwner* owner);

    QColor color() const { return m_color; }
    void setColorF(float red, float green, float blue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    IColorSelectorOwner* m_owner;
    QColor m_color;
};
