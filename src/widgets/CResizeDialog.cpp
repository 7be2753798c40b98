#include "CResizeDialog.h"

#include "ui_CResizeDialog.h"

#include "base/NumberRange.h"

#include <QSignalBlocker>

namespace {

// The partner of a value typed with the ratio kept: the product of two sizes of millions of
// pixels is beyond an int, and the result is held to the partner's range as a typed value is.
void setKeepingRatio(QSpinBox* partner, int partnerOriginal, int typed, int typedOriginal)
{
    const double value = double(float(partnerOriginal) * float(typed) / float(typedOriginal));
    const QSignalBlocker blocker(partner);
    partner->setValue(heldToInt(value, partner->minimum(), partner->maximum(), partner->value()));
}

} // namespace

CResizeDialog::CResizeDialog(int width, int height, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CResizeDialog>()), m_originalWidth(width),
      m_originalHeight(height)
{
    m_ui->setupUi(this);
    m_ui->widthSpinBox->setValue(width);
    m_ui->heightSpinBox->setValue(height);
}

CResizeDialog::~CResizeDialog() = default;

QSize CResizeDialog::newSize() const
{
    return QSize(m_ui->widthSpinBox->value(), m_ui->heightSpinBox->value());
}

QSpinBox* CResizeDialog::widthSpinBox() const
{
    return m_ui->widthSpinBox;
}

QSpinBox* CResizeDialog::heightSpinBox() const
{
    return m_ui->heightSpinBox;
}

QPushButton* CResizeDialog::aspectRatioButton() const
{
    return m_ui->aspectRatioButton;
}

bool CResizeDialog::resizeObjects() const
{
    return m_ui->resizeMeshesTooComboBox->isChecked();
}

void CResizeDialog::on_resizeButton_clicked()
{
    accept();
}

void CResizeDialog::on_cancelButton_clicked()
{
    reject();
}

void CResizeDialog::on_widthSpinBox_valueChanged(int width)
{
    if (!m_ui->aspectRatioButton->isChecked() || m_originalWidth <= 0)
        return;
    setKeepingRatio(m_ui->heightSpinBox, m_originalHeight, width, m_originalWidth);
}

void CResizeDialog::on_heightSpinBox_valueChanged(int height)
{
    if (!m_ui->aspectRatioButton->isChecked() || m_originalHeight <= 0)
        return;
    setKeepingRatio(m_ui->widthSpinBox, m_originalWidth, height, m_originalHeight);
}
