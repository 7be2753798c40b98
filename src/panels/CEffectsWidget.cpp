/*
 * Binds a column of check boxes and sliders to the post-effect values of the open document, in
 * both directions. A control change ends in store(), which takes an undo snapshot when one is due
 * and then writes all the values together; updateFromDrawn() goes the other way with the controls'
 * signals blocked. m_inGesture and m_gestureCommitted, set by the event filter and by the sliders'
 * start and end signals, tell store() whether the running drag already has its snapshot. Without a
 * document nothing is loaded or written.
 */
#include "panels/CEffectsWidget.h"

#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "model/CPostEffects.h"
#include "widgets/CPanelScrollArea.h"
#include "widgets/CSlider.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

CEffectsWidget* g_effectsWidget = nullptr;

namespace {

// The column of controls: its first row's top, each row's height and the rows' pitch, in pixels.
constexpr int kTop = 20;
constexpr int kRowHeight = 20;
constexpr int kRowPitch = 34;
// Must equal the number of controls that layoutColumn() lists, as it sizes that array and the
// page's minimum height: 2 * 20 + 13 * 34 + 20 = 502 pixels for 14 rows.
constexpr int kColumnLength = 14;

// Record values of two decimals shown as slider steps; rounded, so that a value such as 0.29
// comes back as 29 and writing all values back leaves it unchanged.
int sliderSteps(const QAbstractSlider& slider, float value, double stepsPerUnit)
{
    // The product has to be rounded: the float nearest to 0.29, times 100, is about 28.9999992,
    // which a plain conversion to int would cut to 28.
    return sliderPositionFor(slider, std::round(double(value) * stepsPerUnit));
}

} // namespace

CEffectsWidget::CEffectsWidget(QWidget* parent) : QWidget(parent)
{
    g_effectsWidget = this;
    m_scrollArea = new CPanelScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new QWidget(m_scrollArea);
    m_column->installEventFilter(this);
    m_scrollArea->setWidget(m_column);
    auto makeLabel = [this](const QString& text) {
        auto* label = new QLabel(text, m_column);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    };

    saturationCheckBox = addCheckBox(tr("Saturation"), &CEffectsWidget::onSaturateCheckBoxChanged);
    saturationSlider = addSlider(0, 200, 100, 0.01, "Saturation %3.2f", 100.0,
                                 &CEffectsWidget::onSaturateValueChanged);
    exposureCheckBox = addCheckBox(tr("Exposure"), &CEffectsWidget::onExposureCheckBoxChanged);
    exposureValueLabel = makeLabel(tr("Exposure value"));
    exposureSlider = addSlider(0, 200, 100, 0.01, "Exposure %3.2f", 100.0,
                               &CEffectsWidget::onExposureValueChanged);
    gammaLabel = makeLabel(tr("Exposure gamma"));
    gammaSlider = addSlider(0, 200, 100, 0.01, "Exposure Gamma %3.2f", 100.0,
                            &CEffectsWidget::onExposureGammaValueChanged);
    glareCheckBox = addCheckBox(tr("Glare/Bloom"));
    brightThresholdLabel = makeLabel(tr("Bright Threshold"));
    brightThresholdSlider = addSlider(0, 100, 80, 0.01, "Bright Threshold %3.2f", 100.0);
    blurLabel = makeLabel(tr("Blur on bright"));
    blurSlider = addSlider(3, 200, 4, 1.0, "Blur Ammount %3.2f", 1.0);
    glareMixLabel = makeLabel(tr("Glare Mix"));
    glareMixSlider = addSlider(0, 100, 50, 0.01, "Glare Mix With Original %3.2f", 100.0);
    // The room the column needs, with a margin below as above: a shorter panel scrolls it.
    m_column->setMinimumHeight(2 * kTop + (kColumnLength - 1) * kRowPitch + kRowHeight);
}

CEffectsWidget::~CEffectsWidget()
{
    // A widget built later has taken the global over, so it is cleared only while it still points
    // here.
    if (g_effectsWidget == this)
        g_effectsWidget = nullptr;
}

QCheckBox* CEffectsWidget::addCheckBox(const QString& text, ValueSlot slot)
{
    auto* box = new QCheckBox(text, m_column);
    box->setFocusPolicy(Qt::NoFocus);
    if (slot)
        connect(box, &QCheckBox::stateChanged, this, slot);
    else
        connect(box, &QCheckBox::stateChanged, this, [this](int) { store(); });
    return box;
}

CSlider* CEffectsWidget::addSlider(int minimum, int maximum, int initial, double displayScale,
                                   const char* tipFormat, double tipDivisor, ValueSlot slot)
{
    auto* slider = new CSlider(Qt::Horizontal, m_column);
    slider->setFocusPolicy(Qt::NoFocus);
    // Range and value are set before valueChanged is connected. Otherwise store() would run in the
    // middle of the constructor and read controls that are still null.
    slider->setRange(minimum, maximum);
    slider->setValue(initial);
    slider->setShowsValueInEdit(true);
    slider->setDisplayScale(displayScale);
    // One snapshot per gesture: the first change of a press or typed value takes it.
    connect(slider, &CSlider::onStartMakingChanges, this, [this]() {
        // Starting again here would reset m_gestureCommitted after the press had perhaps already
        // moved the slider, and one drag would then leave two undo steps.
        if (m_inGesture)
            return; // the press already opened this gesture
        m_inGesture = true;
        m_gestureCommitted = false;
    });
    connect(slider, &CSlider::onAfterMakingChanges, this, [this]() { m_inGesture = false; });
    slider->installEventFilter(this);
    // onSliderValue() looks the format and divisor up here, so the entry has to exist before the
    // first valueChanged arrives.
    m_tips.insert(slider, {tipFormat, tipDivisor});
    if (slot)
        connect(slider, &QSlider::valueChanged, this, slot);
    else
        connect(slider, &QSlider::valueChanged, this,
                [this, slider](int v) { onSliderValue(slider, v); });
    return slider;
}

bool CEffectsWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The page's resize is watched because its width is set by the scroll area and not by this
    // widget's own resizeEvent().
    if (watched == m_column) {
        if (event->type() == QEvent::Resize)
            layoutColumn();
        return QWidget::eventFilter(watched, event);
    }
    // The filter sees the press before the slider handles it, so a value change caused by the
    // press itself already finds the gesture open. The event is passed on, not consumed.
    if (event->type() == QEvent::MouseButtonPress) {
        m_inGesture = true;
        m_gestureCommitted = false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_inGesture = false;
    }
    return QWidget::eventFilter(watched, event);
}

void CEffectsWidget::onSliderValue(CSlider* slider, int value)
{
    const TipText tip = m_tips.value(slider);
    // The divisor turns steps into the shown number: 80 with divisor 100 reads "0.80", while the
    // blur slider's 4 with divisor 1 reads "4.00".
    slider->setToolTipText(QString::asprintf(tip.format, value / tip.divisor), true);
    store();
}

void CEffectsWidget::onSaturateCheckBoxChanged(int)
{
    store();
}

void CEffectsWidget::onSaturateValueChanged(int value)
{
    onSliderValue(saturationSlider, value);
}

void CEffectsWidget::onExposureCheckBoxChanged(int)
{
    store();
}

void CEffectsWidget::onExposureValueChanged(int value)
{
    onSliderValue(exposureSlider, value);
}

void CEffectsWidget::onExposureGammaValueChanged(int value)
{
    onSliderValue(gammaSlider, value);
}

CPostEffects* CEffectsWidget::effects() const
{
    // Looked up anew on each call, so a change of document needs no notice here; null when there
    // is no canvas or no document.
    return g_renderArea && g_renderArea->drawn ? &g_renderArea->drawn->postEffects : nullptr;
}

void CEffectsWidget::store()
{
    if (CPostEffects* e = effects()) {
        // Outside a gesture, as for a check box, each change takes its own snapshot. Inside one,
        // the first change takes it and sets m_gestureCommitted, so a drag over fifty values is
        // undone in one step.
        if (!m_inGesture || !m_gestureCommitted) {
            // The snapshot has to come before the setters, so that it holds the values from before
            // the change.
            g_renderArea->commitDrawn();
            m_gestureCommitted = m_inGesture;
        }
        // All the values are written whichever control changed, so the controls must already show
        // the document's state, which updateFromDrawn() provides.
        e->setSaturationEnabled(saturationCheckBox->isChecked());
        e->setSaturationValue(saturationSlider->value() / 100.0f);
        e->setExposureEnabled(exposureCheckBox->isChecked());
        e->setExposureValue(exposureSlider->value() / 100.0f);
        e->setExposureGamma(gammaSlider->value() / 100.0f);
        e->setGlareEnabled(glareCheckBox->isChecked());
        e->setBrightThreshold(brightThresholdSlider->value() / 100.0f);
        e->setBlurAmount(float(blurSlider->value()));
        e->setGlareMix(glareMixSlider->value() / 100.0f);
    }
    if (g_renderArea)
        g_renderArea->update();
}

void CEffectsWidget::updateFromDrawn()
{
    const CPostEffects* e = effects();
    if (!e)
        return;
    // Without the blockers the first control set would call store(), which would write the
    // controls not yet loaded over the document's values and take a snapshot as well.
    const QSignalBlocker b1(saturationCheckBox), b2(saturationSlider), b3(exposureCheckBox),
        b4(exposureSlider), b5(gammaSlider), b6(glareCheckBox), b7(brightThresholdSlider),
        b8(blurSlider), b9(glareMixSlider);
    saturationCheckBox->setChecked(e->isSaturationEnabled());
    exposureCheckBox->setChecked(e->isExposureEnabled());
    glareCheckBox->setChecked(e->isGlareEnabled());
    saturationSlider->setValue(sliderSteps(*saturationSlider, e->saturationValue(), 100.0));
    exposureSlider->setValue(sliderSteps(*exposureSlider, e->exposureValue(), 100.0));
    gammaSlider->setValue(sliderSteps(*gammaSlider, e->exposureGamma(), 100.0));
    brightThresholdSlider->setValue(
        sliderSteps(*brightThresholdSlider, e->brightThreshold(), 100.0));
    blurSlider->setValue(sliderSteps(*blurSlider, e->blurAmount(), 1.0));
    glareMixSlider->setValue(sliderSteps(*glareMixSlider, e->glareMix(), 100.0));
}

void CEffectsWidget::resetEffectsToDefaults()
{
    // The values equal the sliders' initial positions divided by their scale, such as 80 / 100 =
    // 0.8. No snapshot is taken and nothing is repainted here. Call updateFromDrawn() afterwards,
    // or the next store() writes the old control values back.
    CPostEffects* e = effects();
    if (!e)
        return;
    e->setSaturationEnabled(false);
    e->setSaturationValue(1.0f);
    e->setExposureEnabled(false);
    e->setExposureValue(1.0f);
    e->setExposureGamma(1.0f);
    e->setGlareEnabled(false);
    e->setBrightThreshold(0.8f);
    e->setBlurAmount(4.0f);
    e->setGlareMix(0.5f);
}

void CEffectsWidget::resizeEvent(QResizeEvent*)
{
    m_scrollArea->setGeometry(rect());
}

void CEffectsWidget::layoutColumn()
{
    // Top to bottom order on the page. A new control needs its place here and a larger
    // kColumnLength; an entry left out would be a null pointer that the loop dereferences.
    QWidget* const order[kColumnLength] = {
        saturationCheckBox,    saturationSlider, exposureCheckBox,
        exposureValueLabel,    exposureSlider,   gammaLabel,
        gammaSlider,           glareCheckBox,    brightThresholdLabel,
        brightThresholdSlider, blurLabel,        blurSlider,
        glareMixLabel,         glareMixSlider};
    const int width = m_column->width();
    int y = kTop;
    for (QWidget* w : order) {
        const bool checkBox = qobject_cast<QCheckBox*>(w) != nullptr;
        // Sliders and labels keep 20 pixels free on both sides: on a page 300 wide they run from
        // 20 to 280.
        w->setGeometry(20, y, checkBox ? 120 : width - 40, kRowHeight);
        y += kRowPitch;
    }
}
