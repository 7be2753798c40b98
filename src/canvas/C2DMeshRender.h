// The tool interface: everything a canvas tool is. Input handling (mouse, tablet, keys), drawing of
// the meshes it owns, cursor preview and edition-mode overlays, its pen and colours, icons, tool
// tip and shortcut, option panel, brush presets, and the constant traits through which the rest of
// the program asks what its meshes are and may do. The base class draws point by point or free
// hand; each tool replaces what it does differently.
#pragma once

#include "canvas/ToolId.h"
#include "model/C2DKeyFrame.h"
#include "model/C2DPoint.h"
#include "model/IMeshTool.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class C2DMesh;
class C2DVertex;
class CCubicArray;
class CGLPrimitives;
class CLiveShapeManager;
class CPen;
class CRenderArea;
class CShapeManagerSelectionDialog;
class CTexture;
class IToolPanel;
struct DrawingInProgress;
class QCursor;
class QJsonObject;
class QPainter;
class QWidget;

// A brush sample is this many pixels wide, and never higher than wide: the stroke of a tall,
// thin texture would otherwise give a sample of millions of rows.
constexpr int kBrushSampleSide = 300;

// A document point as two doubles (the curving guide's ends).
struct CToolPointD
{
    double x = 0.0;
    double y = 0.0;
};

class C2DMeshRender : public QObject, public IMeshTool
{
    Q_OBJECT

public:
    // Sets the tool id and traits of the kind; takes the pen's texture from the canvas document.
    C2DMeshRender(CRenderArea* canvas, ToolKind kind);
    ~C2DMeshRender() override;

    ToolKind kind() const { return m_kind; }
    const ToolTraits& traits() const { return toolTraits(m_kind); }

public slots:
    // Both make this tool current (through the virtual `activate`).
    void onButtonClick(bool checked);
    void activated();

public:
    // ---- Virtual operations, in slot order -------------------------------------------------

    virtual bool hasPenSettings();
    virtual bool hasContourColor();
    virtual bool hasFillColor();
    virtual QImage* cursorImage();
    virtual unsigned cursorTextureId(); // GL texture name, 0 when none
    virtual QImage* iconImage();        // null: callers fall back to cursorImage
    // A new mesh of this tool, not yet in the document: the caller appends it.
    C2DMesh* createMesh() override;
    // Called by the canvas just before it deletes a mesh of this tool.
    virtual void onMeshDeleted(C2DMesh* mesh);
    virtual void commitEdit();
    // Ends the mesh in progress; the drawing state returns to Idle.
    virtual void finishDrawing();
    virtual void onMouseDoublePress(int x, int y, int button);
    virtual void onMousePress(int x, int y, int button);
    virtual void onMouseMove(int x, int y, int buttons);
    virtual void onMouseRelease(int x, int y, int button);
    // Sent to the listening tools while the selection tool is current.
    virtual void onEditModeMousePress(int x, int y, int button);
    virtual void onEditModeMouseMove(int x, int y, int buttons);
    virtual void onEditModeMouseRelease(int x, int y, int button);
    virtual void onKeyPress(int key);
    virtual void onKeyRelease(int key);
    // Draws one visible mesh of this tool into the canvas's current target.
    virtual void drawMesh(C2DMesh* mesh);
    // Points and handle lines of one mesh in edition mode.
    virtual void drawEditOverlay(C2DMesh* mesh);
    // The textured stroke of a brush mesh attached to `shape`, drawn by the shape's drawMesh.
    virtual void drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                                 C2DMesh* shape);
    // Texts and handles drawn with a painter after the GL frame; mesh may be null.
    virtual void paintOverlay(C2DMesh* mesh, QPainter* painter);
    virtual void onDocumentLoaded();
    // The option panel, created on first request; null when the tool has none.
    virtual IToolPanel* settingsPanel();
    virtual QString toolTip();
    virtual QString shortcut();
    // Makes this tool the canvas's current tool.
    virtual void activate(bool ignored = false);
    virtual void updateCursor();
    virtual QPoint cursorHotSpot();
    virtual void showBrushLibrary();
    // onKeyPress(key) as if Control were held (or not) for the duration of the call.
    virtual void simulateKeyPress(int key, bool ctrl);
    virtual bool hasMeshWideProperty(int property);
    virtual void applyMeshWideProperty(C2DMesh* mesh, int property);
    bool isBrushStrokeTool() override;
    bool isShapeTool() override;
    bool isControlPointTool() override;
    virtual bool isStapleTool();
    virtual bool hasPainterOverlay();
    virtual bool canDrawWithoutTexture();
    virtual QStringList brushPresetNames();
    virtual bool hasBrushPresets();
    bool hasControlPoints() override;
    bool isSavedInDocument() override;
    virtual bool selectsWholeMeshOnClick(C2DMesh* mesh);
    virtual void onWholeMeshSelected(C2DMesh* mesh);
    // Selection-drag hooks, sent by the selection tool to every listening tool.
    virtual void onSelectionDragged();
    virtual bool onSelectionDragStarted();
    virtual void onSelectionEditCommitted();
    virtual void onSelectionEditFinished();
    virtual void drawCursorPreview(int x, int y);
    // The tool's own keys of a brush preset.
    virtual void saveToolSettings(QJsonObject* json);
    virtual void loadToolSettings(const QJsonObject& json);
    // The preview picture of a stroke drawn with the tool's pen (empty without a document).
    virtual QImage generateBrushSample();
    // Factor between the pen width value and the pixels the panels show.
    virtual float penWidthScale();
    virtual bool fillsWhenFillColorSet();
    virtual bool isPenEditable(C2DMesh* mesh);
    virtual bool canBeEditedBy(C2DMeshRender* tool);
    virtual bool supportsLiveShapes();
    virtual bool acceptsColorDrops();
    // The name the tool gave the drawing it runs (a skeleton's), kept with the drawing's record:
    // a drawing resumed after undo goes on under its own name, not under the last one given.
    virtual QString drawingName() const;
    virtual void resumeDrawingName(const QString& name);

    // ---- Non-virtual operations ------------------------------------------------------------

    void setPressPosition(float x, float y);
    QPoint lastMousePosition() const { return QPoint(lastMouseX, lastMouseY); }
    int drawingState() const { return m_drawingState; }
    void setDrawingState(int state) { m_drawingState = state; }
    void setOpaque(bool on) { opaque = on; }
    void setStatusText(const QString& text) { statusText = text; }
    void setToolHint(int hint) { toolHint = hint; }
    // The panel reloads its controls, when it exists.
    void refreshSettingsPanel();
    // Writes the screen position of the mesh's index-th vertex into out; returns its y.
    float screenPointOf(C2DMesh* mesh, int index, C2DVertex* out) const;
    // Open natural cubic splines through the screen positions of vertices 0..n.
    void calcNaturalCubic(C2DMesh* mesh, int n, CCubicArray* xs, CCubicArray* ys) const;
    float canvasZoom() const;
    // One of the panel's two colour droppers is armed (false without a panel).
    bool isColorDropperArmed();

    // Live shapes at the growing end of the shape being drawn.
    bool startLiveShape(CLiveShapeManager* manager, bool fromShortcut);
    CShapeManagerSelectionDialog* showLiveShapeChooser();
    void hideLiveShapeChooser();
    void cancelLiveShape();
    // Ends whatever the tool is drawing, a running live shape included: undo, New, Open, import,
    // Tab and a tool change free or replace the mesh being drawn.
    void finishUntilIdle();
    // The shape the tool draws point by point, the points its drawing found there told by their
    // number, and the drawing's name; empty when it draws none so. Undo snapshots taken while
    // drawing keep it; the undo resumes on a copy of the shape, where the points found are picked
    // out again from the end the copy does not grow at, so that the finish still keys only the
    // points added.
    DrawingInProgress drawingInProgress();
    void resumeDrawing(C2DMesh* copy, const DrawingInProgress& drawing);
    // Before the current frame, vertices added by this drawing are hidden, or shown where the
    // shape they continue is shown; on every frame of such a shape they stand where they were
    // drawn, with their handles. Every way of completing a shape ends with it, a live shape that
    // closed the shape included.
    void hideAddedVerticesBeforeCurrentFrame(C2DMesh* mesh);
    // While Ctrl is held over a shape being drawn point by point, the segment to the rubber band
    // is shown straight, its last fixed point given a handle on itself. That is a preview, no
    // part of the drawing: taken back, the point is as it was before (true when one was shown);
    // shown again, while Ctrl is still held.
    bool takeBackCornerPreview();
    void showCornerPreviewAgain();

    // Drawing helpers of the point-click and free-hand behaviour.
    bool pickColorWithDropper(int x, int y);
    C2DVertex* pickContinuableVertex(int x, int y);
    void takePenFromVertex(C2DVertex* v);
    C2DVertex* closeShapeAt(int x, int y, bool close);
    bool curveLastSegment(float x, float y);
    void addFreeHandPoint(int x, int y);

    // Brush presets and cursor.
    QString brushFolderPath();
    QString brushFilePath(const QString& name);
    // `failure` (may be null) gets the words for a file that could not be written.
    [[nodiscard]] bool saveBrushPreset(const QString& path, QString* failure = nullptr);
    // `failure`, when given, takes the reason a preset file was refused in words, if any.
    [[nodiscard]] bool loadBrushPreset(const QString& path, QString* failure = nullptr);
    void updateCursorTexture();

    // ---- Fields, in the order the other parts of the program know them ---------------------

    std::unique_ptr<QCursor> cursor; // built once by updateCursor
    int samplingPeriod = 2;          // spacing crossings skipped between two free-hand points
    int finishOnRelease = 0;         // 1: free hand, the release ends the drawing
    CTexture* defaultBrushTexture = nullptr; // the chosen "brush" texture; the document owns it
    unsigned frozenMarkerTexture = 0;        // GL texture of the frozen-texture marker
    QColor contourColor;                     // contour of new meshes
    QColor fillColor;                        // fill of new pen meshes
    std::unique_ptr<CPen> pen;               // the tool's pen; new vertices get clones of it
    CRenderArea* canvas = nullptr;
    C2DMesh* currentMesh = nullptr; // the mesh being drawn; the document owns it once appended
    std::vector<std::unique_ptr<CLiveShapeManager>> liveShapeManagers;
    QString statusText; // shown on activation when not empty
    int toolHint = ToolHint::Drawing;
    int sampleCount = 1;
    float sampleTravel = 0.0f;
    CShapeManagerSelectionDialog* liveShapeChooser = nullptr; // built on first use
    CLiveShapeManager* liveShapeManager = nullptr;            // the active maker, one of the list
    CToolPointD curveGuideFrom;                               // document units
    CToolPointD curveGuideTo;
    bool isCurving = false;
    std::vector<C2DVertex*> strokeVertices; // added during the current free-hand stroke
    int lastMouseX = 0;                     // screen pixels
    int lastMouseY = 0;
    float lastSampleX = 0.0f; // the press, then the last free-hand sample (screen pixels)
    float lastSampleY = 0.0f;
    bool opaque = true;          // new pen and brush meshes are created filled
    IToolPanel* panel = nullptr; // created by settingsPanel; not deleted with the tool

protected:
    // Loads the cursor picture from a resource path (null image when missing).
    void setCursorImage(const QString& resourcePath);

    bool isFreeHand() const { return finishOnRelease == 1; }
    // Whether a point-by-point press in this drawing state takes an undo step, before its
    // change: a point does, so one undo takes back one press; a live shape's phases do not, the
    // whole piece being the one step it took when it started.
    static bool pressTakesStep(int state)
    {
        return state == DrawingState::Idle || state == DrawingState::Drawing;
    }
    bool isCtrlHeld() const;
    bool isShiftHeld() const;
    void repaintCanvas();
    // The document point of a screen point.
    QPointF documentPoint(float x, float y) const;
    QPointF screenPoint(float x, float y) const;
    // The vertex nearest to the screen point among `among` (null: the whole document), when it
    // is unlocked, its mesh is shown and it lies within 15 pixels; null otherwise.
    C2DVertex* vertexNear(int x, int y, C2DMesh* among) const;
    // While drawing: the vertex at the growing end that follows the mouse, and its neighbour.
    C2DVertex* rubberBand() const;
    C2DVertex* lastFixedPoint() const;
    // The mesh this drawing started or continued, and the points it had before.
    const C2DMesh* m_drawingMesh = nullptr;
    QSet<const C2DVertex*> m_pointsBeforeDrawing;
    void forgetDrawing();
    // The last fixed point as it was before the straight segment's preview changed it.
    struct CornerPreview
    {
        const C2DMesh* mesh = nullptr;
        C2DVertex* point = nullptr;
        bool hadHandles = false;
        bool k = false;
        C2DPoint cp1, cp2;
        // Its keys: handles given for the preview are written into every frame's key.
        QVector<C2DKeyFrame> keys;
    };
    CornerPreview m_cornerPreview;
    void showCornerPreview();

    std::unique_ptr<QImage> m_cursorImage;
    unsigned m_cursorTexture = 0;

    // Steps of the point-by-point press, shared with the brush tools.
    bool startDrawing(int x, int y); // true when it continued an existing mesh
    void addPoint(int x, int y, bool allowCorner);
    // Preview markers: where Shift + press would continue a shape, where a press would close it,
    // and the handle line while a segment is curved.
    void drawContinueMarker(int x, int y);
    void drawCloseMarker(int x, int y);
    void drawCurvingGuide();

private:
    void continueMeshAt(C2DVertex* v, const QPointF& p);
    void straightenClosingSegment();
    void followMouse(int x, int y, int buttons);
    void fillGap(C2DMesh* mesh, C2DVertex* q, const QPointF& p, double step, bool atFront);
    void finishPointByPoint(C2DMesh* mesh);
    void finishFreeHandStroke(C2DMesh* mesh);
    void buildLiveShapeChooser(QWidget* window);

    ToolKind m_kind;
    int m_drawingState = DrawingState::Idle;
    bool m_panelRequested = false;
};

// The tool that owns a mesh, or null for groups, the selection and temporary meshes.
C2DMeshRender* toolOf(const C2DMesh* mesh);
