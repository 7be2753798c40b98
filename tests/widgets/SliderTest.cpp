#include "widgets/CHoverPushButtons.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"
#include "widgets/CSpinBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TwentyPixelHandles : public QProxyStyle
{
public:
    TwentyPixelHandles() : QProxyStyle("Fusion") {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return 20;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A 0..100 slider 200 pixels wide whose handle is 20 pixels wide.
struct SliderFixture
{
    TwentyPixelHandles style;
    QWidget window;
    CSlider* slider = new CSlider(Qt::Horizontal, &window);

    SliderFixture()
    {
        slider->setStyle(&style);
        slider->setRange(0, 100);
        slider->setGeometry(0, 0, 200, 24);
        window.resize(220, 60);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void clickAt(int x) { QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 12)); }
    QPoint handleCentre() const
    {
        const int span = slider->maximum() - slider->minimum();
        const int x = 10 + (slider->value() - slider->minimum()) * 180 / span;
        return QPoint(x, 12);
    }
};

} // namespace

TEST(Slider, AGrooveClickJumpsToTheClickedValue)
{
    const struct
    {
        int start;
        int x;
        bool inverted;
        int expected;
    } cases[] = {
        {100, 5, false, 0},   // raised to half the handle
        {0, 105, false, 52},  // int((105 - 10.5) / (189.5 - 10.5) * 100)
        {0, 199, false, 99},  // lowered to int(189.5): the maximum needs a drag
        {100, 105, true, 48}, // inverted appearance
    };
    for (const auto& c : cases) {
        SliderFixture f;
        f.slider->setInvertedAppearance(c.inverted);
        f.slider->setValue(c.start);
        f.clickAt(c.x);
        EXPECT_EQ(f.slider->value(), c.expected) << "click at " << c.x;
    }
}

TEST(Slider, ATypedValueIsScaledAndAnnouncedInOrder)
{
    SliderFixture f;
    f.slider->setDisplayScale(0.01);
    f.slider->setShowsValueInEdit(true);
    f.slider->setRange(0, 200);
    f.slider->setValue(57);
    QStringList order;
    QObject::connect(f.slider, &CSlider::onStartMakingChanges, [&] { order << "start"; });
    QObject::connect(f.slider, &CSlider::onAfterMakingChanges, [&] { order << "after"; });
    QObject::connect(f.slider, &CSlider::onValueEntendered,
                     [&](double v) { order << QString::number(v); });

    QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
    ASSERT_TRUE(f.slider->lineEdit()->isVisible());
    EXPECT_EQ(f.slider->lineEdit()->text(), QString("0.57"));
    EXPECT_EQ(order, QStringList{"start"}); // the press; the release opened the field

    order.clear();
    f.slider->lineEdit()->setText("1.234");
    QTest::keyClick(f.slider->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(f.slider->lineEdit()->isVisible());
    EXPECT_EQ(order, (QStringList{"start", "1.234", "after"}));
    EXPECT_EQ(f.slider->value(), 123);
}

TEST(Slider, EscapeAppliesANumberAndTextThatIsNoFiniteNumberDoesNothing)
{
    const struct
    {
        const char* typed;
        Qt::Key key;
        int entered;
    } cases[] = {{"40", Qt::Key_Escape, 1},
                 {"abc", Qt::Key_Return, 0},
                 // Read as numbers by the parser, but no size or angle: a pen would take them.
                 {"nan", Qt::Key_Return, 0},
                 {"inf", Qt::Key_Return, 0},
                 {"-inf", Qt::Key_Return, 0}};
    for (const auto& c : cases) {
        SliderFixture f;
        // A field that does not show the slider's steps shows what its panel last wrote.
        f.slider->lineEdit()->setValueText(12.5);
        QSignalSpy entered(f.slider, &CSlider::onValueEntendered);
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
        ASSERT_TRUE(f.slider->lineEdit()->isVisible());
        f.slider->lineEdit()->setText(c.typed);
        QTest::keyClick(f.slider->lineEdit(), c.key);
        EXPECT_FALSE(f.slider->lineEdit()->isVisible());
        EXPECT_EQ(entered.count(), c.entered) << c.typed;
        // A refused entry changed nothing, so the next click shows the value, not the entry.
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
        EXPECT_EQ(f.slider->lineEdit()->text(), QString(c.entered ? c.typed : "12.50")) << c.typed;
    }
}

TEST(Slider, SilentMovesAndLockedSliders)
{
    SliderFixture f;
    f.slider->setValue(42);
    QSignalSpy changed(f.slider, &QSlider::valueChanged);
    f.slider->setValueSilently(42.9, true);
    EXPECT_EQ(f.slider->value(), 42);
    EXPECT_EQ(f.slider->lineEdit()->text(), QString("42.90"));
    f.slider->setValueSilently(70, false);
    EXPECT_EQ(f.slider->value(), 70);
    EXPECT_EQ(changed.count(), 0);

    f.slider->setValueEditable(false);
    QSignalSpy after(f.slider, &CSlider::onAfterMakingChanges);
    QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
    EXPECT_FALSE(f.slider->lineEdit()->isVisible());
    EXPECT_EQ(after.count(), 1);
}

// The keys that close the field went on to the window, where the canvas took Escape as "select
// nothing" and dropped the points being edited.
TEST(Slider, KeysThatCloseTheFieldGoNoFurther)
{
    struct KeyRecorder : QObject
    {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SliderFixture f;
        KeyRecorder window;
        f.window.installEventFilter(&window);
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
        ASSERT_TRUE(f.slider->lineEdit()->isVisible());
        f.slider->lineEdit()->setText("40");
        QTest::keyClick(f.slider->lineEdit(), key);
        EXPECT_FALSE(f.slider->lineEdit()->isVisible());
        EXPECT_TRUE(window.keys.isEmpty()) << key;
    }
}

// A value far beyond the range, mirrored from a drawing or typed, holds the handle at the near end;
// converted to int unchecked, it left the handle at the minimum.
TEST(Slider, ValuesFarBeyondTheRangeHoldTheHandleAtTheNearEnd)
{
    const struct
    {
        const char* value;
        int expected;
    } cases[] = {{"1e12", 100}, {"3e9", 100}, {"-1e12", 0}, {"nan", 42}};
    for (const auto& c : cases) {
        SliderFixture f;
        f.slider->setValue(42);
        f.slider->setValueSilently(QString(c.value).toDouble(), false);
        EXPECT_EQ(f.slider->value(), c.expected) << "silently " << c.value;
    }
    for (const auto& c : cases) {
        SliderFixture f;
        f.slider->setDisplayScale(0.01);
        f.slider->setShowsValueInEdit(true);
        f.slider->setValue(42);
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
        ASSERT_TRUE(f.slider->lineEdit()->isVisible());
        f.slider->lineEdit()->setText(c.value);
        QTest::keyClick(f.slider->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(f.slider->value(), c.expected) << "typed " << c.value;
    }
}

// A typed number is held to the field's range before anyone gets it: 1e39 is a double, but as the
// float of a pen it became an infinity that drew nothing and was saved so.
TEST(Slider, ATypedValueIsHeldToTheFieldsRange)
{
    const struct
    {
        const char* typed;
        double scale;      // the field shows value x scale; 0: it shows the slider's own steps
        double typedRange; // 0: the slider's own range
        double entered;
    } cases[] = {
        {"1e39", 0, 0, 100},    {"-1e39", 0, 0, 0},    {"1e308", 0, 0, 100},
        {"1e-45", 0, 0, 1e-45}, {"57.5", 0, 0, 57.5},  {"1e39", 0.01, 0, 1.0},
        {"-1e39", 0.01, 0, 0},  {"1e39", 0, 1e6, 1e6}, {"-1e308", 0, 1e6, 0},
        {"250", 0, 1e6, 250},
    };
    for (const auto& c : cases) {
        SliderFixture f;
        if (c.scale != 0) {
            f.slider->setDisplayScale(c.scale);
            f.slider->setShowsValueInEdit(true);
        }
        if (c.typedRange != 0)
            f.slider->setTypedRange(0, c.typedRange);
        QSignalSpy entered(f.slider, &CSlider::onValueEntendered);
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.handleCentre());
        ASSERT_TRUE(f.slider->lineEdit()->isVisible());
        f.slider->lineEdit()->setText(c.typed);
        QTest::keyClick(f.slider->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(entered.count(), 1) << c.typed;
        EXPECT_EQ(entered.first().first().toDouble(), c.entered) << c.typed << " " << c.scale;
    }
}

TEST(SpinBox, ReturnGivesTheFocusBackToTheCanvas)
{
    QWidget window;
    auto* canvas = new QWidget(&window);
    canvas->setFocusPolicy(Qt::StrongFocus);
    auto* spin = new CSpinBox(&window);
    spin->move(0, 40);
    CSpinBox::setFocusHome([canvas] { return canvas; });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "12");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(spin->value(), 12);
    EXPECT_TRUE(canvas->hasFocus());
    CSpinBox::setFocusHome(nullptr);
}
