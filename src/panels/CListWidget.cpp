/*
 * Builds one table row per group and turns button clicks, double clicks and a rename dialog into
 * signals. Two hashes are filled with each row: one leads from a button to its group, the other
 * from a group to its lock button. The button slots share one path: look up the sender in the
 * first hash, select that group's row, then emit. Row numbers are found from the group's index in
 * the render area's document, so rows must be inserted and removed in step with that list.
 */
#include "panels/CListWidget.h"

#include "base/BlankName.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"

#include "widgets/UiHelpers.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Both the index of the name column and the number of button columns before it: buttons fill 0 to
// 5, the name is 6.
constexpr int kNameColumn = 6;

struct ButtonSpec
{
    const char* icon;
    const char* toolTip;
    void (CListWidget::*slot)(bool);
};

} // namespace

CListWidget::CListWidget(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("CListWidget"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setGridStyle(Qt::NoPen);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont bold = font();
    bold.setWeight(75);
    bold.setStyleStrategy(QFont::PreferAntialias);
    setFont(bold);
    setRowCount(0);
    setColumnCount(7);
    for (int column = 0; column < kNameColumn; ++column)
        setColumnWidth(column, 28);
    setColumnWidth(kNameColumn, 135);
    contextMenu = new QMenu(this);
    connect(contextMenu->addAction(tr("Rename")), &QAction::triggered, this,
            &CListWidget::onRenameGroupActionTriggered);
    connect(this, &QTableWidget::cellClicked, this, &CListWidget::cellClick);
}

CListWidget::~CListWidget() = default;

// Gives the group's index in the document, so the third group is row 2, and -1 for no document, no
// group or no match. The table itself is not consulted, hence the callers' extra test against
// rowCount().
int CListWidget::rowOfGroup(C2DMesh* group)
{
    const CDrawn* drawn = g_renderArea ? g_renderArea->drawn : nullptr;
    if (!drawn || !group)
        return -1;
    const auto it = std::find(drawn->groups.begin(), drawn->groups.end(), group);
    return it == drawn->groups.end() ? -1 : int(it - drawn->groups.begin());
}

void CListWidget::fillRow(int row, C2DMesh* group)
{
    // Array order is column order. The lock button is picked out below by its index 3, so moving
    // entries means changing that test too.
    static const ButtonSpec specs[kNameColumn] = {
        {":images/btnEraseGroup.png", QT_TR_NOOP("Remove this group"),
         &CListWidget::onEraseButtonClick},
        {":images/btnAddGroup.png", QT_TR_NOOP("Add current selected points to this group"),
         &CListWidget::onAddButtonClick},
        {":images/btnRemoveGroup.png", QT_TR_NOOP("Remove current selected points from this group"),
         &CListWidget::onDeleteButtonClick},
        {":images/btnLockGroup.png", QT_TR_NOOP("Lock all points from this group"),
         &CListWidget::onLockButtonClick},
        {":images/groupsUpIco.png", QT_TR_NOOP("Move selectd groups to up"),
         &CListWidget::onMoveUpButtonClick},
        {":images/groupsDownIco.png", QT_TR_NOOP("Move selectd groups to down"),
         &CListWidget::onMoveDownButtonClick},
    };
    for (int column = 0; column < kNameColumn; ++column) {
        const ButtonSpec& spec = specs[column];
        setItem(row, column, new QTableWidgetItem);
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("CGroupButton"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setContentsMargins(0, 0, 0, 0);
        button->setToolTip(tr(spec.toolTip));
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(0, 3, 0, 0);
        auto* label = new QLabel(button);
        label->setPixmap(QPixmap(QLatin1String(spec.icon))
                             .scaled(15, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("border-width: 0px;"));
        layout->addWidget(label);
        if (column == 3) {
            button->setCheckable(true);
            button->setChecked(group->locked);
            groupToLockButton.insert(group, button);
        }
        connect(button, &QPushButton::clicked, this, spec.slot);
        buttonToGroup.insert(button, group);
        // The table takes ownership of the button and deletes it with the row; the hashes hold
        // plain pointers and must be cleaned separately.
        setCellWidget(row, column, button);
    }
    auto* name = new QTableWidgetItem(group->name);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    setItem(row, kNameColumn, name);
}

void CListWidget::appendGroup(C2DMesh* group)
{
    insertGroup(rowCount(), group);
}

// A row outside the table is clamped: with 4 rows, -2 becomes 0 and 9 becomes 4, the end. Pass the
// group's index in the document, since later look-ups count on it.
void CListWidget::insertGroup(int row, C2DMesh* group)
{
    if (!group)
        return;
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    fillRow(row, group);
}

// Call this while the group is still in the document's list: the row is found there, and without a
// match nothing is removed.
void CListWidget::removeGroup(C2DMesh* group)
{
    const int row = rowOfGroup(group);
    if (row < 0 || row >= rowCount())
        return;
    // The buttons must be read from the cells before removeRow() takes them away, or their hash
    // entries would outlive them.
    for (int column = 0; column < kNameColumn; ++column)
        if (auto* button = qobject_cast<QPushButton*>(cellWidget(row, column)))
            buttonToGroup.remove(button);
    removeRow(row);
    groupToLockButton.remove(group);
}

void CListWidget::clearGroups()
{
    setRowCount(0);
    buttonToGroup.clear();
    groupToLockButton.clear();
}

void CListWidget::updateLockButton(C2DMesh* group)
{
    if (QPushButton* button = lockButton(group)) {
        // Signals are blocked so that showing the group's state is not reported as a toggle.
        const QSignalBlocker blocker(button);
        button->setChecked(group->locked);
        button->update();
    }
}

QPushButton* CListWidget::lockButton(C2DMesh* group) const
{
    return groupToLockButton.value(group, nullptr);
}

// A row already selected leaves the selection alone, so a button click keeps a multiple selection:
// with rows 1 to 3 selected, a click in row 2 keeps all three, one in row 5 leaves only row 5.
void CListWidget::selectGroupRow(C2DMesh* group)
{
    const int row = rowOfGroup(group);
    if (row < 0 || row >= rowCount())
        return;
    QTableWidgetItem* name = item(row, kNameColumn);
    if (name && !selectedItems().contains(name)) {
        clearSelection();
        selectRow(row);
    }
}

// Relies on sender(), so it has to be called from within a slot that a button's signal has
// started.
C2DMesh* CListWidget::clickedGroup()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    C2DMesh* group = buttonToGroup.value(button, nullptr);
    if (group)
        selectGroupRow(group);
    return group;
}

void CListWidget::cellClick(int row, int column)
{
    if (column == kNameColumn && item(row, column))
        emit onItemSelected(row, item(row, column)->text());
}

void CListWidget::onEraseButtonClick(bool checked)
{
    Q_UNUSED(checked)
    C2DMesh* group = clickedGroup();
    if (!group)
        return;
    QMessageBox box(QMessageBox::Information, tr("Are you sure?"),
                    tr("Are you really sure you want to erase this group?"),
                    QMessageBox::Yes | QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        emit onItemDeleted(group);
}

void CListWidget::onAddButtonClick(bool checked)
{
    Q_UNUSED(checked)
    if (C2DMesh* group = clickedGroup())
        emit onItemAddToGroup(group);
}

void CListWidget::onDeleteButtonClick(bool checked)
{
    Q_UNUSED(checked)
    if (C2DMesh* group = clickedGroup())
        emit onItemDeleteFromGroup(group);
}

void CListWidget::onLockButtonClick(bool checked)
{
    Q_UNUSED(checked)
    auto* button = qobject_cast<QPushButton*>(sender());
    // Qt has already flipped the checkable button when clicked arrives, so the receiver gets it
    // showing the new state, while group->locked is untouched here.
    if (C2DMesh* group = clickedGroup())
        emit onItemLockUnlockGroup(group, button);
}

void CListWidget::onMoveUpButtonClick(bool checked)
{
    Q_UNUSED(checked)
    if (C2DMesh* group = clickedGroup())
        emit onGroupMoveUp(group);
}

void CListWidget::onMoveDownButtonClick(bool checked)
{
    Q_UNUSED(checked)
    if (C2DMesh* group = clickedGroup())
        emit onGroupMoveDown(group);
}

void CListWidget::onRenameGroupActionTriggered()
{
    QTableWidgetItem* name = item(currentRow(), kNameColumn);
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, tr("Rename this group"), tr("New name:"), QLineEdit::Normal,
                              name ? name->text() : QString(), &ok);
    if (!ok)
        return;
    if (isBlankName(text)) {
        tellBlankName(this, blankNameText(text));
        return;
    }
    // Only the text is sent, without a group or row, and the cell's own text is not changed here.
    emit onGroupRenamed(keptName(text));
}

void CListWidget::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first: it makes the row under the cursor current, and the rename action
    // works on the current row.
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        contextMenu->popup(event->globalPos() + QPoint(0, 18));
}

void CListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    const CDrawn* drawn = g_renderArea ? g_renderArea->drawn : nullptr;
    const int row = currentRow();
    if (!drawn || row < 0 || row >= int(drawn->groups.size()))
        return;
    C2DMesh* group = drawn->groups[size_t(row)];
    selectGroupRow(group);
    emit onGroupSpotUp(group);
}

void CListWidget::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The name gets what the six equal button columns leave: at width 400 and 28 per button, 400 -
    // 1 - 168 - 19 = 212.
    setColumnWidth(kNameColumn, width() - 1 - kNameColumn * columnWidth(0) - 19);
}
