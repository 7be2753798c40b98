// The document's groups as a tree: a group may sit under another group. The nesting belongs to
// the tree alone; the document keeps it as CGroupTreeNode records. Row buttons, renames and
// double clicks are announced by signals; the groups panel changes the document.
#pragma once

#include "model/CGroupTreeNode.h"

#include <QHash>
#include <QPointer>
#include <QTreeWidget>
#include <QVector>

class C2DMesh;
class CDrawn;
class CGroupTreeItem;
class QAbstractButton;
class QMenu;

class CGroupsTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CGroupsTree(QWidget* parent);
    ~CGroupsTree() override;

    void clearAll();
    void addGroupItem(C2DMesh* group);
    void updateGroupItem(C2DMesh* group, bool syncLockButton, bool updateIcon,
                         QTreeWidgetItem* item);
    QTreeWidgetItem* findGroupItem(C2DMesh* group) const;
    // Takes the group's first row out and deletes it; its child rows move up in its place.
    void removeGroupItem(C2DMesh* group);
    QAbstractButton* lockButtonForGroup(C2DMesh* group);
    QVector<CGroupTreeNode> captureTreeState() const;
    void restoreTreeState(const QVector<CGroupTreeNode>& nodes, bool clearFirst);
    bool selectGroup(C2DMesh* group, bool clearSelection);
    bool unselectGroup(C2DMesh* group);
    void removeSelectedItems(bool deleteItems);
    void setItemLocked(QTreeWidgetItem* item, bool locked);
    QVector<C2DMesh*> selectedGroupsDeep() const;
    QVector<C2DMesh*> collectSubtreeGroups(QTreeWidgetItem* item) const;
    // True while a drag has taken its one snapshot for the move of its rows.
    bool isRemovalCommitted() const { return m_removalCommitted; }
    void attachRowWidgets(QTreeWidgetItem* item);
    void applyStoredExpansion(QTreeWidgetItem* item);
    // A detached item with its descendants; null (children handed to out) for a node whose group
    // is not in the document.
    QTreeWidgetItem* buildItemFromNode(const CGroupTreeNode& node);

    QMenu* contextMenu() const { return m_contextMenu; }

    // The kind icon of a group: bone, staple, track, vertex or unknown.
    static QString kindIconPath(C2DMesh* group, const CDrawn* drawn);

signals:
    void onAddButtonClick(CGroupTreeItem* item);
    void onRemoveButtonClick(CGroupTreeItem* item);
    void onLockButtonClick(CGroupTreeItem* item, bool byUser);
    void onRemoveGroupButtonClick(CGroupTreeItem* item);
    void onGroupRenamed(QString name, CGroupTreeItem* item);
    void onGroupSpotUp(CGroupTreeItem* item);

public slots:
    void onRenameGroupActionTriggered();
    void onGroupSelectedGroupsActionTriggered();
    void onJoinSelectedGroupsActionTriggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void appendBuilt(const CGroupTreeNode& node, QTreeWidgetItem* parent);
    void removeSelectedAmong(QTreeWidgetItem* parent, bool deleteItems);
    void collectInto(QTreeWidgetItem* item, QVector<C2DMesh*>& out) const;
    void captureInto(QTreeWidgetItem* item, const QHash<C2DMesh*, int>& indexOf,
                     QVector<CGroupTreeNode>& out) const;
    void resetDragStyle();

    QMenu* m_contextMenu = nullptr;
    // A removed row widget takes its button with it; the entry then reads null.
    QHash<C2DMesh*, QPointer<QAbstractButton>> m_lockButtons;
    QList<QTreeWidgetItem*> m_draggedItems;
    QTreeWidgetItem* m_dropTarget = nullptr;
    bool m_removalCommitted = false;
    bool m_dragging = false;
};
