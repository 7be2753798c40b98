// Animation commands on the selection: hooking points to an animated segment, and brush strokes
// following their shapes, frame by frame through the keys.
#include "canvas/CRenderArea.h"

#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/EmptyStepGuard.h"
#include "model/WholeShapeKeys.h"

#include <algorithm>
#include <cmath>

namespace {
// The two factors are reciprocals: directionAngle answers in degrees, while followSegment has to
// hand std::cos and std::sin radians.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The angle of (dx, dy) in degrees, y growing downward; 0 for a vector without length.
double directionAngle(double dx, double dy)
{
    // A zero vector gives 0 / 0 here, which is NaN, and acos passes it on; the isnan test below
    // turns it into 0. No separate length test is needed.
    const double d = std::hypot(dx, dy);
    double angle = std::acos(dx / d) * kDegreesPerRadian;
    if (std::isnan(angle))
        return 0;
    // acos only covers 0 to 180, so the lower half of the screen is mirrored. (0, -1) points up
    // and stays 90; (0, 1) points down and becomes 360 - 90 = 270.
    if (dy > 0)
        angle = 360 - angle;
    return angle;
}

// Frames index the key list directly, and a frame outside it gives null, which callers have to
// test. The result points into the vertex's own list, so fetch it after any call that may grow
// that list.
const C2DKeyFrame* keyAt(const C2DVertex* v, qint64 frame)
{
    return frame >= 0 && frame < v->keyFrames.size() ? &v->keyFrames[int(frame)] : nullptr;
}
} // namespace

// Gives the reference frame first and the last frame to write second. Without a complete in/out
// pair it runs from the current frame to the drawing's end. It reads drawn unchecked, so callers
// test that first.
std::pair<qint64, qint64> CRenderArea::animationRange(bool* fromTimeline) const
{
    auto [in, out] = mainWindow->frameInOut();
    *fromTimeline = in >= 0 && out >= 0;
    if (!*fromTimeline)
        return {drawn->currentFrame, drawn->frameEnd};
    // The marks may be set in either order: in 12 and out 5 are swapped and come back as 5 and 13.
    if (in > out)
        std::swap(in, out);
    return {in, out + 1};
}

namespace {

// The handles of both ends leave the selection, which then ends with a and b; returns the
// handles that were selected, to be put back afterwards.
std::vector<C2DVertex*> putSegmentEndsLast(CRenderArea* canvas, C2DVertex* a, C2DVertex* b)
{
    std::vector<C2DVertex*>& selection = canvas->selectionMesh->vertices;
    std::vector<C2DVertex*> rememberedHandles;
    for (C2DVertex* end : {a, b}) {
        if (C2DMesh* handles = end->handleMesh) {
            // The selected handles have to be noted before unselectMeshPoints runs, because
            // afterwards nothing tells them from handles that were not selected.
            for (C2DVertex* h : handles->vertices)
                if (std::find(selection.begin(), selection.end(), h) != selection.end())
                    rememberedHandles.push_back(h);
            canvas->unselectMeshPoints(handles, false);
        }
    }
    // Erasing before pushing keeps both ends in the selection once, in the fixed order a, b. The
    // caller relies on this when it cuts off the last two entries to get the objects.
    selection.erase(std::remove(selection.begin(), selection.end(), a), selection.end());
    selection.erase(std::remove(selection.begin(), selection.end(), b), selection.end());
    selection.push_back(a);
    selection.push_back(b);
    return rememberedHandles;
}

// How the hooked keys follow the segment at one frame: scaled by the change of its length and
// turned by the change of its direction, both about the segment's start at the range's start,
// then moved by the start's own move.
struct SegmentFollow
{
    double px, py; // the segment's start at the range's start
    double scale;
    double fromAngle, toAngle; // degrees
    double dx, dy;
};

// The order matters: scale, turn, then move, the first two about the same pivot. With pivot (100,
// 100), key (110, 100), scale 2, angles 0 to 90 and a move of (5, 0), the key goes to (120, 100),
// then (100, 80), then (105, 80).
void followSegment(C2DKeyFrame& key, const SegmentFollow& follow)
{
    const double px = follow.px;
    const double py = follow.py;
    double kx = double(key.x);
    double ky = double(key.y);
    if (follow.scale != 1.0) {
        kx = (kx - px) * follow.scale + px;
        ky = (ky - py) * follow.scale + py;
    }
    if (follow.toAngle != follow.fromAngle) {
        // The radius and angle are taken from the already scaled position. A key lying on the
        // pivot has radius 0 and is not displaced by the turn.
        const double r = std::hypot(kx - px, ky - py);
        const double t = directionAngle(kx - px, ky - py);
        // The difference needs no wrapping, since sine and cosine repeat every 360 degrees: going
        // from 350 to 10 gives -340, the same turn as +20.
        const double turned = (follow.toAngle - follow.fromAngle + t) * kRadiansPerDegree;
        kx = px + r * std::cos(turned);
        // Subtracted because y grows downward while the angles grow counterclockwise on screen,
        // matching directionAngle.
        ky = py - r * std::sin(turned);
    }
    key.x = float(kx + follow.dx);
    key.y = float(ky + follow.dy);
}

} // namespace

// Treats the last two selected points as a moving segment and the rest of the selection as objects
// carried by it. Each frame is compared with the range's first frame S, and the change in length,
// direction, position and pen width is applied to the objects' keys.
void CRenderArea::hookSelectedObjectsToAnimatedSegment()
{
    if (!drawn || !selectionOps)
        return;
    const std::vector<C2DVertex*> ends = selectionOps->lastTwoSelectedVertices();
    if (ends.size() != 2)
        return;
    C2DVertex* a = ends[0];
    C2DVertex* b = ends[1];
    commitDrawn();
    const std::vector<C2DVertex*> rememberedHandles = putSegmentEndsLast(this, a, b);
    std::vector<C2DVertex*>& selection = selectionMesh->vertices;

    // The live state is frame S's before the reference segment is measured.
    bool fromTimeline = false;
    const auto [s, e] = animationRange(&fromTimeline);
    if (fromTimeline)
        mainWindow->goToFrame(long(s), false, true, true, true);
    // Reference direction, length and width of the segment at S. A start point without a pen
    // leaves w0 at 0, which switches off the width scaling below.
    const double a0 = directionAngle(double(b->x - a->x), double(b->y - a->y));
    const double l0 = std::hypot(double(b->x - a->x), double(b->y - a->y));
    const double w0 = a->pen ? double(a->pen->width) : 0.0;

    // The ends are still in the selection here, so a and b also get their keys up to e + 1, which
    // the frame loop later reads through keyAt.
    for (C2DVertex* v : selection) {
        v->ensureKeyFrame(int(s), false);
        v->saveKeyFrame(int(s));
        v->ensureKeyFrame(int(e + 1), false);
    }
    const double px = double(a->x);
    const double py = double(a->y);
    // Taken only after a's keys were ensured above, because growing the list could move them and
    // leave this pointer stale.
    const C2DKeyFrame* aStart = keyAt(a, s);
    // Drops a and b, which putSegmentEndsLast placed at the end, so the subtraction of 2 cannot
    // run before the beginning.
    const std::vector<C2DVertex*> objects(selection.begin(), selection.end() - 2);
    // The segment's ends and their handles are read, never written.
    const std::vector<C2DVertex*> segment = pointsWithHandles({a, b});
    const auto isSegment = [&segment](const C2DVertex* v) {
        return std::find(segment.begin(), segment.end(), v) != segment.end();
    };
    // An object point hidden with A hides its whole shape on that frame; the handles of each
    // object point follow it.
    editKeysKeepingShapesWhole(objects, [&](C2DMesh& keyed) {
        for (C2DVertex* v : keyed.vertices) {
            if (isSegment(v))
                continue;
            v->ensureKeyFrame(int(s), false);
            v->saveKeyFrame(int(s));
            v->ensureKeyFrame(int(e + 1), false);
        }
        // S itself is the reference and is not rewritten. Each frame is measured against S rather
        // than the frame before, so rounding does not build up. The transform is applied to the
        // key's own position at f, so an object's existing animation is kept and carried along;
        // running the command again would carry it once more.
        for (qint64 f = s + 1; f <= e; ++f) {
            const C2DKeyFrame* af = keyAt(a, f);
            const C2DKeyFrame* bf = keyAt(b, f);
            if (!af || !bf || !aStart)
                continue;
            const double length = std::hypot(double(bf->x - af->x), double(bf->y - af->y));
            const double angle = directionAngle(double(bf->x - af->x), double(bf->y - af->y));
            // A segment of no length at S scales nothing.
            const double scale = l0 > 0 ? length / l0 : 1;
            const SegmentFollow follow{
                px, py, scale, a0, angle, double(af->x - aStart->x), double(af->y - aStart->y)};
            for (C2DVertex* v : keyed.vertices) {
                if (isSegment(v) || f >= v->keyFrames.size())
                    continue;
                C2DKeyFrame key = std::as_const(v->keyFrames)[int(f)];
                // Only ever hides: a key that was already hidden stays so even when the segment's
                // start is visible.
                if (af->hidden)
                    key.hidden = 1;
                followSegment(key, follow);
                // The width changes in proportion to the start's width. With w0 = 4 and 6 at this
                // frame, a key of width 2 becomes 3.
                if (w0 > 0)
                    key.width = float(double(key.width) * double(af->width) / w0);
                v->keyFrames[int(f)] = key;
                v->setKeyPosition(int(f), key.x, key.y); // a handle's point holds it too
            }
        }
    });
    // Put at the front so that a and b remain the last two entries of the selection. Inserting one
    // by one at the beginning reverses the handles' order.
    for (C2DVertex* h : rememberedHandles)
        selection.insert(selection.begin(), h);
    mainWindow->clearFrameInOut();
    refresh(true);
}

// Pairs each selected stroke point with the parent point nearest to it, then repeats that point's
// movement at a constant offset. Unlike the segment hook, nothing is scaled or turned here.
void CRenderArea::makeSelectedBrushesFollowParentObjects()
{
    if (!drawn)
        return;
    const EmptyStepGuard step(drawn); // parents without strokes, or strokes already following
    const std::vector<C2DMesh*> parents = selectedMeshes(true, true);
    if (parents.empty()) {
        mainWindow->showStatusMessage(
            tr("Follow parent objects: There is no selected parent objects"), 0, false);
        return;
    }
    commitDrawn();
    bool fromTimeline = false;
    const auto [s, e] = animationRange(&fromTimeline);
    // The saves below store the live state as frame s, so the canvas must be showing that frame.
    // Without a timeline range s already is the current frame.
    if (fromTimeline)
        mainWindow->goToFrame(long(s), false, true, true, true);
    int count = 0;
    for (C2DMesh* parent : parents) {
        if (parent->brushes.empty())
            continue;
        parent->saveKeyFrame(int(s));
        for (C2DMesh* stroke : parent->brushes) {
            stroke->saveKeyFrame(int(s));
            for (C2DVertex* k : stroke->vertices) {
                // The stroke's key at s is saved whole, but only its selected points are moved.
                if (std::find(selectionMesh->vertices.begin(), selectionMesh->vertices.end(), k) ==
                    selectionMesh->vertices.end())
                    continue;
                // The partner is chosen once, before the frame loop, so a stroke point cannot jump
                // to another parent point halfway through the range.
                const C2DVertex* n = k->nearestOf(parent->vertices);
                if (!n)
                    continue;
                ++count;
                // Both lists are extended before ks and ns are fetched, since those point into
                // them.
                parent->ensureKeyFrame(int(e + 1));
                stroke->ensureKeyFrame(int(e + 1));
                const C2DKeyFrame* ks = keyAt(k, s);
                const C2DKeyFrame* ns = keyAt(n, s);
                if (!ks || !ns)
                    continue;
                // The offset at s is held for the rest of the range. With the parent point at (50,
                // 50) and the stroke point at (53, 48) it is (3, -2); when the parent point
                // reaches (60, 70), the stroke point is put at (63, 68).
                const float ox = ks->x - ns->x;
                const float oy = ks->y - ns->y;
                for (qint64 f = s + 1; f <= e; ++f) {
                    const C2DKeyFrame* nf = keyAt(n, f);
                    if (!nf || f >= k->keyFrames.size())
                        continue;
                    k->keyFrames[int(f)].x = nf->x + ox;
                    k->keyFrames[int(f)].y = nf->y + oy;
                }
            }
        }
    }
    // The translated text itself serves as the printf format, so a translation must keep the three
    // placeholders with the same types and in the same order.
    const QString format = tr("Follow parent objects: %d vertices had followed their objects "
                              "vertices from frame %ld to %ld");
    mainWindow->showStatusMessage(QString::asprintf(qPrintable(format), count, long(s), long(e)), 0,
                                  false);
    refresh(true);
}

// ---- bone parenting --------------------------------------------------------------------------

void CRenderArea::makeBoneParentOfSelection(C2DVertex* bone)
{
    C2DMesh* skin = bone && bonesOps ? bonesOps->skinGroupOf(bone) : nullptr;
    if (!skin)
        return;
    commitDrawn();
    const std::vector<C2DVertex*> selected = selectionMesh->vertices;
    for (C2DVertex* v : selected) {
        if (bonesOps->isBone(v))
            continue;
        // A skin point follows one bone, so it leaves its present group first. Points already in
        // this bone's group are left where they are.
        C2DVertex* current = bonesOps->boneOfSkinVertex(v);
        if (current && current != bone)
            if (C2DMesh* other = bonesOps->skinGroupOf(current))
                other->removeVertex(v);
    }
    int assigned = 0;
    int denied = 0;
    for (C2DVertex* v : selected) {
        if (v == bone)
            continue;
        // A bone of another skeleton may join only as that skeleton's root.
        if (bonesOps->isBone(v) && v->owner != bone->owner && v->indexInMesh() != 0) {
            ++denied;
            qDebug("Tenho ossos de esqueletos diferentes NEGADO %d", v->indexInMesh());
            continue;
        }
        // Points are added without looking for them first, and the duplicates go in one call after
        // the loop. The count therefore includes points that were already in the group.
        skin->vertices.push_back(v);
        ++assigned;
    }
    skin->removeDuplicateVertices();
    if (assigned == 0)
        return;
    QString text = QString::number(assigned) + tr(" objects was assigned to bone [") + skin->name;
    // The text so far ends inside an open bracket, which each branch closes in its own way. The
    // parent marker is started only when no bone was denied.
    if (denied > 0) {
        text += tr("]. But ") + QString::number(denied) +
                tr(" was denied cause are non-root bones from another skeletons");
        mainWindow->showStatusMessage(text, 0, false);
        return;
    }
    mainWindow->showStatusMessage(text + QStringLiteral("]"), 0, false);
    startBoneAsParentMarker();
}

void CRenderArea::unmakeBoneParentOfSelection(const C2DVertex* bone)
{
    C2DMesh* skin = bone && bonesOps ? bonesOps->skinGroupOf(bone) : nullptr;
    if (!skin)
        return;
    commitDrawn();
    // The bone itself is passed over, as it is when the group is filled.
    for (C2DVertex* v : selectionMesh->vertices)
        if (v != bone)
            skin->removeVertex(v);
    skin->removeDuplicateVertices();
}
