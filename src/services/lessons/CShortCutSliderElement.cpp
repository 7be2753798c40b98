/*
 * Draws a key combination as a row of key images with their names, and stores its position and
 * text as JSON. All shortcuts share one panel slot: createPanel() fills it, edit() shows this
 * element in it, and the destructor detaches the element from it.
 */
#include "CShortCutSliderElement.h"

#include "CShortCutPanel.h"
#include "SliderElementSupport.h"
#include "SliderPanelSlot.h"

namespace {

SliderPanelSlot<CShortCutPanel>& shortCutPanel()
{
    static SliderPanelSlot<CShortCutPanel> panel;
    return panel;
}

constexpr int kKeySpacing = 32;

} // namespace

CShortCutSliderElement::CShortCutSliderElement(CSliderItem* item, const QPointF& p1,
                                               const QString& text)
    : m_p1(p1), m_item(item), m_text(text), m_key(QStringLiteral(":images/key.png")),
      m_longKey(QStringLiteral(":images/longkey.png"))
{}

CShortCutSliderElement::~CShortCutSliderElement()
{
    if (CShortCutPanel* panel = shortCutPanel().get())
        panel->forgetElement(this);
}

void CShortCutSliderElement::paint(QPainter* painter)
{
    const SliderPercentScale scale(painter);
    // An empty text still gives one empty key, so a single blank cap is drawn.
    const QStringList keys = m_text.split(QLatin1Char('+'));
    painter->setPen(Qt::black);
    const int y = int(m_p1.y() * double(scale.sy));
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i);
        // The spacing is in pixels and doesn't grow with the picture; only the start is a
        // percentage. With "Ctrl+C" starting at pixel 100, "Ctrl" is written at 100 and "C" at
        // 132, each cap beginning 4 pixels further left.
        const int x = int(i * kKeySpacing + m_p1.x() * double(scale.sx));
        // Names longer than one character, such as "F1", get the wide cap.
        if (key.size() > 1)
            painter->drawImage(QRect(x - 4, y - 15, 55, 30), m_longKey);
        else
            painter->drawImage(QRect(x - 4, y - 15, 30, 30), m_key);
        painter->drawText(x, y, key);
    }
}

QJsonObject CShortCutSliderElement::toJson()
{
    QJsonObject object = sliderPayload(int(SliderElementType::ShortCut));
    writeSliderPoint(object, "p1x", "p1y", m_p1);
    object.insert(QStringLiteral("text"), m_text);
    return object;
}

void CShortCutSliderElement::fromJson(const QJsonObject& object)
{
    m_p1 = sliderPoint(object, "p1x", "p1y");
    m_text = sliderText(object);
}

void CShortCutSliderElement::edit()
{
    if (CShortCutPanel* panel = shortCutPanel().bringToFront())
        panel->setElement(this);
}

void CShortCutSliderElement::createPanel(QStackedWidget* stack)
{
    shortCutPanel().create(stack);
}
