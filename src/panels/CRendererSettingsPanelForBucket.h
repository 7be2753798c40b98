// The bucket-fill tool's panel: only the fill colour and the palettes. The tool fills with the
// colour of the fill chooser, which it reads directly.
#pragma once

#include "panels/CRendererSettingsPanel.h"

class CRendererSettingsPanelForBucket : public CRendererSettingsPanel
{
    Q_OBJECT
public:
    CRendererSettingsPanelForBucket(C2DMeshRender* tool, QWidget* parent);

    // The controls keep what the user chose; the tool's pen does not drive them.
    void updateFromPen() override {}
};
