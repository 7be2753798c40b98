/*
 * Copies a shortcut's position into two spin boxes and writes each change by the user back into
 * the element. The panel borrows the element, which calls forgetElement() from its destructor.
 */
#include "CShortCutPanel.h"

#include "ui_CShortCutPanel.h"

#include "CShortCutSliderElement.h"
#include "CSliderItem.h"
#include "PanelEditing.h"

#include <QSignalBlocker>

CShortCutPanel::CShortCutPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CShortCutPanel>())
{
    m_ui->setupUi(this);
}

CShortCutPanel::~CShortCutPanel() = default;

void CShortCutPanel::setElement(CShortCutSliderElement* element)
{
    m_element = element;
    if (!element)
        return;
    // Without the blockers, setValue() would run the slots below and write the spin box's rounded
    // value back into the element.
    const QSignalBlocker x1(m_ui->x1Spin), y1(m_ui->y1Spin);
    m_ui->x1Spin->setValue(element->p1().x());
    m_ui->y1Spin->setValue(element->p1().y());
}

void CShortCutPanel::forgetElement(const CShortCutSliderElement* element)
{
    // The panel may have moved on to another shortcut, which must stay selected when this one
    // goes.
    if (m_element == element)
        m_element = nullptr;
}

void CShortCutPanel::on_x1Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CShortCutSliderElement::p1, &CShortCutSliderElement::setP1,
                     Qt::Horizontal, value);
}

void CShortCutPanel::on_y1Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CShortCutSliderElement::p1, &CShortCutSliderElement::setP1,
                     Qt::Vertical, value);
}
