/*
 * Chooses the panel class by the tool's kind and registers one shared factory as the source of
 * panels.
 */
#include "panels/CToolPanelFactory.h"

#include "canvas/C2DMeshRender.h"
#include "panels/CRendererSettingsPanel.h"
#include "panels/CRendererSettingsPanelForBucket.h"
#include "panels/CRendererSettingsPanelForImporter.h"
#include "panels/CRendererSettingsPanelForMeshEditor.h"
#include "panels/CRendererSettingsPanelForSpatula.h"

IToolPanel* CToolPanelFactory::createPanel(C2DMeshRender* tool)
{
    if (!tool)
        return nullptr;
    // Five kinds share the general panel. Panels are created without a parent, so the caller has
    // to take them over.
    switch (tool->kind()) {
    case ToolKind::Pen:
    case ToolKind::Brush:
    case ToolKind::FreeHandPen:
    case ToolKind::FreeHandBrush:
    case ToolKind::Eraser:
        return new CRendererSettingsPanel(tool, nullptr);
    case ToolKind::BucketFill:
        return new CRendererSettingsPanelForBucket(tool, nullptr);
    case ToolKind::Spatula:
        return new CRendererSettingsPanelForSpatula(tool, nullptr);
    case ToolKind::Selection:
        return new CRendererSettingsPanelForMeshEditor(tool, nullptr);
    case ToolKind::Importer:
        return new CRendererSettingsPanelForImporter(tool, nullptr);
    // Callers must expect null, for a kind without a panel as for a null tool.
    default:
        return nullptr;
    }
}

void CToolPanelFactory::install()
{
    // Being static, the factory outlives this call, so the registered pointer stays valid; a
    // second call registers the same object.
    static CToolPanelFactory factory;
    IToolPanelFactory::install(&factory);
}
