/*
 * Shows the form and reads the name and the fresh-or-copy choice straight from its widgets when
 * asked.
 */
#include "colour/CNewColorPaletteDialog.h"

#include "base/BlankName.h"
#include "ui_CNewColorPaletteDialog.h"

CNewColorPaletteDialog::CNewColorPaletteDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CNewColorPaletteDialog>())
{
    ui->setupUi(this);
    ui->paletteNameLineEdit->setFocus();
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
CNewColorPaletteDialog::~CNewColorPaletteDialog() = default;

QString CNewColorPaletteDialog::paletteName() const
{
    return keptName(ui->paletteNameLineEdit->text());
}

bool CNewColorPaletteDialog::isNewFresh() const
{
    return ui->newFreshRadioButton->isChecked();
}
