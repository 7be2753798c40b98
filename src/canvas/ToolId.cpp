/*
 * Keeps one constant record per canvas tool and answers two lookups on that table: the record for
 * a kind, and the first kind that carries a stored id. Each record is written as a set of flags,
 * which a helper expands into the boolean fields of ToolTraits. The table is a compile-time
 * constant, so no set-up call has to come first. Both lookups rest on the row order, which has to
 * follow the ToolKind enumeration: one uses the kind as an index, the other returns the earliest
 * match.
 */
#include "canvas/ToolId.h"

#include <QtGlobal>
#include <array>

namespace {

// The yes-or-no traits of a tool, one bit each, named as the fields they set.
enum Trait : unsigned
{
    // The bits are combined with | in the table rows and taken apart again in tool(). A new trait
    // needs an unused bit here, a field in ToolTraits and a test at the matching place in tool().
    HasPenSettings = 1u << 0,
    HasContourColor = 1u << 1,
    HasFillColor = 1u << 2,
    IsBrushStrokeTool = 1u << 3,
    IsShapeTool = 1u << 4,
    IsControlPointTool = 1u << 5,
    IsStapleTool = 1u << 6,
    HasPainterOverlay = 1u << 7,
    CanDrawWithoutTexture = 1u << 8,
    HasBrushPresets = 1u << 9,
    HasControlPoints = 1u << 10,
    IsSavedInDocument = 1u << 11,
    SelectsWholeMeshOnClick = 1u << 12,
    HasPenTransparencyProperty = 1u << 13,
    FillsWhenFillColorSet = 1u << 14,
    SupportsLiveShapes = 1u << 15,
    AcceptsColorDrops = 1u << 16,
    ListensToEdits = 1u << 17,
    HasToolButton = 1u << 18,
};

// One tool's traits from the flags it has; every trait not named is false.
constexpr ToolTraits tool(ToolKind kind, ToolId id, const char* className, const char* toolTip,
                          const char* shortcut, unsigned traits, float penWidthScale,
                          QPoint cursorHotSpot)
{
    // The list fills ToolTraits by position, so its order has to be that of the struct's fields.
    // Two neighbouring booleans swapped here would still compile and would give tools the wrong
    // traits.
    return {
        kind,
        id,
        className,
        toolTip,
        shortcut,
        (traits & HasPenSettings) != 0,
        (traits & HasContourColor) != 0,
        (traits & HasFillColor) != 0,
        (traits & IsBrushStrokeTool) != 0,
        (traits & IsShapeTool) != 0,
        (traits & IsControlPointTool) != 0,
        (traits & IsStapleTool) != 0,
        (traits & HasPainterOverlay) != 0,
        (traits & CanDrawWithoutTexture) != 0,
        (traits & HasBrushPresets) != 0,
        (traits & HasControlPoints) != 0,
        (traits & IsSavedInDocument) != 0,
        (traits & SelectsWholeMeshOnClick) != 0,
        (traits & HasPenTransparencyProperty) != 0,
        (traits & FillsWhenFillColorSet) != 0,
        (traits & SupportsLiveShapes) != 0,
        (traits & AcceptsColorDrops) != 0,
        (traits & ListensToEdits) != 0,
        (traits & HasToolButton) != 0,
        penWidthScale,
        cursorHotSpot,
    };
}

// Rows stand in ToolKind order because toolTraits indexes by the kind's number: Eraser has the
// value 5 and its row is the sixth. A row too many fails to compile, but a missing one leaves a
// zeroed record at the end, with null strings and id 0, which is Editing. QT_TRANSLATE_NOOP leaves
// the text unchanged and marks it for extraction under the context C2DMeshRender, so the later
// translation has to use that same context.
constexpr std::array<ToolTraits, kToolCount> kTraits = {{
    tool(ToolKind::Pen, ToolId::Pen, "CCubicMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Point cick pen drawing tool"), "Ctrl+1",
         HasPenSettings | HasContourColor | HasFillColor | IsShapeTool | CanDrawWithoutTexture |
             HasBrushPresets | HasControlPoints | IsSavedInDocument | FillsWhenFillColorSet |
             SupportsLiveShapes | ListensToEdits | HasToolButton,
         1.5f, {1, 39}),
    tool(ToolKind::Brush, ToolId::Brush, "CBrushMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Point click brush drawing tool"), "Ctrl+2",
         HasPenSettings | HasFillColor | IsBrushStrokeTool | HasBrushPresets | HasControlPoints |
             IsSavedInDocument | SupportsLiveShapes | ListensToEdits | HasToolButton,
         64.0f, {8, 42}),
    tool(ToolKind::Selection, ToolId::Editing, "CSelectionMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Swtich to edition mode Tab"), "",
         HasContourColor | HasFillColor | IsShapeTool | HasPainterOverlay | CanDrawWithoutTexture |
             IsSavedInDocument | FillsWhenFillColorSet | ListensToEdits | HasToolButton,
         1.0f, {0, 0}),
    tool(ToolKind::FreeHandPen, ToolId::Pen, "CFreeHandCubicMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Free hand pen drawing tool"), "Ctrl+4",
         HasPenSettings | HasContourColor | HasFillColor | IsShapeTool | CanDrawWithoutTexture |
             HasBrushPresets | HasControlPoints | IsSavedInDocument | FillsWhenFillColorSet |
             ListensToEdits | HasToolButton,
         1.5f, {1, 39}),
    tool(ToolKind::FreeHandBrush, ToolId::Brush, "CFreeHandBrushMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Free hand brush drawing tool"), "Ctrl+5",
         HasPenSettings | HasFillColor | IsBrushStrokeTool | HasBrushPresets | HasControlPoints |
             IsSavedInDocument | ListensToEdits | HasToolButton,
         64.0f, {8, 42}),
    tool(ToolKind::Eraser, ToolId::Eraser, "CEraserMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Point click eraser tool"), "Ctrl+6",
         HasPenSettings | IsBrushStrokeTool | HasControlPoints | IsSavedInDocument |
             ListensToEdits | HasToolButton,
         1.0f, {-28, 0}),
    tool(ToolKind::BucketFill, ToolId::Editing, "CBucketFillMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Bucket Fill Tool"), "Ctrl+8",
         HasPenSettings | HasFillColor | IsShapeTool | IsSavedInDocument | FillsWhenFillColorSet |
             AcceptsColorDrops | ListensToEdits | HasToolButton,
         1.0f, {8, 26}),
    tool(ToolKind::Spatula, ToolId::Editing, "CSpatulaMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Spatula drawing tool"), "Ctrl+7",
         HasPenSettings | HasContourColor | HasFillColor | IsShapeTool | IsSavedInDocument |
             FillsWhenFillColorSet | ListensToEdits | HasToolButton,
         1.0f, {-10, -10}),
    tool(ToolKind::Importer, ToolId::Unsaved, "CImporterMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Insert predefined shapes"), "Ctrl+9",
         HasPenSettings | HasContourColor | HasFillColor | FillsWhenFillColorSet | ListensToEdits |
             HasToolButton,
         1.0f, {0, 0}),
    tool(ToolKind::Dummy, ToolId::Handles, "CDummyMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "this is a tool from Lumevora"), "",
         HasPenSettings | HasContourColor | HasFillColor | IsControlPointTool | IsSavedInDocument |
             FillsWhenFillColorSet,
         1.0f, {0, 0}),
    tool(ToolKind::Image, ToolId::Image, "CImageMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "this is a tool from Lumevora"), "",
         HasPenSettings | HasContourColor | HasFillColor | IsSavedInDocument |
             SelectsWholeMeshOnClick | HasPenTransparencyProperty | FillsWhenFillColorSet,
         1.0f, {0, 0}),
    tool(ToolKind::Staple, ToolId::Staple, "CStapleMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Insert a staple. A Staple, when clicked, selects all "
                                            "points from groups that it belongs to"),
         "Ctrl+0",
         HasPenSettings | HasContourColor | HasFillColor | IsStapleTool | HasPainterOverlay |
             IsSavedInDocument | SelectsWholeMeshOnClick | HasPenTransparencyProperty |
             FillsWhenFillColorSet | ListensToEdits | HasToolButton,
         1.0f, {0, 0}),
    tool(ToolKind::Zoom, ToolId::Unsaved, "CZoomMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Zoom in and out"), "Z",
         HasPenSettings | HasContourColor | HasFillColor | FillsWhenFillColorSet | ListensToEdits |
             HasToolButton,
         1.0f, {0, 0}),
    tool(ToolKind::Pan, ToolId::Unsaved, "CPanMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Moves the position of your drawing document"), "H",
         HasPenSettings | HasContourColor | HasFillColor | FillsWhenFillColorSet | ListensToEdits |
             HasToolButton,
         1.0f, {0, 0}),
    tool(ToolKind::Bones, ToolId::Bones, "CBonesMeshRender",
         QT_TRANSLATE_NOOP("C2DMeshRender", "Bones creation tool"), "Ctrl+3",
         HasPenSettings | HasContourColor | HasFillColor | IsShapeTool | HasPainterOverlay |
             IsSavedInDocument | FillsWhenFillColorSet | ListensToEdits | HasToolButton,
         1.0f, {5, 5}),
}};

} // namespace

// The reference points into static storage, so callers may keep it for the whole run.
const ToolTraits& toolTraits(ToolKind kind)
{
    // No range check is made, so the kind has to be one of the fifteen enumerators; a number cast
    // to ToolKind must be checked before it gets here.
    return kTraits[static_cast<std::size_t>(kind)];
}

// Scans from the first row, so an id shared by a family gives its earliest member: 100 gives Pen,
// not FreeHandPen, and 0 gives Selection. The id -1 matches too and gives Importer, so a true
// result does not mean that the tool's meshes are saved.
bool firstKindWithId(int id, ToolKind* kind)
{
    for (const ToolTraits& traits : kTraits) {
        if (toInt(traits.id) == id) {
            // A null kind is allowed, for a caller that just asks whether the id exists.
            if (kind)
                *kind = traits.kind;
            return true;
        }
    }
    // On this path *kind keeps the value it had.
    return false;
}
