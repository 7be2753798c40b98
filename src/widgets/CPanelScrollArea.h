// The scroll area of a main-window panel page. At a large interface scale a page laid out for a
// full-size window is taller than its panel: the page scrolls here, the wheel over its fields
// scrolling too. The right panel's tabs reach a few pixels past the panel's edges; the viewport
// stops where the panel is still in sight, so the page's last row can be scrolled into view.
#pragma once

#include <QScrollArea>

class CPanelScrollArea : public QScrollArea
{
public:
    explicit CPanelScrollArea(QWidget* parent);

    // Rows and columns of the widget that its ancestors leave out of sight, at the bottom and the
    // right.
    static QMargins hiddenEdges(const QWidget& widget);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void keepViewportInSight();
};
