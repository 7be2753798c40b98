/*
 * Builds the generated form; the destructor is defined here, where the form's type is complete.
 */
#include "CMouseButtonPanel.h"

#include "ui_CMouseButtonPanel.h"

CMouseButtonPanel::CMouseButtonPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CMouseButtonPanel>())
{
    m_ui->setupUi(this);
}

CMouseButtonPanel::~CMouseButtonPanel() = default;
