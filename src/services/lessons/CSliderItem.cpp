/*
 * Keeps a slide's elements and patch rectangles, and passes repaint requests to its viewer.
 */
#include "CSliderItem.h"

#include "CSliderElement.h"
#include "CSliderViewerWidget.h"

CSliderItem::CSliderItem() : QObject(nullptr) {}

CSliderItem::~CSliderItem() = default;

CSliderElement* CSliderItem::appendElement(std::unique_ptr<CSliderElement> element)
{
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

void CSliderItem::setFrameRect(int frame, const QRect& rect)
{
    // A frame stored without a rectangle reads as 0 x 0 and is dropped here, so the viewer finds
    // no entry for it.
    if (rect.width() >= 1 && rect.height() >= 1)
        m_frameRects.insert(frame, rect);
}

void CSliderItem::updateViewer() const
{
    if (m_viewer)
        m_viewer->update();
}
