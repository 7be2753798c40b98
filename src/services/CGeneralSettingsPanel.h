// Preferences page "General": starting pen, drawing and simplification options, how timeline
// copy and move treat key frames, the page contour, the zoom anchor and the undo history size.
#pragma once

#include <QWidget>
#include <memory>

class CGeneralSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    // The pens the canvas can start with, as stored in "initialRenderTool".
    static constexpr int PointClickPen = 100;
    static constexpr int FreeHandPen = 3847;

    explicit CGeneralSettingsPanel(QWidget* parent = nullptr);
    ~CGeneralSettingsPanel() override;

    // Stores every value in the settings store and saves the whole store to the settings file.
    void apply();

private:
    struct Form;
    void showSettings();

    std::unique_ptr<Form> m_form;
};
