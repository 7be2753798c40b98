/*
 * Reaches from a canvas tool into its option panel to move the alpha slider or pick a texture. A
 * null tool, or one whose panel is of another class, turns both calls into no-ops.
 */
#include "panels/ToolPanelAccess.h"

#include "canvas/C2DMeshRender.h"
#include "panels/CBrushTextureSelector.h"
#include "panels/CPropertyExplainWidget.h"
#include "panels/CRendererSettingsPanel.h"
#include "widgets/CSlider.h"

namespace {

CRendererSettingsPanel* panelOf(C2DMeshRender* tool)
{
    return tool ? dynamic_cast<CRendererSettingsPanel*>(tool->settingsPanel()) : nullptr;
}

} // namespace

void stepPanelAlphaSlider(C2DMeshRender* tool, double delta)
{
    // The slider counts in hundredths of alpha: a delta of 0.25 moves it by 25.
    if (CRendererSettingsPanel* panel = panelOf(tool))
        panel->alphaSlider()->setValueSilently(panel->alphaSlider()->value() + delta * 100.0, true);
}

void selectPanelTexture(C2DMeshRender* tool, CTexture* texture)
{
    if (CRendererSettingsPanel* panel = panelOf(tool))
        panel->textureSelector()->selectTexture(texture);
}
