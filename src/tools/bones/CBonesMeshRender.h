// The bones tool: builds skeletons joint by joint, names a skin group after each joint, draws
// bones and joint labels in edition mode, and turns bones (optionally the whole chain) when the
// selection tool drags a joint.
#pragma once

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DVertex.h"

#include <QHash>
#include <QSet>
#include <vector>

struct CBoneChain;

class CBonesMeshRender : public C2DMeshRender, public IBonesTool
{
    Q_OBJECT

public:
    explicit CBonesMeshRender(CRenderArea* canvas);
    ~CBonesMeshRender() override;

    // ---- tool behaviour ---------------------------------------------------------------------
    void onMousePress(int x, int y, int button) override;
    void drawMesh(C2DMesh* mesh) override;
    void drawEditOverlay(C2DMesh* mesh) override;
    void paintOverlay(C2DMesh* mesh, QPainter* painter) override;
    IToolPanel* settingsPanel() override { return nullptr; }
    QString drawingName() const override { return skeletonName; }
    void resumeDrawingName(const QString& name) override;
    QString toolTip() override;
    QString shortcut() override;
    QPoint cursorHotSpot() override { return QPoint(5, 5); }
    bool hasPainterOverlay() override { return true; }
    void onSelectionDragged() override;
    bool onSelectionDragStarted() override;
    // A move (committed) or a scaling (finished) of whole skeletons spreads over the frames
    // between the neighbouring key frames while the Live applier is on.
    void onSelectionEditCommitted() override;
    void onSelectionEditFinished() override;

    // ---- skeleton queries -------------------------------------------------------------------
    bool isBone(const C2DVertex* v) const override;
    C2DVertex* rootBoneOf(C2DMesh* skeleton) const override;
    C2DVertex* parentJointOf(C2DVertex* joint) const;
    C2DMesh* skinGroupOf(const C2DVertex* bone) const override;
    std::vector<C2DVertex*> allJoints() const;
    C2DVertex* boneOfSkinVertex(C2DVertex* v) const override;
    std::vector<C2DVertex*> selectedBones() const override;
    void collectSelectedChains(std::vector<CBoneChain*>* out) const;
    void addToChains(C2DVertex* joint, std::vector<CBoneChain*>* list) const;
    void clearChains();
    void ensureChainKeyFrames();
    bool gatherDependents(C2DVertex* joint);

    // ---- bone motion ------------------------------------------------------------------------
    void applyBoneBetweenKeys(C2DVertex* joint, C2DVertex* parent, int fromFrame, int toFrame,
                              int direction);
    // kind 0: the last move, 1: the last scaling of the selection tool, faded out toward the
    // previous and the next key frame.
    void propagateEditToNeighbourFrames(int kind);
    void setLiveApplierEnabled(bool on) { liveApplierEnabled = on; }
    bool isLiveApplierEnabled() const { return liveApplierEnabled; }

    bool liveApplierEnabled = false;
    QString skeletonName; // empty: the joints of the skeleton being drawn get no skin groups
    QHash<C2DVertex*, C2DVertex> dragStartScreenPositions;
    float dragStartAngle = 0.0f;
    float dragStartLength = 0.0f;
    std::vector<C2DMesh*> skeletonGroups; // in the order made; the document owns them
    std::vector<C2DVertex*> dependents;
    std::vector<C2DVertex*> visitedBones;
    std::vector<CBoneChain*> chains; // owned

private:
    // The skin group of every joint that has one, read once from the document's groups.
    QHash<const C2DVertex*, C2DMesh*> skinGroupMap() const;
    std::vector<C2DMesh*> groupsOfDrawnSkeleton() const;
    C2DMesh* createSkinGroup(C2DVertex* joint, const QString& name);
    void askSkeletonName();
    bool growsAtRoot() const;
    void addJointGroup();
    struct DependentWalk
    {
        QHash<const C2DVertex*, C2DMesh*> skins;
        QSet<C2DVertex*> taken;   // already among the dependents
        QSet<C2DVertex*> leaving; // skin points and their handle vertices, out of the selection
    };
    void walkDependents(C2DVertex* w, DependentWalk* walk);
    // Takes the vertices out of the selection in one pass.
    void leaveSelection(const QSet<C2DVertex*>& leaving);
    void turnDependents(C2DVertex* parent, const C2DVertex& parentScreen, float degrees);
    void turnIkSkins(C2DVertex* parent);
    void applyKeyFrameRange(C2DVertex* joint);
    void spreadEdit(int kind);
    // The selection's scaling centre in document units for each frame the spreading visits.
    QHash<int, QPointF> scalingCentres(int from, int to);
};
