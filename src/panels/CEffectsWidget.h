// The post-production page: saturation, exposure with gamma, and glare with its threshold, blur
// and mix. Every control writes the document's effect record (one undo snapshot per gesture) and
// the canvas repaints with the new values.
#pragma once

#include <QHash>
#include <QWidget>

class CPanelScrollArea;
class CPostEffects;
class CSlider;
class QCheckBox;
class QLabel;

class CEffectsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CEffectsWidget(QWidget* parent);
    ~CEffectsWidget() override;

    // Loads the document's values into the controls, without any snapshot or tip.
    void updateFromDrawn();
    // Writes every control into the document's record (after a snapshot, unless the current
    // gesture already took one) and repaints the canvas.
    void store();
    // Resets the document's record, not the controls.
    void resetEffectsToDefaults();

    QCheckBox* saturationCheckBox = nullptr;
    CSlider* saturationSlider = nullptr;
    QCheckBox* exposureCheckBox = nullptr;
    QLabel* exposureValueLabel = nullptr;
    CSlider* exposureSlider = nullptr;
    QLabel* gammaLabel = nullptr;
    CSlider* gammaSlider = nullptr;
    QCheckBox* glareCheckBox = nullptr;
    QLabel* brightThresholdLabel = nullptr;
    CSlider* brightThresholdSlider = nullptr;
    QLabel* blurLabel = nullptr;
    CSlider* blurSlider = nullptr;
    QLabel* glareMixLabel = nullptr;
    CSlider* glareMixSlider = nullptr;

public slots:
    void onSaturateCheckBoxChanged(int state);
    void onSaturateValueChanged(int value);
    void onExposureCheckBoxChanged(int state);
    void onExposureValueChanged(int value);
    void onExposureGammaValueChanged(int value);

protected:
    // A press on a slider opens its gesture before the slider reports a groove jump; the
    // scrolled page lays its column out when its width changes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using ValueSlot = void (CEffectsWidget::*)(int);
    // A control given a named slot reports through it, the others through an unnamed handler
    // that does the same.
    QCheckBox* addCheckBox(const QString& text, ValueSlot slot = nullptr);
    CSlider* addSlider(int minimum, int maximum, int initial, double displayScale,
                       const char* tipFormat, double tipDivisor, ValueSlot slot = nullptr);
    void onSliderValue(CSlider* slider, int value);
    CPostEffects* effects() const;
    // Places the controls in one column across the scrolled page.
    void layoutColumn();

    struct TipText
    {
        const char* format;
        double divisor;
    };
    QHash<CSlider*, TipText> m_tips;
    bool m_inGesture = false;
    bool m_gestureCommitted = false;
    CPanelScrollArea* m_scrollArea = nullptr;
    QWidget* m_column = nullptr; // the scrolled page that holds the controls
};

extern CEffectsWidget* g_effectsWidget;
