/*
 * A modal dialog that edits the settings of a grid without applying them anywhere itself. The
 * constructor puts the current values into the widgets, and the getters read them back from there,
 * apart from the colour, which lives in m_color because the preview only displays it. The getters
 * return the edited state after Cancel as well, so the caller must look at the dialog's result
 * before using them.
 */
#include "CGridSettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int MaxCellSize = 10000;
// Snap scales offered, in button id order; "1/N" divides the grid cell into N parts.
constexpr int SnapDivisors[] = {1, 2, 4, 8, 16, 32, 64, 128};

// Used for both cell sides. The lower limit of 1 keeps a side from being zero: a passed 0 shows as
// 1, and 20000 shows as 10000.
QSpinBox* makeCellSpinBox(int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(1, MaxCellSize);
    spin->setValue(value);
    spin->setSuffix(QStringLiteral(" px"));
    return spin;
}

} // namespace

CGridSettingsDialog::CGridSettingsDialog(const QColor& color, int width, int height, bool enabled,
                                         double lineWidth, float snapScale, QWidget* parent)
    : QDialog(parent), m_color(color)
{
    setWindowTitle(tr("Grid Settings"));
    setModal(true);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":images/gridBigIcon.png")));

    m_widthSpinBox = makeCellSpinBox(width, this);
    m_heightSpinBox = makeCellSpinBox(height, this);
    m_lineWidthSpinBox = new QDoubleSpinBox(this);
    m_lineWidthSpinBox->setRange(0.1, 50.0);
    // Two decimals are kept, so a passed 1.239 is rounded and lineWidth() returns 1.24.
    m_lineWidthSpinBox->setDecimals(2);
    m_lineWidthSpinBox->setValue(lineWidth);
    m_lineWidthSpinBox->setSuffix(QStringLiteral(" px"));
    m_lineWidthSpinBox->setStyleSheet(
        QStringLiteral("QDoubleSpinBox {border: 1px solid #222222;}"));

    m_enableCheckBox = new QCheckBox(tr("Enable Grid"), this);
    m_enableCheckBox->setChecked(enabled);

    m_colorPreview = new QLabel(this);
    m_colorPreview->setFixedSize(48, 24);
    m_colorPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_colorButton = new QPushButton(QStringLiteral("..."), this);
    connect(m_colorButton, &QPushButton::clicked, this, &CGridSettingsDialog::onChooseColor);
    // Needs m_colorPreview, so it cannot move above the creation of that label.
    updateColorButton();

    auto* form = new QFormLayout;
    form->addRow(m_iconLabel);
    form->addRow(QString(), m_enableCheckBox);
    form->addRow(tr("Width:"), m_widthSpinBox);
    form->addRow(tr("Height:"), m_heightSpinBox);
    form->addRow(tr("Line Width:"), m_lineWidthSpinBox);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_colorPreview);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    form->addRow(tr("Color:"), colorRow);
    form->setVerticalSpacing(10);

    auto* snapBox = new QGroupBox(this);
    auto* snapLayout = new QHBoxLayout(snapBox);
    m_snapGroup = new QButtonGroup(this);
    m_snapGroup->setExclusive(true);
    int id = 0;
    // Each button carries its divisor as a property, which snapScale() reads back: passing 4
    // checks the button 1/4, and the result is again 4, not 0.25.
    for (const int divisor : SnapDivisors) {
        auto* radio = new QRadioButton(QStringLiteral("1/%1").arg(divisor), snapBox);
        radio->setProperty("value", float(divisor));
        snapLayout->addWidget(radio);
        m_snapGroup->addButton(radio, id++);
        // Exact comparison works because float holds these small integers exactly. A value that is
        // not offered, such as 3, leaves all the buttons unchecked.
        radio->setChecked(float(divisor) == snapScale);
    }
    form->addRow(tr("Snap scale:"), snapBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(492, 300);
}

QColor CGridSettingsDialog::color() const
{
    return m_color;
}

int CGridSettingsDialog::gridWidth() const
{
    return m_widthSpinBox->value();
}

int CGridSettingsDialog::gridHeight() const
{
    return m_heightSpinBox->value();
}

bool CGridSettingsDialog::isGridEnabled() const
{
    return m_enableCheckBox->isChecked();
}

double CGridSettingsDialog::lineWidth() const
{
    return m_lineWidthSpinBox->value();
}

// Returns the divisor N of the checked 1/N button. With no button checked the result is 1, so an
// unlisted value passed to the constructor comes back as 1 unless the user picks a scale.
float CGridSettingsDialog::snapScale() const
{
    const QAbstractButton* checked = m_snapGroup->checkedButton();
    return checked ? checked->property("value").toFloat() : 1.0f;
}

void CGridSettingsDialog::onChooseColor()
{
    const QColor chosen =
        QColorDialog::getColor(m_color, this, tr("Choose a color for Grid"),
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // Cancelling the colour dialog yields an invalid colour; the old colour and its preview then
    // stay.
    if (!chosen.isValid())
        return;
    m_color = chosen;
    updateColorButton();
}

// Repaints the preview label, not the button, from m_color, so call it after each change of that
// member. Opaque red gives rgba(255, 0, 0, 255).
void CGridSettingsDialog::updateColorButton()
{
    m_colorPreview->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4);")
                                      .arg(m_color.red())
                                      .arg(m_color.green())
                                      .arg(m_color.blue())
                                      .arg(m_color.alpha()));
}
