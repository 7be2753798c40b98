// The base of the overlay elements drawn over a slide: arrows, key caps, rectangles, texts and
// mouse buttons. Coordinates are percentages of the picture's width and height.
#pragma once

#include <QJsonObject>

class QPainter;

// The "type" ids of the album file.
enum class SliderElementType
{
    None = 0,
    Arrow = 1,
    ShortCut = 2,
    Rectangle = 3,
    Text = 4,
    MouseButton = 5,
};

class CSliderElement
{
public:
    CSliderElement() = default;
    virtual ~CSliderElement() = default;
    CSliderElement(const CSliderElement&) = delete;
    CSliderElement& operator=(const CSliderElement&) = delete;

    virtual void paint(QPainter* painter);
    // The payload stored in an album file, its "type" id included.
    [[nodiscard]] virtual QJsonObject toJson();
    virtual void fromJson(const QJsonObject& object);
    // Brings the element's editing panel to the front, where one exists.
    virtual void edit();
};
