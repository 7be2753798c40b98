/*
 * Builds a small row of icon buttons for one tree row and turns their clicks into signals of the
 * tree, which carry the row as a group item. The panel changes neither group nor tree itself.
 * Clicks reach the slots by name, through the object names given to the buttons.
 */
#include "panels/CGroupItemPanel.h"

#include "panels/CGroupTreeItem.h"
#include "panels/CGroupsTree.h"

#include <QPushButton>

namespace {

// The name must match the on_<name>_clicked slot, since connectSlotsByName() finds the button by
// it; a mismatch shows up only at run time.
QPushButton* makeButton(QWidget* parent, const char* name, int x, const char* icon,
                        const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 0, 16, 16);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The tree is taken from the constructor's parent, because setItemWidget() later moves the panel
// under the tree's viewport. With another kind of parent m_tree is null and clicks do nothing.
CGroupItemPanel::CGroupItemPanel(QWidget* parent, QTreeWidgetItem* item)
    : QWidget(parent), m_item(item), m_tree(qobject_cast<CGroupsTree*>(parent))
{
    setObjectName(QStringLiteral("CGroupItemPanel"));
    resize(78, 25);
    setMinimumSize(0, 0);
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("QPushButton { border-radius: 0px; }"));
    // Members in form order; placed from left to right, overlapping by one pixel.
    ui.addButton = makeButton(this, "addButton", 15, ":/images/btnAddGroup.png",
                              tr("Add selected points to this group"));
    ui.removeButton = makeButton(this, "removeButton", 30, ":/images/btnRemoveGroup.png",
                                 tr("Remove selected points from this group"));
    ui.lockButton =
        makeButton(this, "lockButton", 45, ":/images/btnLockGroup.png", tr("Lock this group"));
    ui.removeGroupButton = makeButton(this, "removeGroupButton", 0, ":/images/btnEraseGroup.png",
                                      tr("Remove this group"));
    ui.lockButton->setCheckable(true);
    // Has to follow the creation of the buttons, as it connects the children that exist and are
    // named by now.
    QMetaObject::connectSlotsByName(this);
}

CGroupItemPanel::~CGroupItemPanel() = default;

QAbstractButton* CGroupItemPanel::lockButton() const
{
    return ui.lockButton;
}

void CGroupItemPanel::on_addButton_clicked()
{
    if (m_tree)
        emit m_tree->onAddButtonClick(dynamic_cast<CGroupTreeItem*>(m_item));
}

void CGroupItemPanel::on_removeButton_clicked()
{
    if (m_tree)
        emit m_tree->onRemoveButtonClick(dynamic_cast<CGroupTreeItem*>(m_item));
}

void CGroupItemPanel::on_lockButton_clicked()
{
    // True marks a user's click; CGroupsTree::setItemLocked() emits the same signal with false.
    // The button has already toggled when this runs.
    if (m_tree)
        emit m_tree->onLockButtonClick(dynamic_cast<CGroupTreeItem*>(m_item), true);
}

void CGroupItemPanel::on_removeGroupButton_clicked()
{
    if (m_tree)
        emit m_tree->onRemoveGroupButtonClick(dynamic_cast<CGroupTreeItem*>(m_item));
}
