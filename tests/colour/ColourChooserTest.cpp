/*
 * Drives the colour wheel, the light/shadow strip, the alpha strip and the chooser that joins them
 * with simulated mouse events, and reads the results from their signals. The single widgets are
 * tested unshown at fixed sizes, so each pointer position maps to a known value. The chooser is
 * shown first, as its strips are found by position.
 */
#include "colour/CColorAlphaWidget.h"
#include "colour/CColorWheelWidget.h"
#include "colour/CHSVColorWidget.h"
#include "colour/CLightShadowWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives an invalid colour when nothing was emitted, since last() may not be called on an empty
// list.
QColor lastColour(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QColor() : spy.last().front().value<QColor>();
}

} // namespace

TEST(LightShadowStrip, RunsFromBlackThroughTheBaseColourToNearlyWhite)
{
    CLightShadowWidget strip(nullptr);
    strip.resize(100, 20);
    // The strip works on opaque colours: the alpha of 10 is dropped.
    strip.setColor(QColor(200, 0, 0, 10));
    EXPECT_EQ(strip.color().alpha(), 255);
    QSignalSpy picked(&strip, &CLightShadowWidget::onLightShadowValueChanged);

    // On a width of 100, column 50 is the middle and gives the base colour itself.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(lastColour(picked).rgb(), QColor(200, 0, 0).rgb());
    // Positions outside the strip are held to its first and last column, so -4 counts as 0 and 200
    // as 99.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(-4, 5));
    EXPECT_EQ(lastColour(picked).rgb(), QColor(0, 0, 0).rgb());
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(200, 5));
    // Column 99 is 49/50 of the way from the base colour to white.
    EXPECT_EQ(lastColour(picked).rgb(), QColor(253, 249, 249).rgb());
    EXPECT_EQ(lastColour(picked).alpha(), 255);

    QTest::mouseMove(&strip, QPoint(10, 5)); // no button held: nothing
    EXPECT_EQ(picked.count(), 3);
}

TEST(AlphaStrip, MapsItsEndsToExactlyTransparentAndOpaque)
{
    CColorAlphaWidget strip(nullptr);
    strip.resize(100, 20);
    QSignalSpy picked(&strip, &CColorAlphaWidget::onAlphaColorValueChanged);
    // Alpha is x / width, so the last column, 99, gives 0.99 and full opacity needs x = 100, one
    // past it. The tolerance is about one step of an 8-bit alpha.
    const struct
    {
        int x;
        double alpha;
    } cases[] = {{-3, 0.0}, {0, 0.0}, {99, 0.99}, {100, 1.0}, {50, 0.5}};
    for (const auto& c : cases) {
        QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(c.x, 4));
        EXPECT_NEAR(lastColour(picked).alphaF(), c.alpha, 0.004) << "x " << c.x;
    }
}

TEST(ColourWheel, PicksHuesKeepingAlphaAndAnnouncesTheGestureFirst)
{
    CColorWheelWidget wheel(nullptr);
    wheel.resize(110, 100);
    wheel.setColor(QColor(0, 0, 255, 77));
    QStringList order;
    // The colour is read while the signal is being emitted, which shows whether the wheel has
    // changed yet.
    QObject::connect(&wheel, &CColorWheelWidget::onStartMakingChanges,
                     [&] { order << "start:" + wheel.color().name(); });
    QObject::connect(&wheel, &CColorWheelWidget::onWheelColorValueChanged, [&](QColor c) {
        // Hue is a circle: 359 and 1 are both nearly red, so the distance to 0 is taken the
        // shorter way.
        const int hue = c.hsvHue();
        order << QString("pick:%1").arg(qMin(hue, 360 - hue) <= 2 ? "red" : c.name());
    });

    QTest::mousePress(&wheel, Qt::LeftButton, {}, QPoint(90, 55)); // right of the centre: red
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, QPoint(90, 55));
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order[0], "start:#0000ff"); // the snapshot sees the colour from before
    EXPECT_EQ(order[1], "pick:red");
    EXPECT_EQ(wheel.color().alpha(), 77);

    order.clear();
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(55, 95)); // bottom nine rows
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(108, 2)); // a corner: a drag-out
    EXPECT_TRUE(order.isEmpty());
}

TEST(ColourWheel, ADragOutReportsWhereTheColourWasDropped)
{
    CColorWheelWidget wheel(nullptr);
    wheel.resize(110, 100);
    wheel.setColor(Qt::green);
    QSignalSpy dropped(&wheel, &CColorWheelWidget::onDragOut);
    // The right button starts a drag-out even in the middle of the wheel; the release at x = 300
    // is outside its 110 columns.
    QTest::mousePress(&wheel, Qt::RightButton, {}, QPoint(55, 50));
    QTest::mouseRelease(&wheel, Qt::RightButton, {}, QPoint(300, 50));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.front()[1].value<QColor>(), QColor(Qt::green));
}

TEST(HsvChooser, ReportsUserChangesOnlyAndStripsKeepTheAlpha)
{
    CHSVColorWidget chooser(nullptr, QColor(255, 0, 0, 128));
    chooser.resize(140, 140);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QSignalSpy changes(&chooser, &CHSVColorWidget::onColorChange);
    QSignalSpy gestures(chooser.wheel(), &CColorWheelWidget::onStartMakingChanges);

    // The second argument decides whether onColorChange is emitted.
    chooser.setColor(QColor(0, 0, 255, 128), false);
    EXPECT_EQ(changes.count(), 0);
    chooser.setColor(QColor(0, 0, 255, 128), true);
    EXPECT_EQ(changes.count(), 1);

    // The light/shadow strip spans rows 104 to 123; its left end is black.
    QWidget* strip = chooser.childAt(1, 106);
    ASSERT_NE(qobject_cast<CLightShadowWidget*>(strip), nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(0, 2));
    EXPECT_EQ(chooser.color().rgb(), QColor(0, 0, 0).rgb());
    // The strip reports an opaque colour; the chooser puts its own alpha of 128 back.
    EXPECT_EQ(chooser.color().alpha(), 128);
    EXPECT_EQ(changes.count(), 2);
    // A click on a strip is announced through the wheel's signal as well, while setColor()
    // announces no gesture.
    EXPECT_EQ(gestures.count(), 1);
}
