// A dashed yellow rectangle between two corners, filled with whatever brush the painter holds.
#pragma once

#include "CSliderElement.h"

#include <QPointF>

class CSliderItem;
class QStackedWidget;

class CRectangleSliderElement : public CSliderElement
{
public:
    CRectangleSliderElement(CSliderItem* item, const QPointF& p1, const QPointF& p2);
    ~CRectangleSliderElement() override;

    void paint(QPainter* painter) override;
    [[nodiscard]] QJsonObject toJson() override;
    void fromJson(const QJsonObject& object) override;
    void edit() override;

    static void createPanel(QStackedWidget* stack);

    [[nodiscard]] QPointF p1() const { return m_p1; }
    // Only stores the point; a caller that wants the change seen has to ask for the repaint
    // itself.
    void setP1(const QPointF& p) { m_p1 = p; }
    [[nodiscard]] QPointF p2() const { return m_p2; }
    void setP2(const QPointF& p) { m_p2 = p; }
    [[nodiscard]] CSliderItem* item() const { return m_item; }
    void setItem(CSliderItem* item) { m_item = item; }

private:
    // Opposite corners in percent, kept in the order given: p1 may lie to the right of or below
    // p2, since paint() sorts them.
    QPointF m_p1;
    QPointF m_p2;
    // Stored and handed back only; the element neither deletes the slide nor calls it.
    CSliderItem* m_item;
};
