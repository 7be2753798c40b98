/*
 * A tree row that refers to a group without owning it and derives its tool tip from its current
 * text.
 */
#include "panels/CGroupTreeItem.h"

#include "model/C2DMesh.h"
#include "widgets/LineBreaks.h"

CGroupTreeItem::CGroupTreeItem(C2DMesh* group, QTreeWidget* tree)
    : QTreeWidgetItem(tree, 0), m_group(group)
{
    if (group)
        setText(1, group->name);
}

CGroupTreeItem::~CGroupTreeItem() = default;

QVariant CGroupTreeItem::data(int column, int role) const
{
    // text(1) comes back through data() with the display role, so this branch does not recurse.
    if (column == 1 && role == Qt::ToolTipRole && !text(1).isEmpty())
        return wholeToolTip(text(1));
    return QTreeWidgetItem::data(column, role);
}
