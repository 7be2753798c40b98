#pragma once
// Fits an imported document onto the open one: imported skins onto the existing bones of the
// same skin name, imported groups into the existing groups of the same name (hiding or morphing
// the old members), and one frame of the import placed at the current frame.

#include <QtGlobal>

#include <utility>
#include <vector>

class C2DMesh;
class C2DVertex;
class CDrawn;
class IBonesTool;
class IMeshTool;

class CImportMerger
{
public:
    struct Options
    {
        unsigned int meshCountBefore = 0;       // the imported meshes follow these
        unsigned int groupCountBefore = 0;      // the imported groups follow these
        qint64 frameIndex = 0;                  // the frame of the import to bring in
        bool skinOption = false;                // hide (or morph) the old skins
        std::vector<C2DVertex*> targetBones;    // empty: every bone is a target
        std::vector<C2DVertex*> targetVertices; // empty: the whole drawing is the target
        bool groupOption = false; // hide the old members of groups that receive new ones
        bool morph = true;        // morph instead of hide
    };

    // bonesTool owns the skeletons; frameInOut is the timeline's range, -1 ends when unset.
    CImportMerger(CDrawn& drawn, IBonesTool* bones, IMeshTool* bonesTool,
                  std::pair<qint64, qint64> frameInOut);

    // Everything but the final selection of the imported points, which the canvas does.
    void merge(const Options& options);

    // Direction from a to b in degrees, counter-clockwise with y down; 0 when they coincide.
    static double direction(const C2DVertex& a, const C2DVertex& b);

private:
    struct Fit
    {
        double rotation = 0; // degrees
        double scale = 1;
    };

    std::vector<C2DMesh*> importedMeshes() const;
    void pickFrame();
    void mergeSkins();
    bool mergeSkin(C2DVertex* bone, C2DMesh* skin);
    C2DMesh* targetSkinGroup(C2DMesh* skin) const;
    Fit fitOf(C2DVertex* oldBone, C2DVertex* bone) const;
    void hideOldMembers(C2DMesh* group, int oldCount);
    void morphOldMembers(C2DMesh* group, C2DMesh* skin);
    void placeFrame();
    void deleteRemoved();
    void mergeGroups();
    void mergeGroupInto(C2DMesh* imported, C2DMesh* into);
    void deleteVerticesOf(C2DMesh* imported, bool skipBones);
    void forgetAndDelete(const std::vector<C2DVertex*>& doomed);
    void deleteEmptyOwners(const std::vector<C2DMesh*>& owners);
    bool isTargetBone(C2DVertex* bone) const;
    bool isBone(const C2DVertex* v) const;
    bool isSkeleton(const C2DMesh* mesh) const;
    bool hasFrameRange() const { return frameRange.first >= 0 && frameRange.second >= 0; }

    CDrawn& drawn;
    IBonesTool* bones;
    IMeshTool* bonesTool;
    std::pair<qint64, qint64> frameRange; // ascending when set
    Options options;
    std::vector<C2DMesh*> removal;
    std::vector<C2DVertex*> placed;
};
