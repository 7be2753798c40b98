#include "panels/CToolPanelFactory.h"

#include "canvas/C2DMeshRender.h"
#include "panels/CRendererSettingsPanel.h"

IToolPanel* CToolPanelFactory::createPanel(C2DMeshRender* tool)
{
    if (!tool)
        return nullptr;
    switch (tool->kind()) {
    case ToolKind::Pen:
    case ToolKind::Brush:
    case ToolKind::FreeHandPen:
    case ToolKind::FreeHandBrush:
    case ToolKind::Eraser:
        return new CRendererSettingsPanel(tool, nullptr);
    default:
        // TODO: the bucket-fill, spatula, selection and shape-library panels are not built yet.
        return nullptr;
    }
}

void CToolPanelFactory::install()
{
    static CToolPanelFactory factory;
    IToolPanelFactory::install(&factory);
}
