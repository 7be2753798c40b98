/*
 * Drives the effects panel on a test canvas and checks what its sliders and boxes write into the
 * drawing's post-effect record and how many undo steps that leaves. Tests set slider values
 * directly and emit the start and end signals of a drag by hand. Values run both ways:
 * updateFromDrawn() loads the record into the sliders, and a changed slider writes to the record.
 */
#include "ToolCanvasFixture.h"

#include "model/CPostEffects.h"
#include "panels/CEffectsWidget.h"
#include "widgets/CSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>

namespace {

class EffectsWidget : public ToolCanvasTest
{
protected:
    void SetUp() override
    {
        ToolCanvasTest::SetUp();
        widget = std::make_unique<CEffectsWidget>(nullptr);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the widget goes before the fixture it was built on.
        widget.reset();
        ToolCanvasTest::TearDown();
    }

    size_t commits() const { return canvas->drawn->commits().size(); }
    CPostEffects& effects() const { return canvas->drawn->postEffects; }

    std::unique_ptr<CEffectsWidget> widget;
};

} // namespace

TEST_F(EffectsWidget, OneSliderDragWritesTheRecordWithOneUndoStep)
{
    const size_t before = commits();
    CSlider* slider = widget->exposureSlider;
    emit slider->onStartMakingChanges();
    slider->setValue(120);
    slider->setValue(150);
    emit slider->onAfterMakingChanges();
    // Both values fall between the start and end signals and share one commit. The slider counts
    // hundredths, so 150 is stored as 1.5.
    EXPECT_EQ(commits(), before + 1);
    EXPECT_FLOAT_EQ(effects().exposureValue(), 1.5f);
    EXPECT_EQ(slider->toolTipText(), QStringLiteral("Exposure 1.50"));

    widget->saturationCheckBox->setChecked(true);
    EXPECT_EQ(commits(), before + 2);
    EXPECT_TRUE(effects().isSaturationEnabled());
}

TEST_F(EffectsWidget, AGrooveClickThenDragIsOneUndoStep)
{
    const size_t before = commits();
    CSlider* slider = widget->exposureSlider;
    widget->resize(345, 400);
    widget->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press has to open the undo step, since the value jumps before the start signal arrives.
    QApplication::sendEvent(slider, &press);
    slider->setValue(140); // the jump the slider makes before it announces the gesture
    emit slider->onStartMakingChanges();
    slider->setValue(160);
    emit slider->onAfterMakingChanges();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    EXPECT_EQ(commits(), before + 1);

    widget->saturationCheckBox->setChecked(true);
    EXPECT_EQ(commits(), before + 2) << "the gesture ended with the release";
}

TEST_F(EffectsWidget, LoadingRoundsAndWritingBackKeepsUntouchedValues)
{
    effects().setGlareMix(0.29f);
    effects().setBlurAmount(2.5f);
    effects().setSaturationValue(0.57f);
    const size_t before = commits();
    widget->updateFromDrawn();
    EXPECT_EQ(commits(), before);
    // 0.29f lies slightly below 0.29, so cutting off instead of rounding could show 28. Blur
    // counts whole units, and 2.5 rounds up to 3.
    EXPECT_EQ(widget->glareMixSlider->value(), 29);
    EXPECT_EQ(widget->blurSlider->value(), 3);

    widget->exposureSlider->setValue(80);
    EXPECT_FLOAT_EQ(effects().glareMix(), 0.29f);
    EXPECT_FLOAT_EQ(effects().saturationValue(), 0.57f);
    EXPECT_FLOAT_EQ(effects().exposureValue(), 0.8f);
}

TEST_F(EffectsWidget, ResetWritesTheDefaultsIntoTheRecordOnly)
{
    effects().setGlareEnabled(true);
    effects().setBlurAmount(50.0f);
    widget->blurSlider->setValue(50);
    // The reset leaves the sliders where they are: the record goes to 4 while the blur slider
    // stays at 50.
    widget->resetEffectsToDefaults();
    EXPECT_FALSE(effects().isGlareEnabled());
    EXPECT_FLOAT_EQ(effects().blurAmount(), 4.0f);
    EXPECT_FLOAT_EQ(effects().brightThreshold(), 0.8f);
    EXPECT_EQ(widget->blurSlider->value(), 50);
}
