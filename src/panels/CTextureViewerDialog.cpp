/*
 * Borrows the image for its whole life, so the image must outlive the dialog; the size label is
 * written once, at construction.
 */
#include "panels/CTextureViewerDialog.h"

#include "ui_CTextureViewerDialog.h"

CTextureViewerDialog::CTextureViewerDialog(QWidget* parent, QImage* image)
    : QDialog(parent), m_image(image), ui(std::make_unique<Ui::CTextureViewerDialog>())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->viewer->setImage(image);
    if (image)
        ui->sizeLabel->setText(QString::asprintf("%dx%d px", image->width(), image->height()));
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
CTextureViewerDialog::~CTextureViewerDialog() = default;

QString CTextureViewerDialog::sizeText() const
{
    return ui->sizeLabel->text();
}

void CTextureViewerDialog::on_buttonBox_accepted()
{
    close();
}
