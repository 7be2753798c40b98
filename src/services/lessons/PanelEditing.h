// What the element panels share: one coordinate of an element's point replaced by a spin box's
// value, followed by a repaint of the viewer that shows the element's slide.
#pragma once

#include "CSliderItem.h"

#include <QPointF>

template <class Element>
void editElementPoint(Element* element, QPointF (Element::*get)() const,
                      void (Element::*set)(const QPointF&), Qt::Orientation axis, double value)
{
    if (!element)
        return;
    QPointF point = (element->*get)();
    if (axis == Qt::Horizontal)
        point.setX(value);
    else
        point.setY(value);
    (element->*set)(point);
    if (CSliderItem* slide = element->item())
        slide->updateViewer();
}
