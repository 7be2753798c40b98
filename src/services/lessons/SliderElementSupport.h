// What every overlay element shares: the mapping from percent of the picture to pixels of the
// painter's window, and the lenient readers of an element's payload.
#pragma once

#include <QJsonObject>
#include <QPainter>
#include <QPointF>

// Single-precision scale factors of the painter's window: one percent of its width and height.
struct SliderPercentScale
{
    explicit SliderPercentScale(const QPainter* painter)
        : sx(float(painter->window().width()) / 100.0f),
          sy(float(painter->window().height()) / 100.0f)
    {}
    [[nodiscard]] QPointF map(const QPointF& percent) const
    {
        return {percent.x() * double(sx), percent.y() * double(sy)};
    }
    float sx;
    float sy;
};

// A coordinate that is missing or not a number reads as 0.
[[nodiscard]] inline double sliderNumber(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : 0.0;
}

// A text that is missing or not a string reads as empty.
[[nodiscard]] inline QString sliderText(const QJsonObject& object)
{
    return object.value(QLatin1String("text")).toString();
}

[[nodiscard]] inline QPointF sliderPoint(const QJsonObject& object, const char* xKey,
                                         const char* yKey)
{
    return {sliderNumber(object, xKey), sliderNumber(object, yKey)};
}

inline void writeSliderPoint(QJsonObject& object, const char* xKey, const char* yKey,
                             const QPointF& point)
{
    object.insert(QLatin1String(xKey), point.x());
    object.insert(QLatin1String(yKey), point.y());
}

[[nodiscard]] inline QJsonObject sliderPayload(int type)
{
    QJsonObject object;
    object.insert(QStringLiteral("type"), type);
    return object;
}
