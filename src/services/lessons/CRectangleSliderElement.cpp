/*
 * Draws a dashed rectangle on a slide, stores it as JSON and connects it to the one editing panel
 * that all rectangles share. createPanel() fills the shared slot, edit() brings that panel to the
 * front and points it at this element, and the destructor makes the panel let go again.
 */
#include "CRectangleSliderElement.h"

#include "CRectanglePanel.h"
#include "SliderElementSupport.h"
#include "SliderPanelSlot.h"

namespace {

SliderPanelSlot<CRectanglePanel>& rectanglePanel()
{
    static SliderPanelSlot<CRectanglePanel> panel;
    return panel;
}

QPoint roundedPixel(const QPointF& point)
{
    return {qRound(point.x()), qRound(point.y())};
}

} // namespace

CRectangleSliderElement::CRectangleSliderElement(CSliderItem* item, const QPointF& p1,
                                                 const QPointF& p2)
    : m_p1(p1), m_p2(p2), m_item(item)
{}

CRectangleSliderElement::~CRectangleSliderElement()
{
    // The panel holds a plain pointer to the element, so without this call its spin boxes would go
    // on editing a destroyed object.
    if (CRectanglePanel* panel = rectanglePanel().get())
        panel->forgetElement(this);
}

void CRectangleSliderElement::paint(QPainter* painter)
{
    const SliderPercentScale scale(painter);
    const QPen kept = painter->pen();
    painter->setPen(QPen(QBrush(Qt::yellow), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // The corners come in any order, as from a drag up or to the left, so they are sorted first.
    // QRect counts both corner pixels: x from 10 to 50 is 41 wide, and 40 after the adjustment,
    // which puts the right edge at 50.
    const QRect corners =
        QRect(roundedPixel(scale.map(m_p1)), roundedPixel(scale.map(m_p2))).normalized();
    // A 1-pixel outline of (x, y, w, h) covers x to x + w: this one ends on the far corner.
    painter->drawRect(corners.adjusted(0, 0, -1, -1));
    painter->setPen(kept);
}

QJsonObject CRectangleSliderElement::toJson()
{
    QJsonObject object = sliderPayload(int(SliderElementType::Rectangle));
    writeSliderPoint(object, "p1x", "p1y", m_p1);
    writeSliderPoint(object, "p2x", "p2y", m_p2);
    return object;
}

void CRectangleSliderElement::fromJson(const QJsonObject& object)
{
    m_p1 = sliderPoint(object, "p1x", "p1y");
    m_p2 = sliderPoint(object, "p2x", "p2y");
}

void CRectangleSliderElement::edit()
{
    if (CRectanglePanel* panel = rectanglePanel().bringToFront())
        panel->setElement(this);
}

void CRectangleSliderElement::createPanel(QStackedWidget* stack)
{
    rectanglePanel().create(stack);
}
