// Overlay elements as they paint and as their payloads read, and the editing panels.
#include "services/lessons/CArrowPanel.h"
#include "services/lessons/CArrowSliderElement.h"
#include "services/lessons/CMouseButtonSliderElement.h"
#include "services/lessons/CRectanglePanel.h"
#include "services/lessons/CRectangleSliderElement.h"
#include "services/lessons/CShortCutSliderElement.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CTextSliderElement.h"

#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <gtest/gtest.h>

// Q_INIT_RESOURCE declares an extern function where it is expanded, so it has to stand in a
// function outside any namespace; that is why this helper is not in the anonymous namespace below.
static void loadBuiltInPictures()
{
    Q_INIT_RESOURCE(images);
}

namespace {

// Registers the pictures with every canvas, so a painting test needs no set-up of its own. The
// fill is needed because a new QImage holds undefined pixels, and black is the background
// nonBlackBounds measures against.
QImage blank(int w, int h)
{
    loadBuiltInPictures();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Unites a one-pixel rectangle for each painted pixel. The union with a null QRect is the other
// rectangle, so the result fits tightly, and an image left black gives a null one.
QRect nonBlackBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(SlideElements, PayloadsWriteTheirKindsKeysOnlyAndReadLeniently)
{
    CSliderItem slide;
    struct Case
    {
        std::unique_ptr<CSliderElement> element;
        int type;
        QStringList keys;
    };
    // The text element is built with two points but is expected to write only the first, and the
    // rectangle is the one kind here without a text key.
    Case cases[] = {
        {std::make_unique<CArrowSliderElement>(&slide, QPointF(1, 2), QPointF(3, 4), "a"),
         1,
         {"type", "p1x", "p1y", "p2x", "p2y", "text"}},
        {std::make_unique<CShortCutSliderElement>(&slide, QPointF(1, 2), "Ctrl+S"),
         2,
         {"type", "p1x", "p1y", "text"}},
        {std::make_unique<CRectangleSliderElement>(&slide, QPointF(1, 2), QPointF(3, 4)),
         3,
         {"type", "p1x", "p1y", "p2x", "p2y"}},
        {std::make_unique<CTextSliderElement>(QPointF(1, 2), QPointF(3, 4), "t"),
         4,
         {"type", "p1x", "p1y", "text"}},
        {std::make_unique<CMouseButtonSliderElement>(QPointF(1, 2), "1"),
         5,
         {"type", "p1x", "p1y", "text"}},
    };
    for (Case& c : cases) {
        const QJsonObject json = c.element->toJson();
        EXPECT_EQ(json["type"].toInt(), c.type);
        // QJsonObject::keys() comes sorted, so the expected list is sorted too; comparing whole
        // lists also catches a key too many.
        EXPECT_EQ(json.keys(), [&] {
            QStringList k = c.keys;
            k.sort();
            return k;
        }());
    }
    // toString() gives an empty text for a number, so this pins that the base element writes its
    // kind as text, unlike the five numeric kinds above.
    EXPECT_EQ(CSliderElement().toJson()["type"].toString(), "0");

    CArrowSliderElement arrow(&slide, {}, {}, {});
    // One key is missing (p1y) and two have the wrong type (p2x, text): they read as 0 and as an
    // empty text. The 30 steps are p1x, 30.7, without its fraction.
    arrow.fromJson(QJsonObject{{"p1x", 30.7}, {"p2x", "5"}, {"p2y", 9}, {"text", 12}});
    EXPECT_EQ(arrow.p1(), QPointF(30.7, 0));
    EXPECT_EQ(arrow.p2(), QPointF(0, 9));
    EXPECT_EQ(arrow.text(), "");
    EXPECT_EQ(arrow.slideInSteps(), 30);
}

TEST(SlideElements, LabelledArrowSlidesInOnePercentPerPaint)
{
    CArrowSliderElement arrow(nullptr, {}, {}, {});
    arrow.fromJson(
        QJsonObject{{"p1x", 30.7}, {"p1y", 50}, {"p2x", 90}, {"p2y", 90}, {"text", "Hi"}});
    QImage image = blank(1000, 200);
    int firstLeft = -1;
    // The 30 steps of p1x = 30.7 are used up before the 35 paints end, so the last ones show the
    // arrow at rest: 1.7 percent of 1000 pixels is 17 at first, 30.7 percent is 307 at the end.
    for (int i = 0; i < 35; ++i) {
        image.fill(Qt::black);
        QPainter painter(&image);
        arrow.paint(&painter);
        painter.end();
        if (i == 0)
            firstLeft = nonBlackBounds(image).left();
    }
    EXPECT_EQ(arrow.slideInSteps(), 0);
    // The label box starts 10 pixels left of the text origin and the dot 5 more.
    EXPECT_NEAR(firstLeft, 17 - 15, 2);
    EXPECT_NEAR(nonBlackBounds(image).left(), 307 - 15, 2);
}

TEST(SlideElements, RectangleIsOutlinedAtItsCornersAndLeavesThePenAsItWas)
{
    QImage image = blank(1000, 500);
    QPainter painter(&image);
    const QPen before(Qt::magenta, 3);
    painter.setPen(before);
    CRectangleSliderElement rect(nullptr, QPointF(10, 10), QPointF(20, 30));
    rect.paint(&painter);
    EXPECT_EQ(painter.pen(), before);
    painter.end();
    // Points are percentages of the canvas: 10 and 20 percent of 1000 give x = 100 and 200, 10 and
    // 30 percent of 500 give y = 50 and 150.
    EXPECT_EQ(nonBlackBounds(image), QRect(QPoint(100, 50), QPoint(200, 150)));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::yellow));
}

TEST(SlideElements, ShortCutDrawsOneCapPerKeyAndMouseButtonOnlyForOneToThree)
{
    QImage image = blank(800, 600);
    QPainter painter(&image);
    CShortCutSliderElement keys(nullptr, QPointF(10, 50), "Ctrl+Shift+S");
    keys.paint(&painter);
    painter.end();
    // Caps from x = 76 (first, long) to 144 - 4 + 30 (last, short), from y = 285.
    const QRect caps = nonBlackBounds(image);
    EXPECT_TRUE(QRect(QPoint(76, 285), QPoint(169, 314)).contains(caps));
    EXPECT_LT(caps.left(), 90);
    EXPECT_GT(caps.right(), 155) << "three keys, 32 pixels apart";

    // A number past 3, a text of two digits and an empty text must each paint nothing.
    for (const char* text : {"4", "12", ""}) {
        QImage none = blank(200, 200);
        QPainter p(&none);
        CMouseButtonSliderElement(QPointF(10, 10), text).paint(&p);
        p.end();
        EXPECT_TRUE(nonBlackBounds(none).isNull()) << text;
    }
    QImage middle = blank(200, 200);
    QPainter p(&middle);
    CMouseButtonSliderElement(QPointF(10, 10), "2").paint(&p);
    p.end();
    const QRect mouse = nonBlackBounds(middle);
    EXPECT_FALSE(mouse.isNull());
    EXPECT_TRUE(QRect(22, 23, 52, 82).contains(mouse)) << "unscaled at the point + (2, 3)";
}

TEST(SlideElementPanels, PanelsEditTheirElementAndForgetADestroyedOne)
{
    QStackedWidget stack;
    stack.addWidget(new QWidget);
    CArrowSliderElement::createPanel(&stack);
    CArrowSliderElement::createPanel(&stack);
    CRectangleSliderElement::createPanel(&stack);
    // The plain page and two panels make three: the second arrow panel asked for is not added.
    ASSERT_EQ(stack.count(), 3) << "one panel per kind";

    CSliderItem slide;
    auto* arrow = static_cast<CArrowSliderElement*>(slide.appendElement(
        std::make_unique<CArrowSliderElement>(&slide, QPointF(120, 5), QPointF(7, 8), "a")));
    arrow->edit();
    auto* panel = qobject_cast<CArrowPanel*>(stack.currentWidget());
    ASSERT_NE(panel, nullptr);
    auto* x1 = panel->findChild<QDoubleSpinBox*>("x1Spin");
    // The element's 120 lies beyond what the spin box can show, which is why the box holds 99.99
    // while the element must keep 120.
    EXPECT_DOUBLE_EQ(x1->value(), 99.99);
    EXPECT_EQ(arrow->p1().x(), 120) << "loading writes nothing back";
    panel->findChild<QPlainTextEdit*>("textEdit")->setPlainText("one\ntwo");
    EXPECT_EQ(arrow->text(), "one\ntwo");
    x1->setValue(12.5);
    EXPECT_EQ(arrow->p1(), QPointF(12.5, 5));

    auto* rect = static_cast<CRectangleSliderElement*>(slide.appendElement(
        std::make_unique<CRectangleSliderElement>(&slide, QPointF(1, 2), QPointF(3, 30))));
    rect->edit();
    auto* rectPanel = qobject_cast<CRectanglePanel*>(stack.currentWidget());
    ASSERT_NE(rectPanel, nullptr);
    rectPanel->findChild<QDoubleSpinBox*>("y2Spin")->setValue(40);
    EXPECT_EQ(rect->p2(), QPointF(3, 40));
    EXPECT_EQ(rect->p1(), QPointF(1, 2));

    {
        // The scope ends while the arrow panel still shows this slide's element, so the panel has
        // to drop its pointer by itself.
        CSliderItem gone;
        gone.appendElement(
                std::make_unique<CArrowSliderElement>(&gone, QPointF(), QPointF(), QString()))
            ->edit();
    }
    EXPECT_EQ(panel->element(), nullptr);
    x1->setValue(3); // must not touch the destroyed element
}
