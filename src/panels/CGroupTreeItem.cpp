#include "panels/CGroupTreeItem.h"

#include "model/C2DMesh.h"

CGroupTreeItem::CGroupTreeItem(C2DMesh* group, QTreeWidget* tree)
    : QTreeWidgetItem(tree, 0), m_group(group)
{
    if (group)
        setText(1, group->name);
}

CGroupTreeItem::~CGroupTreeItem() = default;
