/*
 * Answers geometry and skin questions for the bone operations. The angle functions share one
 * convention, the chain methods look up skin groups through the skeleton's bones tool, and
 * CIkJointList walks from a joint through the skins to whatever hangs from it. Its result is then
 * cleared of handles that move with their own point.
 */
#include "tools/bones/SkeletonRecords.h"

#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/IMeshTool.h"
#include "model/SkinHandles.h"

#include <QSet>

#include <algorithm>
#include <cmath>

double directionAngleDegrees(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    // The arc cosine covers only 0 to 180 degrees, so a target lower on the screen is mirrored:
    // from (0, 0) to (0, 10) it gives 90, returned as 270.
    const double a = double(std::acos(dx / len)) * 57.29577951308232;
    if (y2 > y1)
        return 360.0 - a;
    // Two equal points divide zero by zero, and the NaN is turned into 0 here.
    return std::isnan(a) ? 0.0 : a;
}

void pointAtAngle(float cx, float cy, float r, float degrees, float* x, float* y)
{
    const float t = float(double(degrees) * 0.017453292519943295);
    *x = cx + r * std::cos(t);
    *y = cy - r * std::sin(t);
}

const IBonesTool* bonesToolOf(const C2DMesh* skeleton)
{
    return skeleton ? dynamic_cast<const IBonesTool*>(skeleton->tool) : nullptr;
}

bool CBoneChain::isAttachedToOtherChain(const std::vector<CBoneChain*>& list) const
{
    const IBonesTool* bonesTool = bonesToolOf(skeleton);
    if (!skeleton || skeleton->vertices.empty() || !bonesTool)
        return false;
    C2DVertex* root = skeleton->vertices.front();
    for (const CBoneChain* other : list) {
        if (other == this || !other->skeleton || other->skeleton == skeleton)
            continue;
        for (C2DVertex* joint : other->skeleton->vertices) {
            // A joint without a skin group cannot hold the root, so the search goes on with the
            // next joint.
            C2DMesh* skin = bonesTool->skinGroupOf(joint);
            if (skin && skin->hasVertex(root))
                return true;
        }
    }
    return false;
}

void CBoneChain::saveSkinKeyFrames(int frame)
{
    const IBonesTool* bonesTool = bonesToolOf(skeleton);
    if (!bonesTool)
        return;
    // A bone without a skin group stores nothing, not even its own key.
    for (C2DVertex* bone : bones)
        if (C2DMesh* skin = bonesTool->skinGroupOf(bone))
            for (C2DVertex* v : skin->vertices)
                v->saveKeyFrame(frame);
}

CBoneSegment::CBoneSegment(C2DVertex* s, C2DVertex* e) : end(e), start(s)
{
    // Same convention as pointAtAngle(), which gives the end point back from the start, length and
    // angle.
    angle = float(directionAngleDegrees(s->x, s->y, e->x, e->y));
    const float dx = e->x - s->x;
    const float dy = e->y - s->y;
    length = std::sqrt(dx * dx + dy * dy);
}

void dropHandlesCarriedByTheirPoint(std::vector<C2DVertex*>* dependents)
{
    dropHandlesCarriedByTheirPoint(std::vector<std::vector<C2DVertex*>*>{dependents});
}

void dropHandlesCarriedByTheirPoint(const std::vector<std::vector<C2DVertex*>*>& lists)
{
    // The lists are pooled first because a handle may stand in one list and its point in another.
    std::vector<C2DVertex*> all;
    for (const std::vector<C2DVertex*>* list : lists)
        all.insert(all.end(), list->begin(), list->end());
    const QSet<const C2DVertex*> carried = handlesCarriedWith(all);
    if (carried.isEmpty())
        return;
    for (std::vector<C2DVertex*>* list : lists)
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&carried](const C2DVertex* v) { return carried.contains(v); }),
                    list->end());
}

CIkJointList::CIkJointList(C2DVertex* r) : root(r)
{
    walk(r, r ? bonesToolOf(r->owner) : nullptr);
    dependents.erase(std::remove(dependents.begin(), dependents.end(), root), dependents.end());
    dropHandlesCarriedByTheirPoint(&dependents);
}

// Goes depth first through the skins. Joints of other skeletons found in a skin are listed as
// dependents and walked in turn; joints of the root's own skeleton are neither.
void CIkJointList::walk(C2DVertex* w, const IBonesTool* bonesTool)
{
    if (!w || !bonesTool || !bonesTool->isBone(w))
        return;
    visited.push_back(w);
    C2DMesh* skin = bonesTool->skinGroupOf(w);
    if (!skin)
        return;
    const C2DMesh* own = root ? root->owner : nullptr;
    for (C2DVertex* v : skin->vertices) {
        if (v == w || (own && v->owner == own))
            continue;
        if (std::find(dependents.begin(), dependents.end(), v) == dependents.end())
            dependents.push_back(v);
        // Without the visited test, two skeletons hanging in each other's skins would recurse
        // without end.
        if (bonesTool->isBone(v) && std::find(visited.begin(), visited.end(), v) == visited.end())
            walk(v, bonesTool);
    }
}
