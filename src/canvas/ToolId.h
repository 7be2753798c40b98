// The fifteen canvas tools: their kinds in creation order, the ids stored in documents, and the
// constant traits through which the rest of the program asks what a tool's meshes are and may do.
#pragma once

#include <QPoint>
#include <cstddef>

// One value per tool class, in the order in which the canvas creates them.
enum class ToolKind
{
    Pen,           // CCubicMeshRender
    Brush,         // CBrushMeshRender
    Selection,     // CSelectionMeshRender
    FreeHandPen,   // CFreeHandCubicMeshRender
    FreeHandBrush, // CFreeHandBrushMeshRender
    Eraser,        // CEraserMeshRender
    BucketFill,    // CBucketFillMeshRender
    Spatula,       // CSpatulaMeshRender
    Importer,      // CImporterMeshRender
    Dummy,         // CDummyMeshRender: owns the two-vertex handle meshes
    Image,         // CImageMeshRender
    Staple,        // CStapleMeshRender
    Zoom,          // CZoomMeshRender
    Pan,           // CPanMeshRender
    Bones,         // CBonesMeshRender
};

constexpr std::size_t kToolCount = 15;

// The id a tool copies into every mesh it makes (`C2DMesh::kind`); the document file stores it.
// Tools of one family share an id, so their meshes are indistinguishable once saved.
enum class ToolId : int
{
    Unsaved = -1, // importer, pan, zoom: they make no saved meshes
    Editing = 0,  // selection, bucket fill, spatula
    Pen = 100,
    Brush = 101,
    Eraser = 102,
    Handles = 1001,
    Image = 8798,
    Staple = 8799,
    Bones = 8899,
};

constexpr int toInt(ToolId id)
{
    return static_cast<int>(id);
}

// The general preferences page stores this as `initialRenderTool` for the free-hand pen; the pen
// tools accept it as one of their own ids when asked whether another tool may edit their meshes.
constexpr int kFreeHandPenSettingId = 3847;

// Mouse and tablet button codes handed to the tools (a move without a button passes None).
namespace ToolButton {
constexpr int None = 0;
constexpr int Left = 1;
constexpr int Middle = 2;
constexpr int Right = 3;
} // namespace ToolButton

// Drawing states of a tool; the live shape makers use the values from FirstLiveShape up.
namespace DrawingState {
constexpr int Idle = 0;
constexpr int Drawing = 1;
constexpr int Unused = 2; // never set by the tools; a press in it changes nothing
constexpr int FirstLiveShape = 3;
} // namespace DrawingState

// Status-bar hints a tool asks for on activation (`ICanvasHost::showToolHint`).
namespace ToolHint {
constexpr int Drawing = 0;
constexpr int Selection = 1;
constexpr int Brush = 2;
constexpr int Eraser = 3;
constexpr int Spatula = 4;
} // namespace ToolHint

// Mesh-wide properties a tool may offer (`hasMeshWideProperty`).
namespace MeshWideProperty {
constexpr int PenTransparency = 1;
} // namespace MeshWideProperty

struct ToolTraits
{
    ToolKind kind;
    ToolId id;
    const char* className;
    const char* toolTip;  // untranslated; C2DMeshRender::toolTip translates it
    const char* shortcut; // key sequence text, empty when the tool has none
    bool hasPenSettings;
    bool hasContourColor;
    bool hasFillColor;
    bool isBrushStrokeTool;
    bool isShapeTool;
    bool isControlPointTool;
    bool isStapleTool;
    bool hasPainterOverlay;
    bool canDrawWithoutTexture;
    bool hasBrushPresets;
    bool hasControlPoints;
    bool isSavedInDocument;
    bool selectsWholeMeshOnClick;
    bool hasPenTransparencyProperty;
    bool fillsWhenFillColorSet;
    bool supportsLiveShapes;
    bool acceptsColorDrops;
    bool listensToEdits; // told about presses, moves and releases while the selection tool is
                         // current
    bool hasToolButton;  // gets a button in the tool window
    float penWidthScale;
    QPoint cursorHotSpot; // a negative coordinate centres the hot spot on that axis
};

// The traits of one tool kind; every call returns the same constant record.
const ToolTraits& toolTraits(ToolKind kind);

// The first kind in creation order whose tools carry the id, as the document reader binds meshes
// (the point-click tool of a family wins). False when no tool has that id.
bool firstKindWithId(int id, ToolKind* kind);
