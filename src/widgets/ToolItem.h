// One collapsible section of a CToolBox: a title bar above a content widget.
#pragma once

#include <QWidget>

class ToolItemTitleBar;

class ToolItem : public QWidget
{
public:
    ToolItem(const QString& title, QWidget* content, const QString& iconPath);

    // The first widget of the layout, or null when that is not a title bar.
    ToolItemTitleBar* titleBar() const;
    QWidget* content() const { return m_content; }

protected:
    void mousePressEvent(QMouseEvent*) override {}

private:
    QWidget* m_content = nullptr;
};
