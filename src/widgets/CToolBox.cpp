/*
 * Stacks sections in a vertical layout and keeps a stretch at its end, which pushes them to the
 * top. Each added item's title bar is given a pointer back to this box.
 */
#include "CToolBox.h"

#include "ToolItem.h"
#include "ToolItemTitleBar.h"

#include <QVBoxLayout>

CToolBox::CToolBox(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(1, 1, 1, 1);
    setObjectName(QStringLiteral("CToolBox"));
}

ToolItem* CToolBox::addItem(ToolItem* item)
{
    // A count above 1 means items plus the stretch of the previous call. The stretch goes before
    // the new item is appended; takeAt hands over its ownership, hence the delete.
    if (m_layout->count() > 1)
        delete m_layout->takeAt(m_layout->count() - 1);
    if (ToolItemTitleBar* bar = item->titleBar())
        bar->setToolBox(this);
    m_layout->addWidget(item);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    return item;
}

int CToolBox::contentHeight() const
{
    const QRect g = m_layout->geometry();
    return g.bottom() - g.top() + 1;
}

void CToolBox::setRoundedTitleBars(bool rounded)
{
    m_roundedTitleBars = rounded;
    for (int i = 0; i < m_layout->count(); ++i) {
        // The stretch has no widget, so the cast yields null and the loop skips it.
        auto* item = dynamic_cast<ToolItem*>(m_layout->itemAt(i)->widget());
        if (!item || !item->titleBar())
            continue;
        ToolItemTitleBar* bar = item->titleBar();
        if (!rounded && bar->iconLabel())
            bar->iconLabel()->setGeometry(1, 0, 25, 25);
        bar->update();
    }
}
