#include "CTextSliderElement.h"

#include "SliderElementSupport.h"

#include <QFontMetrics>

CTextSliderElement::CTextSliderElement(const QPointF& p1, const QPointF& p2, const QString& text)
    : m_p1(p1), m_p2(p2), m_text(text)
{}

void CTextSliderElement::paint(QPainter* painter)
{
    const QPointF at = SliderPercentScale(painter).map(m_p1);
    const QFontMetrics metrics(painter->font());
    const int height = metrics.height();
    const int width = metrics.horizontalAdvance(m_text);
    painter->fillRect(QRect(int(at.x() - 10), int(at.y() - height), width + 20, height + 5),
                      QColor(0, 0, 0, 100));
    painter->fillRect(QRect(int(at.x() - 20), int(at.y() - height + 10), 5, 5), Qt::white);
    painter->setPen(Qt::white);
    painter->drawText(int(at.x()), int(at.y()), m_text);
}

QJsonObject CTextSliderElement::toJson()
{
    QJsonObject object = sliderPayload(int(SliderElementType::Text));
    writeSliderPoint(object, "p1x", "p1y", m_p1);
    object.insert(QStringLiteral("text"), m_text);
    return object;
}

void CTextSliderElement::fromJson(const QJsonObject& object)
{
    m_p1 = sliderPoint(object, "p1x", "p1y");
    m_text = sliderText(object);
}
