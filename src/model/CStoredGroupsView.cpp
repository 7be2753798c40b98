/*
 * Keeps a tree of items pointing at groups and converts it to and from nodes that hold positions
 * in the current document's group list. A captured tree therefore comes back with the same groups
 * only while that list keeps its order.
 */
#include "model/CStoredGroupsView.h"

#include "model/C2DMesh.h"
#include "model/IMeshDocument.h"

#include <unordered_map>

namespace {

// Returns a reference, so the empty list is static; without a current document, capture yields no
// nodes and restore drops them all.
const std::vector<C2DMesh*>& documentGroups()
{
    static const std::vector<C2DMesh*> none;
    IMeshDocument* document = IMeshDocument::current();
    return document ? document->documentGroups() : none;
}

} // namespace

void CStoredGroupsView::addGroupItem(C2DMesh* group)
{
    Item item;
    item.group = group;
    m_items.push_back(item);
}

// Depth-first search that stops at the first match. Erasing invalidates the iterator, hence the
// immediate return; the item's nested children go with it.
bool CStoredGroupsView::removeFrom(std::vector<Item>& items, C2DMesh* group)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->group == group) {
            items.erase(it);
            return true;
        }
        if (removeFrom(it->children, group))
            return true;
    }
    return false;
}

void CStoredGroupsView::removeGroupItem(C2DMesh* group)
{
    removeFrom(m_items, group);
}

void CStoredGroupsView::clearAll()
{
    m_items.clear();
}

QVector<CGroupTreeNode> CStoredGroupsView::capture(const std::vector<Item>& items)
{
    const std::vector<C2DMesh*>& groups = documentGroups();
    std::unordered_map<const C2DMesh*, int> positions;
    for (size_t i = 0; i < groups.size(); ++i)
        positions.emplace(groups[i], int(i));
    QVector<CGroupTreeNode> nodes;
    for (const Item& item : items) {
        // With document groups A, B, C, an item for C gets index 2; an item whose group is not
        // listed is left out with its children.
        auto found = positions.find(item.group);
        if (found == positions.end())
            continue;
        CGroupTreeNode node;
        node.expanded = item.expanded;
        node.groupIndex = found->second;
        node.children = capture(item.children);
        nodes.append(node);
    }
    return nodes;
}

QVector<CGroupTreeNode> CStoredGroupsView::captureTreeState()
{
    return capture(m_items);
}

void CStoredGroupsView::restore(std::vector<Item>& into, const QVector<CGroupTreeNode>& nodes)
{
    const std::vector<C2DMesh*>& groups = documentGroups();
    for (const CGroupTreeNode& node : nodes) {
        // A node that names no group of the document is dropped with its children.
        if (node.groupIndex < 0 || node.groupIndex >= int(groups.size()))
            continue;
        C2DMesh* group = groups[size_t(node.groupIndex)];
        removeFrom(m_items, group); // a group shows once in the tree
        Item item;
        item.group = group;
        item.expanded = node.expanded;
        // The children are gathered in the local item before it joins the tree, so a deeper
        // removeFrom on m_items cannot shift the list being filled.
        restore(item.children, node.children);
        into.push_back(std::move(item));
    }
}

void CStoredGroupsView::restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst)
{
    if (clearFirst)
        m_items.clear();
    restore(m_items, nodes);
}

// Items store no name or lock state, so there is nothing to refresh.
void CStoredGroupsView::updateGroupItem(C2DMesh*, bool, bool) {}
