// A keyboard shortcut drawn as key caps: the keys of the text joined by "+", 32 pixels apart.
#pragma once

#include "CSliderElement.h"

#include <QImage>
#include <QPointF>
#include <QString>

class CSliderItem;
class QStackedWidget;

class CShortCutSliderElement : public CSliderElement
{
public:
    CShortCutSliderElement(CSliderItem* item, const QPointF& p1, const QString& text);
    ~CShortCutSliderElement() override;

    void paint(QPainter* painter) override;
    [[nodiscard]] QJsonObject toJson() override;
    void fromJson(const QJsonObject& object) override;
    void edit() override;

    static void createPanel(QStackedWidget* stack);

    [[nodiscard]] QPointF p1() const { return m_p1; }
    void setP1(const QPointF& p) { m_p1 = p; }
    [[nodiscard]] CSliderItem* item() const { return m_item; }
    void setItem(CSliderItem* item) { m_item = item; }
    [[nodiscard]] QString text() const { return m_text; }

private:
    QPointF m_p1;
    CSliderItem* m_item;
    QString m_text;
    // Images rather than pixmaps: albums are read on a worker thread.
    QImage m_key;
    QImage m_longKey;
};
