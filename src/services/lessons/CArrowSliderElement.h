// An arrow from a point to a tip, with an optional label in a blue box; a label read from an
// album slides in from the left edge, one percent of the width per repaint.
#pragma once

#include "CSliderElement.h"

#include <QPointF>
#include <QString>

class CSliderItem;
class QStackedWidget;

class CArrowSliderElement : public CSliderElement
{
public:
    CArrowSliderElement(CSliderItem* item, const QPointF& p1, const QPointF& p2,
                        const QString& text);
    ~CArrowSliderElement() override;

    void paint(QPainter* painter) override;
    [[nodiscard]] QJsonObject toJson() override;
    void fromJson(const QJsonObject& object) override;
    void edit() override;

    // Creates the one arrow panel of the process as the last page of stack, unless it exists.
    static void createPanel(QStackedWidget* stack);

    [[nodiscard]] QPointF p1() const { return m_p1; }
    void setP1(const QPointF& p) { m_p1 = p; }
    [[nodiscard]] QPointF p2() const { return m_p2; }
    void setP2(const QPointF& p) { m_p2 = p; }
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    [[nodiscard]] CSliderItem* item() const { return m_item; }
    void setItem(CSliderItem* item) { m_item = item; }
    // Repaints left before the label reaches its place.
    [[nodiscard]] int slideInSteps() const { return m_steps; }

private:
    // Draws the label box and returns the corner of it that the arrow leaves from.
    QPointF paintLabel(QPainter* painter, const QPointF& start, const QPointF& end) const;

    int m_steps = 0;
    QPointF m_p1;
    QPointF m_p2;
    QString m_text;
    CSliderItem* m_item;
};
