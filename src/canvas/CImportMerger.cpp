/*
 * Folds freshly imported meshes and groups into a drawing that already has groups of the same
 * names. merge() runs its passes in a fixed order: keep one animation frame if asked, fit skins to
 * the existing bones, place that frame, delete leftover meshes, then merge the remaining groups.
 * The passes share the options, the meshes awaiting removal and the points already fitted.
 * Imported content is recognised by position, as it lies behind the counts taken before the
 * import. In a morph old points take the new shape; otherwise imported points join the old group.
 */
#include "CImportMerger.h"

#include "canvas/ICanvasTools.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/SkinHandles.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
constexpr double radiansPerDegree = 0.017453292519943295;

double distance(const C2DVertex& a, const C2DVertex& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// A ratio of two lengths; a zero length gives no scaling at all.
double lengthRatio(double numerator, double denominator)
{
    return denominator > 0 ? numerator / denominator : 1.0;
}

// Returns -1 for a point without an owner or missing from its owner's list; fitOf() then falls
// through to its default.
int positionInOwner(const C2DVertex* v)
{
    if (!v->owner)
        return -1;
    const auto& list = v->owner->vertices;
    const auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : int(it - list.begin());
}

// A morphed point takes the place of its counterpart, and its edited handles; handles of its own
// go along with it.
void takeShapeOf(C2DVertex* target, const C2DVertex* source)
{
    // The old position is saved before the move, because carrying the handles along needs to know
    // where the point came from.
    const QPointF from = target->pos();
    target->x = source->x;
    target->y = source->y;
    if (!source->isControlPointsEditables) {
        carryHandles(target, from, CHandleCarry());
        return;
    }
    target->cp1 = source->cp1;
    target->cp2 = source->cp2;
    if (editedHandleMesh(target))
        target->syncHandleVertices();
}

bool contains(const std::vector<C2DMesh*>& list, const C2DMesh* mesh)
{
    return std::find(list.begin(), list.end(), mesh) != list.end();
}

} // namespace

CImportMerger::CImportMerger(CDrawn& drawn, IBonesTool* bones, IMeshTool* bonesTool,
                             std::pair<qint64, qint64> frameInOut)
    : drawn(drawn), bones(bones), bonesTool(bonesTool), frameRange(frameInOut)
{
    // A range given backwards is turned round, so 20 to 5 becomes 5 to 20 and later code can rely
    // on first <= second.
    if (hasFrameRange() && frameRange.first > frameRange.second)
        std::swap(frameRange.first, frameRange.second);
}

// Degrees counted anticlockwise as seen on screen, where y grows downward. acos covers only the
// upper half, so a target lower down is mirrored: straight up gives 90, straight down 360 - 90 =
// 270. Coinciding points give 0, which avoids dividing by zero.
double CImportMerger::direction(const C2DVertex& a, const C2DVertex& b)
{
    const double length = distance(a, b);
    if (length == 0)
        return 0;
    const double degrees = std::acos((double(b.x) - a.x) / length) * degreesPerRadian;
    return a.y < b.y ? 360 - degrees : degrees;
}

void CImportMerger::merge(const Options& chosen)
{
    options = chosen;
    // Both lists hold pointers from the previous merge, which may be dead by now.
    removal.clear();
    placed.clear();
    // A negative index means that no single frame was chosen, and the whole animation is kept.
    if (options.frameIndex >= 0)
        pickFrame();
    // Skins are fitted before placeFrame() so that the key frame saved there holds the fitted
    // points. Removal waits until after both.
    mergeSkins();
    if (options.frameIndex >= 0)
        placeFrame();
    deleteRemoved();
    mergeGroups();
}

std::vector<C2DMesh*> CImportMerger::importedMeshes() const
{
    const CMeshList* meshes = drawn.meshes();
    // The count taken before the import marks the first imported mesh. The result is a copy, so
    // callers can delete meshes while walking through it.
    if (options.meshCountBefore >= meshes->size())
        return {};
    return std::vector<C2DMesh*>(meshes->begin() + options.meshCountBefore, meshes->end());
}

bool CImportMerger::isBone(const C2DVertex* v) const
{
    return bones && bones->isBone(v);
}

bool CImportMerger::isSkeleton(const C2DMesh* mesh) const
{
    return bonesTool && mesh->tool == bonesTool;
}

bool CImportMerger::isTargetBone(C2DVertex* bone) const
{
    const auto& targets = options.targetBones;
    return std::find(targets.begin(), targets.end(), bone) != targets.end();
}

// Meshes absent at the chosen frame go; the others take that frame's pose.
void CImportMerger::pickFrame()
{
    const int frame = int(options.frameIndex);
    // Hidden meshes are only noted here; deleteRemoved() deletes them at the end, so skins can
    // still refer to their points.
    for (C2DMesh* mesh : importedMeshes()) {
        if (mesh->isHiddenAtFrame(frame))
            removal.push_back(mesh);
        else
            mesh->loadKeyFrame(frame, false);
    }
}

void CImportMerger::mergeSkins()
{
    if (!bones)
        return;
    CMeshList* meshes = drawn.meshes();
    for (C2DMesh* skeleton : importedMeshes()) {
        // A morph deletes imported shapes that lost their last point, perhaps ones still ahead.
        if (!meshes->contains(skeleton) || !isSkeleton(skeleton))
            continue;
        bool merged = false;
        const std::vector<C2DVertex*> skeletonBones = skeleton->vertices;
        for (C2DVertex* bone : skeletonBones) {
            C2DMesh* skin = bones->skinGroupOf(bone);
            // The skin's own name counts once, so fewer than two means there is no older group to
            // merge with.
            if (!skin || drawn.groupNames().count(skin->name) < 2)
                continue;
            // mergeSkin() stands on the left of the || so that it runs for every bone, even after
            // an earlier one has merged.
            merged = mergeSkin(bone, skin) || merged;
        }
        if (merged && !contains(removal, skeleton))
            removal.push_back(skeleton);
    }
}

// The first group of the skin's name that may receive it: the imported skin itself ends the
// search, as does a list without a group of a target bone.
C2DMesh* CImportMerger::targetSkinGroup(C2DMesh* skin) const
{
    for (C2DMesh* group : drawn.groupsByName(skin->name)) {
        if (group == skin)
            return skin;
        // When target bones were chosen, a group of the right name on another bone is passed over.
        if (!options.targetBones.empty() && !isTargetBone(bones->rootBoneOf(group)))
            continue;
        return group;
    }
    return nullptr;
}

// True when the skeleton counts as merged by this bone's skin.
bool CImportMerger::mergeSkin(C2DVertex* bone, C2DMesh* skin)
{
    C2DMesh* group = targetSkinGroup(skin);
    if (!group)
        return false;
    // No older group qualifies, so the imported skin group is dropped and the skeleton does not
    // count as merged.
    if (group == skin) {
        drawn.deleteGroup(skin);
        return false;
    }
    C2DVertex* oldBone = bones->rootBoneOf(group);
    // Without a different old bone there is nothing to fit to, yet the skeleton still counts as
    // merged.
    if (!oldBone || oldBone == bone) {
        drawn.deleteGroup(skin);
        return true;
    }

    const Fit fit = fitOf(oldBone, bone);
    // Duplicates go first, since the count compared below decides whether points can be paired one
    // to one.
    skin->removeDuplicateVertices();
    const bool sameSize = options.morph && skin->vertexCount() == group->vertexCount();
    // Taken before anything is appended, so that hideOldMembers() can tell old entries from new
    // ones.
    const int oldCount = group->vertexCount();
    bool fitted = false;
    const std::vector<C2DVertex*> points = skin->vertices;
    // A handle point listed beside its point, here or in a skin fitted before, is carried with it.
    QSet<const C2DVertex*> carriedWithPoint = handlesCarriedWith(points);
    carriedWithPoint.unite(handlesCarriedWith(placed));
    for (C2DVertex* v : points) {
        if (isBone(v))
            continue;
        // A point may be listed by several skins. It is moved only for the first, as a second pass
        // would rotate and scale it again, but it still joins each group.
        if (!carriedWithPoint.contains(v) &&
            std::find(placed.begin(), placed.end(), v) == placed.end()) {
            const double d = distance(*bone, *v);
            const double a = direction(*bone, *v);
            if (v->pen)
                v->pen->width = float(v->pen->width * fit.scale);
            // The point is taken as distance and angle from its imported bone and rebuilt around
            // the old one. With a rotation of 90 and a scale of 2, a point 10 to the right of the
            // bone has theta = -90 and lands 20 below the old bone. The minus on y matches the
            // anticlockwise angles of direction().
            const double theta = (a - fit.rotation) * radiansPerDegree;
            const QPointF from = v->pos();
            v->x = float(oldBone->x + d * fit.scale * std::cos(theta));
            v->y = float(oldBone->y - d * fit.scale * std::sin(theta));
            carryHandles(v, from,
                         CHandleCarry{float(-fit.rotation), float(fit.scale), float(fit.scale)});
            placed.push_back(v);
            fitted = true;
        }
        // Morphing pairs the two lists by index, so the old group must not grow when the counts
        // match.
        if (!sameSize)
            group->vertices.push_back(v);
    }
    // Old shapes are touched only if this skin moved at least one point and the group had members
    // before.
    if (fitted && options.skinOption && oldCount > 0) {
        if (sameSize)
            morphOldMembers(group, skin);
        else
            hideOldMembers(group, oldCount);
    }
    drawn.deleteGroup(skin);
    return true;
}

CImportMerger::Fit CImportMerger::fitOf(C2DVertex* oldBone, C2DVertex* bone) const
{
    const int oldPosition = positionInOwner(oldBone);
    const int position = positionInOwner(bone);
    Fit fit;
    // The preceding point in the skeleton serves as the parent. The rotation is the imported
    // bone's direction to it minus the old one's; the scale is old length over imported length, so
    // 50 against 25 gives 2.
    if (oldPosition > 0 && position > 0) {
        const C2DVertex* oldParent = oldBone->owner->vertices[size_t(oldPosition - 1)];
        const C2DVertex* parent = bone->owner->vertices[size_t(position - 1)];
        fit.rotation = direction(*bone, *parent) - direction(*oldBone, *oldParent);
        fit.scale = lengthRatio(distance(*oldParent, *oldBone), distance(*parent, *bone));
    } else if (oldPosition == 0 && position == 0) {
        const auto& oldSkeleton = oldBone->owner->vertices;
        const auto& skeleton = bone->owner->vertices;
        if (oldSkeleton.size() > 1 && skeleton.size() > 1)
            fit.scale =
                lengthRatio(distance(*oldSkeleton[1], *oldBone), distance(*skeleton[1], *bone));
    }
    return fit;
}

// The old skin's shapes disappear at the current frame (and over the marked range).
void CImportMerger::hideOldMembers(C2DMesh* group, int oldCount)
{
    const int current = drawn.currentFrame;
    QSet<C2DMesh*> owners;
    // Entries from oldCount on are the imported points just appended, whose shapes must stay
    // visible. The set handles each owner once, however many points it has in the group.
    for (int j = 0; j < oldCount && j < group->vertexCount(); ++j) {
        C2DVertex* v = group->vertices[size_t(j)];
        if (!isBone(v) && v->owner)
            owners.insert(v->owner);
    }
    for (C2DMesh* owner : owners) {
        owner->invalidateKeyFrame(current, current, nullptr);
        if (hasFrameRange())
            owner->invalidateKeyFrameRange(int(frameRange.first), int(frameRange.second), current,
                                           nullptr);
        owner->loadKeyFrame(current, false);
        owner->isHidden = true;
    }
}

// The old points take the new shape; the imported points (bones aside, which go with their
// skeleton) are deleted.
void CImportMerger::morphOldMembers(C2DMesh* group, C2DMesh* skin)
{
    const int count = std::min(group->vertexCount(), skin->vertexCount());
    for (int j = 0; j < count; ++j) {
        C2DVertex* target = group->vertices[size_t(j)];
        const C2DVertex* source = skin->vertices[size_t(j)];
        // Old bones keep their place, because the imported skin was fitted to them.
        if (isBone(target))
            continue;
        takeShapeOf(target, source);
    }
    deleteVerticesOf(skin, true);
}

// Everything is read before anything is freed: a point's handle mesh and its points die with the
// point, and a listing may name them after it, or name a point twice.
void CImportMerger::deleteVerticesOf(C2DMesh* listing, bool skipBones)
{
    std::unordered_set<const C2DVertex*> seen;
    std::unordered_set<const C2DMesh*> handlesOfListed;
    std::vector<C2DVertex*> listed;
    for (C2DVertex* v : listing->vertices) {
        // Skips points without an owner, bones where asked, and repeated entries, so nothing is
        // deleted twice.
        if (!v->owner || (skipBones && isBone(v)) || !seen.insert(v).second)
            continue;
        listed.push_back(v);
        if (v->isControlPointsEditables && v->handleMesh)
            handlesOfListed.insert(v->handleMesh);
    }

    std::unordered_set<const C2DMesh*> seenOwners;
    std::vector<C2DMesh*> owners;
    std::vector<C2DVertex*> doomed;
    for (C2DVertex* v : listed) {
        // A point that belongs to the handle mesh of another listed point goes with that point, so
        // it is not deleted separately.
        if (handlesOfListed.count(v->owner))
            continue;
        if (seenOwners.insert(v->owner).second)
            owners.push_back(v->owner);
        // Only points their owner actually gave up are deleted.
        if (v->owner->removeVertex(v))
            doomed.push_back(v);
    }
    forgetAndDelete(doomed);
    // The listing is emptied because it may still name points that have just been freed.
    listing->clearVertexList();
    deleteEmptyOwners(owners);
}

// One pass over every list of the document takes out the points and the handle points that go
// with them.
void CImportMerger::forgetAndDelete(const std::vector<C2DVertex*>& doomed)
{
    if (doomed.empty())
        return;
    std::vector<C2DVertex*> gone = doomed;
    // Handle points are freed together with their point, so references to them have to go as well.
    for (const C2DVertex* v : doomed)
        if (v->isControlPointsEditables && v->handleMesh)
            gone.insert(gone.end(), v->handleMesh->vertices.begin(), v->handleMesh->vertices.end());
    // References are removed while the points are still alive; the deletes come last.
    drawn.removeVertexReferences(gone);
    for (C2DVertex* v : doomed)
        delete v;
}

void CImportMerger::deleteEmptyOwners(const std::vector<C2DMesh*>& owners)
{
    CMeshList* meshes = drawn.meshes();
    for (C2DMesh* owner : owners) {
        if (owner->vertexCount() > 0 || !meshes->contains(owner))
            continue;
        // A mesh deleted here may also be waiting in removal, and deleteRemoved() would then
        // delete it a second time.
        removal.erase(std::remove(removal.begin(), removal.end(), owner), removal.end());
        meshes->deleteMesh(owner);
    }
}

// The imported frame shows at the current frame only: nothing before it, nothing after it.
void CImportMerger::placeFrame()
{
    const int current = drawn.currentFrame;
    for (C2DMesh* mesh : importedMeshes()) {
        mesh->saveKeyFrame(current);
        // Frame 0 has nothing before it. At current frame 12, frames 0 to 11 are invalidated and
        // the count becomes 13, which makes 12 the last frame.
        if (current > 0)
            mesh->invalidateKeyFrameRange(0, current - 1, current, nullptr);
        mesh->setKeyFrameCount(current + 1);
    }
}

void CImportMerger::deleteRemoved()
{
    CMeshList* meshes = drawn.meshes();
    for (C2DMesh* mesh : removal)
        meshes->deleteMesh(mesh);
    removal.clear();
}

void CImportMerger::mergeGroups()
{
    // Matches are collected first because merging deletes groups from the list being walked.
    std::vector<C2DMesh*> matched;
    const QStringList names = drawn.groupNames();
    for (size_t i = options.groupCountBefore; i < drawn.groups.size(); ++i) {
        C2DMesh* group = drawn.groups[i];
        if (names.count(group->name) > 1)
            matched.push_back(group);
    }
    // A reference into the options: with groupOption set and no bone among the targets, the
    // selection is cleared and matching goes by name alone.
    auto& targets = options.targetVertices;
    if (options.groupOption && !targets.empty() &&
        std::none_of(targets.begin(), targets.end(), [this](C2DVertex* v) { return isBone(v); }))
        targets.clear();
    const QSet<C2DVertex*> targetSet(targets.begin(), targets.end());

    for (C2DMesh* imported : matched) {
        if (targets.empty()) {
            // The lookup may return the imported group itself, which cannot be merged into itself.
            C2DMesh* old = drawn.groupByName(imported->name);
            if (!old || old == imported)
                continue;
            qDebug("Names [%s] %ld %ld", qPrintable(imported->name), long(old->vertexCount()),
                   long(imported->vertexCount()));
            mergeGroupInto(imported, old);
            continue;
        }
        for (C2DMesh* candidate : drawn.groupsByName(imported->name)) {
            if (candidate == imported)
                continue;
            // A candidate qualifies only if all its points are selected; one without points
            // qualifies as well. The first match takes the imported group and ends the search.
            const bool inTarget =
                std::all_of(candidate->vertices.begin(), candidate->vertices.end(),
                            [&targetSet](C2DVertex* v) { return targetSet.contains(v); });
            if (inTarget) {
                mergeGroupInto(imported, candidate);
                break;
            }
        }
    }
}

void CImportMerger::mergeGroupInto(C2DMesh* imported, C2DMesh* into)
{
    // Equal counts let points be paired by index. Unlike the skin morph, this one moves bones too
    // and deletes the imported ones.
    if (options.morph && imported->vertexCount() == into->vertexCount()) {
        for (int j = 0; j < into->vertexCount(); ++j) {
            takeShapeOf(into->vertices[size_t(j)], imported->vertices[size_t(j)]);
        }
        deleteVerticesOf(imported, false);
        drawn.deleteGroup(imported);
        return;
    }
    if (options.groupOption) {
        const int current = drawn.currentFrame;
        // Runs while the group still lists only its old points, before the imported ones are added
        // below.
        into->invalidateKeyFrame(current, current, bonesTool);
        if (hasFrameRange())
            into->invalidateKeyFrameRange(int(frameRange.first), int(frameRange.second), current,
                                          bonesTool);
    }
    for (C2DVertex* v : imported->vertices)
        into->vertices.push_back(v);
    // The points now belong to the other group's list, so this one is emptied before its group is
    // deleted.
    imported->clearVertexList();
    drawn.deleteGroup(imported);
}
