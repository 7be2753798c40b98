/*
 * Builds the form and answers from the radio button's live state, so the result is readable after
 * the dialog closes but before it is destroyed.
 */
#include "tools/importer/CMergeTargetSelectionDialog.h"

#include "ui_CMergeTargetSelectionDialog.h"

CMergeTargetSelectionDialog::CMergeTargetSelectionDialog(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CMergeTargetSelectionDialog>())
{
    m_ui->setupUi(this);
}

CMergeTargetSelectionDialog::~CMergeTargetSelectionDialog() = default;

bool CMergeTargetSelectionDialog::isSelectionOnly() const
{
    return m_ui->selectionRadio->isChecked();
}
