/*
 * A modal, fixed-size dialog that yields one name, either typed or picked from a list. Typing
 * moves the list's highlight, while picking a row copies its name into the line edit with signals
 * blocked, so the two do not trigger each other. apply() stores the edit's text and then finishes
 * the dialog; the accepted() signal sent on the way lets the selected row supply the name when the
 * edit is empty. Read groupName() after the dialog has been accepted.
 */
#include "panels/CGroupsDialog.h"

#include "base/BlankName.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

CGroupsDialog::CGroupsDialog(const QString& description, const QStringList& names, bool showOptions,
                             bool lockedByDefault, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CGroupsDialog"));
    resize(487, 386);
    setWindowTitle(tr("Dialog"));
    ui.descriptionLabel = new QLabel(tr("TextLabel"), this);
    ui.descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    ui.descriptionLabel->setGeometry(20, 10, 441, 30);
    ui.descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.listWidget = new QListWidget(this);
    ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    ui.listWidget->setGeometry(20, 80, 441, 281);
    ui.groupsLineEdit = new QLineEdit(this);
    ui.groupsLineEdit->setObjectName(QStringLiteral("groupsLineEdit"));
    ui.groupsLineEdit->setGeometry(20, 40, 341, 31);
    ui.lockedCheckBox = new QCheckBox(this);
    ui.lockedCheckBox->setObjectName(QStringLiteral("lockedCheckBox"));
    ui.lockedCheckBox->setGeometry(370, 43, 41, 23);
    ui.lockedCheckBox->setIcon(QIcon(QStringLiteral(":/images/btnLockGroup.png")));
    ui.lockedCheckBox->setIconSize(QSize(24, 24));
    ui.lockedCheckBox->setToolTip(tr("If enabled, this group will starts locked"));
    ui.stapleCheckBox = new QCheckBox(this);
    ui.stapleCheckBox->setObjectName(QStringLiteral("stapleCheckBox"));
    ui.stapleCheckBox->setGeometry(420, 44, 51, 20);
    ui.stapleCheckBox->setIcon(QIcon(QStringLiteral(":/images/stapleIco.png")));
    ui.stapleCheckBox->setIconSize(QSize(20, 20));
    ui.stapleCheckBox->setToolTip(tr("If enabled, this group will have a Staple for it"));
    // Connects the on_..._ slots by object name, so the names above must be set first. The
    // dialog's own name counts too: it links accepted() to on_CGroupsDialog_accepted().
    QMetaObject::connectSlotsByName(this);

    ui.descriptionLabel->setText(description);
    ui.listWidget->addItems(names);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_groupName.clear();

    // Window-wide shortcuts, so the arrows walk the list while the keyboard focus stays in the
    // line edit.
    connect(new QShortcut(QKeySequence(Qt::Key_Up), this), &QShortcut::activated, this,
            &CGroupsDialog::onSelectPriorGroup);
    connect(new QShortcut(QKeySequence(Qt::Key_Down), this), &QShortcut::activated, this,
            &CGroupsDialog::onSelectNextGroup);
    connect(new QShortcut(QKeySequence(Qt::Key_Enter), this), &QShortcut::activated, this,
            &CGroupsDialog::apply);
    connect(new QShortcut(QKeySequence(Qt::Key_Return), this), &QShortcut::activated, this,
            &CGroupsDialog::apply);
    connect(ui.listWidget, &QListWidget::itemDoubleClicked, this,
            &CGroupsDialog::itemDoubleClicked);

    // Without options the edit grows to the list's width, over the room of the hidden boxes, and
    // lockedByDefault has no effect.
    if (!showOptions) {
        ui.groupsLineEdit->resize(441, ui.groupsLineEdit->height());
        ui.lockedCheckBox->hide();
        ui.stapleCheckBox->hide();
    } else if (lockedByDefault) {
        ui.lockedCheckBox->setChecked(true);
    }
    setModal(true);
    ui.groupsLineEdit->setFocus();
    // Equal minimum and maximum fix the size, which suits the children's fixed positions.
    setMinimumSize(size());
    setMaximumSize(size());
}

CGroupsDialog::~CGroupsDialog() = default;

bool CGroupsDialog::isLockedChecked() const
{
    return ui.lockedCheckBox->isChecked();
}

bool CGroupsDialog::isStapleChecked() const
{
    return ui.stapleCheckBox->isChecked();
}

QString CGroupsDialog::askGroupName(const QString& title, const QStringList& names,
                                    const QString& description, bool showOptions)
{
    CGroupsDialog dialog(description, names, showOptions, false, nullptr);
    dialog.setWindowTitle(title);
    // Anything but acceptance gives a null string.
    return dialog.exec() == QDialog::Accepted ? dialog.groupName() : QString();
}

void CGroupsDialog::onCompletion(QString text)
{
    // An exact match goes first, so typing "Arm" highlights "Arm" even if "Arm 2" stands above it.
    // The fallback takes the first name with that beginning, in upper or lower case.
    QList<QListWidgetItem*> found =
        ui.listWidget->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        found = ui.listWidget->findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        ui.listWidget->clearSelection();
    else
        found.first()->setSelected(true);
}

void CGroupsDialog::on_groupsLineEdit_textChanged(QString text)
{
    onCompletion(text);
}

void CGroupsDialog::setLineTextSilently(const QString& text)
{
    // An unblocked textChanged would run onCompletion(), which with two equal names would pull the
    // highlight back to the first of them.
    const QSignalBlocker blocker(ui.groupsLineEdit);
    ui.groupsLineEdit->setText(text);
}

int CGroupsDialog::firstSelectedRow() const
{
    // The selection is asked, not the current row, because onCompletion() selects its match
    // without making it current.
    const QList<QListWidgetItem*> selected = ui.listWidget->selectedItems();
    return selected.isEmpty() ? -1 : ui.listWidget->row(selected.first());
}

void CGroupsDialog::onSelectPriorGroup()
{
    const int row = firstSelectedRow();
    // With nothing selected, Up enters the list at its end. The edit keeps its text; if it is
    // empty, on_CGroupsDialog_accepted() takes the name from the row.
    if (row < 0) {
        if (ui.listWidget->count() > 0)
            ui.listWidget->setCurrentRow(ui.listWidget->count() - 1);
        return;
    }
    // From row 0 this asks for row -1, which means no current row; the next Up starts again at the
    // last row.
    ui.listWidget->setCurrentRow(row - 1);
    if (row - 1 < 0)
        ui.listWidget->clearSelection();
    if (QListWidgetItem* item = ui.listWidget->currentItem(); item && item->isSelected())
        setLineTextSilently(item->text());
}

void CGroupsDialog::onSelectNextGroup()
{
    const int row = firstSelectedRow();
    if (row < 0) {
        if (ui.listWidget->count() > 0)
            ui.listWidget->setCurrentRow(0);
        return;
    }
    // Going past the last row leaves nothing selected, so the following Down enters at row 0.
    if (row + 1 >= ui.listWidget->count()) {
        ui.listWidget->setCurrentRow(-1);
        ui.listWidget->clearSelection();
    } else {
        ui.listWidget->setCurrentRow(row + 1);
    }
    if (QListWidgetItem* item = ui.listWidget->currentItem(); item && item->isSelected())
        setLineTextSilently(item->text());
}

void CGroupsDialog::on_listWidget_clicked(QModelIndex index)
{
    Q_UNUSED(index)
    const QList<QListWidgetItem*> selected = ui.listWidget->selectedItems();
    if (selected.isEmpty())
        return;
    setLineTextSilently(selected.first()->text());
    ui.groupsLineEdit->setFocus();
}

void CGroupsDialog::itemDoubleClicked(QListWidgetItem* item)
{
    Q_UNUSED(item)
    apply();
}

void CGroupsDialog::on_CGroupsDialog_accepted()
{
    // Runs inside done(), after apply() has stored the edit's text, and replaces that result only
    // when the edit is empty and a row is selected.
    const QList<QListWidgetItem*> selected = ui.listWidget->selectedItems();
    if (!selected.isEmpty() && ui.groupsLineEdit->text().isEmpty())
        m_groupName = selected.first()->text();
}

void CGroupsDialog::apply()
{
    // Must be stored before done(), whose accepted() signal may still replace it.
    m_groupName = keptName(ui.groupsLineEdit->text());
    done(QDialog::Accepted);
}

void CGroupsDialog::cancel()
{
    m_groupName.clear();
    done(QDialog::Rejected);
}

void CGroupsDialog::closeEvent(QCloseEvent* event)
{
    // The window closes without passing through cancel() or done(); exec() then returns Rejected,
    // the result it starts with.
    event->accept();
}
