// The four buttons in front of a group's row: remove the group, add or remove the selected
// points, lock. Each click is announced by the tree's signals.
#pragma once

#include <QWidget>

class CGroupsTree;
class QAbstractButton;
class QPushButton;
class QTreeWidgetItem;

class CGroupItemPanel : public QWidget
{
    Q_OBJECT
public:
    CGroupItemPanel(QWidget* parent, QTreeWidgetItem* item);
    ~CGroupItemPanel() override;

    QAbstractButton* lockButton() const;
    QTreeWidgetItem* item() const { return m_item; }

private slots:
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_lockButton_clicked();
    void on_removeGroupButton_clicked();

private:
    struct Form
    {
        QPushButton* addButton = nullptr;
        QPushButton* removeButton = nullptr;
        QPushButton* lockButton = nullptr;
        QPushButton* removeGroupButton = nullptr;
    };

    QTreeWidgetItem* m_item = nullptr;
    CGroupsTree* m_tree = nullptr;
    Form ui;
};
