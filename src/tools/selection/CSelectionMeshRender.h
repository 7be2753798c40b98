// The tool of edition mode: selects vertices and whole objects, moves, rotates and scales them,
// cuts points into segments, erases points and carries edits over a range of key frames. The
// selection itself is the canvas's selection mesh; this tool only changes and draws it.
#pragma once

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DVertex.h"

#include <QPointF>
#include <memory>
#include <unordered_map>
#include <vector>

class IMeshEditorPanel;
class QPainter;

// What vertexNear found.
struct CVertexHit
{
    bool found = false;
    C2DMesh* mesh = nullptr;
    C2DVertex* vertex = nullptr;
};

// Where the scissor's cross meets a mesh outline (screen pixels).
struct CSegmentHit
{
    bool found = false;
    QPointF point;
    qint64 segmentIndex = -1; // vertex the crossed piece starts from; -1 without a source vertex
    C2DMesh* mesh = nullptr;
};

namespace SelectionWorkingMode {
constexpr int Selector = 0;
constexpr int Scissor = 1;
constexpr int Eraser = 2;
constexpr int KeyFrameRange = 3;
constexpr int InterpolatedKeyFrameRange = 4;
} // namespace SelectionWorkingMode

namespace SelectionMode {
constexpr int Pointer = 0;
constexpr int CircularArea = 1;
constexpr int CircularAreaWithMove = 2;
} // namespace SelectionMode

class CSelectionMeshRender : public C2DMeshRender, public ISelectionTool
{
    Q_OBJECT

public:
    explicit CSelectionMeshRender(CRenderArea* canvas);
    ~CSelectionMeshRender() override;

    // ---- tool interface ---------------------------------------------------------------------
    bool hasPenSettings() override { return false; }
    bool hasContourColor() override { return true; }
    QImage* iconImage() override;
    void commitEdit() override;
    void finishDrawing() override;
    void onMouseDoublePress(int x, int y, int button) override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void onKeyPress(int key) override;
    void drawMesh(C2DMesh* mesh) override;
    void paintOverlay(C2DMesh* mesh, QPainter* painter) override;
    IToolPanel* settingsPanel() override;
    QString toolTip() override;
    QString shortcut() override { return QString(); }
    void activate(bool ignored = false) override;
    void updateCursor() override;
    bool hasPainterOverlay() override { return true; }
    bool canDrawWithoutTexture() override { return true; }
    void drawCursorPreview(int x, int y) override;

    // ---- modes and options ------------------------------------------------------------------
    int workingMode() const override { return m_workingMode; }
    void setWorkingMode(const int& mode) override;
    int selectionMode() const override { return m_selectionMode; }
    void setSelectionMode(const int& mode) override;
    float circularAreaRadius() const override { return m_circularAreaRadius; }
    void setCircularAreaRadius(float size, bool updateSlider) override;
    void setHoverPreviewFlag(int on) override;
    static float scaleFactor();
    static void resetScaleFactor();
    QPointF moveStartPosition() const { return QPointF(moveStartX, moveStartY); }
    QPointF lastEditPosition() const { return QPointF(lastEditX, lastEditY); }

    void takePenFromSelection() override;
    C2DVertex* firstSelectedVertexWithPen() const;

    // ---- picking ----------------------------------------------------------------------------
    CObjectHit hitTestObject(int x, int y, qint64 meshLimit, bool onlySelected) override;
    CVertexHit vertexNear(int x, int y, C2DMesh* onlyVertices = nullptr) const;
    C2DVertex* boneJointAt(int x, int y) const;
    C2DMesh* selectEntireObjectAt(int x, int y, bool withBrushes, bool spotlight, qint64 meshLimit,
                                  bool brushesOnly) override;
    CSegmentHit segmentCrossingAt(int x, int y) const;

    // ---- transforms -------------------------------------------------------------------------
    void startMove(bool notifyTools) override;
    void startRotate() override;
    void startScale(bool vertically, bool horizontally, bool scalePenSize) override;
    bool isMovePending() const override { return moving; }
    bool isRotatePending() const override { return rotating; }
    bool isScalePending() const override { return scaling; }
    void finishKeyFrameRangeScale() override;
    // Turns the stamp of a textured pen with its vertex (frame < 0: the live state); returns the
    // change made to the pen's (or key's) angle.
    float rotatePenAngle(C2DVertex* v, float pivotX, float pivotY, float angle, qint64 frame);
    // The end of a key-frame-range scale: true when the pass over the frames ran.
    bool applyScaleToKeyFrameRange();

    // ---- drawing order ----------------------------------------------------------------------
    void sendToBack() override;
    void bringToFront() override;
    void sendToBackOfAllOthers() override;
    void bringToFrontOfAllOthers() override;
    void sendToBackOfLast() override;
    void bringToFrontOfLast() override;

    std::vector<C2DVertex*> lastTwoSelectedVertices() override;
    std::vector<C2DVertex*>& highlightedVertices() override { return m_highlightedVertices; }

    // ---- state read by the drawing and by other tools ---------------------------------------
    int bandStartX = 0; // screen point of the last press; corner of the rubber band
    int bandStartY = 0;
    int bandEndX = 0; // the rubber band's moving corner
    int bandEndY = 0;
    int cursorX = 0; // last mouse position seen (screen pixels)
    int cursorY = 0;
    bool rubberBandActive = false;
    bool moving = false;
    bool rotating = false;
    bool additive = false; // Ctrl at the last left press: clicks add or toggle
    bool scaling = false;
    bool scaleVertically = false;
    bool scaleHorizontally = false;
    bool scalePenSize = true;
    bool rotationStarted = false; // angle-following rotation left its dead zone
    bool framesDiffer = false;    // key-frame-range scale: the drawing's bounds change over frames
    C2DVertex moveReference;      // document point the selection is dragged from
    float previousMouseX = 0.0f;
    float previousMouseY = 0.0f;
    double moveStartX = 0.0; // canvas mouse position when the last move began
    double moveStartY = 0.0;
    double lastEditX = 0.0; // canvas mouse position at the last press, scale, rotation, commit
    double lastEditY = 0.0;
    qint64 circleHitCount = 0; // vertices the circular area touched in this gesture
    double previousRotationAngle = 0.0;
    bool hoverPreview = false; // "Follow last segment" is hovered in the timeline menu

private:
    // Selection steps
    void pickAt(int button, int x, int y);
    void circularPress(int x, int y);
    void circularPaint(int x, int y, bool bonesOnly);
    void finishRubberBand(int x, int y);
    void showSelectionCount();
    bool isBoneJoint(const C2DVertex* v) const;
    bool isPickable(const C2DVertex* v) const;
    void appendUnselected(C2DMesh* mesh, bool skipLocked);

    // Keys of the selection tool, by theme; the first two say whether the key was theirs.
    bool startTransformForKey(int key);
    bool editSelectionForKey(int key);
    void reorderForKey(int key);

    // Transform steps
    void scaleStep(int x);
    void rotationStep(int x, int y);
    void moveStep(int x, int y);
    bool askToolsDragStarted();
    void notifyEditCommitted();
    void notifyEditFinished();
    void snapSelectionToGrid();
    // Notes the snapshot just taken for the transform that starts now; a transform that ends
    // with the document as that snapshot holds it gives it back, so that a click that only
    // selects takes no undo step.
    void ownNewestSnapshot();
    // A transform started with nothing selected (or while playing), or one that another step
    // has followed, takes a step of its own before it changes the points selected since.
    void takeStepBeforeChange();
    void dropSnapshotIfUnchanged();
    void fillReferencePoints(const std::vector<QPointF>& points);
    QPointF referencePoint(int index) const;
    QPointF documentPointOf(const QPointF& screen) const;
    QPointF screenPointOfVertex(const C2DVertex* v) const;
    bool isSingleBoneJointSelected() const;
    std::vector<C2DMesh*> orderableSelectedMeshes() const;
    // Each selected mesh, bottom first, trades places with an unselected neighbour step away.
    void swapWithUnselectedNeighbours(int step);
    void moveMeshesBesideLast(bool above);

    // Working modes beyond the selector
    bool scissorPress(int x, int y);
    bool eraserPress(int x, int y);
    std::pair<qint64, qint64> frameRangeOf(const C2DVertex* v) const;
    void moveKeysInRange(const QPointF& delta);
    void rotateKeysInRange(C2DVertex* v, const QPointF& pivot, float angle, float penChange);
    void scaleKeysBeforeCurrentFrame(double h, const QPointF& c, const QPointF& p);
    void moveKeysBeforeCurrentFrame(C2DVertex* v, int x, int y);
    void rotateKeysBeforeCurrentFrame(C2DVertex* v, const QPointF& pivot, float angle);
    void checkFramesDiffer();
    float scaledBy(const C2DVertex* v) const;

    // The panel's mode controls; null before the panel exists.
    IMeshEditorPanel* modesPanel() const;

    // Drawing
    void drawHoverOutline(int x, int y);
    void drawSkinOfBoneAt(int x, int y);
    void drawMarkerDisc(const QPointF& centre, float diameter, float alpha);
    void paintScaleAxis(QPainter* painter);
    void paintAlignmentGuides(QPainter* painter);
    void paintFollowSegmentPreview(QPainter* painter);

    std::vector<C2DVertex*> m_highlightedVertices;
    float m_circularAreaRadius = 50.0f; // the circle's diameter in screen pixels
    int m_workingMode = SelectionWorkingMode::Selector;
    int m_selectionMode = SelectionMode::Pointer;
    quint64 m_transformSerial = 0; // the document's serial of the transform's snapshot; 0: none
    // What each point has been scaled by since the running scale started, on the frame shown:
    // points selected while it runs start from 1.
    std::unordered_map<const C2DVertex*, float> m_scaledBy;
    bool m_walkingFrames = false; // the key-frame range probe or pass is visiting the frames
    std::unique_ptr<QImage> m_iconImage;
    std::unique_ptr<QCursor> m_arrowCursor;
    std::unique_ptr<QCursor> m_scissorCursor;
    std::unique_ptr<QCursor> m_eraserCursor;
    std::unique_ptr<QCursor> m_keyFrameCursor;
};
