#include "FakeMeshDocument.h"

#include "model/CStoredGroupsView.h"

#include <gtest/gtest.h>

namespace {

CGroupTreeNode node(int groupIndex, bool expanded, QVector<CGroupTreeNode> children = {})
{
    CGroupTreeNode n;
    n.groupIndex = groupIndex;
    n.expanded = expanded;
    n.children = children;
    return n;
}

} // namespace

TEST(StoredGroupsView, KeepsNestingAcrossGroupChanges)
{
    FakeMeshDocument doc;
    for (int i = 0; i < 4; ++i)
        doc.groups.push_back(new C2DMesh(nullptr));
    CStoredGroupsView view;
    for (C2DMesh* group : doc.groups)
        view.addGroupItem(group);

    view.restoreTreeState({node(2, true, {node(0, false), node(9, true)}), node(1, false)}, true);
    // Position 9 names no group: that node is dropped.
    const QVector<CGroupTreeNode> nested = {node(2, true, {node(0, false)}), node(1, false)};
    EXPECT_EQ(view.captureTreeState(), nested);

    // Positions follow the document's list when a group goes.
    view.removeGroupItem(doc.groups[0]);
    delete doc.groups[0];
    doc.groups.erase(doc.groups.begin());
    EXPECT_EQ(view.captureTreeState(), (QVector<CGroupTreeNode>{node(1, true), node(0, false)}));

    // Adding nodes to the existing tree moves a group that is already shown.
    view.restoreTreeState({node(1, false, {node(0, true)})}, false);
    EXPECT_EQ(view.captureTreeState(), (QVector<CGroupTreeNode>{node(1, false, {node(0, true)})}));
}
