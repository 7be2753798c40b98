// The spatula tool's panel: a single size slider for the pen width.
#pragma once

#include "panels/CRendererSettingsPanel.h"

class CRendererSettingsPanelForSpatula : public CRendererSettingsPanel
{
    Q_OBJECT
public:
    CRendererSettingsPanelForSpatula(C2DMeshRender* tool, QWidget* parent);

    void updateFromPen() override;
    CSlider* spatulaSizeSlider() const { return m_spatulaSizeSlider; }

public slots:
    void onSpatulaPenWidthSliderValueChanged(int value);

private:
    CSlider* m_spatulaSizeSlider = nullptr;
};
