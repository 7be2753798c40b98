#include "canvas/ToolId.h"

#include <QtGlobal>
#include <array>

namespace {

// Column order: pen settings, contour colour, fill colour, brush stroke, shape, control-point tool,
// staple, painter overlay, draws without texture, brush presets, control points, saved,
// whole-mesh click, pen transparency, fills on fill colour, live shapes, colour drops, listens,
// button, pen width scale, hot spot.
constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
const std::array<ToolTraits, kToolCount> kTraits = {{
    {ToolKind::Pen, ToolId::Pen, "CCubicMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Point cick pen drawing tool"), "Ctrl+1",
     Y, Y, Y, N, Y, N, N, N, Y, Y, Y, Y, N, N, Y, Y, N, Y, Y, 1.5f, {1, 39}},
    {ToolKind::Brush, ToolId::Brush, "CBrushMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Point click brush drawing tool"), "Ctrl+2",
     Y, N, Y, Y, N, N, N, N, N, Y, Y, Y, N, N, N, Y, N, Y, Y, 64.0f, {8, 42}},
    {ToolKind::Selection, ToolId::Editing, "CSelectionMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Swtich to edition mode Tab"), "",
     N, Y, Y, N, Y, N, N, Y, Y, N, N, Y, N, N, Y, N, N, Y, Y, 1.0f, {0, 0}},
    {ToolKind::FreeHandPen, ToolId::Pen, "CFreeHandCubicMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Free hand pen drawing tool"), "Ctrl+4",
     Y, Y, Y, N, Y, N, N, N, Y, Y, Y, Y, N, N, Y, N, N, Y, Y, 1.5f, {1, 39}},
    {ToolKind::FreeHandBrush, ToolId::Brush, "CFreeHandBrushMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Free hand brush drawing tool"), "Ctrl+5",
     Y, N, Y, Y, N, N, N, N, N, Y, Y, Y, N, N, N, N, N, Y, Y, 64.0f, {8, 42}},
    {ToolKind::Eraser, ToolId::Eraser, "CEraserMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Point click eraser tool"), "Ctrl+6",
     Y, N, N, Y, N, N, N, N, N, N, Y, Y, N, N, N, N, N, Y, Y, 1.0f, {-28, 0}},
    {ToolKind::BucketFill, ToolId::Editing, "CBucketFillMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Bucket Fill Tool"), "Ctrl+8",
     Y, N, Y, N, Y, N, N, N, N, N, N, Y, N, N, Y, N, Y, Y, Y, 1.0f, {8, 26}},
    {ToolKind::Spatula, ToolId::Editing, "CSpatulaMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Spatula drawing tool"), "Ctrl+7",
     Y, Y, Y, N, Y, N, N, N, N, N, N, Y, N, N, Y, N, N, Y, Y, 1.0f, {-10, -10}},
    {ToolKind::Importer, ToolId::Unsaved, "CImporterMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Insert predefined shapes"), "Ctrl+9",
     Y, Y, Y, N, N, N, N, N, N, N, N, N, N, N, Y, N, N, Y, Y, 1.0f, {0, 0}},
    {ToolKind::Dummy, ToolId::Handles, "CDummyMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "this is a tool from Lumevora"), "",
     Y, Y, Y, N, N, Y, N, N, N, N, N, Y, N, N, Y, N, N, N, N, 1.0f, {0, 0}},
    {ToolKind::Image, ToolId::Image, "CImageMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "this is a tool from Lumevora"), "",
     Y, Y, Y, N, N, N, N, N, N, N, N, Y, Y, Y, Y, N, N, N, N, 1.0f, {0, 0}},
    {ToolKind::Staple, ToolId::Staple, "CStapleMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Insert a staple. A Staple, when clicked, selects all "
                                        "points from groups that it belongs to"), "Ctrl+0",
     Y, Y, Y, N, N, N, Y, Y, N, N, N, Y, Y, Y, Y, N, N, Y, Y, 1.0f, {0, 0}},
    {ToolKind::Zoom, ToolId::Unsaved, "CZoomMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Zoom in and out"), "Z",
     Y, Y, Y, N, N, N, N, N, N, N, N, N, N, N, Y, N, N, Y, Y, 1.0f, {0, 0}},
    {ToolKind::Pan, ToolId::Unsaved, "CPanMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Moves the position of your drawing document"), "H",
     Y, Y, Y, N, N, N, N, N, N, N, N, N, N, N, Y, N, N, Y, Y, 1.0f, {0, 0}},
    {ToolKind::Bones, ToolId::Bones, "CBonesMeshRender",
     QT_TRANSLATE_NOOP("C2DMeshRender", "Bones creation tool"), "Ctrl+3",
     Y, Y, Y, N, Y, N, N, Y, N, N, N, Y, N, N, Y, N, N, Y, Y, 1.0f, {5, 5}},
}};
// clang-format on

} // namespace

const ToolTraits& toolTraits(ToolKind kind)
{
    return kTraits[static_cast<std::size_t>(kind)];
}

bool firstKindWithId(int id, ToolKind* kind)
{
    for (const ToolTraits& traits : kTraits) {
        if (toInt(traits.id) == id) {
            if (kind)
                *kind = traits.kind;
            return true;
        }
    }
    return false;
}
