// Smoothing, simplifying and flipping the selection.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"

#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Compared with workingMode() of the selection tool. In this mode simplifying and flipping act on
// a range of key frames, not just on the current pose.
constexpr int kKeyFrameRangeMode = 3;

// Creates the shared instance on first use, so callers need no set-up. The reference belongs to
// CLumevoraSettings and must not be deleted.
const CLumevoraSettings& settings()
{
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    return *CLumevoraSettings::instance;
}

// The handle keeps its direction and shrinks to 99 % of its length, following its vertex.
C2DPoint shrunkHandle(C2DPoint handle, float startX, float startY, float newX, float newY,
                      float fallbackX)
{
    const float dx = handle.x - startX;
    const float dy = handle.y - startY;
    const float length = std::sqrt(dx * dx + dy * dy);
    float ux = fallbackX;
    float uy = 0.0f;
    // A handle lying on its vertex has no direction, and dividing by its length would give no
    // usable number. The fallback direction is used then, but multiplied by that tiny length, so
    // the handle stays practically on the vertex.
    if (length >= 0.000001f) {
        ux = dx / length;
        uy = dy / length;
    }
    C2DPoint out;
    // With the vertex moving from x 0 to 2 and the handle at 100, the result is 2 + 99 = 101.
    out.x = float(double(newX) + double(ux) * double(length) * 0.99);
    out.y = float(double(newY) + double(uy) * double(length) * 0.99);
    return out;
}

void smoothMesh(C2DMesh* mesh)
{
    const int n = mesh->vertexCount();
    struct Start
    {
        float x, y;
        C2DPoint cp1, cp2;
    };
    // Positions are copied first so the averages use the old shape. Reading the mesh directly
    // would mix in neighbours that this loop has already moved, and the result would depend on
    // where it starts.
    std::vector<Start> start;
    start.reserve(size_t(n));
    for (const C2DVertex* v : mesh->vertices)
        start.push_back({v->x, v->y, v->cp1, v->cp2});
    for (int i = 0; i < n; ++i) {
        float sumX = start[size_t(i)].x;
        float sumY = start[size_t(i)].y;
        int count = 1;
        for (int j : {i - 1, i + 1}) {
            // In a closed mesh of 4, the neighbour before 0 is 3 and the one after 3 is 0. In an
            // open mesh an end vertex has one neighbour and is averaged over two points, so the
            // ends move too.
            if (mesh->isClosed)
                j = (j + n) % n;
            else if (j < 0 || j >= n)
                continue;
            sumX += start[size_t(j)].x;
            sumY += start[size_t(j)].y;
            ++count;
        }
        const Start& s = start[size_t(i)];
        const float averageX = sumX / float(count);
        const float averageY = sumY / float(count);
        C2DVertex* v = mesh->vertices[size_t(i)];
        // With x at 0 and neighbours at 30 and 60 the average is 30, and the vertex moves to 0.6.
        v->x = s.x + (averageX - s.x) * 0.02f;
        v->y = s.y + (averageY - s.y) * 0.02f;
        v->cp1 = shrunkHandle(s.cp1, s.x, s.y, v->x, v->y, -1.0f);
        v->cp2 = shrunkHandle(s.cp2, s.x, s.y, v->x, v->y, 1.0f);
        // Comes after both handles have their new values, so the handle vertices are not
        // synchronised with a half-updated pair.
        v->syncHandleVertices();
    }
}

float distance(const C2DVertex* a, const C2DVertex* b)
{
    return std::hypot(a->x - b->x, a->y - b->y);
}
} // namespace

// Meshes with fewer than three vertices are left alone. Repeated calls add up, since each starts
// from the positions the last one left.
void CRenderArea::smoothSelection(int mode)
{
    Q_UNUSED(mode)
    for (C2DMesh* mesh : selectedMeshes(true, false))
        if (mesh->vertexCount() >= 3)
            smoothMesh(mesh);
    update();
}

// Thins out the selected meshes, or the selected part of a single mesh when no whole mesh
// qualifies, and then selects the vertices that remain. Zero or negative passes do nothing.
void CRenderArea::simplifySelection(bool smoothFirst, int passes, bool ownSteps)
{
    if (passes <= 0 || !drawn)
        return;
    // Qt keeps override cursors on a stack, so this call needs the restore at the end. An early
    // return added in between would leave the busy cursor on.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    mainWindow->showStatusMessage(tr("Simplifying..."), 0, true);

    std::vector<C2DMesh*> targets = selectedMeshes(true, true);
    std::unique_ptr<C2DMesh> partial;
    if (targets.empty())
        partial = selectedRunOfOneMesh();
    if (partial)
        targets.push_back(partial.get());

    // With ownSteps the drawing is committed before the first pass and between passes, but not
    // after the last: 3 passes give 3 commits.
    if (ownSteps)
        commitDrawn();
    const bool rangeMode = selectionOps && selectionOps->workingMode() == kKeyFrameRangeMode;
    QHash<C2DVertex*, QPointF> recorded;
    // Positions are recorded before any pass, so the difference taken later covers smoothing and
    // simplifying together.
    if (rangeMode)
        for (C2DVertex* v : selectionMesh->vertices)
            recorded.insert(v, QPointF(double(v->x), double(v->y)));

    const int method = settings().simplificationMethod();
    for (int pass = 0; pass < passes; ++pass) {
        if (smoothFirst)
            smoothSelection(1);
        for (C2DMesh* mesh : targets) {
            // Tested again in each pass, because an earlier pass can bring a mesh below four
            // vertices.
            if (mesh->vertexCount() < 4)
                continue;
            if (method == 2)
                mesh->simplifyHausdorffDefault();
            else if (method == 1)
                mesh->simplifyByFitting();
            else
                mesh->removeFlatVertices();
            dropCrowdedClosingVertex(mesh);
        }
        if (ownSteps && pass + 1 < passes)
            commitDrawn();
    }

    // Needs the final positions, so it follows the last pass.
    if (rangeMode)
        carryMovesIntoFrameRange(targets, recorded);

    // The old selection may still list vertices that simplifying removed, so it is emptied and
    // filled again from what is left in the targets.
    clearSelection();
    for (C2DMesh* mesh : targets)
        for (C2DVertex* v : mesh->vertices)
            selectionMesh->vertices.push_back(v);
    // The partial mesh only borrows vertices that belong to the real shape. Its list is emptied
    // before the mesh is destroyed at the end of the function.
    if (partial)
        partial->clearVertexList();
    update();
    QGuiApplication::restoreOverrideCursor();
    mainWindow->showStatusMessage(tr("Simplified!"), 0, false);
}

// Returns null when nothing is selected, when the first vertex has no owner or when the selection
// spans several meshes. The caller owns the returned mesh but not the vertices in it.
std::unique_ptr<C2DMesh> CRenderArea::selectedRunOfOneMesh() const
{
    const std::vector<C2DVertex*>& selected = selectionMesh->vertices;
    if (selected.empty())
        return nullptr;
    C2DMesh* owner = selected.front()->owner;
    if (!owner || std::any_of(selected.begin(), selected.end(),
                              [owner](const C2DVertex* v) { return v->owner != owner; }))
        return nullptr;
    // The same vertex objects, in their order in the shape.
    auto run = std::make_unique<C2DMesh>(owner->tool);
    // Walking the owner gives shape order, not click order: vertices picked as 7, 3, 5 come out as
    // 3, 5, 7, so neighbours in the run follow the outline.
    for (C2DVertex* v : owner->vertices)
        if (std::find(selected.begin(), selected.end(), v) != selected.end())
            run->vertices.push_back(v);
    return run;
}

// Removes the last vertex of a closed mesh when it sits much closer to its predecessor than the
// spacing before it. At least four vertices remain.
void CRenderArea::dropCrowdedClosingVertex(C2DMesh* mesh)
{
    if (!mesh->isClosed || mesh->vertexCount() <= 4)
        return;
    const int n = mesh->vertexCount();
    C2DVertex* last = mesh->vertices[size_t(n - 1)];
    const C2DVertex* previous = mesh->vertices[size_t(n - 2)];
    const C2DVertex* beforeThat = mesh->vertices[size_t(n - 3)];
    // With a previous gap of 40 the limit is 10: a last gap of 8 removes the vertex, and one of
    // exactly 10 keeps it.
    if (distance(last, previous) >= 0.25f * distance(previous, beforeThat))
        return;
    mesh->removeVertex(last);
    deleteVertexEverywhere(last);
}

void CRenderArea::carryMovesIntoFrameRange(const std::vector<C2DMesh*>& meshes,
                                           const QHash<C2DVertex*, QPointF>& recorded)
{
    const auto [in, out] = frameInOutOrAll();
    for (C2DMesh* mesh : meshes) {
        for (C2DVertex* v : mesh->vertices) {
            // Vertices that were not selected at the start have no recorded position, so no move
            // can be worked out for them.
            const auto it = recorded.constFind(v);
            if (it == recorded.constEnd())
                continue;
            const float dx = float(double(v->x) - it->x());
            const float dy = float(double(v->y) - it->y());
            // The range can reach past a vertex's keys, so their count bounds the loop as well.
            for (qint64 f = in; f <= out && f < v->keyFrames.size(); ++f) {
                const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(f)];
                // The current frame is left out because the move was made on its pose. A vertex
                // that went from 10 to 13 at frame 3, in a range of 2 to 5, gets +3 in the keys of
                // frames 2, 4 and 5.
                if (f == drawn->currentFrame || key.hidden)
                    continue;
                v->setKeyPosition(int(f), key.x + dx, key.y + dy);
            }
        }
    }
}

// In range mode the keys are mirrored about the middle of the page, otherwise the vertices about
// the middle of the selection's own box. Both directions can be flipped in one call.
void CRenderArea::flipSelection(bool horizontally, bool vertically)
{
    // One snapshot first, so the flip counts as a change and undoes on its own.
    if (!commitSelectionEdit())
        return;
    const bool rangeMode = selectionOps && selectionOps->workingMode() == kKeyFrameRangeMode;
    if (rangeMode) {
        const float w = float(drawn->width);
        const float h = float(drawn->height);
        for (C2DVertex* v : selectionMesh->vertices) {
            const auto [in, out] = editRangeOf(v);
            // A negative end means this vertex has no range to edit, so it is passed over while
            // the others go on.
            if (in < 0 || out < 0)
                continue;
            for (qint64 f = in; f <= out && f < v->keyFrames.size(); ++f) {
                const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(f)];
                if (key.hidden)
                    continue;
                // On a page 800 wide a key at x 100 moves to 700; a direction that is not flipped
                // writes its old value back.
                v->setKeyPosition(int(f), horizontally ? w - key.x : key.x,
                                  vertically ? h - key.y : key.y);
            }
            // The current frame's keys take the flipped pose; the range's first frame would
            // overwrite them with its own.
            v->loadKeyFrame(drawn->currentFrame);
        }
        update();
        return;
    }
    if (!selectionMesh->vertices.empty()) {
        double minX = 2147483648.0, minY = 2147483648.0;
        double maxX = -2147483648.0, maxY = -2147483648.0;
        for (const C2DVertex* v : selectionMesh->vertices) {
            minX = std::min(minX, double(v->x));
            maxX = std::max(maxX, double(v->x));
            minY = std::min(minY, double(v->y));
            maxY = std::max(maxY, double(v->y));
        }
        // The centre is fixed before any vertex moves. For x from 10 to 50 it is 30, so 10 becomes
        // 50 and 50 becomes 10.
        const float cx = float((maxX - minX) * 0.5 + minX);
        const float cy = float((maxY - minY) * 0.5 + minY);
        for (C2DVertex* v : selectionMesh->vertices) {
            if (horizontally) {
                v->x += 2 * (cx - v->x);
                if (v->pen) {
                    v->pen->isFlippedHorizontally = !v->pen->isFlippedHorizontally;
                    // Amounts to a change of sign, so 30 becomes -30. Flipping in both directions
                    // negates twice and restores the angle, while both flip flags stay toggled.
                    v->pen->angle = (90 - v->pen->angle) - 90;
                }
            }
            if (vertically) {
                v->y += 2 * (cy - v->y);
                if (v->pen) {
                    v->pen->isFlippedVertically = !v->pen->isFlippedVertically;
                    v->pen->angle = (90 - v->pen->angle) - 90;
                }
            }
        }
        // Handles follow only where their handle vertices were selected and moved; writing the
        // others back leaves them where they were.
        for (C2DVertex* v : selectionMesh->vertices) {
            // A separate loop, because handle vertices can be in the selection themselves and must
            // have moved before their positions are written back.
            C2DMesh* handles = v->handleMesh;
            if (!v->isControlPointsEditables || !handles || handles->vertices.empty())
                continue;
            for (C2DVertex* h : handles->vertices)
                h->syncBoundPosition();
        }
    }
    update();
}
