#include "CArrowSliderElement.h"

#include <algorithm>

#include "CArrowPanel.h"
#include "SliderElementSupport.h"
#include "SliderPanelSlot.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextDocument>
#include <cmath>

namespace {

SliderPanelSlot<CArrowPanel>& arrowPanel()
{
    static SliderPanelSlot<CArrowPanel> panel;
    return panel;
}

constexpr float kFullTurn = 6.28319f;
constexpr float kHeadSpread = 0.32f;
constexpr float kHeadLength = 20.0f;

QPointF headCorner(const QPointF& tip, float angle)
{
    return {tip.x() - double(kHeadLength * std::cos(angle)),
            tip.y() + double(kHeadLength * std::sin(angle))};
}

QPen arrowPen(const QColor& colour)
{
    return QPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

CArrowSliderElement::CArrowSliderElement(CSliderItem* item, const QPointF& p1, const QPointF& p2,
                                         const QString& text)
    : m_p1(p1), m_p2(p2), m_text(text), m_item(item)
{}

CArrowSliderElement::~CArrowSliderElement()
{
    if (CArrowPanel* panel = arrowPanel().get())
        panel->forgetElement(this);
}

QPointF CArrowSliderElement::paintLabel(QPainter* painter, const QPointF& start,
                                        const QPointF& end) const
{
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(painter->font());
    const int lineHeight = metrics.height();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));

    const int left = int(start.x() - 10);
    const int top = int(start.y() - lineHeight);
    const int width = widest + 20;
    const int height = int(lines.size()) * lineHeight + 7;
    painter->setPen(QPen(Qt::transparent, 0));
    painter->setBrush(QBrush(QColor(0, 0, 210, 100)));
    painter->drawRoundedRect(QRect(left, top, width, height), 5, 5, Qt::AbsoluteSize);

    painter->setPen(Qt::white);
    QString rich = QStringLiteral("<font color='white'>") + m_text + QStringLiteral("</font>");
    rich.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QTextDocument document;
    document.setDefaultFont(painter->font());
    document.setHtml(rich);
    painter->save();
    painter->translate(start.x(), int(start.y() - lineHeight - 1));
    document.drawContents(painter);
    painter->restore();

    painter->fillRect(QRect(left - 5, top - 5, 10, 10), Qt::cyan);
    if (end.y() > start.y())
        return QPointF(left, top + height - 1);
    return QPointF(left + width - 1, top);
}

void CArrowSliderElement::paint(QPainter* painter)
{
    const SliderPercentScale scale(painter);
    const bool labelled = !m_text.isEmpty();
    if (!labelled)
        m_steps = 0;
    else if (m_steps > 0)
        --m_steps;
    const float shift = float(m_steps) * scale.sx;

    QPointF start(m_p1.x() * double(scale.sx) - double(shift), m_p1.y() * double(scale.sy));
    const QPointF end = scale.map(m_p2);
    if (labelled)
        start = paintLabel(painter, start, end);

    const float dx = float(end.x() - start.x());
    const float dy = float(end.y() - start.y());
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coinciding ends have no direction: no head and no shadow.
    if (length > 0.0f) {
        float theta = float(std::acos(double(dx / length)));
        if (end.y() > start.y())
            theta = kFullTurn - theta;
        QPolygonF head;
        head << end << headCorner(end, theta + kHeadSpread) << headCorner(end, theta - kHeadSpread);
        if (labelled) {
            const QColor shadow(0, 0, 0, 40);
            painter->save();
            painter->translate(2 * std::cos(double(theta) + 10), -2 * std::sin(double(theta) + 10));
            QPainterPath shadowHead;
            shadowHead.addPolygon(head);
            painter->fillPath(shadowHead, shadow);
            painter->setPen(arrowPen(shadow));
            painter->drawLine(start, end);
            painter->restore();
        }
        QPainterPath headPath;
        headPath.addPolygon(head);
        painter->fillPath(headPath, QColor(Qt::green));
    }
    if (labelled) {
        painter->setBrush(QColor(Qt::green));
        painter->setPen(arrowPen(Qt::green));
        painter->drawEllipse(QRectF(start.x() - 5, start.y() - 5, 10, 10));
    }
    painter->drawLine(start, end);
    painter->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
}

QJsonObject CArrowSliderElement::toJson()
{
    QJsonObject object = sliderPayload(int(SliderElementType::Arrow));
    writeSliderPoint(object, "p1x", "p1y", m_p1);
    writeSliderPoint(object, "p2x", "p2y", m_p2);
    object.insert(QStringLiteral("text"), m_text);
    return object;
}

void CArrowSliderElement::fromJson(const QJsonObject& object)
{
    m_p1 = sliderPoint(object, "p1x", "p1y");
    m_p2 = sliderPoint(object, "p2x", "p2y");
    m_text = sliderText(object);
    // A damaged file's huge coordinate must not overflow the step count.
    m_steps = int(std::clamp(m_p1.x(), -1.0e6, 1.0e6));
}

void CArrowSliderElement::edit()
{
    if (CArrowPanel* panel = arrowPanel().bringToFront())
        panel->setElement(this);
}

void CArrowSliderElement::createPanel(QStackedWidget* stack)
{
    arrowPanel().create(stack);
}
