// The groups tree without a panel: it keeps the nesting and expanded states that the document
// hands it, so that saving and undo keep them where no widget shows the tree.
#pragma once

#include "model/IGroupsView.h"

#include <vector>

class CStoredGroupsView : public IGroupsView
{
public:
    void addGroupItem(C2DMesh* group) override;
    void removeGroupItem(C2DMesh* group) override;
    void clearAll() override;
    QVector<CGroupTreeNode> captureTreeState() override;
    void restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst) override;
    void updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateItem) override;

private:
    struct Item
    {
        C2DMesh* group = nullptr;
        bool expanded = false;
        std::vector<Item> children;
    };
    static bool removeFrom(std::vector<Item>& items, C2DMesh* group);
    static QVector<CGroupTreeNode> capture(const std::vector<Item>& items);
    void restore(std::vector<Item>& into, const QVector<CGroupTreeNode>& nodes);

    std::vector<Item> m_items;
};
