/*
 * Hosts four tabs (tool options, groups, animation, post-production) and turns the group trees'
 * row signals into changes of the document. Two trees form a front and a back buffer:
 * prepareBackTree redirects the row calls to the hidden one, the caller fills it, and swapTrees
 * brings it to the front. The handlers work on m_activeTree, not on the tree that sent the signal,
 * so that pointer must match the shown tree whenever the user can click. Commands that edit groups
 * take a snapshot with commitDrawn before the first change and repaint the canvas at the end.
 */
#include "panels/CGroupsWidget.h"

#include "animation/CAnimationTabWidget.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/EmptyStepGuard.h"
#include "model/OneStepGuard.h"
#include "panels/CEffectsWidget.h"
#include "panels/CGroupTreeItem.h"
#include "panels/CGroupsTree.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace {

CDrawn* document()
{
    // The result is null without a render area and may be null with one, so callers test it before
    // use.
    return g_renderArea ? g_renderArea->drawn : nullptr;
}

// A confirmation with the information icon and no parent.
QMessageBox::StandardButton askYesNo(const QString& text)
{
    // With just Yes and No on offer, Qt treats No as the escape button, so closing the box or
    // pressing Escape counts as a refusal.
    QMessageBox box(QMessageBox::Information, CGroupsWidget::tr("Are you sure?"), text,
                    QMessageBox::Yes | QMessageBox::No);
    return QMessageBox::StandardButton(box.exec());
}

// Overlapping groups, or a selected row below another selected row, can put the same vertex into
// the selection twice; this runs after the points have been gathered.
void dropRepeatedSelection()
{
    if (g_renderArea)
        g_renderArea->selectionMesh->removeDuplicateVertices();
}

} // namespace

CGroupsWidget::CGroupsWidget(QWidget* parent) : QWidget(parent), m_mainWindow(parent)
{
    setObjectName(QStringLiteral("CGroupsWidget"));
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("CGroupsWidgetTab"));
    QFont font = m_tabWidget->font();
    font.setStyleStrategy(QFont::PreferAntialias);
    m_tabWidget->setFont(font);

    auto* groupsPage = new QFrame(m_tabWidget);
    groupsPage->setObjectName(QStringLiteral("QFrame_GroupToolsBar"));
    m_addGroupButton = new QPushButton(groupsPage);
    m_addGroupButton->setFlat(true);
    m_addGroupButton->setGeometry(2, 2, 30, 30);
    m_addGroupButton->setIcon(QIcon(QStringLiteral(":images/addTextureToBrushIcon.png")));
    m_addGroupButton->setObjectName(QStringLiteral("CRenderingSettingsPanel_QPushButton"));
    m_addGroupButton->setToolTip(tr("Add a new group based on current selected points"));
    m_treesStack = new QStackedWidget(groupsPage);

    // makeTree parents its tree to m_treesStack and adds it there, so the stack has to exist by
    // now.
    m_treeA = makeTree();
    m_treeB = makeTree();
    // A stack shows the first widget added to it, here m_treeA, so m_treeB must be raised
    // explicitly to make the shown and the active tree agree from the start.
    m_treesStack->setCurrentWidget(m_treeB);
    m_activeTree = m_treeB;

    m_toolOptionsStack = new QStackedWidget(m_tabWidget);
    m_toolOptionsStack->setObjectName(QStringLiteral("CGroupsWidgetSettings"));
    m_toolOptionsStack->setFocusPolicy(Qt::NoFocus);
    m_animationTabWidget = new CAnimationTabWidget(m_tabWidget);
    m_animationTabWidget->setObjectName(QStringLiteral("CAnimationTabWidget"));
    m_animationTabWidget->setFocusPolicy(Qt::NoFocus);
    m_effectsWidget = new CEffectsWidget(m_tabWidget);
    m_effectsWidget->setObjectName(QStringLiteral("CEffectsWidget"));
    m_effectsWidget->setFocusPolicy(Qt::NoFocus);

    m_tabWidget->addTab(m_toolOptionsStack, QIcon(QStringLiteral(":images/mainSettings.png")),
                        QString());
    m_tabWidget->addTab(groupsPage, QIcon(QStringLiteral(":images/groupsIcon.png")), QString());
    m_tabWidget->addTab(m_animationTabWidget, QIcon(QStringLiteral(":images/animation.png")),
                        QString());
    m_tabWidget->addTab(m_effectsWidget, QIcon(QStringLiteral(":images/posproduction.png")),
                        QString());
    // The indexes follow the addTab order above. The tabs have no text, so moving a tab without
    // its tooltip would mislabel it.
    m_tabWidget->setTabToolTip(0, tr("Main"));
    m_tabWidget->setTabToolTip(1, tr("Groups"));
    m_tabWidget->setTabToolTip(2, tr("Animation"));
    m_tabWidget->setTabToolTip(3, tr("Post-production"));
    m_tabWidget->setFocusPolicy(Qt::NoFocus);

    connect(m_addGroupButton, &QPushButton::clicked, this,
            &CGroupsWidget::onAddNewGroupButtonClicked);
    updateLayout();
}

CGroupsWidget::~CGroupsWidget() = default;

// Both trees get identical connections, so either can take the front place without rewiring.
CGroupsTree* CGroupsWidget::makeTree()
{
    auto* tree = new CGroupsTree(m_treesStack);
    tree->setFocusPolicy(Qt::NoFocus);
    m_treesStack->addWidget(tree);
    connect(tree, &QTreeWidget::itemSelectionChanged, this,
            &CGroupsWidget::onTreeItemSelectionChanged);
    connect(tree, &CGroupsTree::onAddButtonClick, this, &CGroupsWidget::onTreeItemAddButtonClick);
    connect(tree, &QTreeWidget::itemClicked, this, &CGroupsWidget::onTreeItemClicked);
    connect(tree, &CGroupsTree::onRemoveButtonClick, this,
            &CGroupsWidget::onTreeItemRemoveButtonClick);
    connect(tree, &CGroupsTree::onLockButtonClick, this, &CGroupsWidget::onTreeItemLockButtonClick);
    connect(tree, &CGroupsTree::onRemoveGroupButtonClick, this,
            &CGroupsWidget::onTreeItemRemoveGroupButtonClick);
    connect(tree, &CGroupsTree::onGroupRenamed, this, &CGroupsWidget::onTreeGroupRenamed);
    connect(tree, &CGroupsTree::onGroupSpotUp, this, &CGroupsWidget::onTreeGroupSpotUp);
    connect(tree->header(), &QHeaderView::sectionResized, this,
            &CGroupsWidget::onTreeSectionResized);
    return tree;
}

// Between prepareBackTree and swapTrees this differs from m_activeTree: it is the tree the user
// still sees, not the one being filled.
CGroupsTree* CGroupsWidget::shownTree() const
{
    return qobject_cast<CGroupsTree*>(m_treesStack->currentWidget());
}

void CGroupsWidget::addToolOptionsPanel(QWidget* panel)
{
    // The index test makes a repeated call for the same panel harmless; a new panel becomes a
    // child of the stack.
    if (panel && m_toolOptionsStack->indexOf(panel) < 0)
        m_toolOptionsStack->addWidget(panel);
}

void CGroupsWidget::updateLayout()
{
    m_tabWidget->setGeometry(1, 0, width() + 5, height() + 5);
    if (!m_activeTree || !m_treesStack)
        return;
    const int tabWidth = m_tabWidget->width();
    // The stack starts 30 pixels down, below the strip with the add button. At a height of 400 it
    // gets 342 pixels; at 50 the difference would be -8, so it is held at 0.
    m_treesStack->setGeometry(-4, 30, tabWidth, std::max(0, height() - 58));
    // The hidden tree is sized as well, so it already has the right geometry when it is swapped
    // in.
    m_treeA->setGeometry(-4, 0, tabWidth, height());
    m_treeB->setGeometry(-4, 0, tabWidth, height());
}

void CGroupsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void CGroupsWidget::clearTree(CGroupsTree* tree)
{
    tree->clearAll();
}

// Flips the target and empties it while the shown tree keeps its rows. Pair each call with
// swapTrees: with m_treeB shown, one call targets m_treeA, but a second call in a row would target
// m_treeB again and clear it before the user's eyes.
void CGroupsWidget::prepareBackTree()
{
    m_activeTree = m_activeTree == m_treeA ? m_treeB : m_treeA;
    clearTree(m_activeTree);
}

void CGroupsWidget::swapTrees()
{
    // The filled tree comes to the front before the other is cleared, so the user doesn't see an
    // empty list in between.
    m_treesStack->setCurrentWidget(m_activeTree);
    clearTree(m_activeTree == m_treeA ? m_treeB : m_treeA);
    updateLayout();
}

void CGroupsWidget::checkLockButton(C2DMesh* group)
{
    // This can only check the button, not uncheck it; a group without a button in the active tree
    // is skipped.
    if (QAbstractButton* button = m_activeTree->lockButtonForGroup(group))
        button->setChecked(true);
}

// ---- IGroupsView ---------------------------------------------------------------------------

void CGroupsWidget::addGroupItem(C2DMesh* group)
{
    m_activeTree->addGroupItem(group);
}

void CGroupsWidget::removeGroupItem(C2DMesh* group)
{
    m_activeTree->removeGroupItem(group);
}

void CGroupsWidget::clearAll()
{
    m_activeTree->clearAll();
}

QVector<CGroupTreeNode> CGroupsWidget::captureTreeState()
{
    return m_activeTree->captureTreeState();
}

void CGroupsWidget::restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst)
{
    m_activeTree->restoreTreeState(nodes, clearFirst);
}

void CGroupsWidget::updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateItem)
{
    m_activeTree->updateGroupItem(group, syncLockButton, updateItem, nullptr);
}

// ---- tree commands -------------------------------------------------------------------------

void CGroupsWidget::selectItemPoints(QTreeWidgetItem* item)
{
    if (!item || !g_renderArea)
        return;
    // A row without a group adds no points itself, but its children are still visited below.
    if (auto* row = dynamic_cast<CGroupTreeItem*>(item); row && row->m_group)
        g_renderArea->selectMeshPoints(row->m_group, true, false, false);
    // Selecting a parent row takes in its whole subtree. Nothing here filters shared vertices, so
    // callers finish with dropRepeatedSelection.
    for (int i = 0; i < item->childCount(); ++i)
        selectItemPoints(item->child(i));
}

void CGroupsWidget::selectTreePoints()
{
    if (!g_renderArea)
        return;
    // Starting from an empty selection leaves just the points of the selected rows. If a parent
    // and its child are both selected, the child is visited twice, which is why repeats are
    // dropped at the end.
    g_renderArea->clearSelection();
    for (QTreeWidgetItem* item : m_activeTree->selectedItems())
        if (dynamic_cast<CGroupTreeItem*>(item))
            selectItemPoints(item);
    dropRepeatedSelection();
}

void CGroupsWidget::onAddNewGroupButtonClicked(bool checked)
{
    Q_UNUSED(checked)
    if (g_renderArea)
        g_renderArea->showGroupDialog(false);
}

void CGroupsWidget::onTreeItemSelectionChanged()
{
    if (!g_renderArea)
        return;
    // Moving rows in a drag changes the selection too, and the drag already holds its snapshot;
    // another one here would split the move into several steps.
    if (!m_activeTree->isRemovalCommitted())
        g_renderArea->commitDrawn();
    selectTreePoints();
}

void CGroupsWidget::onTreeItemClicked(QTreeWidgetItem* item, int column)
{
    // Clicking a row that is already selected may not change the tree's selection, so
    // itemSelectionChanged stays silent. This handler then brings the row's points back, for
    // instance after the user picked other points on the canvas, and takes no snapshot.
    Q_UNUSED(column)
    if (item && item->isSelected())
        selectTreePoints();
}

// Shared start of the add and remove buttons: takes the snapshot, settles which rows are meant and
// returns their groups, without descendants. With A selected and the button pressed on B, the
// result is B alone, or A and B while Shift is held. It is empty without a render area or item.
QVector<C2DMesh*> CGroupsWidget::beginPointsCommand(CGroupTreeItem* item)
{
    QVector<C2DMesh*> groups;
    if (!g_renderArea || !item)
        return groups;
    g_renderArea->commitDrawn();
    {
        // Unblocked, the selection change would run onTreeItemSelectionChanged, which replaces the
        // canvas selection with the rows' own points and so loses the points the command is about
        // to use.
        const QSignalBlocker blocker(m_activeTree);
        if (!g_renderArea->mainWindow->isShiftPressed())
            m_activeTree->clearSelection();
        item->setSelected(true);
    }
    for (QTreeWidgetItem* selected : m_activeTree->selectedItems())
        if (auto* row = dynamic_cast<CGroupTreeItem*>(selected); row && row->m_group)
            groups.append(row->m_group);
    return groups;
}

void CGroupsWidget::onTreeItemAddButtonClick(CGroupTreeItem* item)
{
    const QVector<C2DMesh*> groups = beginPointsCommand(item);
    if (!g_renderArea || !item)
        return;
    C2DMesh* selection = g_renderArea->selectionMesh.get();
    for (C2DMesh* group : groups) {
        QSet<C2DVertex*> held(group->vertices.begin(), group->vertices.end());
        for (C2DVertex* v : selection->vertices)
            if (!held.contains(v)) {
                // Recording the vertex at once also catches repeats within the selection: a group
                // holding 1 and 2 with a selection of 2, 3, 3 gains a single 3.
                held.insert(v);
                group->appendVertex(v);
            }
        group->removeDuplicateVertices();
        // The new points have to take on the group's lock state, so this follows the appending.
        group->applyGroupLock();
    }
    // Emptied after the loop, because each target group reads the same selection.
    selection->clearVertexList();
    g_renderArea->refresh(false);
}

void CGroupsWidget::onTreeItemRemoveButtonClick(CGroupTreeItem* item)
{
    const QVector<C2DMesh*> groups = beginPointsCommand(item);
    if (!g_renderArea || !item)
        return;
    C2DMesh* selection = g_renderArea->selectionMesh.get();
    const QSet<C2DVertex*> removed(selection->vertices.begin(), selection->vertices.end());
    for (C2DMesh* group : groups) {
        auto& vertices = group->vertices;
        // Keeps the order of the remaining vertices: 1, 2, 3, 4 with 2 and 4 selected becomes 1,
        // 3.
        vertices.erase(std::remove_if(vertices.begin(), vertices.end(),
                                      [&](C2DVertex* v) { return removed.contains(v); }),
                       vertices.end());
        group->removeDuplicateVertices();
    }
    // Points taken out of a locked group are free again unless another locked group holds them.
    if (CDrawn* drawn = document())
        drawn->updateLockedVertices();
    selection->clearVertexList();
    g_renderArea->refresh(false);
}

void CGroupsWidget::onTreeItemLockButtonClick(CGroupTreeItem* item, bool byUser)
{
    if (!item || !item->m_group)
        return;
    // The snapshot must precede the flip to hold the old lock state. Calls not made by the user
    // take none.
    if (byUser && g_renderArea)
        g_renderArea->commitDrawn();
    C2DMesh* group = item->m_group;
    // The state is toggled, not set, so the signal must arrive once per change; a second one would
    // undo the first.
    group->locked = !group->locked;
    group->applyGroupLock();
    m_activeTree->updateGroupItem(group, true, false, nullptr);
    if (m_activeTree->itemWidget(item, 0)) {
        QAbstractButton* button = m_activeTree->lockButtonForGroup(group);
        // The button, just synchronised, decides for the children; the group's own flag stands in
        // when no button is found. A row without a widget in column 0 passes nothing on.
        const bool locked = button ? button->isChecked() : group->locked;
        for (int i = 0; i < item->childCount(); ++i)
            m_activeTree->setItemLocked(item->child(i), locked);
    }
    if (!g_renderArea)
        return;
    // Locking drops the current point selection, while unlocking leaves it alone.
    if (group->locked)
        g_renderArea->clearSelection();
    g_renderArea->refresh(false);
}

bool CGroupsWidget::hasTrackedGroup(const QVector<C2DMesh*>& groups)
{
    const CDrawn* drawn = document();
    if (!drawn)
        return false;
    // A set keeps the test cheap for many tracks; tracks without a group don't count.
    const QSet<C2DMesh*> chosen(groups.begin(), groups.end());
    return std::any_of(drawn->tracks.begin(), drawn->tracks.end(), [&](const CTrack& track) {
        return track.group && chosen.contains(track.group);
    });
}

void CGroupsWidget::onTreeItemRemoveGroupButtonClick(CGroupTreeItem* item)
{
    CDrawn* drawn = document();
    if (!item || !drawn)
        return;
    // A button on an unselected row acts on that row alone, on a selected row it acts on the whole
    // selection. Signals are blocked so that merely asking the question takes no snapshot and
    // leaves the canvas selection as it was.
    if (!item->isSelected()) {
        const QSignalBlocker blocker(m_activeTree);
        m_activeTree->clearSelection();
        item->setSelected(true);
    }
    // The deep list includes nested groups, so a track on a child of a selected row also brings up
    // the stronger warning.
    if (hasTrackedGroup(m_activeTree->selectedGroupsDeep())) {
        if (askYesNo(tr("Some of these groups belongs to a track. Are you sure you want to remove "
                        "them?")) == QMessageBox::No)
            return;
    } else if (askYesNo(tr("Are you really sure you want to remove this group?")) !=
               QMessageBox::Yes) {
        return;
    }
    // Taken after the answer, so a refusal leaves no step behind.
    drawn->commitDrawn();
    // The groups are found through the selected rows, so they must be deleted before
    // removeSelectedItems takes those rows away.
    for (C2DMesh* group : m_activeTree->selectedGroupsDeep())
        drawn->deleteGroup(group);
    m_activeTree->removeSelectedItems(true);
    drawn->updateLockedVertices();
    if (g_renderArea)
        g_renderArea->refresh(false);
}

void CGroupsWidget::onTreeGroupRenamed(QString name, CGroupTreeItem* item)
{
    CDrawn* drawn = document();
    if (!item || !drawn)
        return;
    if (hasTrackedGroup(m_activeTree->selectedGroupsDeep()) &&
        askYesNo(
            tr("Some of these groups belongs to a track. Are you sure you want to rename them?")) ==
            QMessageBox::No)
        return;
    // selectedItems returns a list of its own, so changing row texts below can't disturb the loop.
    const QList<QTreeWidgetItem*> selected = m_activeTree->selectedItems();
    drawn->commitDrawn();
    if (selected.size() == 1) {
        if (item->m_group)
            item->m_group->name = name;
        item->setText(1, name);
    } else {
        int counter = 1;
        for (QTreeWidgetItem* each : selected) {
            auto* row = dynamic_cast<CGroupTreeItem*>(each);
            if (!row)
                continue;
            // Numbers follow the order of selectedItems: "leg" on three rows gives leg1, leg2,
            // leg3. The counter moves on just for group rows, so a skipped row leaves no gap.
            const QString numbered = name + QString::number(counter++);
            if (row->m_group)
                row->m_group->name = numbered;
            row->setText(1, numbered);
        }
    }
    m_activeTree->viewport()->update();
    if (g_renderArea)
        g_renderArea->update();
}

void CGroupsWidget::onTreeGroupSpotUp(CGroupTreeItem* item)
{
    if (!item || !g_renderArea)
        return;
    // The row joins the existing selection instead of replacing it, so the spotlight covers the
    // other selected rows too. The blocked signal avoids a separate snapshot from the selection
    // handler.
    if (!item->isSelected()) {
        const QSignalBlocker blocker(m_activeTree);
        item->setSelected(true);
    }
    // The old spotlight's removal and the new one are one step, none when it lit the same.
    const EmptyStepGuard unchanged(g_renderArea->drawn);
    // Locals are destroyed in reverse order, so this guard ends before the one above it; keep the
    // two declarations in this order.
    const OneStepGuard together(g_renderArea->drawn);
    g_renderArea->commitDrawn();
    g_renderArea->clearSelection();
    // toggleSpotlight switches, so a spotlight still lit has to go out first; otherwise the call
    // further down would turn it off instead of lighting the new points.
    if (g_renderArea->hasSpotlight())
        g_renderArea->toggleSpotlight(false);
    // The points are gathered after the old spotlight is off and before the new one is lit.
    for (QTreeWidgetItem* selected : m_activeTree->selectedItems())
        if (dynamic_cast<CGroupTreeItem*>(selected))
            selectItemPoints(selected);
    dropRepeatedSelection();
    g_renderArea->toggleSpotlight(false);
    if (g_renderArea->editionMode) {
        g_renderArea->refresh(false);
    } else {
        g_renderArea->toggleEditionMode();
        g_renderArea->showCurrentToolSettingsPanel();
    }
}

void CGroupsWidget::onTreeSectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(logicalIndex)
    Q_UNUSED(oldSize)
    Q_UNUSED(newSize)
    auto* header = qobject_cast<QHeaderView*>(sender());
    // sender() is null when this is called directly and not through a signal; then there is no
    // source to copy from.
    if (!header)
        return;
    CGroupsTree* from = header == m_treeA->header() ? m_treeA : m_treeB;
    CGroupsTree* to = from == m_treeA ? m_treeB : m_treeA;
    const QSignalBlocker blocker(to);
    // Setting a width makes the other header emit sectionResized, which would lead straight back
    // here; blocking the header, not just the tree, stops that echo.
    const QSignalBlocker headerBlocker(to->header());
    // Both widths are copied whichever column moved, so the columns don't jump when the trees are
    // swapped.
    to->setColumnWidth(0, from->columnWidth(0));
    to->setColumnWidth(1, from->columnWidth(1));
}
