#include "CTabletPenSettingsPanel.h"

#include "ui_CTabletPenSettingsPanel.h"

#include "model/CLumevoraSettings.h"

CTabletPenSettingsPanel::CTabletPenSettingsPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CTabletPenSettingsPanel>())
{
    m_ui->setupUi(this);
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    m_ui->enableCheckBox->setChecked(settings->enableTabletPen());
    m_ui->applyOnWidthCheckbox->setChecked(settings->enableTabletPenOnWidth());
    m_ui->applyOnAlphaCheckbox->setChecked(settings->enableTabletPenOnAlpha());
    m_ui->useToolAsMinimumWIdthCheckBox->setChecked(settings->considerPenWidthAsMinimum());
    // The box may already hold the stored state, in which case no signal came.
    on_enableCheckBox_stateChanged(m_ui->enableCheckBox->checkState());
}

CTabletPenSettingsPanel::~CTabletPenSettingsPanel() = default;

void CTabletPenSettingsPanel::on_enableCheckBox_stateChanged(int state)
{
    QWidget* dependents[] = {m_ui->applyOnWidthCheckbox, m_ui->applyOnAlphaCheckbox,
                             m_ui->useToolAsMinimumWIdthCheckBox};
    for (QWidget* box : dependents)
        box->setEnabled(state != 0);
    for (QWidget* box : dependents)
        box->setVisible(state != 0);
}

void CTabletPenSettingsPanel::apply()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    settings->setEnableTabletPen(m_ui->enableCheckBox->isChecked());
    settings->setEnableTabletPenOnWidth(m_ui->applyOnWidthCheckbox->isChecked());
    settings->setEnableTabletPenOnAlpha(m_ui->applyOnAlphaCheckbox->isChecked());
    settings->setConsiderPenWidthAsMinimum(m_ui->useToolAsMinimumWIdthCheckBox->isChecked());
}
