/*
 * Shows the document's groups as a tree of rows, each with a button panel, and runs the commands
 * that nest, join, rename and drag them. Rows point to groups they do not own, and m_lockButtons
 * maps a group to the lock button of its row. A panel does not survive its row leaving the view,
 * so code that moves rows ends in attachRowWidgets(), which builds new panels and updates the map.
 * Changes made by code block the tree's signals, and the commands take their undo snapshot before
 * touching rows or groups.
 */
#include "panels/CGroupsTree.h"

#include "base/BlankName.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "panels/CGroupItemPanel.h"
#include "panels/CGroupTreeItem.h"

#include "widgets/UiHelpers.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>

namespace {

CDrawn* document()
{
    return g_renderArea ? g_renderArea->drawn : nullptr;
}

bool isCtrlHeld()
{
    // Asks the main window for its own record of the key rather than reading the event's
    // modifiers.
    return g_renderArea && g_renderArea->mainWindow->isCtrlPressed();
}

CGroupTreeItem* groupItem(QTreeWidgetItem* item)
{
    return dynamic_cast<CGroupTreeItem*>(item);
}

C2DMesh* groupOf(QTreeWidgetItem* item)
{
    // The cast accepts a null item, so callers may pass currentItem() or a search result
    // unchecked.
    CGroupTreeItem* row = groupItem(item);
    return row ? row->m_group : nullptr;
}

// Depth first, the row itself before its children, so with several rows for one group the topmost
// is found. The item must not be null.
QTreeWidgetItem* findIn(QTreeWidgetItem* item, C2DMesh* group)
{
    if (groupOf(item) == group)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = findIn(item->child(i), group))
            return found;
    return nullptr;
}

} // namespace

CGroupsTree::CGroupsTree(QWidget* parent) : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setItemsExpandable(true);
    // A double click announces the group through onGroupSpotUp instead of opening the row.
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setLineWidth(0);
    setMouseTracking(true);

    setColumnCount(2);
    setColumnWidth(0, 170);
    QTreeWidgetItem* header = headerItem();
    header->setText(0, QString());
    header->setIcon(0, QIcon(QStringLiteral(":images/arrowIcon.png")));
    header->setText(1, tr("Groups"));
    header->setIcon(1, QIcon(QStringLiteral(":images/groupsIcon.png")));

    m_contextMenu = new QMenu(this);
    connect(m_contextMenu->addAction(tr("&Rename")), &QAction::triggered, this,
            &CGroupsTree::onRenameGroupActionTriggered);
    connect(m_contextMenu->addAction(tr("&Group selected groups")), &QAction::triggered, this,
            &CGroupsTree::onGroupSelectedGroupsActionTriggered);
    connect(m_contextMenu->addAction(tr("&Join selected groups")), &QAction::triggered, this,
            &CGroupsTree::onJoinSelectedGroupsActionTriggered);
}

CGroupsTree::~CGroupsTree() = default;

QString CGroupsTree::kindIconPath(C2DMesh* group, const CDrawn* drawn)
{
    // The first vertex alone decides between bone and staple, by the kind of the mesh that owns
    // it. This test precedes the one for tracks, so a bone group that also has a track keeps the
    // bone icon.
    if (group && !group->vertices.empty()) {
        const C2DVertex* first = group->vertices.front();
        const C2DMesh* owner = first ? first->owner : nullptr;
        if (owner && owner->kind == toInt(ToolId::Bones))
            return QStringLiteral(":images/groupBone.png");
        if (owner && owner->kind == toInt(ToolId::Staple))
            return QStringLiteral(":images/groupStaple.png");
    }
    if (drawn && group)
        for (const CTrack& track : drawn->tracks)
            if (track.group == group)
                return QStringLiteral(":images/groupTrack.png");
    if (group && !group->vertices.empty())
        return QStringLiteral(":images/groupVertex.png");
    return QStringLiteral(":images/groupUnknown.png");
}

void CGroupsTree::clearAll()
{
    const QSignalBlocker blocker(this);
    clear();
    // The buttons die with their rows, so the map must be emptied together with the tree.
    m_lockButtons.clear();
}

void CGroupsTree::addGroupItem(C2DMesh* group)
{
    auto* item = new CGroupTreeItem(group, this);
    // Enters the group into m_lockButtons with a null button; attachRowWidgets() then puts the
    // real one in its place.
    updateGroupItem(group, false, true, item);
    attachRowWidgets(item);
}

void CGroupsTree::updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateIcon,
                                  QTreeWidgetItem* item)
{
    // A null entry stands for a group that has no button yet. The button is synchronised with
    // signals blocked, so that showing the group's state does not count as a change of it.
    auto entry = m_lockButtons.find(group);
    if (entry == m_lockButtons.end()) {
        m_lockButtons.insert(group, nullptr);
    } else if (QAbstractButton* button = entry.value(); button && syncLockButton) {
        const QSignalBlocker blocker(button);
        button->setChecked(group->locked);
        button->update();
    }
    if (updateIcon) {
        // Passing the row saves a search and is necessary while a row is being built:
        // findGroupItem() sees only rows that are already in the tree.
        if (!item)
            item = findGroupItem(group);
        if (!item) {
            viewport()->update();
            return;
        }
        item->setIcon(1, QIcon(kindIconPath(group, document())));
    }
    viewport()->update();
}

QTreeWidgetItem* CGroupsTree::findGroupItem(C2DMesh* group) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = findIn(topLevelItem(i), group))
            return found;
    return nullptr;
}

void CGroupsTree::removeGroupItem(C2DMesh* group)
{
    QTreeWidgetItem* item = findGroupItem(group);
    if (!item)
        return;
    // The child rows show groups that stay in the document: they take the removed row's place.
    const QSignalBlocker blocker(this);
    QTreeWidgetItem* parent = item->parent();
    const int row = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    // The children are taken out first because deleting a tree item deletes its children too. They
    // go in at the removed row's index: if row 2 had two children, they become rows 2 and 3.
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    if (parent) {
        parent->removeChild(item);
        parent->insertChildren(row, children);
    } else {
        takeTopLevelItem(row);
        insertTopLevelItems(row, children);
    }
    delete item;
    // Leaving the view cost the children their panels and their open state. New panels are built,
    // and rows marked with m_expandedToRestore are opened.
    for (QTreeWidgetItem* child : children) {
        attachRowWidgets(child);
        applyStoredExpansion(child);
    }
}

// Returns null until a row with a panel exists for the group.
QAbstractButton* CGroupsTree::lockButtonForGroup(C2DMesh* group)
{
    auto entry = m_lockButtons.find(group);
    if (entry == m_lockButtons.end()) {
        m_lockButtons.insert(group, nullptr);
        return nullptr;
    }
    return entry.value();
}

void CGroupsTree::captureInto(QTreeWidgetItem* item, const QHash<C2DMesh*, int>& indexOf,
                              QVector<CGroupTreeNode>& out) const
{
    CGroupTreeNode node;
    node.expanded = item->isExpanded();
    // Rows are stored as positions in the document's group list, not as pointers, so restoring
    // needs the groups in the same order. A row whose group is not in the list gets -1.
    node.groupIndex = indexOf.value(groupOf(item), -1);
    for (int i = 0; i < item->childCount(); ++i)
        captureInto(item->child(i), indexOf, node.children);
    out.append(node);
}

QVector<CGroupTreeNode> CGroupsTree::captureTreeState() const
{
    QHash<C2DMesh*, int> indexOf;
    if (const CDrawn* drawn = document())
        for (int i = int(drawn->groups.size()) - 1; i >= 0; --i)
            indexOf.insert(drawn->groups[size_t(i)], i); // the first position wins
    QVector<CGroupTreeNode> nodes;
    for (int i = 0; i < topLevelItemCount(); ++i)
        captureInto(topLevelItem(i), indexOf, nodes);
    return nodes;
}

void CGroupsTree::appendBuilt(const CGroupTreeNode& node, QTreeWidgetItem* parent)
{
    // Works in turns with buildItemFromNode(): that one makes a row and calls back here for each
    // child node, until the whole subtree hangs together.
    QTreeWidgetItem* item = buildItemFromNode(node);
    if (!item) {
        // A damaged node: its children keep their place under the node's parent.
        for (const CGroupTreeNode& child : node.children)
            appendBuilt(child, parent);
        return;
    }
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
}

void CGroupsTree::restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst)
{
    blockSignals(true);
    if (clearFirst) {
        clear();
        m_lockButtons.clear();
    }
    // With clearFirst false the old rows stay and keep their panels; if there were 3, the loop
    // below starts at index 3 and handles just the added ones.
    const int firstNew = topLevelItemCount();
    for (const CGroupTreeNode& node : nodes)
        appendBuilt(node, nullptr);
    for (int i = firstNew; i < topLevelItemCount(); ++i) {
        // Panels and expansion can be set only on rows that belong to the view, so both wait until
        // the finished subtrees have been inserted.
        attachRowWidgets(topLevelItem(i));
        applyStoredExpansion(topLevelItem(i));
    }
    blockSignals(false);
    viewport()->update();
}

QTreeWidgetItem* CGroupsTree::buildItemFromNode(const CGroupTreeNode& node)
{
    CDrawn* drawn = document();
    // The index comes from a stored state and may not fit the present document. Null tells
    // appendBuilt() to skip this row but keep its children.
    if (!drawn || node.groupIndex < 0 || node.groupIndex >= int(drawn->groups.size()))
        return nullptr;
    C2DMesh* group = drawn->groups[size_t(node.groupIndex)];
    auto* item = new CGroupTreeItem(group, nullptr);
    updateGroupItem(group, false, true, item);
    for (const CGroupTreeNode& child : node.children)
        appendBuilt(child, item);
    // Only noted for now, as a row outside a tree cannot be expanded; applyStoredExpansion() acts
    // on it later.
    item->m_expandedToRestore = node.expanded;
    return item;
}

void CGroupsTree::attachRowWidgets(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Setting a new item widget replaces the former one, so this may be repeated for a row; the
    // map entry then moves on to the new button.
    auto* panel = new CGroupItemPanel(this, item);
    setItemWidget(item, 0, panel);
    if (C2DMesh* group = groupOf(item)) {
        QAbstractButton* button = panel->lockButton();
        {
            // Showing the group's stored lock state must not look like a toggle by the user.
            const QSignalBlocker blocker(button);
            button->setChecked(group->locked);
        }
        m_lockButtons.insert(group, button);
    }
    for (int i = 0; i < item->childCount(); ++i)
        attachRowWidgets(item->child(i));
}

void CGroupsTree::applyStoredExpansion(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Opens marked rows but closes none, so a row that is already open stays open.
    if (CGroupTreeItem* row = groupItem(item); row && row->m_expandedToRestore)
        item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
        applyStoredExpansion(item->child(i));
}

bool CGroupsTree::selectGroup(C2DMesh* group, bool clearOthers)
{
    QTreeWidgetItem* item = findGroupItem(group);
    if (!item)
        return false;
    // Runs before the signals are blocked, so listeners still learn that the old selection is
    // gone. The new one is set silently, and its points are selected directly below.
    if (clearOthers)
        clearSelection();
    blockSignals(true);
    item->setSelected(true);
    if (g_renderArea)
        for (C2DMesh* g : collectSubtreeGroups(item))
            g_renderArea->selectMeshPoints(g, false, true, true);
    blockSignals(false);
    if (g_renderArea) {
        // A vertex may belong to several groups of the subtree and would then be in the selection
        // more than once.
        g_renderArea->selectionMesh->removeDuplicateVertices();
        g_renderArea->update();
    }
    return true;
}

bool CGroupsTree::unselectGroup(C2DMesh* group)
{
    QTreeWidgetItem* item = findGroupItem(group);
    if (!item)
        return false;
    blockSignals(true);
    item->setSelected(false);
    // Covers the groups of all rows below as well, as selectGroup() does, although only this row's
    // own highlight changes.
    if (g_renderArea)
        for (C2DMesh* g : collectSubtreeGroups(item))
            g_renderArea->unselectMeshPoints(g, false);
    blockSignals(false);
    if (g_renderArea)
        g_renderArea->update();
    return true;
}

void CGroupsTree::removeSelectedAmong(QTreeWidgetItem* parent, bool deleteItems)
{
    for (int i = 0; i < parent->childCount();) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->isSelected()) {
            // The index stays put after a removal because the next child slides into its place:
            // with A and B selected, removing A at 0 brings B to 0. A selected row leaves with its
            // whole subtree, so selected rows inside it are not detached separately.
            parent->removeChild(child);
            if (deleteItems)
                delete child;
        } else {
            removeSelectedAmong(child, deleteItems);
            ++i;
        }
    }
}

void CGroupsTree::removeSelectedItems(bool deleteItems)
{
    // With deleteItems false the detached rows belong to nobody, so the caller must have kept the
    // selected pointers and must insert the rows again.
    const QSignalBlocker blocker(this);
    for (int i = 0; i < topLevelItemCount();) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->isSelected()) {
            takeTopLevelItem(i);
            if (deleteItems)
                delete item;
        } else {
            removeSelectedAmong(item, deleteItems);
            ++i;
        }
    }
}

void CGroupsTree::setItemLocked(QTreeWidgetItem* item, bool locked)
{
    auto* panel = qobject_cast<CGroupItemPanel*>(itemWidget(item, 0));
    if (!panel)
        return;
    QAbstractButton* button = panel->lockButton();
    // A row already in the wanted state sends no signal, so listeners hear of real changes only.
    if (button->isChecked() == locked)
        return;
    button->setChecked(locked);
    // setChecked() does not emit clicked(), so the panel's slot stays silent and the change is
    // announced here; false tells it from a user's click.
    emit onLockButtonClick(groupItem(item), false);
}

void CGroupsTree::collectInto(QTreeWidgetItem* item, QVector<C2DMesh*>& out) const
{
    if (C2DMesh* group = groupOf(item); group && !out.contains(group))
        out.append(group);
    for (int i = 0; i < item->childCount(); ++i)
        collectInto(item->child(i), out);
}

QVector<C2DMesh*> CGroupsTree::collectSubtreeGroups(QTreeWidgetItem* item) const
{
    QVector<C2DMesh*> groups;
    if (item)
        collectInto(item, groups);
    return groups;
}

QVector<C2DMesh*> CGroupsTree::selectedGroupsDeep() const
{
    QVector<C2DMesh*> groups;
    QSet<C2DMesh*> seen;
    // If a row and one of its descendants are both selected, the descendant's group turns up
    // twice; the set keeps its first place and drops the repeat.
    for (QTreeWidgetItem* item : selectedItems())
        for (C2DMesh* group : collectSubtreeGroups(item))
            if (!seen.contains(group)) {
                seen.insert(group);
                groups.append(group);
            }
    return groups;
}

void CGroupsTree::onRenameGroupActionTriggered()
{
    CGroupTreeItem* item = groupItem(currentItem());
    if (!item)
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Rename this group"), tr("New name:"),
                                               QLineEdit::Normal, item->text(1), &ok);
    if (!ok)
        return;
    if (isBlankName(text)) {
        tellBlankName(this, blankNameText(text));
        return;
    }
    // Neither the row's text nor the group's name is changed here; that is left to the receivers
    // of the signal.
    emit onGroupRenamed(keptName(text), item);
}

void CGroupsTree::onGroupSelectedGroupsActionTriggered()
{
    CDrawn* drawn = document();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!drawn || selected.isEmpty())
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Group selected groups"), tr("New parent group name:"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    if (isBlankName(name)) {
        tellBlankName(this, blankNameText(name));
        return;
    }
    // Taken after the last way out of the dialog, so a cancelled command leaves no undo step, and
    // before the rows move, so that undo finds the old tree.
    drawn->commitDrawn();
    removeSelectedItems(false);
    drawn->createGroup(nullptr, keptName(name), true);
    // Relies on createGroup() having added the new group's row as the last top-level one.
    QTreeWidgetItem* parentRow = topLevelItem(topLevelItemCount() - 1);
    if (!parentRow)
        return;
    for (QTreeWidgetItem* item : selected)
        // A row inside another selected row stays under it and moves with it.
        if (!item->parent() && indexOfTopLevelItem(item) < 0)
            parentRow->addChild(item);
    // Covers the new parent and all rows below it, since the moved rows lost their panels when
    // they were detached.
    attachRowWidgets(parentRow);
    {
        // No selection snapshot: one undo step takes the whole command back.
        const QSignalBlocker blocker(this);
        clearSelection();
        setCurrentItem(parentRow);
    }
    parentRow->setExpanded(true);
    if (g_renderArea)
        g_renderArea->mainWindow->showStatusMessage(
            tr("All selected groups were grouped to ") + name, 0, false);
}

void CGroupsTree::onJoinSelectedGroupsActionTriggered()
{
    CDrawn* drawn = document();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!drawn || selected.isEmpty())
        return;
    QStringList names;
    for (QTreeWidgetItem* item : selected)
        if (C2DMesh* group = groupOf(item))
            names.append(group->name);
    bool ok = false;
    const QString name = QInputDialog::getItem(
        this, tr("Join selected groups"), tr("Select resulting group:"), names, -1, false, &ok);
    if (!ok || name.isEmpty())
        return;
    drawn->commitDrawn();
    // Must be collected before the rows are deleted, because it reads the selection. Groups below
    // a selected row join as well, even if their own rows are not selected, as those rows
    // disappear with it.
    const QVector<C2DMesh*> joined = selectedGroupsDeep();
    // The rows go before their groups: no row may outlive the group it shows.
    removeSelectedItems(true);
    C2DMesh* result = drawn->createGroup(nullptr, name, true);
    for (C2DMesh* group : joined) {
        // The vertices are copied over before the group is removed, while its list can still be
        // read.
        result->appendVerticesOf(group, true);
        if (!drawn->removeGroup(group, true, false))
            continue;
    }
    // Joined groups may share vertices: lists of 1, 2 and of 2, 3 would otherwise leave 2 in the
    // result twice.
    result->removeDuplicateVertices();
    drawn->updateLockedVertices();
    QTreeWidgetItem* row = findGroupItem(result);
    {
        // No selection snapshot: one undo step takes the whole command back.
        const QSignalBlocker blocker(this);
        clearSelection();
        if (row)
            setCurrentItem(row);
    }
    if (row)
        row->setExpanded(true);
    if (g_renderArea) {
        g_renderArea->update();
        g_renderArea->mainWindow->showStatusMessage(
            tr("All selected groups were joined to ") + name, 0, false);
    }
}

void CGroupsTree::resetDragStyle()
{
    // Called on mouse moves, so it avoids setting an already empty style sheet, which would
    // restyle the widget each time.
    if (!styleSheet().isEmpty())
        setStyleSheet(QString());
}

void CGroupsTree::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first so that a right click selects its row before the menu opens; the
    // menu's commands work on the current and selected rows.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_contextMenu->popup(event->globalPos() + QPoint(0, 18));
}

void CGroupsTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    resetDragStyle();
}

void CGroupsTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Treated as one more press, which makes the row under the pointer current before it is
    // announced.
    mousePressEvent(event);
    if (CGroupTreeItem* item = groupItem(currentItem()))
        emit onGroupSpotUp(item);
}

void CGroupsTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    if (!m_removalCommitted)
        resetDragStyle();
}

void CGroupsTree::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = isCtrlHeld();
    // Ctrl+A is meant for the canvas; the base class would select all rows instead. Other Ctrl
    // combinations stay with the tree, and keys without Ctrl go to both.
    if (ctrl && event->key() == Qt::Key_A) {
        if (g_renderArea)
            g_renderArea->handleKeyPress(event);
        return;
    }
    QTreeWidget::keyPressEvent(event);
    if (!ctrl && g_renderArea)
        g_renderArea->handleKeyPress(event);
}

void CGroupsTree::keyReleaseEvent(QKeyEvent* event)
{
    const bool ctrl = isCtrlHeld();
    if (ctrl && event->key() == Qt::Key_A) {
        if (g_renderArea)
            g_renderArea->handleKeyRelease(event);
        return;
    }
    QWidget::keyReleaseEvent(event);
    if (!ctrl && g_renderArea)
        g_renderArea->handleKeyRelease(event);
}

void CGroupsTree::startDrag(Qt::DropActions supportedActions)
{
    // Noted before the drag starts, because dropEvent() has to give these rows new panels after
    // they have moved.
    m_draggedItems = selectedItems();
    setStyleSheet(QStringLiteral(
        "QTreeWidget::item:selected:!active{ background-color: transparent; color: yellow;}"));
    // The base call below returns only when the drag is over, so drag moves, row removals and the
    // drop all happen while this flag is set.
    m_dragging = true;
    QTreeWidget::startDrag(supportedActions);
    // A drag that ended without a drop here leaves nothing behind.
    m_dragging = false;
    m_removalCommitted = false;
    m_draggedItems.clear();
    m_dropTarget = nullptr;
}

void CGroupsTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidget::dragMoveEvent(event);
    // The last row passed before the drop counts as its target; over the empty area this is null.
    m_dropTarget = itemAt(event->pos());
}

void CGroupsTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Only the move of a drag is made undoable here, once per drag; every command that removes
    // rows takes its own snapshot first.
    if (m_dragging && !m_removalCommitted) {
        if (CDrawn* drawn = document())
            drawn->commitDrawn();
        // A drag of several rows can remove them in several steps. The flag lets the first step
        // alone take the snapshot, while all rows are still in place.
        m_removalCommitted = true;
    }
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void CGroupsTree::dropEvent(QDropEvent* event)
{
    // The base class moves the rows, which calls rowsAboutToBeRemoved() and so takes the snapshot;
    // m_removalCommitted may be reset only after that.
    QTreeWidget::dropEvent(event);
    m_removalCommitted = false;
    if (m_dropTarget)
        m_dropTarget->setExpanded(true);
    // New panels come before the lock step below, because setItemLocked() finds the button through
    // the row's panel and skips rows without one.
    for (QTreeWidgetItem* item : m_draggedItems)
        if (groupItem(item))
            attachRowWidgets(item);
    if (m_dropTarget) {
        if (auto* panel = qobject_cast<CGroupItemPanel*>(itemWidget(m_dropTarget, 0))) {
            // The target's direct children take over its lock state, those already there as well
            // as the dropped ones: under a locked row each unlocked child becomes locked and is
            // announced by onLockButtonClick.
            const bool locked = panel->lockButton()->isChecked();
            for (int i = 0; i < m_dropTarget->childCount(); ++i)
                setItemLocked(m_dropTarget->child(i), locked);
        }
    }
    m_dropTarget = nullptr;
    m_draggedItems.clear();
    resetDragStyle();
}
