/*
 * Stacks a title bar above the content in a layout without spacing; the bar must go in first,
 * since titleBar() looks for it at index 0.
 */
#include "ToolItem.h"

#include "ToolItemTitleBar.h"

#include <QPixmap>
#include <QVBoxLayout>

ToolItem::ToolItem(const QString& title, QWidget* content, const QString& iconPath)
    : QWidget(nullptr), m_content(content)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(new ToolItemTitleBar(this, title, QPixmap(iconPath)));
    // Without content the section is a title bar alone.
    if (content)
        layout->addWidget(content);
    setLayout(layout);
}

ToolItemTitleBar* ToolItem::titleBar() const
{
    if (!layout() || layout()->count() == 0)
        return nullptr;
    return dynamic_cast<ToolItemTitleBar*>(layout()->itemAt(0)->widget());
}
