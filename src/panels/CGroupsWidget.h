// The right-hand panel: tabs for the tool options, the groups, the animation settings and the
// post effects. The groups tree's signals change the document here. Two identical trees are kept
// and one is shown; around an undo the document is rebuilt into the hidden one, which is then
// shown. The document reaches the tree through this panel, always on the active tree.
#pragma once

#include "model/IGroupsView.h"

#include <QWidget>

class C2DMesh;
class CAnimationTabWidget;
class CEffectsWidget;
class CGroupTreeItem;
class CGroupsTree;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidgetItem;

class CGroupsWidget : public QWidget, public IGroupsView
{
    Q_OBJECT
public:
    explicit CGroupsWidget(QWidget* parent);
    ~CGroupsWidget() override;

    void addToolOptionsPanel(QWidget* panel);
    QStackedWidget* toolOptionsStack() const { return m_toolOptionsStack; }
    CGroupsTree* activeTree() const { return m_activeTree; }
    CGroupsTree* shownTree() const;
    QTabWidget* tabWidget() const { return m_tabWidget; }
    void prepareBackTree();
    void swapTrees();
    // After the canvas locked a group itself: the row's lock button shows it.
    void checkLockButton(C2DMesh* group);

    // IGroupsView, on the active tree
    void addGroupItem(C2DMesh* group) override;
    void removeGroupItem(C2DMesh* group) override;
    void clearAll() override;
    QVector<CGroupTreeNode> captureTreeState() override;
    void restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst) override;
    void updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateItem) override;

public slots:
    void onAddNewGroupButtonClicked(bool checked);
    void onTreeItemSelectionChanged();
    void onTreeItemClicked(QTreeWidgetItem* item, int column);
    void onTreeItemAddButtonClick(CGroupTreeItem* item);
    void onTreeItemRemoveButtonClick(CGroupTreeItem* item);
    void onTreeItemLockButtonClick(CGroupTreeItem* item, bool byUser);
    void onTreeItemRemoveGroupButtonClick(CGroupTreeItem* item);
    void onTreeGroupRenamed(QString name, CGroupTreeItem* item);
    void onTreeGroupSpotUp(CGroupTreeItem* item);
    void onTreeSectionResized(int logicalIndex, int oldSize, int newSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGroupsTree* makeTree();
    void updateLayout();
    void selectItemPoints(QTreeWidgetItem* item);
    void selectTreePoints();
    void clearTree(CGroupsTree* tree);
    // Snapshot, then the clicked row joins the selection (or, without Shift, becomes it): the
    // groups of the selected rows, in selection order.
    QVector<C2DMesh*> beginPointsCommand(CGroupTreeItem* item);
    static bool hasTrackedGroup(const QVector<C2DMesh*>& groups);

    QWidget* m_mainWindow = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    CGroupsTree* m_treeA = nullptr;
    CGroupsTree* m_treeB = nullptr;
    CGroupsTree* m_activeTree = nullptr;
    QStackedWidget* m_toolOptionsStack = nullptr;
    QStackedWidget* m_treesStack = nullptr;
    CEffectsWidget* m_effectsWidget = nullptr;
    CAnimationTabWidget* m_animationTabWidget = nullptr;
    QPushButton* m_addGroupButton = nullptr;
};
