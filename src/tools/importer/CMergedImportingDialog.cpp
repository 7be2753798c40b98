/*
 * Fills the merge form, keeps the wording of its two check boxes in step with the morph or hide
 * choice, and lets the caller read the answers from the widgets after exec. The widgets hold the
 * state and nothing is copied on accept, so the dialog object must outlive the reads.
 */
#include "tools/importer/CMergedImportingDialog.h"

#include "ui_CMergedImportingDialog.h"

namespace {

// Indexes into m_optionTexts: the order here must match the order in which the constructor appends
// the texts.
enum OptionText
{
    MorphSkins,
    MorphObjects,
    HideSkins,
    HideObjects,
};

} // namespace

CMergedImportingDialog::CMergedImportingDialog(int minimum, int maximum, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CMergedImportingDialog>())
{
    // The generated setupUi also connects the on_<widget>_<signal> slots by name, so renaming a
    // slot or a widget breaks its connection.
    m_ui->setupUi(this);
    m_ui->frameSpinBox->setRange(minimum, maximum);
    m_optionTexts << tr("Morph bones skins into new ones")
                  << tr("Morph current objects into new ones") << tr("Hide current bones skins")
                  << tr("Hide current objects that share same groups");
    // The texts are in place before this line because checking the button can run
    // updateOptionTexts through its toggled signal, which indexes the list.
    m_ui->radioMorph->setChecked(true);
    // If the form already has the button checked, setChecked emits nothing, so the texts are set
    // here explicitly.
    updateOptionTexts();
}

CMergedImportingDialog::~CMergedImportingDialog() = default;

int CMergedImportingDialog::frameIndex() const
{
    return m_ui->frameSpinBox->value();
}

bool CMergedImportingDialog::isInvalidateOldSkinChecked() const
{
    return m_ui->invalidateOldSkinCheckBox->isChecked();
}

bool CMergedImportingDialog::isInvalidateOldGroupsChecked() const
{
    return m_ui->invalidateOldGroupsCheckBox->isChecked();
}

bool CMergedImportingDialog::isMorphChecked() const
{
    return m_ui->radioMorph->isChecked();
}

QCheckBox* CMergedImportingDialog::invalidateOldSkinCheckBox() const
{
    return m_ui->invalidateOldSkinCheckBox;
}

QCheckBox* CMergedImportingDialog::invalidateOldGroupsCheckBox() const
{
    return m_ui->invalidateOldGroupsCheckBox;
}

QRadioButton* CMergedImportingDialog::hideRadioButton() const
{
    return m_ui->radioHide;
}

QRadioButton* CMergedImportingDialog::morphRadioButton() const
{
    return m_ui->radioMorph;
}

void CMergedImportingDialog::updateOptionTexts()
{
    const bool hide = m_ui->radioHide->isChecked();
    m_ui->invalidateOldSkinCheckBox->setText(m_optionTexts[hide ? HideSkins : MorphSkins]);
    m_ui->invalidateOldGroupsCheckBox->setText(m_optionTexts[hide ? HideObjects : MorphObjects]);
}

void CMergedImportingDialog::on_cancelButton_clicked()
{
    reject();
}

void CMergedImportingDialog::on_okButton_clicked()
{
    accept();
}

void CMergedImportingDialog::on_radioMorph_toggled(bool checked)
{
    Q_UNUSED(checked)
    updateOptionTexts();
}
