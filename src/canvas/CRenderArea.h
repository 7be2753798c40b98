#pragma once

// The drawing canvas: owns the GL targets and shaders, creates the document and the tools, maps
// screen to document coordinates, renders, dispatches input and runs the canvas commands.
// One instance exists, reached through g_renderArea. Its members are spread over source files
// named by concern (CRenderArea_View.cpp, CRenderArea_Render.cpp, ...).

#include "base/PictureReader.h"

#include <QColor>
#include <QGLWidget>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QTimer>
#include <QVector>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class C2DMesh;
class C2DMeshRender;
class C2DVertex;
class CCanvasDrawnHost;
class CDrawn;
class CGLPrimitives;
class CMeshList;
class CLastOpenedProjects;
class CPen;
class CResolution;
class CShaderEffect;
class CTexture;
class ICanvasHost;
class ITextureGpu;
class IAnimationExportForm;
class IDrawingExportForm;
class IBonesTool;
class ISelectionTool;
class ISpatulaTool;
class QGLFramebufferObject;
class QGLFunctions;
class QAction;
class QMenu;
struct DrawingInProgress;

class CRenderArea;
extern CRenderArea* g_renderArea;

// Two ints, width and height of every off-screen target.
struct CRenderBackSize
{
    int width = 0;
    int height = 0;
};

// Where the bone-as-parent marker draws its two icons.
struct CBoneAsParentMarker
{
    QPoint firstPos;
    QPoint secondPos;
    float firstSize = 0;
    float secondSize = 0;
};

// What one caller of renderTiles wants of the tile renderer.
struct CTileRenderChoices
{
    QColor background;  // clear colour of the export render
    bool passes = true; // post effects or the anti-aliasing filter on each tile
    bool premultipliedBlit = false;
    std::function<void(int row, int column)> beforeTile; // may be empty
    std::function<void()> afterTile;                     // progress report, may be empty
    // Off when the caller runs the post effects once over the finished page instead.
    bool effectsOnTiles = true;
    // Leaves the image bottom row first, as GL reads it, for a consumer that turns it upright
    // on its own thread.
    bool bottomUp = false;
};

class CRenderArea : public QGLWidget
{
    Q_OBJECT

public:
    // ---- life cycle -------------------------------------------------------------------------
    // The parent is the main window; when it implements ICanvasHost it becomes mainWindow,
    // otherwise the canvas talks to an inert host.
    CRenderArea(QWidget* parent, const QGLFormat& format);
    ~CRenderArea() override;

    // The window calls this first thing in its destructor: the canvas, its child, outlives the
    // window's own parts and then talks to an inert host.
    void releaseHost();

    void calculateRenderAreaSize();
    // The document without GL: initializeGL calls it; tests without a display call it directly.
    void createDocument();

    // ---- tool registry ----------------------------------------------------------------------
    C2DMeshRender* addTool(C2DMeshRender* tool);
    C2DMeshRender* addDocumentTool(C2DMeshRender* tool);
    C2DMeshRender* toolById(int id) const;
    C2DMeshRender* currentTool() const { return activeTool; }
    void setCurrentTool(C2DMeshRender* tool);
    void selectDefaultTool();
    // The selection and bones tools through the operations the canvas calls on them; null
    // while the tools do not exist.
    ISelectionTool* selectionTool() const { return selectionOps; }
    IBonesTool* bonesTool() const { return bonesOps; }

    // ---- coordinate mapping (document pixels, y down; widget pixels) -----------------------
    C2DVertex worldToScreen(float x, float y) const;
    C2DVertex vertexToScreen(const C2DVertex* v) const;
    C2DVertex screenToWorld(float x, float y) const;
    C2DVertex vertexToWorld(const C2DVertex& v) const;
    C2DVertex screenToWorldVector(float dx, float dy) const;
    C2DVertex worldToScreenVector(float dx, float dy) const;
    float screenToWorldLength(float length) const;

    // ---- view -------------------------------------------------------------------------------
    void setZoomValue(float newZoom, bool syncSpinBox);
    void zoomTo(float newZoom, bool aroundViewCentre);
    void fitToWindow();
    void syncZoomSpinBox();
    void refresh(bool invalidateLayerCache);
    void markLayerCacheStale();

    // ---- small accessors --------------------------------------------------------------------
    CMeshList* drawnMeshes() const;
    bool isTabletActive() const { return tabletActive; }
    double currentPressure() const { return tabletPressure; }
    QPoint tabletPosition() const { return tabletPos; }
    CTexture* continueShapeTexture() const { return continueShapeIconTexture; }
    CTexture* closeShapeTexture() const { return closeShapeIconTexture; }
    QColor exportBackgroundColor() const { return exportBackground; }
    void setExportBackgroundColor(const QColor& colour) { exportBackground = colour; }
    qint64 cacheSplitIndexValue() const { return cacheSplitIndex; }
    void setCacheSplitIndex(qint64 index) { cacheSplitIndex = index; }
    QColor pixelColorAt(int x, int y);
    void showToolPreviewAt(QPoint pos);

    // ---- render loop ------------------------------------------------------------------------
    void renderFrame();
    void drawPage(bool intoCache);
    void drawPageOverlays();
    // The export effects over the current target into readBackFbo; with filterFirst the
    // anti-aliasing filter runs before them (single-sampled tiles).
    void applyPostEffects(bool filterFirst);
    // Sets boneAsParentTicks to 0, ticks once and starts the 100 ms marker timer.
    void startBoneAsParentMarker();

    // ---- input ------------------------------------------------------------------------------
    // Whether an edition-mode press made at `timestamp` follows the last one within the double
    // click time; it becomes the last one.
    bool isSecondEditPress(ulong timestamp);
    void handleDoubleClick(QMouseEvent* event);
    void handleKeyPress(QKeyEvent* event);
    void handleKeyRelease(QKeyEvent* event);
    void stepSelectedPenValue(float delta);
    void stepSelectedPenAngle(float delta);
    bool stepSelectedPenAlpha(float delta);
    void stepSelectedPenWidth(float delta);
    // A new pen shaped by the tablet pressure; the caller owns it.
    [[nodiscard]] CPen* penWithPressure(const CPen* pen) const;

    // ---- document-level commands ------------------------------------------------------------
    void commitDrawn();
    // The undo step of a command on the selection; with nothing selected the command changes
    // nothing, takes no step and answers false. A key-frame range scale still running ends
    // first, in its own step: the command's step would otherwise come between the scale and its
    // pass over the other frames.
    bool commitSelectionEdit();
    void undo(bool ignored = false);
    void newDrawing(const CResolution& size, const QColor& background);
    void resizeResolution(int width, int height, bool scaleContent);
    void setEditionMode(bool on);
    void toggleEditionMode();
    void showCurrentToolSettingsPanel();
    void dropColorAtMousePos(QPoint pos, const QColor& color, bool toStroke);
    void showGroupDialog(bool lockedByDefault);
    void onGroupAndLockAction();
    [[nodiscard]] bool loadAudio(const QString& file);
    bool hasSpotlight() const;
    // The group that Spotlight makes; skins and staples never count a group of that name, in
    // any letter case, as theirs.
    static QString spotlightGroupName() { return QStringLiteral("Spotlight"); }
    static bool isSpotlightGroup(const C2DMesh* group);
    // The lesson a first run opens after New and Open.
    static constexpr int firstRunLesson = 78;
    // The largest zoom the wheel and the zoom tool go to: 10000 %, the zoom box's largest value.
    // Far beyond it the pan loses every digit of the view and then overflows to NaN.
    static constexpr float maxZoom = 100.0f;

    // ---- selection model --------------------------------------------------------------------
    void selectVertex(C2DVertex* v, bool repaint);
    void unselectVertex(C2DVertex* v, bool repaint);
    void selectMeshPoints(C2DMesh* mesh, bool repaint, bool withHandleMeshes, bool withBrushes);
    void unselectMeshPoints(C2DMesh* mesh, bool repaint);
    void clearSelection();
    // "Selection: you have N points selected...", for the status bar.
    QString selectionCountText() const;
    // A count the status bar still shows becomes the current one, or the tool's hint.
    void retellSelectionCount();
    void removeDuplicateSelectedPoints();
    void selectAll(bool acrossTimelineRange);
    void invertSelection(bool repaint);
    bool isMeshEntirelySelected(C2DMesh* mesh) const;
    bool areVerticesSelected(const std::vector<C2DVertex*>& vertices, bool all) const;
    // The selection as a set, made once for a walk that tests many meshes against it.
    QSet<const C2DVertex*> selectedVertexSet() const;
    static bool areVerticesIn(const std::vector<C2DVertex*>& vertices,
                              const QSet<const C2DVertex*>& selected, bool all);
    std::vector<C2DMesh*> selectedMeshes(bool entirelySelected, bool skipHandleMeshes) const;
    std::vector<C2DMesh*> entirelySelectedOwnerMeshes() const;
    std::vector<std::pair<C2DVertex*, C2DVertex*>> selectedSegments() const;
    // The frames a key-frame-range edit of v writes; v is keyed as far as they need.
    std::pair<qint64, qint64> editRangeOf(C2DVertex* v) const;
    void removeVertexReferences(C2DVertex* v);
    // Removes the vertex from every group, mesh and the selection, then deletes it.
    void deleteVertexEverywhere(C2DVertex* v);
    C2DVertex* nearestVertex(float x, float y, bool skipLocked, C2DMesh* onlyVertices,
                             qint64 meshLimit) const;
    C2DVertex* vertexAt(float x, float y, bool skipLocked, float radius) const;
    std::vector<C2DVertex*> verticesNear(float x, float y, float radius) const;
    QRect selectionScreenRect(bool skipHidden) const;
    QPoint selectionCenter(bool skipHidden) const;
    QRectF drawnScreenRect() const;
    C2DVertex snapToGrid(float x, float y, float divisor) const;

    // ---- context menu -----------------------------------------------------------------------
    void showContextMenu(QPoint pos);
    void buildSelectionMenu(C2DVertex* vertex);
    void buildColorHarmonizationMenu();

    // ---- document files ---------------------------------------------------------------------
    [[nodiscard]] bool saveDrawn();
    [[nodiscard]] bool saveDrawnAs();
    void importDrawnWithDialog();
    // False when nothing was imported: no file there, a refused merge target, or a file that
    // could not be read (which takes no undo step).
    bool importDrawn(const QString& path, bool merge, qint64 frameIndex, bool skinOption,
                     bool groupOption, bool morph);
    void mergeImported(unsigned int meshCountBefore, unsigned int groupCountBefore,
                       qint64 frameIndex, bool skinOption,
                       const std::vector<C2DVertex*>& targetBones,
                       const std::vector<C2DVertex*>& targetVertices, bool groupOption, bool morph);

    // ---- shape editing ----------------------------------------------------------------------
    bool joinMeshes(C2DMesh* target, C2DMesh* other);
    void joinSelectedMeshes();
    void unjoinSelectedMeshes();
    void linefySelection(float percent);
    void linefySegment(C2DVertex* a, C2DVertex* b, float percent);
    void turnSelectionIntoLine();
    void divideSelectedSegment();
    void deleteSelection();
    void deleteMesh(C2DMesh* mesh, bool repaint);
    void toggleSelectedMeshesClosed();
    void toggleSelectedMeshesOpaque();
    void editSelectedControlPoints();

    // ---- smoothing, simplifying, flipping ---------------------------------------------------
    void smoothSelection(int mode);
    // Each pass is its own undo step, unless the caller's gesture took the step already
    // (a free-hand stroke simplified at release).
    void simplifySelection(bool smoothFirst, int passes, bool ownSteps = true);
    void flipSelection(bool horizontally, bool vertically);

    // ---- clipboard --------------------------------------------------------------------------
    void copySelection();
    void cutSelection();
    // Pastes the clipboard as one undo step, the pasted copies selected.
    void pasteSelection();
    void cloneMeshes(const std::vector<C2DMesh*>& source, std::vector<C2DMesh*>& target);

    // ---- animation commands, bones ----------------------------------------------------------
    void hookSelectedObjectsToAnimatedSegment();
    void makeSelectedBrushesFollowParentObjects();
    void toggleSpotlight(bool repaint);
    std::vector<C2DVertex*> selectedBones() const;
    void makeBoneParentOfSelection(C2DVertex* bone);
    void unmakeBoneParentOfSelection(const C2DVertex* bone);

    // ---- imports ----------------------------------------------------------------------------
    // On failure `refusal`, when given, gets the words that tell the user why.
    [[nodiscard]] bool importImage(const QString& file, QString* refusal = nullptr);
    // The meshes of the list from firstNew on came in from outside at the current frame.
    void enterAtCurrentFrame(qint64 firstNew);
    // The longest side of a picture the canvas can keep as a texture.
    int largestPictureSide() const { return m_largestPictureSide; }
    // On failure `refusal`, when given, gets the words for a file refused for its size.
    [[nodiscard]] bool importSvg(const QString& file, bool* hasGradients,
                                 QString* refusal = nullptr);

    // ---- export -----------------------------------------------------------------------------
    int showExportDialog();
    void showAnimationExportDialog();
    void exportPngSequence(const QString& name, const QString& folder,
                           IAnimationExportForm* dialog);
    void exportSpriteSheet(int columns, const QString& path, IAnimationExportForm* dialog);
    void exportAviVideo(const QString& path, IAnimationExportForm* dialog);
    void exportDrawing(const QString& path, IDrawingExportForm* dialog);
    QImage renderMeshesToImage(const QList<C2DMesh*>& meshes);
    void renderTiles(float factor, QImage& image, const CTileRenderChoices& choices);
    // Time spent inside renderFrame, and in renderTiles waiting for the driver to finish a tile,
    // since the caller last reset it: the benchmark tells an export's rendering from the work
    // around it.
    std::chrono::steady_clock::duration renderTime{};

public slots:
    void onBoneAsParentTimerTimeout();
    void loadDrawn();
    void loadDrawn(QString path);
    void onStartMoveActionTriggered();
    void onStartRotateActionTriggered();
    void onStartScaleActionTriggered();
    void onStartScaleHActionTriggered();
    void onStartScaleVActionTriggered();
    void onGroupActionTriggered();
    void onJoinActionTriggered();
    void onTurnIntoLineActionTriggered();
    void onLinefyActionTriggered();
    void onDeleteActionTriggered();
    void onSmoothActionTriggered();
    void onInvertSelectionActionTriggered();
    void onSendToBackActionTriggered();
    void onSendToBackOfAllOthersActionTriggered();
    void onBringToFrontActionTriggered();
    void onBringToFrontOfAllOthersActionTriggered();
    void onBringToFrontOfLastActionTriggered();
    void onSendToBackOfLastActionTriggered();
    void onEditControlPointsActionTriggered();
    void onExitEditModeActionTriggered();
    void onEnterEditModeActionTriggered();
    void onSelectAllActionTriggered();
    void onSelectAllEvenHidedActionTriggered();
    void onExportActionTriggered();
    void onColorHarmoizeActionTriggered();
    void onSelectEntireObjectActionTriggered();
    void onSelectEntireObjectAndAllItsBrushesActionTriggered();
    void onSelectAllBrushesFromThisPointActionnTriggered();
    void onSelectEntireObjectBehindActionTriggered();
    void onSelectEntireObjectBehindAndAllItsBrusheActionTriggered();
    void onSelectEntireSkinFromThisBoneActionTriggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;

public:
    // ---- input state ------------------------------------------------------------------------
    bool tabletActive = false;
    QPoint tabletPos;
    double tabletPressure = 0;
    // When the last edition-mode press was made, in the window system's milliseconds. A double
    // click is told by the times of the presses, not by when a busy canvas came to handle them.
    std::optional<ulong> lastEditPressTime;
    bool mouseDown = false;
    int mouseButton = -1; // 1 left, 2 middle, 3 right, -1 none
    QPoint pressPos;
    bool previewPending = false;
    QPoint previewPos; // last mouse position, widget pixels
    // The pointer left since previewPos was set: where it came back is not known until it moves.
    bool pointerLeft = false;
    int previousMouseX = 0;

    // ---- heads-up icons ---------------------------------------------------------------------
    CTexture* spotlightTexture = nullptr;
    CTexture* spotlightOnlyBonesTexture = nullptr;
    CTexture* boneAsParentTexture1 = nullptr;
    CTexture* boneAsParentTexture2 = nullptr;
    CTexture* checkerboardTexture = nullptr;
    CTexture* closeShapeIconTexture = nullptr;
    CTexture* continueShapeIconTexture = nullptr;
    CTexture* playingTexture1 = nullptr;
    CTexture* playingTexture2 = nullptr;
    CTexture* currentPlayingTexture = nullptr;
    int playingIndicatorTime = 0; // ms accumulated for the playback indicator blink

    QTimer boneAsParentTimer;
    int boneAsParentTicks = -1;
    CBoneAsParentMarker boneAsParentMarker;

    // ---- modes ------------------------------------------------------------------------------
    bool smoothingMode = true;
    bool editionMode = false;
    bool exportMode = false;
    bool freezeTexturesPass = false; // one repaint of the freeze-textures command
    bool shaderAntiAliasing = true;  // high-profile rendering off: frames go through the filter

    // ---- host and document ------------------------------------------------------------------
    ICanvasHost* mainWindow = nullptr; // never null: an inert host when none is given
    CDrawn* drawn = nullptr;
    std::unique_ptr<CLastOpenedProjects> recentProjects; // the File menu's recent documents

    // ---- tools ------------------------------------------------------------------------------
    std::vector<C2DMeshRender*> editListeningTools; // every tool but dummyRender and imageRender
    std::vector<C2DMeshRender*> tools;              // all fifteen, in creation order
    C2DMeshRender* activeTool = nullptr;
    C2DMeshRender* toolBeforeEditionMode = nullptr;
    C2DMeshRender* defaultTool = nullptr;

    // One member per tool. The tool classes live in the layer above the canvas, so the members
    // are typed as the tool interface; code there casts them to their classes.
    C2DMeshRender* cubicRender = nullptr;
    C2DMeshRender* selectionRender = nullptr;
    C2DMeshRender* brushRender = nullptr;
    C2DMeshRender* eraserRender = nullptr;
    C2DMeshRender* bucketFillRender = nullptr;
    C2DMeshRender* freeHandCubicRender = nullptr;
    C2DMeshRender* freeHandBrushRender = nullptr;
    C2DMeshRender* spatulaRender = nullptr;
    C2DMeshRender* dummyRender = nullptr;
    C2DMeshRender* importerRender = nullptr;
    C2DMeshRender* imageRender = nullptr;
    C2DMeshRender* stapleRender = nullptr;
    C2DMeshRender* zoomRender = nullptr;
    C2DMeshRender* panRender = nullptr;
    C2DMeshRender* bonesRender = nullptr;

    // The selection, bones and spatula tools seen through the operations the canvas calls on
    // them (found among the created tools; null when a tool does not offer them).
    ISelectionTool* selectionOps = nullptr;
    IBonesTool* bonesOps = nullptr;
    ISpatulaTool* spatulaOps = nullptr;

    // ---- selection --------------------------------------------------------------------------
    std::unique_ptr<C2DMesh> selectionMesh;      // its vertex list is the selection
    std::unique_ptr<C2DMesh> selectionShapeMesh; // the selection tool's rubber band / lasso
    std::vector<C2DMesh*> clipboardMeshes;       // owned clones, see the clipboard commands
    // Copies of the pictures the clipboard's pens use, by texture name.
    struct CClipboardTexture
    {
        QImage image;
        bool isColorTexture = false;
    };
    QHash<QString, CClipboardTexture> clipboardTextures;
    bool contextVertexWasSelected = false;

    // ---- view -------------------------------------------------------------------------------
    float panX = 0;
    float panY = 0;
    float zoom = 1.0f;
    CRenderBackSize renderBackSize;
    int m_largestPictureSide = kLargestPictureSide; // lowered to the graphics card's limit
    qint64 cacheSplitIndex = -1;                    // one-shot layer-cache split; -1 = automatic
    QList<C2DMesh*> isolatedMeshes; // when not empty the render loop draws only these
    QColor exportBackground;

    // ---- GL resources -----------------------------------------------------------------------
    QGLFunctions* glFunctions = nullptr;
    CGLPrimitives* currentTarget = nullptr; // every primitive of the tools draws here
    CGLPrimitives* outputTarget = nullptr;
    CGLPrimitives* auxTarget = nullptr;
    CGLPrimitives* brightTarget = nullptr;
    CGLPrimitives* effectsTarget = nullptr;
    CGLPrimitives* blurTarget = nullptr;
    CGLPrimitives* layerCacheTarget = nullptr;
    CGLPrimitives* mainTarget = nullptr;
    // Draw and texture framebuffers of the seven targets (the same object without multisampling).
    std::array<QGLFramebufferObject*, 7> drawFramebuffers{};
    std::array<QGLFramebufferObject*, 7> textureFramebuffers{};
    QGLFramebufferObject* readBackFbo = nullptr; // export tiles with effects end here; lazy

    CShaderEffect* antiAliasShader = nullptr;
    CShaderEffect* effectsShader = nullptr;
    CShaderEffect* brightShader = nullptr;
    CShaderEffect* glareBlurShader = nullptr;
    CShaderEffect* mixShader = nullptr;

    // ---- context menu -----------------------------------------------------------------------
    QIcon layeringIcon;
    QMenu* contextMenu = nullptr;
    QMenu* layerMenu = nullptr;

private:
    // The first document is the page New Project's Ok gives with its first template, so that
    // leaving the start screen any other way (Escape, a lesson, a cancelled open) gives the same.
    void startWithNewDrawing();
    void resetDocument(const CResolution& size, const QColor& background);
    void selectToolTexturesInPanels();
    void createRenderTargets();
    void releaseRenderTargets();
    void loadHeadsUpTextures();
    void createShaders();
    void createTools();
    void renderLayerCache(int& start);
    void drawMeshesFrom(int start);
    void drawInteractiveOverlays();
    void composeToScreen();
    void runGlarePasses(CGLPrimitives* source, bool firstByBlit, bool restByBlit,
                        bool premultiplied);
    void setFilterUniforms(CShaderEffect* shader, CGLPrimitives* source, float blur);
    void prepareReadBack();
    void drawHeadsUpIcons();
    bool hasLockedSpotlight() const;
    qint64 automaticSplitIndex() const;
    QRect renderBackRect() const;
    void paintToolOverlays();
    void dispatchEditModePress(int x, int y, int code);
    void dispatchEditModeMove(int x, int y, int code);
    void dispatchEditModeRelease(int x, int y, int code);
    void replayModifierMove();
    void forwardKeyPress(int key);
    // Goes on drawing the shape an undo snapshot recorded, whose point at its growing end is the
    // rubber band.
    void resumeDrawingAfterUndo(const DrawingInProgress& drawing);
    // Deletes the named textures that no pen of the drawing, of an undo step or of a tool uses.
    void dropUnusedTextures(const QStringList& names);
    // S and E of the animation commands: the timeline's range (then fromTimeline), else the
    // current frame to the document's end.
    std::pair<qint64, qint64> animationRange(bool* fromTimeline) const;
    C2DVertex* contextMenuVertex() const;
    QPoint screenPointOf(const C2DVertex* v) const;
    void selectEntireObjectFromMenu(bool withBrushes, bool brushesOnly);
    void selectEntireObjectBehind(bool withBrushes);
    QAction* addMenuEntry(QMenu* menu, const char* text, const char* shortcut,
                          void (CRenderArea::*slot)());
    void buildEditionMenuEntries(C2DVertex* vertex);
    void clearClipboard();
    CTexture* clipboardTexture(const QString& name);
    void rebindPastedPens(const std::vector<C2DMesh*>& meshes);
    std::unique_ptr<C2DMesh> selectedRunOfOneMesh() const;
    void dropCrowdedClosingVertex(C2DMesh* mesh);
    void carryMovesIntoFrameRange(const std::vector<C2DMesh*>& meshes,
                                  const QHash<C2DVertex*, QPointF>& recorded);
    bool groupHasStaple(const C2DMesh* group) const;
    C2DMesh* addStapleFor(C2DMesh* group);
    bool isSelectionToolCurrent() const;
    bool isKeyFrameRangeMode() const;
    // The timeline's marked range ascending, or the document's whole range when unmarked.
    std::pair<qint64, qint64> frameInOutOrAll() const;
    void colourMesh(C2DMesh* mesh, const QColor& color, bool toStroke, int mode);

    std::unique_ptr<ICanvasHost> ownHost;        // the inert host when the parent is none
    std::unique_ptr<CCanvasDrawnHost> drawnHost; // the document's way back to the canvas
    std::vector<std::unique_ptr<C2DMeshRender>> ownedTools;
    std::unique_ptr<ITextureGpu> textureGpu; // the model's uploads, in this context
    qint64 layerCacheSplitKey = -100;
    float layerCacheZoomKey = 10000.0f;
    float layerCachePanXKey = -10000.0f;
    float layerCachePanYKey = -10000.0f;
    QColor layerCachePageKey;
};
