// A mouse seen from above with one button marked: text "1" left, "2" middle, "3" right.
#pragma once

#include "CSliderElement.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>

class QStackedWidget;

class CMouseButtonSliderElement : public CSliderElement
{
public:
    CMouseButtonSliderElement(const QPointF& p1, const QString& text);

    void paint(QPainter* painter) override;
    [[nodiscard]] QJsonObject toJson() override;
    void fromJson(const QJsonObject& object) override;
    void edit() override;

    static void createPanel(QStackedWidget* stack);

    [[nodiscard]] QPointF p1() const { return m_p1; }
    [[nodiscard]] QString text() const { return m_text; }

private:
    QPointF m_p1;
    QString m_text;
    // Images rather than pixmaps: albums are read on a worker thread.
    QVector<QImage> m_pictures;
};
