// The groups tree as the document drives it. The groups panel implements it; CStoredGroupsView
// keeps the tree's shape where there is no panel, so saving and undo lose no nesting.
#pragma once

#include "model/CGroupTreeNode.h"

#include <QVector>

class C2DMesh;

class IGroupsView
{
public:
    virtual ~IGroupsView() = default;

    virtual void addGroupItem(C2DMesh* group) = 0;
    virtual void removeGroupItem(C2DMesh* group) = 0;
    virtual void clearAll() = 0;
    virtual QVector<CGroupTreeNode> captureTreeState() = 0;
    virtual void restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst) = 0;
    virtual void updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateItem) = 0;
};
