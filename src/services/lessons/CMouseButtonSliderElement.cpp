/*
 * Draws one of three mouse pictures, picked by the element's text, at a point scaled to the
 * painter. The pictures are loaded on construction, so fromJson() replaces only the point and the
 * text. Editing goes through a single panel slot shared by all these elements.
 */
#include "CMouseButtonSliderElement.h"

#include "CMouseButtonPanel.h"
#include "SliderElementSupport.h"
#include "SliderPanelSlot.h"

namespace {

SliderPanelSlot<CMouseButtonPanel>& mouseButtonPanel()
{
    // Built on first use and shared by createPanel() and edit().
    static SliderPanelSlot<CMouseButtonPanel> panel;
    return panel;
}

} // namespace

CMouseButtonSliderElement::CMouseButtonSliderElement(const QPointF& p1, const QString& text)
    : m_p1(p1), m_text(text)
{
    for (const char* name : {":images/mouse1.png", ":images/mouse2.png", ":images/mouse3.png"})
        m_pictures.append(QImage(QString::fromLatin1(name)));
}

void CMouseButtonSliderElement::paint(QPainter* painter)
{
    const SliderPercentScale scale(painter);
    painter->setPen(Qt::black);
    if (m_text.size() != 1)
        return;
    // "1" gives index 0 and "3" gives 2; "0" gives -1 and "4" gives 3, and both draw nothing.
    const int button = m_text.at(0).unicode() - '1';
    if (button < 0 || button >= m_pictures.size())
        return;
    // With p1 at (10, 20) and scales of 8 and 6, the picture's corner lies at (82, 123).
    painter->drawImage(
        QPoint(int(m_p1.x() * double(scale.sx)) + 2, int(m_p1.y() * double(scale.sy)) + 3),
        m_pictures.at(button));
}

QJsonObject CMouseButtonSliderElement::toJson()
{
    QJsonObject object = sliderPayload(int(SliderElementType::MouseButton));
    writeSliderPoint(object, "p1x", "p1y", m_p1);
    object.insert(QStringLiteral("text"), m_text);
    return object;
}

void CMouseButtonSliderElement::fromJson(const QJsonObject& object)
{
    m_p1 = sliderPoint(object, "p1x", "p1y");
    m_text = sliderText(object);
}

void CMouseButtonSliderElement::edit()
{
    mouseButtonPanel().bringToFront();
}

void CMouseButtonSliderElement::createPanel(QStackedWidget* stack)
{
    mouseButtonPanel().create(stack);
}
