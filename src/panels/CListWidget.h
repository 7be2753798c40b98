// The document's groups as a flat table: six small buttons (erase, add points, remove points,
// lock, move up, move down) in front of each name. It announces every action by a signal and
// changes nothing in the document itself. Rows follow the order of the document's groups.
#pragma once

#include <QHash>
#include <QTableWidget>

class C2DMesh;
class QMenu;
class QPushButton;

class CListWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit CListWidget(QWidget* parent);
    ~CListWidget() override;

    void appendGroup(C2DMesh* group);
    void insertGroup(int row, C2DMesh* group);
    void removeGroup(C2DMesh* group);
    void clearGroups();
    void updateLockButton(C2DMesh* group);
    QPushButton* lockButton(C2DMesh* group) const;
    void selectGroupRow(C2DMesh* group);

signals:
    void onItemSelected(int row, QString name);
    void onItemDeleted(C2DMesh* group);
    void onItemAddToGroup(C2DMesh* group);
    void onItemDeleteFromGroup(C2DMesh* group);
    void onItemLockUnlockGroup(C2DMesh* group, QPushButton* button);
    void onGroupSpotUp(C2DMesh* group);
    void onGroupMoveUp(C2DMesh* group);
    void onGroupMoveDown(C2DMesh* group);
    void onGroupRenamed(QString name);

public slots:
    void cellClick(int row, int column);
    void onEraseButtonClick(bool checked);
    void onAddButtonClick(bool checked);
    void onDeleteButtonClick(bool checked);
    void onLockButtonClick(bool checked);
    void onMoveUpButtonClick(bool checked);
    void onMoveDownButtonClick(bool checked);
    void onRenameGroupActionTriggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillRow(int row, C2DMesh* group);
    // The group of the clicked button, its row selected; null for a button of no group.
    C2DMesh* clickedGroup();
    static int rowOfGroup(C2DMesh* group);

    QHash<QPushButton*, C2DMesh*> buttonToGroup;
    QHash<C2DMesh*, QPushButton*> groupToLockButton;
    QMenu* contextMenu = nullptr;
};
