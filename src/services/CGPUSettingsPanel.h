// Preferences page "GPU": the rendering profile and interface scale of the next start, and the
// two viewport options that take effect at once, each with an explanation of its choices.
#pragma once

#include <QWidget>
#include <memory>

class CGPUSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CGPUSettingsPanel(QWidget* parent = nullptr);
    ~CGPUSettingsPanel() override;

    // Stores the page's values; saves the store at once only when the scale changed, and asks for
    // a restart when the scale or the profile differs from this run's.
    void apply();

    // The smallest and the largest forced scale the page lets the user choose.
    static double smallestScale();
    static double largestScale();
    // The item a stored scale is shown as, and so the one OK on an untouched page writes back:
    // no scale forced (0) for 0, a negative value or no number; otherwise the nearest scale the
    // page offers that can be drawn (a hand-edited 3 shows as 2, 1.1 as 1).
    static double scaleInUse(double stored);

    // Whether the main window, at its smallest, fits a screen of that many device pixels at the
    // scale.
    static bool scaleFitsScreen(double factor, const QSize& screenPixels);
    // Lets only the scales that fit the screen be chosen; the constructor offers those of the
    // primary screen. A stored scale stays shown, chosen or not.
    void offerScalesFor(const QSize& screenPixels);

public slots:
    void updateViewPortQualityExplanation(int index);
    void updateBrushRenderingOptimizationExplanation(int index);

private slots:
    void on_viewPortQualityComboBox_currentIndexChanged(int index);
    void on_brushRenderingOptimizationCombobox_currentIndexChanged(int index);

private:
    struct Form;
    void fillChoices();
    void showSettings();

    std::unique_ptr<Form> m_form;
    double m_shownScale = 0.0; // what the scale list showed when the page opened
};
