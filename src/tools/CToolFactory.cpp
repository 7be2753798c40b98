/*
 * Builds one tool object per ToolKind value and gives the canvas side a factory that can do so.
 * install passes a pointer to the single factory to IToolFactory; createTools walks the kinds in
 * numeric order and makeTool picks the class for each. The caller of createTools owns the returned
 * tools.
 */
#include "tools/CToolFactory.h"

#include "tools/bones/CBonesMeshRender.h"
#include "tools/brush/CBrushMeshRender.h"
#include "tools/brush/CFreeHandBrushMeshRender.h"
#include "tools/eraser/CEraserMeshRender.h"
#include "tools/fill/CBucketFillMeshRender.h"
#include "tools/fill/CSpatulaMeshRender.h"
#include "tools/image/CImageMeshRender.h"
#include "tools/importer/CImporterMeshRender.h"
#include "tools/pen/CCubicMeshRender.h"
#include "tools/pen/CDummyMeshRender.h"
#include "tools/pen/CFreeHandCubicMeshRender.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "tools/staple/CStapleMeshRender.h"
#include "tools/view/CPanMeshRender.h"
#include "tools/view/CZoomMeshRender.h"

namespace {

std::unique_ptr<C2DMeshRender> makeTool(CRenderArea* canvas, ToolKind kind)
{
    // There is no default label, since one would silence the compiler's warning about a kind left
    // out.
    switch (kind) {
    case ToolKind::Pen:
        return std::make_unique<CCubicMeshRender>(canvas);
    case ToolKind::FreeHandPen:
        return std::make_unique<CFreeHandCubicMeshRender>(canvas);
    case ToolKind::Brush:
        return std::make_unique<CBrushMeshRender>(canvas);
    case ToolKind::FreeHandBrush:
        return std::make_unique<CFreeHandBrushMeshRender>(canvas);
    case ToolKind::Eraser:
        return std::make_unique<CEraserMeshRender>(canvas);
    case ToolKind::BucketFill:
        return std::make_unique<CBucketFillMeshRender>(canvas);
    case ToolKind::Spatula:
        return std::make_unique<CSpatulaMeshRender>(canvas);
    case ToolKind::Dummy:
        return std::make_unique<CDummyMeshRender>(canvas);
    case ToolKind::Zoom:
        return std::make_unique<CZoomMeshRender>(canvas);
    case ToolKind::Pan:
        return std::make_unique<CPanMeshRender>(canvas);
    case ToolKind::Selection:
        return std::make_unique<CSelectionMeshRender>(canvas);
    case ToolKind::Bones:
        return std::make_unique<CBonesMeshRender>(canvas);
    case ToolKind::Importer:
        return std::make_unique<CImporterMeshRender>(canvas);
    case ToolKind::Image:
        return std::make_unique<CImageMeshRender>(canvas);
    case ToolKind::Staple:
        return std::make_unique<CStapleMeshRender>(canvas);
    }
    // Every kind has its class above; the compiler names a kind added without one.
    return nullptr;
}

} // namespace

std::vector<std::unique_ptr<C2DMeshRender>> CToolFactory::createTools(CRenderArea* canvas)
{
    std::vector<std::unique_ptr<C2DMeshRender>> tools;
    tools.reserve(kToolCount);
    // A tool's place in the vector equals the numeric value of its kind, so the enum has to run
    // from 0 to kToolCount - 1 without gaps. A value that matches no case would leave a null entry
    // at its place.
    for (std::size_t i = 0; i < kToolCount; ++i)
        tools.push_back(makeTool(canvas, static_cast<ToolKind>(i)));
    return tools;
}

void CToolFactory::install()
{
    // A function-local static is built at the first call and lives until the program ends, so the
    // pointer handed over stays valid, and a repeated call passes the same object.
    static CToolFactory factory;
    IToolFactory::install(&factory);
}
