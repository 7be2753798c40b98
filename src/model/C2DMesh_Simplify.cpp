// Automatic handles, smoothing and the three simplifications of free-hand strokes.
#include "model/C2DMesh.h"

#include "model/CPen.h"
#include "model/CSplineCubicInterpolation.h"
#include "model/IMeshDocument.h"
#include "model/IMeshTool.h"

#include "base/Geometry.h"

#include <QDebug>

#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Trial changes are compared over 15 vertices either side, but handles are rebuilt over 30: the
// ends of a partial spline bend differently, and the extra 15 keep those ends out of the compared
// stretch.
constexpr int windowRadius = 15;
constexpr int trialSplineRadius = 30;
constexpr int samplesPerSegment = 8;
constexpr int walkingPositions = 25;

float distanceToPolyline(const C2DPoint& p, const std::vector<C2DPoint>& line)
{
    // A line of fewer than two points has no segment to measure, so the result is the largest
    // float, which isChangeAccepted turns into a refusal.
    if (line.size() < 2)
        return std::numeric_limits<float>::max();
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, geometry::distanceToSegment(p.x, p.y, line[i].x, line[i].y,
                                                          line[i + 1].x, line[i + 1].y));
    return best;
}

float polylineLength(const std::vector<C2DPoint>& line)
{
    // Zero for an empty list or a single point; isChangeAccepted tests for it before dividing by
    // the length.
    float length = 0.0f;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        length += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
    return length;
}

// Symmetric Hausdorff distance of the changed path B from the path A before the change, accepted
// when it stays within 0.5 % of A's length.
bool isChangeAccepted(const std::vector<C2DPoint>& a, const std::vector<C2DPoint>& b)
{
    // Both directions count: old samples against the new path find a corner that was cut off, new
    // samples against the old path find a bulge that was added. On a path 400 long the limit is a
    // distance of 2, since 2 / (400 / 100) is exactly 0.5. An empty B leaves the largest float in
    // u and is refused.
    if (a.empty())
        return false;
    float u = 0.0f;
    for (const C2DPoint& p : a)
        u = std::max(u, distanceToPolyline(p, b));
    float v = 0.0f;
    for (const C2DPoint& p : b)
        v = std::max(v, distanceToPolyline(p, a));
    const float e = std::max(u, v);
    const float l = polylineLength(a);
    if (e == std::numeric_limits<float>::max() || l <= 0.0f)
        return false;
    return e / (l / 100.0f) <= 0.5f;
}

// Distinct owners of the listed vertices, in order of first appearance.
std::vector<C2DMesh*> ownersOf(const std::vector<C2DVertex*>& vertices)
{
    std::vector<C2DMesh*> owners;
    for (C2DVertex* v : vertices)
        if (v->owner && std::find(owners.begin(), owners.end(), v->owner) == owners.end())
            owners.push_back(v->owner);
    return owners;
}

// The one shape that owns the listed vertices; the handles of every owner are computed first.
// Null, with a word in the log, when they belong to several shapes.
C2DMesh* singleOwner(const std::vector<C2DVertex*>& vertices, const char* simplification)
{
    // The handles must be current before the caller samples the shape, because sampling reads cp1
    // and cp2. They are refreshed even when the call then returns null.
    const std::vector<C2DMesh*> owners = ownersOf(vertices);
    for (C2DMesh* owner : owners)
        owner->computeAutoHandles();
    // Vertices without an owner are not counted by ownersOf, so a list of nothing else gives zero
    // owners and is refused here as well.
    if (owners.size() != 1) {
        qDebug().nospace() << "Error on " << simplification << "(): more than one mesh at time";
        return nullptr;
    }
    return owners.front();
}

// A copy of every vertex of the shape at the same place; editable handles are kept.
std::unique_ptr<C2DMesh> workingCopy(const C2DMesh* shape)
{
    // Copy k stands for shape vertex k, and the simplifications index both lists on that basis.
    // Vertices without editable handles get none here, so computeAutoHandles has to run on the
    // copy before it is sampled.
    auto copy = std::make_unique<C2DMesh>(nullptr);
    copy->isClosed = shape->isClosed;
    copy->vertices.reserve(shape->vertices.size());
    for (const C2DVertex* v : shape->vertices) {
        C2DVertex* c = new C2DVertex(v->x, v->y);
        c->owner = copy.get();
        if (v->isControlPointsEditables) {
            c->cp1 = v->cp1;
            c->cp2 = v->cp2;
            c->isControlPointsEditables = true;
        }
        copy->vertices.push_back(c);
    }
    return copy;
}

std::vector<C2DPoint> sampleRange(const std::vector<C2DVertex*>& list, int first, int last)
{
    return sampleBezierPath(list, samplesPerSegment, first, last);
}

IMeshDocument* document()
{
    return IMeshDocument::current();
}

} // namespace

// ---- Automatic handles ------------------------------------------------------------------------

void C2DMesh::computeAutoHandlesInRange(int first, int last)
{
    // Callers pass ranges such as j - 30 to j + 30 unchecked; they are clamped here. An empty mesh
    // gives last = -1 and nothing is done, while a lone vertex has its automatic handles collapsed
    // onto itself.
    const int n = vertexCount();
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    if (last - first + 1 < 2) {
        for (int i = first; i <= last; ++i) {
            C2DVertex* v = vertices[size_t(i)];
            if (!v->isControlPointsEditables)
                v->cp1 = v->cp2 = {v->x, v->y};
        }
        return;
    }
    // Only the full list may be treated as a closed loop. A part of a closed shape is splined as
    // an open line, since its two ends are not neighbours.
    const bool whole = first == 0 && last == n - 1;
    C2DMesh slice(nullptr);
    slice.vertices.assign(vertices.begin() + first, vertices.begin() + last + 1);
    CSplineCubicInterpolation spline(&slice, whole && isClosed, CanvasView());
    const int count = slice.vertexCount();
    // Vertices with editable handles still shape the spline as points on it, but their own cp1 and
    // cp2 are left as the user set them.
    for (int i = 0; i < count; ++i) {
        C2DVertex* v = slice.vertices[size_t(i)];
        if (!v->isControlPointsEditables)
            spline.handlesAt(i, count, v->pos(), &v->cp1, &v->cp2);
    }
    // The vertices were only borrowed and still name their real mesh as owner, so the list is
    // emptied before the slice is destroyed.
    slice.vertices.clear();
}

void C2DMesh::computeAutoHandles()
{
    computeAutoHandlesInRange(0, vertexCount() - 1);
}

void C2DMesh::setAllControlPointsEditable()
{
    // One spline per owner: switching handles on moves no point, so it stays valid.
    std::vector<std::pair<C2DMesh*, std::unique_ptr<CSplineCubicInterpolation>>> splines;
    auto splineOf = [&splines](C2DMesh* owner) -> CSplineCubicInterpolation* {
        for (auto& entry : splines)
            if (entry.first == owner)
                return entry.second.get();
        // The splines are held by pointer, so the address handed out stays valid when a further
        // owner makes the vector grow.
        splines.emplace_back(owner, std::make_unique<CSplineCubicInterpolation>(
                                        owner, owner->isClosed, CanvasView()));
        return splines.back().second.get();
    };
    // The loop runs over a copy of the list, so a change to vertices during handle creation cannot
    // disturb the iteration.
    const std::vector<C2DVertex*> listed = vertices;
    for (C2DVertex* v : listed) {
        C2DMesh* owner = v->owner;
        // Vertices that already have editable handles are passed over, which keeps hand-set
        // handles from being replaced by automatic ones.
        if (v->isControlPointsEditables || !owner || !owner->tool ||
            !owner->tool->hasControlPoints())
            continue;
        const int index = v->indexInMesh();
        if (index < 0)
            continue;
        v->isControlPointsEditables = true;
        if (owner->vertexCount() < 2)
            v->cp1 = v->cp2 = {v->x, v->y};
        else
            splineOf(owner)->handlesAt(index, owner->vertexCount(), v->pos(), &v->cp1, &v->cp2);
        v->createHandleMesh();
        v->syncHandleVertices();
        owner->updateHasEditableControlPoints();
    }
    // This mesh may be a selection rather than an owner, so its own flag is refreshed separately
    // from those of the owners.
    updateHasEditableControlPoints();
}

// ---- Removal ----------------------------------------------------------------------------------

void C2DMesh::removeListedVertices(const std::vector<C2DVertex*>& removal)
{
    if (removal.empty())
        return;
    // The owner is read before the loop because the first vertex, which it comes from, is deleted
    // in the first round. Each vertex leaves the owner's list, this list and the document's
    // references before its deletion, so none of them keeps a dangling pointer.
    C2DMesh* owner = removal.front()->owner;
    for (C2DVertex* v : removal) {
        if (owner)
            owner->removeVertex(v);
        removeVertex(v);
        if (IMeshDocument* doc = document())
            doc->removeVertexReferences(v);
        delete v;
    }
}

// ---- Flat vertices ----------------------------------------------------------------------------

void C2DMesh::removeFlatVertices()
{
    if (vertexCount() < 3)
        return;
    std::vector<C2DVertex*> removal;
    size_t i = 0;
    while (i + 2 < vertices.size()) {
        C2DVertex* p0 = vertices[i];
        C2DVertex* p1 = vertices[i + 1];
        C2DVertex* p2 = vertices[i + 2];
        // With an editable vertex at any of the three places nothing is removed and the scan moves
        // on by two: from i = 0 the next triple starts at 2, so vertices 1 and 2 both stay.
        if (p0->isControlPointsEditables || p1->isControlPointsEditables ||
            p2->isControlPointsEditables) {
            i += 2;
            continue;
        }
        // The ratio does not depend on the view: document positions serve.
        if (p0->distanceTo(p2) / 6.0f > p0->distanceFromLine(p1, p2)) {
            // With p0 and p2 60 apart, p1 goes when the line distance is below 10. The scan
            // resumes at p2, so two neighbours are never both removed, and deletion waits until
            // the end so that indexes hold during the scan.
            removal.push_back(p1);
            i += 2;
        } else {
            i += 1;
        }
    }
    removeListedVertices(removal);
}

// ---- Hausdorff simplification -----------------------------------------------------------------

void C2DMesh::hausdorffSimplify()
{
    if (vertices.empty()) {
        qDebug() << "Error on hausdorffSimplify(): no points";
        return;
    }
    C2DMesh* shape = singleOwner(vertices, "hausdorffSimplify");
    if (!shape)
        return;
    std::unique_ptr<C2DMesh> work = workingCopy(shape);
    work->computeAutoHandles();

    // This mesh may hold only some of the shape's vertices: the whole shape is measured, but just
    // the listed ones may be removed.
    const std::unordered_set<const C2DVertex*> candidates(vertices.begin(), vertices.end());
    const int n = shape->vertexCount();
    std::vector<C2DVertex*> removal;
    // An open shape keeps its first vertex; in a closed one every listed vertex is a candidate.
    for (int j = shape->isClosed ? 0 : 1; j < n; ++j) {
        if (!candidates.count(shape->vertices[size_t(j)]))
            continue;
        const int lo = std::max(j - windowRadius, 0);
        const int hi = std::min(j + windowRadius, n - 1);
        C2DVertex* copy = work->vertices[size_t(j)];
        work->removeVertexAt(j);
        work->computeAutoHandlesInRange(j - trialSplineRadius, j + trialSplineRadius);
        const std::vector<C2DPoint> a = sampleRange(shape->vertices, lo, hi);
        // The copy is one vertex shorter here, so hi - 1 in it is the shape's vertex hi: for j =
        // 40 of 100, shape vertices 25 to 55 are compared with copy positions 25 to 54.
        const std::vector<C2DPoint> b = sampleRange(work->vertices, lo, hi - 1);
        // The vertex goes back whatever the verdict and the handles around it are rebuilt, so each
        // trial measures one removal from the full outline.
        work->insertExistingVertex(j, copy);
        work->computeAutoHandlesInRange(j - trialSplineRadius, j + trialSplineRadius);
        if (isChangeAccepted(a, b)) {
            removal.push_back(shape->vertices[size_t(j)]);
            // Each verdict assumed that the neighbours were present, so two in a row may not go.
            ++j; // the next vertex is not tried
        }
    }
    // Only when no single vertex can go is the walking variant tried, which may also shift the
    // vertex before the removed one.
    if (removal.empty())
        walkingSimplify();
    else
        removeListedVertices(removal);
}

void C2DMesh::walkingSimplify()
{
    if (vertexCount() < 3) {
        qDebug() << "Error on walkingSimplify(): no points";
        return;
    }
    C2DMesh* shape = singleOwner(vertices, "walkingSimplify");
    if (!shape)
        return;
    std::unique_ptr<C2DMesh> work = workingCopy(shape);
    work->computeAutoHandles();

    const std::unordered_set<const C2DVertex*> candidates(vertices.begin(), vertices.end());
    const int n = shape->vertexCount();
    // Unlike in hausdorffSimplify, accepted removals stay out of the copy, so its positions drift
    // from the shape's: with vertices 2 and 4 gone, workIndex(6) is 4.
    std::vector<bool> inWork(size_t(n), true);
    // Position in the working copy of shape vertex k: the copies before it that are still there.
    auto workIndex = [&inWork](int k) {
        int index = 0;
        for (int i = 0; i < k; ++i)
            index += inWork[size_t(i)] ? 1 : 0;
        return index;
    };
    std::vector<C2DVertex*> removal;
    // The predecessor may be moved, so an open shape starts at 2 to keep its first vertex in
    // place. The last two vertices are not tried, and with three vertices the loop does not run.
    for (int i = shape->isClosed ? 1 : 2; i <= n - 3; ++i) {
        C2DVertex* vertex = shape->vertices[size_t(i)];
        if (!candidates.count(vertex))
            continue;
        C2DVertex* previous = shape->vertices[size_t(i - 1)];
        // The copy at wi - 1 is surely that of vertex i - 1: after a removal the loop skips one
        // vertex, so the predecessor of a tried vertex is still present.
        const int wi = workIndex(i);
        C2DVertex* previousCopy = work->vertices[size_t(wi - 1)];
        C2DVertex* copy = work->vertices[size_t(wi)];
        const float oldX = previousCopy->x, oldY = previousCopy->y;
        work->removeVertexAt(wi);
        inWork[size_t(i)] = false;

        const int lo = std::max(i - windowRadius, 0);
        const int hi = std::min(i + windowRadius, n - 1);
        const std::vector<C2DPoint> a = sampleRange(shape->vertices, lo, hi);
        // These are the first and last copies still present within lo..hi. With i = 20 of 100 and
        // nothing removed before, lo = 5 and hi = 35 give 5 and 34, and position 34 holds the copy
        // of vertex 35.
        const int workLo = workIndex(lo);
        const int workHi = workIndex(hi + 1) - 1;
        const QPointF p0 = previous->pos();
        const QPointF p1(double(previous->cp2.x), double(previous->cp2.y));
        const QPointF p2(double(vertex->cp1.x), double(vertex->cp1.y));
        const QPointF p3 = vertex->pos();
        bool accepted = false;
        // The predecessor walks along the segment towards the removed vertex, from t = 0, its own
        // place, to t = 1, the vertex's place. The first accepted position wins, so it moves no
        // further than needed.
        for (int k = 0; k < walkingPositions && !accepted; ++k) {
            const QPointF p = geometry::bezierPoint(p0, p1, p2, p3, double(k) / 24.0);
            previousCopy->x = float(p.x());
            previousCopy->y = float(p.y());
            work->computeAutoHandlesInRange(wi - trialSplineRadius, wi + trialSplineRadius);
            accepted = isChangeAccepted(a, sampleRange(work->vertices, workLo, workHi));
        }
        if (accepted) {
            removal.push_back(vertex);
            // The copy is no longer in the working list, so it has to be freed here. previousCopy
            // keeps its new place, and later trials build on it.
            delete copy;
            // The predecessor moves to where the outline stays within tolerance without it.
            previous->x = previousCopy->x;
            previous->y = previousCopy->y;
            ++i;
        } else {
            // After a refusal, the vertex, its mark, the predecessor's position and the handles
            // are all put back, or the next trial would start from a distorted curve.
            work->insertExistingVertex(wi, copy);
            inWork[size_t(i)] = true;
            previousCopy->x = oldX;
            previousCopy->y = oldY;
            work->computeAutoHandlesInRange(wi - trialSplineRadius, wi + trialSplineRadius);
        }
    }
    removeListedVertices(removal);
}

// ---- Refitting --------------------------------------------------------------------------------

QVector<C2DKeyFrame> keysAlongSegment(const QVector<C2DKeyFrame>& from,
                                      const QVector<C2DKeyFrame>& to, double t)
{
    // Only frames present in both lists get a key, so the shorter list sets the length and an
    // empty one gives no keys.
    const int count = std::min(from.size(), to.size());
    QVector<C2DKeyFrame> keys;
    keys.reserve(count);
    for (int f = 0; f < count; ++f) {
        const C2DKeyFrame& a = from.at(f);
        const C2DKeyFrame& b = to.at(f);
        if (a.hidden || b.hidden) {
            keys.append(C2DKeyFrame::clearedKey());
            continue;
        }
        const QPointF p = geometry::bezierPoint(QPointF(a.x, a.y), QPointF(a.cp2.x, a.cp2.y),
                                                QPointF(b.cp1.x, b.cp1.y), QPointF(b.x, b.y), t);
        // Everything not blended below comes from the segment's start, even at t = 1. Widths 2 and
        // 6 give 4 at t = 0.5. Both handles are collapsed onto the new point.
        C2DKeyFrame key = a;
        key.x = float(p.x());
        key.y = float(p.y());
        key.cp1 = C2DPoint{key.x, key.y};
        key.cp2 = C2DPoint{key.x, key.y};
        key.width = float(a.width + (b.width - a.width) * t);
        key.alpha = float(a.alpha + (b.alpha - a.alpha) * t);
        keys.append(key);
    }
    return keys;
}

void fitSimplifiedMesh(C2DMesh*& out, const C2DMesh* source, std::vector<CFitOrigin>* origins)
{
    // Each segment yields points at its start, middle and end, so 10 vertices give 27 points and
    // inner joints appear twice. The segment that closes a closed source is not sampled. Thinning
    // moves no point, so each survivor's entry in taken stays right.
    C2DMesh work(source->tool);
    std::unordered_map<const C2DVertex*, CFitOrigin> taken;
    const int count = source->vertexCount();
    for (int i = 0; i + 1 < count; ++i) {
        const C2DVertex* a = source->vertices[size_t(i)];
        const C2DVertex* b = source->vertices[size_t(i + 1)];
        const QPointF p1(double(a->cp2.x), double(a->cp2.y));
        const QPointF p2(double(b->cp1.x), double(b->cp1.y));
        for (double t : {0.0, 0.5, 1.0}) {
            const QPointF p = geometry::bezierPoint(a->pos(), p1, p2, b->pos(), t);
            C2DVertex* v = work.addVertex(float(p.x()), float(p.y()), a->pen, -1);
            v->color = a->color;
            taken[v] = CFitOrigin{i, t};
        }
    }
    for (;;) {
        const size_t before = work.vertices.size();
        std::unordered_set<C2DVertex*> marked;
        size_t j = 0;
        while (j + 2 < work.vertices.size()) {
            C2DVertex* p0 = work.vertices[j];
            C2DVertex* p1 = work.vertices[j + 1];
            C2DVertex* p2 = work.vertices[j + 2];
            // The test is looser than in removeFlatVertices: the full distance between p0 and p2
            // is allowed, not a sixth. If every test passes, 27 points become 14 and then 8, which
            // is below 10 and ends the passes.
            if (p0->distanceFromLine(p1, p2) <= p0->distanceTo(p2)) {
                marked.insert(p1);
                j += 2;
            } else {
                j += 1;
            }
        }
        for (C2DVertex* v : marked)
            work.removeVertexAndDelete(v, false);
        if (work.vertexCount() < count)
            break;
        qDebug("Ainda estamos rodando o algoritmo %lu %lu", (unsigned long)count,
               (unsigned long)work.vertexCount());
        // A pass that removed nothing would repeat itself forever, so it ends the loop even with
        // too many points left.
        if (work.vertices.size() == before)
            break;
    }
    // The result is allocated anew because work ends with this function; the caller takes
    // ownership.
    out = new C2DMesh(source->tool);
    for (C2DVertex* v : work.vertices) {
        C2DVertex* copy = out->addVertex(v->x, v->y, v->pen, -1);
        copy->color = v->color;
        if (origins)
            origins->push_back(taken[v]);
    }
}

void C2DMesh::simplifyByFitting()
{
    if (vertices.empty())
        return;
    // Handles are filled in first, as the refit reads cp2 and cp1 of each segment's ends.
    setAllControlPointsEditable();
    C2DMesh* fitted = nullptr;
    std::vector<CFitOrigin> origins;
    fitSimplifiedMesh(fitted, this, &origins);
    std::unique_ptr<C2DMesh> refit(fitted);
    // The refitted points follow the outline on every frame, so an animated line animates as
    // before; the keys are read before the points they come from are deleted.
    std::vector<QVector<C2DKeyFrame>> sourceKeys;
    // Stored by position in this list, which is also what CFitOrigin::segment counts in, so
    // segment i lies between entries i and i + 1.
    for (const C2DVertex* v : vertices)
        sourceKeys.push_back(v->keyFrames);
    const int frame = document() ? document()->documentCurrentFrame() : 0;

    C2DMesh* owner = vertices.front()->owner;
    if (!owner)
        return;
    // The refitted points go where the first removed vertex stood, so a partly selected outline
    // keeps its order.
    int insertAt = owner->vertexCount();
    const std::unordered_set<const C2DVertex*> listed(vertices.begin(), vertices.end());
    for (int i = 0; i < owner->vertexCount(); ++i) {
        if (listed.count(owner->vertices[size_t(i)])) {
            insertAt = i;
            break;
        }
    }
    IMeshDocument* doc = document();
    while (!vertices.empty()) {
        C2DVertex* v = vertices.front();
        if (this != owner)
            owner->removeVertex(v);
        if (doc)
            doc->removeVertexReferences(v);
        removeVertex(v);
        if (this == owner)
            owner->removeVertex(v);
        // A listed vertex of another shape leaves this list but is not deleted, since it does not
        // belong to owner.
        if (v->owner == owner)
            delete v;
    }
    insertAt = std::min(insertAt, owner->vertexCount());
    // The new points go into the owner, not into this list when the two differ. With the first
    // listed vertex at 4, three points land at 4, 5 and 6.
    for (size_t j = 0; j < refit->vertices.size(); ++j) {
        const C2DVertex* v = refit->vertices[j];
        C2DVertex* copy = owner->addVertex(v->x, v->y, v->pen, insertAt++);
        copy->color = v->color;
        const CFitOrigin& origin = origins[j];
        copy->keyFrames = keysAlongSegment(sourceKeys[size_t(origin.segment)],
                                           sourceKeys[size_t(origin.segment) + 1], origin.t);
        // If either source point had no keys, the list is empty here; one default key gives the
        // point a key list to start from.
        if (copy->keyFrames.isEmpty())
            copy->keyFrames.append(C2DKeyFrame::defaultKey());
        // This comes after the keys taken from the segment, so the current frame holds the point
        // as it now stands.
        copy->saveKeyFrame(frame);
    }
}
