/*
 * Edits a rectangle's two points through four spin boxes. setElement() copies the points into the
 * boxes, and each box's slot writes its one coordinate back to the element. The panel keeps a
 * pointer to the element between these calls, so forgetElement() has to run before that element is
 * destroyed.
 */
#include "CRectanglePanel.h"

#include "ui_CRectanglePanel.h"

#include "CRectangleSliderElement.h"
#include "CSliderItem.h"
#include "PanelEditing.h"

#include <QSignalBlocker>

CRectanglePanel::CRectanglePanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CRectanglePanel>())
{
    m_ui->setupUi(this);
}

CRectanglePanel::~CRectanglePanel() = default;

void CRectanglePanel::setElement(CRectangleSliderElement* element)
{
    m_element = element;
    // Without an element the boxes keep their last numbers.
    if (!element)
        return;
    // Without the blockers each setValue() would run its slot and write the value, rounded to the
    // box's decimals, back into the element being loaded.
    const QSignalBlocker x1(m_ui->x1Spin), y1(m_ui->y1Spin), x2(m_ui->x2Spin), y2(m_ui->y2Spin);
    m_ui->x1Spin->setValue(element->p1().x());
    m_ui->y1Spin->setValue(element->p1().y());
    m_ui->x2Spin->setValue(element->p2().x());
    m_ui->y2Spin->setValue(element->p2().y());
}

void CRectanglePanel::forgetElement(const CRectangleSliderElement* element)
{
    // A call for another element changes nothing, so the one being edited stays.
    if (m_element == element)
        m_element = nullptr;
}

void CRectanglePanel::on_x1Spin_valueChanged(double value)
{
    // The getter and setter choose the point, the orientation its coordinate: horizontal for x,
    // vertical for y.
    editElementPoint(m_element, &CRectangleSliderElement::p1, &CRectangleSliderElement::setP1,
                     Qt::Horizontal, value);
}

void CRectanglePanel::on_y1Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CRectangleSliderElement::p1, &CRectangleSliderElement::setP1,
                     Qt::Vertical, value);
}

void CRectanglePanel::on_x2Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CRectangleSliderElement::p2, &CRectangleSliderElement::setP2,
                     Qt::Horizontal, value);
}

void CRectanglePanel::on_y2Spin_valueChanged(double value)
{
    editElementPoint(m_element, &CRectangleSliderElement::p2, &CRectangleSliderElement::setP2,
                     Qt::Vertical, value);
}
