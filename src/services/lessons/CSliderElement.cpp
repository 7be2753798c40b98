#include "CSliderElement.h"

void CSliderElement::paint(QPainter* painter)
{
    Q_UNUSED(painter)
}

QJsonObject CSliderElement::toJson()
{
    // The base names no kind: a text "0" is skipped by the album reader, as any unknown type.
    QJsonObject object;
    object.insert(QStringLiteral("type"), QStringLiteral("0"));
    return object;
}

void CSliderElement::fromJson(const QJsonObject& object)
{
    Q_UNUSED(object)
}

void CSliderElement::edit() {}
