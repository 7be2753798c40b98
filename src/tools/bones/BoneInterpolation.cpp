/*
 * Fills the frames between key frames by rotation about parent joints, writing into the vertices'
 * key lists. interpolateSkeletons walks the selected chains, turnJointOverSpan places a joint at
 * each in-between frame, and interpolateBoneSkin then carries the joint's skin along, reading the
 * bone key just written. pullInJointsForInterpolation widens the selection for such a run, and
 * releasePulledInJoints takes its result to undo that. A key list must reach a frame, through
 * ensureKeyFrame, before that frame is indexed.
 */
#include "tools/bones/BoneInterpolation.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMathCommon.h"
#include "model/CMeshList.h"
#include "model/SkinHandles.h"
#include "tools/bones/CBonesMeshRender.h"
#include "tools/bones/SkeletonRecords.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kRadians = 0.017453292519943295;

float distance(const C2DKeyFrame& a, const C2DKeyFrame& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float angle(const C2DKeyFrame& from, const C2DKeyFrame& to)
{
    return float(directionAngleDegrees(from.x, from.y, to.x, to.y));
}

QPointF pointFrom(const C2DKeyFrame& centre, float r, float degrees)
{
    float x = 0.0f;
    float y = 0.0f;
    pointAtAngle(centre.x, centre.y, r, degrees, &x, &y);
    return QPointF(x, y);
}

// Reads a key without detaching a list that undo snapshots share.
C2DKeyFrame keyOf(const C2DVertex* v, int frame)
{
    return std::as_const(v->keyFrames)[frame];
}

CBonesMeshRender* bonesToolOf(const C2DVertex* v)
{
    return v && v->owner ? dynamic_cast<CBonesMeshRender*>(v->owner->tool) : nullptr;
}

CBoneFrameLimits frameLimits(const CDrawn& drawn)
{
    // frameIn 5 with frameOut 20 gives 5 to 20; a negative frameIn or a frameOut below 1 opens the
    // whole range from 0 to frameEnd.
    if (drawn.frameIn >= 0 && drawn.frameOut >= 1)
        return {drawn.frameIn, drawn.frameOut};
    return {0, drawn.frameEnd};
}

// The key-f position of v turned about the centre by degrees, its distance kept.
void turnKeyAbout(C2DVertex* v, int f, float cx, float cy, float degrees)
{
    C2DKeyFrame& key = v->keyFrames[f];
    const float dx = key.x - cx;
    const float dy = key.y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = float(directionAngleDegrees(cx, cy, key.x, key.y));
    pointAtAngle(cx, cy, r, a + degrees, &key.x, &key.y);
}

// One joint that is not a root, over the span a .. b of type t.
void turnJointOverSpan(CBonesMeshRender* bones, C2DVertex* joint, int a, int b, int t,
                       const CBoneFrameLimits& limits, bool kept)
{
    // Not null here: the caller passes joints of index 1 and up, which have a predecessor in their
    // skeleton.
    C2DVertex* parent = bones->parentJointOf(joint);
    // Both key lists reach b before the angles at b are read.
    joint->ensureKeyFrame(b, false);
    parent->ensureKeyFrame(b, false);
    const float thetaA = angle(keyOf(parent, a), keyOf(joint, a));
    const float thetaB = angle(keyOf(parent, b), keyOf(joint, b));
    const float lengthA = distance(keyOf(parent, a), keyOf(joint, a));
    const float lengthB = distance(keyOf(parent, b), keyOf(joint, b));
    const std::vector<C2DVertex*>& skeleton = joint->owner->vertices;
    const size_t index = size_t(joint->indexInMesh());
    for (int f = a + 1; f < b; ++f) {
        // The limits cut what is written, not the easing: with keys 0 and 10 and limits 3 to 6,
        // frames 3 to 6 are written, and frame 3 still has the fraction 0.3.
        if (f < limits.lower)
            continue;
        if (f > limits.upper)
            break;
        const double s = CMathCommon::interpolationWeight(float(f - a) / float(b - a), t);
        // Blending the two directions as unit vectors avoids the jump at 360 degrees: halfway
        // between 350 and 10 the sines cancel and the result is 0, where averaging the angles
        // would give 180.
        const double phi =
            std::atan2((1.0 - s) * std::sin(thetaA * kRadians) + s * std::sin(thetaB * kRadians),
                       (1.0 - s) * std::cos(thetaA * kRadians) + s * std::cos(thetaB * kRadians)) /
            kRadians;
        const float length = float(lengthA + s * (lengthB - lengthA));
        // A turn of the parent is already in its key at f, since interpolateSkeletons takes a
        // joint through its spans before it goes on to the next.
        const C2DKeyFrame p = keyOf(parent, f);
        const float px = p.x;
        const float py = p.y;
        if (!kept) {
            const QPointF at = pointFrom(p, length, float(phi));
            joint->keyFrames[f].x = float(at.x());
            joint->keyFrames[f].y = float(at.y());
        }
        // This has to follow the joint's own key, whose direction from the parent at f sets the
        // skin's turn.
        interpolateBoneSkin(joint, f, a, b, kept, t);
        if (kept)
            continue;
        // Later joints swing about the same pivot by what this joint has turned since a: from 30
        // degrees at a to 45 now is 15.
        for (size_t i = index + 1; i < skeleton.size(); ++i) {
            skeleton[i]->ensureKeyFrame(b, false);
            turnKeyAbout(skeleton[i], f, px, py, float(phi) - thetaA);
        }
    }
}

} // namespace

void interpolateBoneSkin(C2DVertex* bone, int frame, int keyFrom, int keyTo, bool onlySelected,
                         int interpolationType)
{
    CBonesMeshRender* bones = bonesToolOf(bone);
    C2DMesh* skin = bones ? bones->skinGroupOf(bone) : nullptr;
    if (!skin || frame < 0 || keyFrom < 0 || keyTo < 0)
        return;
    C2DVertex* parent = bones->parentJointOf(bone);
    // A root has no parent, so it serves as its own pivot.
    if (!parent)
        parent = bone;
    // A frame past keyTo is allowed (the fraction clamps): every key read must exist.
    const int last = std::max({frame, keyFrom, keyTo});
    bone->ensureKeyFrame(last, false);
    parent->ensureKeyFrame(last, false);

    QSet<C2DVertex*> selection;
    if (onlySelected) {
        const auto& selected = bones->canvas->selectionMesh->vertices;
        selection = QSet<C2DVertex*>(selected.begin(), selected.end());
    }
    const C2DKeyFrame pd = keyOf(parent, keyFrom);
    const C2DKeyFrame pc = keyOf(parent, frame);
    const C2DKeyFrame pe = keyOf(parent, keyTo);
    const float bd = angle(pd, keyOf(bone, keyFrom));
    const float bc = angle(pc, keyOf(bone, frame));
    const float be = angle(pe, keyOf(bone, keyTo));
    const double span = double(keyTo - keyFrom);
    // Keys 0 and 20 give frame 5 the fraction 0.25 before easing. Equal keys give 1 instead of a
    // division by zero, and frames outside the span are held at 0 or 1.
    const double l = CMathCommon::interpolationWeight(
        float(std::clamp(span == 0.0 ? 1.0 : double(frame - keyFrom) / span, 0.0, 1.0)),
        interpolationType);

    for (C2DVertex* v : skin->vertices) {
        if ((onlySelected && !selection.contains(v)) || v->locked)
            continue;
        // The bone's own skeleton is left alone, but joints of another skeleton hung in this skin
        // are moved like plain points.
        if (v->owner == bone->owner && bones->isBone(v))
            continue;
        v->ensureKeyFrame(std::max(last, keyTo), false);
        keyHandlesThrough(v, std::max(last, keyTo));
        if (keyOf(v, frame).hidden) {
            // The handle points go with their point, absent where it is and at its handles.
            v->keyFrames[frame] = C2DKeyFrame::clearedKey();
            if (C2DMesh* handles = editedHandleMesh(v))
                for (C2DVertex* h : handles->vertices)
                    h->keyFrames[frame] = C2DKeyFrame::clearedKey();
            continue;
        }
        const C2DKeyFrame vd = keyOf(v, keyFrom);
        const C2DKeyFrame ve = keyOf(v, keyTo);
        // With the point absent at either end there are no two poses to blend, so its key at frame
        // stays as it is.
        if (vd.hidden || ve.hidden)
            continue;
        // The point keeps its distance from the pivot and its angle to the bone: seen at 30
        // degrees when the bone stood at 10, it is put at 60 once the bone stands at 40. x2 does
        // the same from the end key, and l leads from x1 to x2.
        const QPointF x1 = pointFrom(pc, distance(pd, vd), angle(pd, vd) - bd + bc);
        const QPointF x2 = pointFrom(pc, distance(pe, ve), angle(pe, ve) - be + bc);
        const QPointF at = x1 + (x2 - x1) * l;
        // Each handle is carried with its point from both key poses and blended alike.
        const auto handleAt = [&](C2DPoint hd, C2DPoint he) {
            const C2DPoint h1 = carriedHandle(hd, QPointF(vd.x, vd.y), x1, {bc - bd});
            const C2DPoint h2 = carriedHandle(he, QPointF(ve.x, ve.y), x2, {bc - be});
            return C2DPoint{float(h1.x + (h2.x - h1.x) * l), float(h1.y + (h2.y - h1.y) * l)};
        };
        // vd and ve are copies, so writing here does not disturb the handles computed below, even
        // when frame is one of the two keys.
        v->setKeyPosition(frame, float(at.x()), float(at.y()));
        C2DKeyFrame& target = v->keyFrames[frame];
        target.cp1 = handleAt(vd.cp1, ve.cp1);
        target.cp2 = handleAt(vd.cp2, ve.cp2);
        if (C2DMesh* handles = editedHandleMesh(v)) {
            for (C2DVertex* h : handles->vertices) {
                const C2DKeyFrame hd = keyOf(h, keyFrom);
                const C2DKeyFrame he = keyOf(h, keyTo);
                const C2DPoint p = handleAt({hd.x, hd.y}, {he.x, he.y});
                h->keyFrames[frame].x = p.x;
                h->keyFrames[frame].y = p.y;
            }
        }
    }
}

void interpolateSkeletons(CBonesMeshRender* bones, const std::vector<C2DVertex*>& keep)
{
    CRenderArea* canvas = bones ? bones->canvas : nullptr;
    CDrawn* drawn = canvas ? canvas->drawn : nullptr;
    if (!drawn)
        return;
    // A joint selected twice would enter its chain twice, since addToChains inserts without
    // looking for it.
    canvas->removeDuplicateSelectedPoints();
    std::vector<CBoneChain*> chains;
    bones->collectSelectedChains(&chains);
    const CBoneFrameLimits limits = frameLimits(*drawn);
    const QSet<C2DVertex*> kept(keep.begin(), keep.end());
    const auto entries = drawn->sortedKeyFrames();
    if (drawn->keyFrames.size() >= 2 && entries.size() >= 2) {
        for (const CBoneChain* chain : chains) {
            if (chain->bones.empty())
                continue;
            const std::vector<C2DVertex*>& skeleton = chain->bones.front()->owner->vertices;
            // A chain's bones are sorted by index, so the walk starts at the first selected joint
            // and goes outward. The joint loop is the outer one because a child's position is
            // measured from its parent's key at the same frame.
            for (size_t j = size_t(chain->bones.front()->indexInMesh()); j < skeleton.size(); ++j) {
                C2DVertex* joint = skeleton[j];
                for (int i = 0; i + 1 < entries.size(); ++i) {
                    const int a = entries[i].first;
                    const int b = entries[i + 1].first;
                    const int t = entries[i].second;
                    if (j > 0) {
                        turnJointOverSpan(bones, joint, a, b, t, limits, kept.contains(joint));
                        continue;
                    }
                    // The root has nothing to turn about: its key list is extended where too
                    // short, and the in-between frames then move its skin alone.
                    joint->ensureKeyFrame(entries.back().first, false);
                    for (int f = a + 1; f < b; ++f) {
                        if (f < limits.lower)
                            continue;
                        if (f > limits.upper)
                            break;
                        interpolateBoneSkin(joint, f, a, b, false, t);
                    }
                }
            }
        }
    }
    for (CBoneChain* chain : chains)
        delete chain;
    // The work above wrote keys; loading the current frame brings the live positions in line with
    // them.
    for (C2DMesh* mesh : *drawn->meshes())
        mesh->loadKeyFrame(drawn->currentFrame, false);
}

CPulledInJoints pullInJointsForInterpolation(CBonesMeshRender* bones)
{
    CPulledInJoints pulled;
    CRenderArea* canvas = bones ? bones->canvas : nullptr;
    if (!canvas || !canvas->drawn)
        return pulled;
    // This is a reference, so that the walk below sees the joints that pull adds.
    const std::vector<C2DVertex*>& selection = canvas->selectionMesh->vertices;
    QSet<C2DVertex*> selected(selection.begin(), selection.end());
    const auto pull = [&](C2DVertex* joint, std::vector<C2DVertex*>* list) {
        // Joints already selected are not recorded, so the later release does not take them out of
        // the selection.
        if (selected.contains(joint))
            return;
        selected.insert(joint);
        canvas->selectVertex(joint, false);
        list->push_back(joint);
    };

    // The first joint, in document order, whose skin holds each point.
    QHash<C2DVertex*, C2DVertex*> boneOfSkin;
    for (C2DVertex* joint : bones->allJoints())
        if (C2DMesh* skin = bones->skinGroupOf(joint))
            for (C2DVertex* v : skin->vertices)
                if (!boneOfSkin.contains(v))
                    boneOfSkin.insert(v, joint);
    // The selection grows while it is walked; the joints added are walked too.
    for (size_t i = 0; i < selection.size(); ++i) {
        // The walk goes by index because a growing vector may reallocate, which would invalidate
        // iterators.
        C2DVertex* v = selection[i];
        if (bones->isBone(v))
            continue;
        // One selected skin point brings in the whole skeleton of its bone; a point in no skin
        // yields null and is passed over.
        if (C2DVertex* bone = boneOfSkin.value(v))
            for (C2DVertex* joint : std::vector<C2DVertex*>(bone->owner->vertices))
                pull(joint, &pulled.followed);
    }
    // This list is taken after the pull above, so it includes the followed joints, but joints
    // attached during the loop are not searched in turn.
    for (C2DVertex* bone : bones->selectedBones()) {
        C2DMesh* skin = bones->skinGroupOf(bone);
        if (!skin)
            continue;
        for (C2DVertex* v : std::vector<C2DVertex*>(skin->vertices)) {
            if (!bones->isBone(v) || v->owner == bone->owner)
                continue;
            // The pull runs from the hanging joint to its skeleton's end: index 2 in a skeleton of
            // five joints brings in 2, 3 and 4.
            const std::vector<C2DVertex*>& other = v->owner->vertices;
            for (size_t j = size_t(v->indexInMesh()); j < other.size(); ++j)
                pull(other[j], &pulled.attached);
        }
    }

    std::vector<CBoneChain*> chains;
    // The chains are gathered once the selection is complete, so that pulled-in joints have their
    // skins saved too.
    bones->collectSelectedChains(&chains);
    for (CBoneChain* chain : chains) {
        chain->saveSkinKeyFrames(canvas->drawn->currentFrame);
        delete chain;
    }
    return pulled;
}

void releasePulledInJoints(CBonesMeshRender* bones, const CPulledInJoints& joints)
{
    CRenderArea* canvas = bones ? bones->canvas : nullptr;
    if (!canvas)
        return;
    for (const auto* list : {&joints.followed, &joints.attached})
        for (C2DVertex* joint : *list)
            canvas->selectionMesh->removeVertex(joint);
}
