// A one-line text in a dark box, with a small white square before it.
#pragma once

#include "CSliderElement.h"

#include <QPointF>
#include <QString>

class CTextSliderElement : public CSliderElement
{
public:
    CTextSliderElement(const QPointF& p1, const QPointF& p2, const QString& text);

    void paint(QPainter* painter) override;
    [[nodiscard]] QJsonObject toJson() override;
    void fromJson(const QJsonObject& object) override;

    [[nodiscard]] QPointF p1() const { return m_p1; }
    [[nodiscard]] QString text() const { return m_text; }

private:
    QPointF m_p1;
    // Kept from the gesture that made the element; neither drawn nor stored.
    QPointF m_p2;
    QString m_text;
};
