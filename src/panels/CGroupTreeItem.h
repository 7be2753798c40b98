// One row of the groups tree: the group it shows, its name and kind icon in column 1 and, in
// column 0, the row widget with the group's buttons.
#pragma once

#include <QTreeWidgetItem>

class C2DMesh;

class CGroupTreeItem : public QTreeWidgetItem
{
public:
    // With a tree the item becomes the tree's last top-level row at once.
    CGroupTreeItem(C2DMesh* group, QTreeWidget* tree);
    ~CGroupTreeItem() override;

    // The name's tool tip holds it whole, however the row has to cut it, and wherever it was set.
    QVariant data(int column, int role) const override;

    C2DMesh* m_group = nullptr; // not owned
    bool m_expandedToRestore = false;
};
