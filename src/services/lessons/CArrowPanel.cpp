#include "CArrowPanel.h"

#include "ui_CArrowPanel.h"

#include "CArrowSliderElement.h"
#include "CSliderItem.h"
#include "PanelEditing.h"

#include <QSignalBlocker>

CArrowPanel::CArrowPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CArrowPanel>())
{
    m_ui->setupUi(this);
}

CArrowPanel::~CArrowPanel() = default;

void CArrowPanel::setElement(CArrowSliderElement* element)
{
    m_element = element;
    if (!element)
        return;
    {
        const QSignalBlocker blocker(m_ui->textEdit);
        m_ui->textEdit->setPlainText(element->text());
    }
    const QSignalBlocker x1(m_ui->x1Spin), y1(m_ui->y1Spin), x2(m_ui->x2Spin), y2(m_ui->y2Spin);
    m_ui->x1Spin->setValue(element->p1().x());
    m_ui->y1Spin->setValue(element->p1().y());
    m_ui->x2Spin->setValue(element->p2().x());
    m_ui->y2Spin->setValue(element->p2().y());
}

void CArrowPanel::forgetElement(const CArrowSliderElement* element)
{
    if (m_element == element)
        m_element = nullptr;
}

void CArrowPanel::on_textEdit_textChanged()
{
    if (!m_element)
        return;
    m_element->setText(m_ui->textEdit->toPlainText());
    if (CSliderItem* slide = m_element->item())
        slide->updateViewer();
}

void CArrowPanel::on_x1Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CArrowSliderElement::p1, &CArrowSliderElement::setP1,
                     Qt::Horizontal, value);
}

void CArrowPanel::on_y1Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CArrowSliderElement::p1, &CArrowSliderElement::setP1, Qt::Vertical,
                     value);
}

void CArrowPanel::on_x2Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CArrowSliderElement::p2, &CArrowSliderElement::setP2,
                     Qt::Horizontal, value);
}

void CArrowPanel::on_y2Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CArrowSliderElement::p2, &CArrowSliderElement::setP2, Qt::Vertical,
                     value);
}
