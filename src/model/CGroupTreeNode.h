// One item of the groups tree: the shape of the tree without its widgets, kept in undo snapshots
// and in the document file.
#pragma once

#include <QVector>

struct CGroupTreeNode
{
    bool expanded = false;
    int groupIndex = -1; // position of the item's group in the document's group list
    QVector<CGroupTreeNode> children;

    bool operator==(const CGroupTreeNode& o) const
    {
        return expanded == o.expanded && groupIndex == o.groupIndex && children == o.children;
    }
};
