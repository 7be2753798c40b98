// The title of a ToolItem: a click collapses or expands the section's content. Drawn as a
// rounded 150-pixel tab, or as a full-width gradient strip when its box turns rounding off.
#pragma once

#include <QLabel>
#include <QWidget>

class CToolBox;

class ToolItemTitleBar : public QWidget
{
public:
    ToolItemTitleBar(QWidget* item, const QString& title, const QPixmap& icon);

    QLabel* iconLabel() const { return m_iconLabel; }
    CToolBox* toolBox() const { return m_toolBox; }
    void setToolBox(CToolBox* box) { m_toolBox = box; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_iconLabel = nullptr;
    QWidget* m_item = nullptr;
    CToolBox* m_toolBox = nullptr;
};
