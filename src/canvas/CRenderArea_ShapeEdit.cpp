// Commands that add, remove or rebuild shapes of the selection.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/EmptyStepGuard.h"

#include <algorithm>
#include <cmath>

void CRenderArea::deleteMesh(C2DMesh* mesh, bool repaint)
{
    CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return;
    // A mesh outside frame 0 (an undo snapshot's copy) belongs to someone else.
    if (meshes->contains(mesh)) {
        // Its points leave the selection with it, so no handle dangles there.
        unselectMeshPoints(mesh, false);
        if (C2DMeshRender* owner = toolOf(mesh))
            owner->onMeshDeleted(mesh);
        meshes->deleteMesh(mesh);
    }
    if (repaint)
        update();
}

namespace {
constexpr float kJoinDistance = 15.0f;

bool hasControlPointsTool(const C2DMesh* mesh)
{
    C2DMeshRender* owner = toolOf(mesh);
    return owner && owner->hasControlPoints();
}

// The handle vertex that stands for cp1 (0) or cp2 (1) of v; v gets editable handles first.
C2DVertex* handleVertex(C2DVertex* v, int which)
{
    if (!v->isControlPointsEditables)
        v->setControlPointsEditables(true);
    C2DMesh* handles = v->handleMesh;
    return handles && handles->vertexCount() > which ? handles->vertices[size_t(which)] : nullptr;
}

// The handles of a vertex running the other way: every key too, handle vertices' keys included,
// so other frames keep uncrossed handles.
void reverseHandles(C2DVertex* v)
{
    std::swap(v->cp1, v->cp2);
    for (C2DKeyFrame& key : v->keyFrames)
        std::swap(key.cp1, key.cp2);
    if (C2DMesh* handles = v->handleMesh; handles && handles->vertexCount() >= 2)
        std::swap(handles->vertices[0]->keyFrames, handles->vertices[1]->keyFrames);
    v->syncHandleVertices();
}

// The shapes and the brush strokes among meshes (a brush stroke tool may also count as a shape
// tool; withHandleTest drops the handle meshes from both).
struct ShapesAndStrokes
{
    std::vector<C2DMesh*> shapes;
    std::vector<C2DMesh*> strokes;
};

ShapesAndStrokes shapesAndStrokes(const std::vector<C2DMesh*>& meshes, bool withHandleTest)
{
    ShapesAndStrokes out;
    for (C2DMesh* mesh : meshes) {
        C2DMeshRender* owner = toolOf(mesh);
        if (!owner || (withHandleTest && owner->isControlPointTool()))
            continue;
        if (owner->isShapeTool())
            out.shapes.push_back(mesh);
        else if (owner->isBrushStrokeTool())
            out.strokes.push_back(mesh);
    }
    return out;
}

// The screen positions of a shape's first and last points.
struct ShapeEnds
{
    C2DVertex first;
    C2DVertex last;
};

bool endsMeet(const C2DVertex& a, const C2DVertex& b)
{
    return a.distanceTo(&b) < kJoinDistance;
}

// Copies a handle across a meeting pair when either end had editable handles.
void joinHandles(const C2DVertex& screenA, const C2DVertex& screenB, C2DVertex* a, C2DVertex* b,
                 C2DPoint C2DVertex::*into, C2DPoint C2DVertex::*from)
{
    if (!screenA.isControlPointsEditables && !screenB.isControlPointsEditables)
        return;
    if (!a->isControlPointsEditables)
        a->setControlPointsEditables(true);
    if (!b->isControlPointsEditables)
        b->setControlPointsEditables(true);
    a->*into = b->*from;
    a->syncHandleVertices();
}

// Which points of the other shape join the target, in the order they end up and each with its
// direction; whether they go after the target's own points; whether the join closes the shape.
struct JoinPlan
{
    std::vector<C2DVertex*> moved;
    std::vector<bool> reversed;
    bool after = true;
    bool closes = false;

    void take(const std::vector<C2DVertex*>& o, size_t from, size_t to, bool backwards)
    {
        if (!backwards)
            for (size_t i = from; i <= to && i < o.size(); ++i)
                moved.push_back(o[i]), reversed.push_back(false);
        else
            for (size_t i = to + 1; i-- > from;)
                moved.push_back(o[i]), reversed.push_back(true);
    }
};

// Shapes whose ends lie apart join at the target's nearer end, the other running away from it.
void planApartJoin(JoinPlan& plan, const std::vector<C2DVertex*>& o, const ShapeEnds& te,
                   const ShapeEnds& oe)
{
    const size_t n = o.size();
    const float dFirst = std::min(te.first.distanceTo(&oe.first), te.first.distanceTo(&oe.last));
    const float dLast = std::min(te.last.distanceTo(&oe.first), te.last.distanceTo(&oe.last));
    if (dLast <= dFirst) {
        plan.take(o, 0, n - 1, te.last.distanceTo(&oe.first) > te.last.distanceTo(&oe.last));
    } else {
        plan.after = false;
        plan.take(o, 0, n - 1, !(te.first.distanceTo(&oe.last) < te.first.distanceTo(&oe.first)));
    }
}

// Meeting ends become one point, which takes the other's handle; with both pairs meeting the
// shape closes.
JoinPlan planJoin(const std::vector<C2DVertex*>& t, const std::vector<C2DVertex*>& o,
                  const ShapeEnds& te, const ShapeEnds& oe)
{
    const size_t m = t.size();
    const size_t n = o.size();
    JoinPlan plan;
    if (endsMeet(te.last, oe.last)) {
        joinHandles(te.last, oe.last, t[m - 1], o[n - 1], &C2DVertex::cp2, &C2DVertex::cp1);
        plan.closes = endsMeet(te.first, oe.first);
        if (plan.closes)
            joinHandles(te.first, oe.first, t[0], o[0], &C2DVertex::cp1, &C2DVertex::cp2);
        if (n >= 2)
            plan.take(o, plan.closes ? 1 : 0, n - 2, true);
    } else if (endsMeet(te.last, oe.first)) {
        joinHandles(te.last, oe.first, t[m - 1], o[0], &C2DVertex::cp2, &C2DVertex::cp2);
        plan.closes = endsMeet(te.first, oe.last);
        if (plan.closes)
            joinHandles(te.first, oe.last, t[0], o[n - 1], &C2DVertex::cp1, &C2DVertex::cp1);
        plan.take(o, 1, plan.closes ? n - 2 : n - 1, false);
    } else if (endsMeet(te.first, oe.first)) {
        joinHandles(te.first, oe.first, t[0], o[0], &C2DVertex::cp1, &C2DVertex::cp2);
        plan.after = false;
        plan.take(o, 1, n - 1, true); // the target then begins O[n-1] .. O[1]
    } else if (endsMeet(te.first, oe.last)) {
        joinHandles(te.first, oe.last, t[0], o[n - 1], &C2DVertex::cp1, &C2DVertex::cp1);
        plan.after = false;
        plan.take(o, 0, n - 2, false);
    } else {
        planApartJoin(plan, o, te, oe);
    }
    return plan;
}

// The planned points move to the target with their handle meshes, taking the target's pen.
void moveJoinedPoints(C2DMesh* target, C2DMesh* other, const JoinPlan& plan)
{
    C2DVertex* penSource = target->vertices.front();
    for (size_t i = 0; i < plan.moved.size(); ++i) {
        C2DVertex* v = plan.moved[i];
        if (plan.reversed[i])
            reverseHandles(v);
        v->owner = target;
        if (C2DMesh* handles = v->handleMesh) {
            other->removeHandleMesh(handles);
            target->addHandleMesh(handles);
        }
        penSource->copyPenTo(v);
        other->removeVertex(v);
    }
    std::vector<C2DVertex*>& t = target->vertices;
    t.insert(plan.after ? t.end() : t.begin(), plan.moved.begin(), plan.moved.end());
}
} // namespace

bool CRenderArea::joinMeshes(C2DMesh* target, C2DMesh* other)
{
    if (target->vertexCount() < 2 || other->vertexCount() < 2 || target->tool != other->tool)
        return false;
    if (target->isClosed || other->isClosed)
        return false;
    commitDrawn();
    const auto endsOf = [this](const C2DMesh* mesh) {
        return ShapeEnds{vertexToScreen(mesh->vertices.front()),
                         vertexToScreen(mesh->vertices.back())};
    };
    const JoinPlan plan =
        planJoin(target->vertices, other->vertices, endsOf(target), endsOf(other));
    moveJoinedPoints(target, other, plan);

    const std::vector<C2DMesh*> brushes = other->brushes;
    for (C2DMesh* brush : brushes) {
        target->addBrush(brush);
        other->removeBrush(brush);
    }
    // The references to all dropped points go in one pass over the document's lists.
    const std::vector<C2DVertex*> dropped = other->vertices;
    if (drawn)
        drawn->removeVertexReferences(dropped);
    for (C2DVertex* v : dropped) {
        if (v->owner)
            v->owner->removeVertex(v);
        delete v;
    }
    if (CMeshList* meshes = drawnMeshes())
        meshes->removeMesh(other);
    target->isClosed = plan.closes;
    delete other;
    cacheSplitIndex = target->indexInDocument();
    update();
    return true;
}

void CRenderArea::joinSelectedMeshes()
{
    const std::vector<C2DMesh*> meshes = selectedMeshes(true, true);
    if (meshes.size() < 2)
        return;
    if (meshes.size() == 2 && meshes[0]->tool == meshes[1]->tool) {
        if (meshes[0]->vertexCount() < 2 || meshes[1]->vertexCount() < 2)
            return;
        C2DMesh* first = meshes[0];
        C2DMesh* second = meshes[1];
        if (!joinMeshes(first, second))
            return;
        clearSelection();
        CMeshList* list = drawnMeshes();
        if (list && list->contains(first))
            selectMeshPoints(first, true, false, false);
        else if (list && list->contains(second))
            selectMeshPoints(second, true, false, false);
        return;
    }
    commitDrawn();
    const ShapesAndStrokes found = shapesAndStrokes(meshes, true);
    for (C2DMesh* shape : found.shapes)
        for (C2DMesh* stroke : found.strokes)
            shape->addBrush(stroke);
    refresh(true);
}

void CRenderArea::unjoinSelectedMeshes()
{
    const ShapesAndStrokes found = shapesAndStrokes(selectedMeshes(true, true), false);
    if (found.shapes.empty() || found.strokes.empty())
        return;
    commitDrawn();
    for (C2DMesh* shape : found.shapes)
        for (C2DMesh* stroke : found.strokes)
            shape->removeBrush(stroke);
    refresh(true);
}

void CRenderArea::linefySegment(C2DVertex* a, C2DVertex* b, float percent)
{
    C2DVertex* ha = handleVertex(a, 1);
    C2DVertex* hb = handleVertex(b, 0);
    if (!ha || !hb)
        return;
    const float midX = a->x + (b->x - a->x) * 0.5f;
    const float midY = a->y + (b->y - a->y) * 0.5f;
    const float da = std::hypot(midX - ha->x, midY - ha->y);
    const float db = std::hypot(midX - hb->x, midY - hb->y);
    float stepA = percent * da / 100.0f;
    float stepB = percent * db / 100.0f;
    if (da < db)
        stepA *= da / db;
    else if (da > db)
        stepB *= db / da;
    const auto pull = [midX, midY](C2DVertex* h, float step) {
        const float dx = midX - h->x;
        const float d = std::hypot(dx, midY - h->y);
        // A handle already on the midpoint has no direction to move in: it stays.
        if (d <= 0.0f)
            return;
        float theta = std::acos(std::clamp(dx / d, -1.0f, 1.0f));
        if (midY > h->y)
            theta = 6.28319f - theta;
        h->x += step * std::cos(theta);
        h->y -= step * std::sin(theta);
        h->syncBoundPosition();
    };
    pull(ha, stepA);
    pull(hb, stepB);
}

void CRenderArea::linefySelection(float percent)
{
    if (!editionMode) {
        C2DMesh* mesh = activeTool ? activeTool->currentMesh : nullptr;
        if (!mesh || activeTool->drawingState() != 1 || mesh->vertexCount() < 2 ||
            !activeTool->hasControlPoints())
            return;
        const int n = mesh->vertexCount();
        if (mesh->growingEnd() == 0)
            linefySegment(mesh->vertices[size_t(n - 2)], mesh->vertices[size_t(n - 1)], percent);
        else
            linefySegment(mesh->vertices[0], mesh->vertices[1], percent);
        cacheSplitIndex = mesh->indexInDocument();
        update();
        return;
    }
    if (selectionMesh->vertices.empty())
        return;
    commitDrawn();
    // Each selected point closes at most one segment, paired as the selected segments are.
    for (const auto& [a, b] : selectedSegments())
        linefySegment(a, b, percent);
    update();
}

void CRenderArea::turnSelectionIntoLine()
{
    const auto segments = selectedSegments();
    if (segments.empty())
        return;
    const EmptyStepGuard step(drawn); // segments that are lines already
    commitDrawn();
    for (const auto& [s, e] : segments) {
        if (!hasControlPointsTool(s->owner))
            continue;
        C2DVertex* endHandle = handleVertex(e, 0);
        C2DVertex* startHandle = handleVertex(s, 1);
        // The segment's own handles, whichever end a drawing last grew the shape at: that end
        // tells only where the next point drawn goes.
        if (endHandle && startHandle) {
            endHandle->x = e->x;
            endHandle->y = e->y;
            endHandle->syncBoundPosition();
            startHandle->x = s->x;
            startHandle->y = s->y;
            startHandle->syncBoundPosition();
        }
        s->k = true;
        e->k = true;
    }
    refresh(true);
}

namespace {

// On every other frame where both ends are visible, the new point sits halfway between their
// keys, so that the animated outline does not reach back to where the segment lay at this frame.
void keepBetweenOnOtherFrames(C2DVertex* added, const C2DVertex* a, const C2DVertex* b,
                              int currentFrame)
{
    const int frames =
        std::min({added->keyFrames.size(), a->keyFrames.size(), b->keyFrames.size()});
    for (int f = 0; f < frames; ++f) {
        const C2DKeyFrame& ka = a->keyFrames[f];
        const C2DKeyFrame& kb = b->keyFrames[f];
        if (f == currentFrame || added->keyFrames[f].hidden || ka.hidden || kb.hidden)
            continue;
        C2DKeyFrame& key = added->keyFrames[f];
        key.x = float(int(ka.x + (kb.x - ka.x) * 0.5f));
        key.y = float(int(ka.y + (kb.y - ka.y) * 0.5f));
    }
}

} // namespace

void CRenderArea::divideSelectedSegment()
{
    const std::vector<C2DVertex*>& selected = selectionMesh->vertices;
    // A handle mesh is the two handles of one point: a third vertex would not be a handle. A
    // picture is drawn from exactly its four corners: a fifth would make it vanish.
    C2DMesh* mesh = selected.size() == 2 ? selected[0]->owner : nullptr;
    const bool divisible = mesh && !(mesh->tool && (mesh->tool->isControlPointTool() ||
                                                    mesh->tool->toolId == toInt(ToolId::Image)));
    if (divisible && mesh == selected[1]->owner) {
        const int i0 = selected[0]->indexInMesh();
        const int i1 = selected[1]->indexInMesh();
        if (i0 >= 0 && i0 != i1) {
            commitDrawn();
            const int x = int(selected[0]->x + (selected[1]->x - selected[0]->x) * 0.5f);
            const int y = int(selected[0]->y + (selected[1]->y - selected[0]->y) * 0.5f);
            const int n = mesh->vertexCount();
            // The closing segment of a closed shape runs from the last point to the first: the
            // new point goes after the last one.
            const bool closingSegment =
                mesh->isClosed && std::min(i0, i1) == 0 && std::max(i0, i1) == n - 1;
            C2DVertex* added = nullptr;
            if (closingSegment) {
                added = mesh->insertVertex(n - 1, x, y, nullptr, false);
                std::swap(mesh->vertices[size_t(n - 1)], mesh->vertices[size_t(n)]);
            } else {
                added = mesh->insertVertex(std::max(i0, i1), x, y, nullptr, false);
            }
            keepBetweenOnOtherFrames(added, selected[0], selected[1],
                                     drawn ? drawn->currentFrame : 0);
        }
    }
    update();
}

void CRenderArea::editSelectedControlPoints()
{
    std::vector<C2DVertex*> collected;
    for (C2DVertex* v : selectionMesh->vertices)
        if (v->owner && v->indexInMesh() >= 0 && hasControlPointsTool(v->owner))
            collected.push_back(v);
    clearSelection();
    for (C2DVertex* v : collected) {
        v->setControlPointsEditables(!v->isControlPointsEditables);
        v->owner->updateHasEditableControlPoints();
    }
    update();
}
