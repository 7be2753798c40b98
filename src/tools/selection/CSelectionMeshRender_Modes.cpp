// The working modes beyond plain selection: the scissor cuts a point into a segment, the eraser
// deletes points, and the two key-frame-range modes carry each edit into the keys of a range.
#include "tools/selection/CSelectionMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "tools/CMeshCurve.h"
#include "tools/selection/SelectionGeometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineF>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
constexpr double kScissorArm = 10.0; // half length of each arm of the scissor's cross, pixels

using selectionGeometry::directionAngleDegrees;
using selectionGeometry::pointAtAngle;
using selectionGeometry::rotatedAbout;

QPointF keyPoint(const C2DKeyFrame& key)
{
    return QPointF(key.x, key.y);
}

QPointF between(const QPointF& p, const QPointF& q, double t)
{
    return p + t * (q - p);
}

// Where a cut lands on the outline it crosses, in screen pixels. When both ends of the segment
// are shaped by handles, the segment split at the cut is the same curve drawn as two, and the
// handles of the halves come with it: the start's outgoing one, the cut's two, the end's
// incoming one.
struct OutlineCut
{
    QPointF point;
    bool split = false;
    double t = 0.0; // where on the segment, 0 at its start
    QPointF handles[4];
};

// The Bezier segment p split at t: the start's outgoing handle, the cut's incoming and outgoing
// ones, the end's incoming one, and the cut itself.
struct BezierSplit
{
    QPointF handles[4];
    QPointF point;
};

BezierSplit splitBezier(const QPointF p[4], double t)
{
    const QPointF p01 = between(p[0], p[1], t), p12 = between(p[1], p[2], t);
    const QPointF p23 = between(p[2], p[3], t);
    const QPointF in = between(p01, p12, t), out = between(p12, p23, t);
    return BezierSplit{{p01, in, out, p23}, between(in, out, t)};
}

OutlineCut cutOnOutline(C2DMesh* mesh, int segment, const QPointF& crossing, const CanvasView& view)
{
    OutlineCut cut;
    cut.point = crossing;
    const CMeshCurve curve(mesh, view);
    if (segment < 0 || segment >= curve.segmentCount())
        return cut;
    constexpr int kSteps = 512;
    double t = 0.0;
    double nearest = std::numeric_limits<double>::max();
    for (int j = 0; j <= kSteps; ++j) {
        const double d = QLineF(curve.pointAt(segment, double(j) / kSteps), crossing).length();
        if (d < nearest) {
            nearest = d;
            t = double(j) / kSteps;
        }
    }
    cut.point = curve.pointAt(segment, t);
    const C2DVertex* from = mesh->vertices[size_t(segment)];
    const C2DVertex* to = mesh->vertices[size_t(segment + 1) % mesh->vertices.size()];
    QPointF p[4];
    if (!from->isControlPointsEditables || !to->isControlPointsEditables ||
        !curve.bezierControls(segment, p))
        return cut;
    const BezierSplit split = splitBezier(p, t);
    std::copy(std::begin(split.handles), std::end(split.handles), std::begin(cut.handles));
    cut.point = split.point;
    cut.t = t;
    cut.split = true;
    return cut;
}

// A handle point of an editable vertex: 0 the incoming one, 1 the outgoing one. Its keys, not
// the vertex's, place the handle on each frame.
C2DVertex* handlePoint(const C2DVertex* v, int which)
{
    return v->handleMesh && v->handleMesh->vertexCount() == 2
               ? v->handleMesh->vertices[size_t(which)]
               : nullptr;
}

QPointF handleAt(const C2DVertex* v, int which, int frame)
{
    const C2DVertex* handle = handlePoint(v, which);
    if (handle && frame < handle->keyFrames.size())
        return keyPoint(handle->keyFrames.at(frame));
    const C2DPoint& cp = which == 0 ? v->keyFrames.at(frame).cp1 : v->keyFrames.at(frame).cp2;
    return QPointF(cp.x, cp.y);
}

void writeKey(C2DVertex* v, int frame, const C2DKeyFrame& key)
{
    if (std::as_const(v->keyFrames)[frame] != key)
        v->keyFrames[frame] = key;
}

void setHandleAt(C2DVertex* v, int which, int frame, const QPointF& at)
{
    C2DKeyFrame key = v->keyFrames.at(frame);
    (which == 0 ? key.cp1 : key.cp2) = C2DPoint{float(at.x()), float(at.y())};
    writeKey(v, frame, key);
    if (C2DVertex* handle = handlePoint(v, which)) {
        handle->ensureKeyFrame(frame, false);
        C2DKeyFrame handleKey = handle->keyFrames.at(frame);
        handleKey.x = float(at.x());
        handleKey.y = float(at.y());
        handleKey.hidden = key.hidden;
        writeKey(handle, frame, handleKey);
    }
}

// On every other frame the segment is split at the same place of that frame's curve, so that
// the cut changes the outline on none of them.
void splitOnOtherFrames(C2DVertex* b, C2DVertex* n, C2DVertex* a, double t, int frame)
{
    const int count = std::min({n->keyFrames.size(), b->keyFrames.size(), a->keyFrames.size()});
    for (int f = 0; f < count; ++f) {
        const C2DKeyFrame& from = b->keyFrames.at(f);
        const C2DKeyFrame& to = a->keyFrames.at(f);
        if (f == frame || from.hidden || to.hidden)
            continue;
        const QPointF p[4] = {keyPoint(from), handleAt(b, 1, f), handleAt(a, 0, f), keyPoint(to)};
        const BezierSplit split = splitBezier(p, t);
        C2DKeyFrame key = n->keyFrames.at(f);
        key.x = float(split.point.x());
        key.y = float(split.point.y());
        writeKey(n, f, key);
        setHandleAt(b, 1, f, split.handles[0]);
        setHandleAt(n, 0, f, split.handles[1]);
        setHandleAt(n, 1, f, split.handles[2]);
        setHandleAt(a, 0, f, split.handles[3]);
    }
}

// The halves take the handles of the split (in document units): the cut point gets handles of
// its own and its neighbours' handles shorten to match, at this frame and at the same place of
// the segment on the others.
void keepSplitSegment(C2DVertex* n, const C2DPoint handles[4], double t, int frame)
{
    C2DMesh* mesh = n->owner;
    const int k = n->indexInMesh();
    const int count = mesh->vertexCount();
    C2DVertex* b = mesh->vertices[size_t((k + count - 1) % count)];
    C2DVertex* a = mesh->vertices[size_t((k + 1) % count)];
    n->setControlPointsEditables(true);
    n->k = true;
    b->cp2 = handles[0];
    n->cp1 = handles[1];
    n->cp2 = handles[2];
    a->cp1 = handles[3];
    for (C2DVertex* v : {b, n, a})
        v->syncHandleVertices();
    mesh->saveKeyFrame(frame);
    if (n->handleMesh)
        for (C2DVertex* handle : n->handleMesh->vertices)
            handle->writeLiveStateToAllKeyFrames(false);
    splitOnOtherFrames(b, n, a, t, frame);
}
} // namespace

// ---- scissor ---------------------------------------------------------------------------------

CSegmentHit CSelectionMeshRender::segmentCrossingAt(int x, int y) const
{
    CSegmentHit hit;
    CMeshList* meshes = canvas->drawnMeshes();
    const QPointF arms[2][2] = {{QPointF(x, y - kScissorArm), QPointF(x, y + kScissorArm)},
                                {QPointF(x - kScissorArm, y), QPointF(x + kScissorArm, y)}};
    for (qint64 i = meshes ? meshes->count() - 1 : -1; i >= 0; --i) {
        C2DMesh* mesh = meshes->at(int(i));
        if (mesh->isHidden || mesh->vertices.empty() || mesh->isLocked(false))
            continue;
        const std::vector<C2DVertex>& points = mesh->renderPoints();
        const size_t n = std::min<size_t>(mesh->renderPointCount(), points.size());
        for (size_t j = 1; j < n; ++j) {
            const QPointF p(points[j - 1].x, points[j - 1].y);
            const QPointF q(points[j].x, points[j].y);
            for (const auto& arm : arms) {
                double u = 0.0;
                if (!selectionGeometry::segmentsCross(arm[0], arm[1], p, q, &u))
                    continue;
                hit.found = true;
                hit.point = p + u * (q - p);
                hit.mesh = mesh;
                C2DVertex* source = points[j - 1].sourceVertex();
                hit.segmentIndex = source ? indexInVector(source, mesh->vertices) : -1;
                return hit;
            }
        }
    }
    return hit;
}

bool CSelectionMeshRender::scissorPress(int x, int y)
{
    const CSegmentHit hit = segmentCrossingAt(x, y);
    if (!hit.found || hit.segmentIndex < 0 || !hit.mesh || hit.mesh->vertices.empty())
        return false;
    C2DMesh* mesh = hit.mesh;
    int i = int(hit.segmentIndex) + 1;
    if (i >= mesh->vertexCount())
        i = 0; // the closing segment of a closed shape
    canvas->clearSelection();
    canvas->commitDrawn();
    // The cut lands on the outline, not at the press up to the cross's arm away from it: there
    // it would bend the segment it cuts.
    const OutlineCut cut = cutOnOutline(mesh, int(hit.segmentIndex), hit.point,
                                        CanvasView{canvas->zoom, canvas->panX, canvas->panY});
    const QPointF at = documentPointOf(cut.point);
    C2DVertex* n =
        mesh->insertVertex(i, int(at.x()), int(at.y()), mesh->vertices[size_t(i)]->pen, false);
    n->x = float(at.x());
    n->y = float(at.y());
    const int frame = canvas->drawn ? canvas->drawn->currentFrame : 0;
    mesh->saveKeyFrame(frame);

    // A point cut into the closing segment sits between the last vertex and the old first one.
    const int k = i;
    const int count = mesh->vertexCount();
    C2DVertex* b = k > 0 ? mesh->vertices[size_t(k - 1)] : mesh->vertices[size_t(count - 1)];
    C2DVertex* a = k + 1 < count ? mesh->vertices[size_t(k + 1)] : nullptr;
    if (a && b && a != n && b != n) {
        if (n->pen && a->pen && b->pen)
            n->pen->width = (a->pen->width + b->pen->width) / 2;
        const double a1 = directionAngleDegrees(b->pos(), a->pos());
        const double d1 = QLineF(b->pos(), a->pos()).length();
        const double a2 = directionAngleDegrees(b->pos(), n->pos());
        const double d2 = QLineF(b->pos(), n->pos()).length();
        const int keys = n->keyFrames.size();
        // Coinciding neighbours give no segment to follow: the keys stay as inserted.
        if (d1 > 0.0 && keys > 0 && keys <= b->keyFrames.size() && keys <= a->keyFrames.size()) {
            for (int f = 0; f < keys; ++f) {
                const C2DKeyFrame& bf = b->keyFrames.at(f);
                const C2DKeyFrame& af = a->keyFrames.at(f);
                const double theta = a2 + (directionAngleDegrees(keyPoint(bf), keyPoint(af)) - a1);
                const double r = QLineF(keyPoint(bf), keyPoint(af)).length() / d1 * d2;
                const QPointF p = pointAtAngle(keyPoint(bf), theta, r);
                C2DKeyFrame& nf = n->keyFrames[f];
                nf.x = float(p.x());
                nf.y = float(p.y());
                nf.width = (bf.width + af.width) / 2;
            }
        }
    }
    if (cut.split) {
        C2DPoint handles[4];
        for (int h = 0; h < 4; ++h) {
            const QPointF p = documentPointOf(cut.handles[h]);
            handles[h] = C2DPoint{float(p.x()), float(p.y())};
        }
        keepSplitSegment(n, handles, cut.t, frame);
    }
    canvas->setCacheSplitIndex(mesh->drawOrderIndex());
    repaintCanvas();
    return true;
}

// ---- eraser ----------------------------------------------------------------------------------

bool CSelectionMeshRender::eraserPress(int x, int y)
{
    const CVertexHit hit = vertexNear(x, y, nullptr);
    if (!hit.found || !hit.mesh)
        return false;
    canvas->setCursor(Qt::WaitCursor);
    canvas->clearSelection();
    canvas->commitDrawn();
    C2DMesh* mesh = hit.mesh;
    mesh->removeVertex(hit.vertex);
    canvas->removeVertexReferences(hit.vertex);
    if (hit.vertex->owner == mesh)
        delete hit.vertex;
    C2DMeshRender* owner = toolOf(mesh);
    if (owner && owner->isControlPointTool())
        mesh->deleteAllVertices(true);
    if (mesh->vertices.empty()) {
        canvas->deleteMesh(mesh, false);
        canvas->setCacheSplitIndex(0);
    } else {
        canvas->setCacheSplitIndex(mesh->drawOrderIndex());
    }
    canvas->setCursor(*m_eraserCursor);
    repaintCanvas();
    return true;
}

// ---- key-frame ranges ------------------------------------------------------------------------

std::pair<qint64, qint64> CSelectionMeshRender::frameRangeOf(const C2DVertex* v) const
{
    if (v->keyFrames.isEmpty())
        return {-1, -1};
    return canvas->mainWindow->frameInOutFor(v->keyFrames.size());
}

void CSelectionMeshRender::moveKeysInRange(const QPointF& delta)
{
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        const auto [first, last] = canvas->editRangeOf(v);
        for (qint64 f = std::max<qint64>(first, 0); first >= 0 && f <= last; ++f) {
            const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(f)];
            v->setKeyPosition(int(f), key.x + float(delta.x()), key.y + float(delta.y()));
        }
    }
}

void CSelectionMeshRender::rotateKeysInRange(C2DVertex* v, const QPointF& pivot, float angle,
                                             float penChange)
{
    const auto [first, last] = canvas->editRangeOf(v);
    for (qint64 f = std::max<qint64>(first, 0); first >= 0 && f <= last; ++f) {
        const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(f)];
        const QPointF turned = rotatedAbout(screenPoint(key.x, key.y), pivot, angle);
        const QPointF world = documentPointOf(turned);
        v->setKeyPosition(int(f), float(world.x()), float(world.y()));
        if (penChange != 0.0f)
            v->keyFrames[int(f)].angle -= penChange;
    }
}

void CSelectionMeshRender::moveKeysBeforeCurrentFrame(C2DVertex* v, int x, int y)
{
    const auto [i0, i1] = frameRangeOf(v);
    const qint64 frame = canvas->drawn ? canvas->drawn->currentFrame : 0;
    if (i0 < 0 || frame < i0 || frame > i1 + 1)
        return;
    const qint64 g = std::min(i1, frame);
    const QPointF step(canvas->screenToWorldLength(float(x) - previousMouseX),
                       canvas->screenToWorldLength(float(y) - previousMouseY));
    for (qint64 j = 0; j <= g - i0; ++j) {
        // A range of one frame follows the mouse fully.
        const double weight = g > i0 ? double(j) / double(g - i0) : 1.0;
        const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(i0 + j)];
        v->setKeyPosition(int(i0 + j), key.x + float(step.x() * weight),
                          key.y + float(step.y() * weight));
    }
}

void CSelectionMeshRender::rotateKeysBeforeCurrentFrame(C2DVertex* v, const QPointF& pivot,
                                                        float angle)
{
    const auto [i0, i1] = frameRangeOf(v);
    const qint64 frame = canvas->drawn ? canvas->drawn->currentFrame : 0;
    if (i0 < 0 || frame < i0 || frame > i1 + 1)
        return;
    const qint64 g = std::min(i1, frame);
    for (qint64 j = 0; j < g - i0; ++j) {
        const C2DKeyFrame& key = std::as_const(v->keyFrames)[int(i0 + j)];
        const QPointF turned =
            rotatedAbout(screenPoint(key.x, key.y), pivot, double(j) * angle / double(g - i0));
        const QPointF world = documentPointOf(turned);
        v->setKeyPosition(int(i0 + j), float(world.x()), float(world.y()));
    }
}

void CSelectionMeshRender::scaleKeysBeforeCurrentFrame(double h, const QPointF& c, const QPointF& p)
{
    if (h == 1.0)
        return;
    const qint64 frame = canvas->drawn ? canvas->drawn->currentFrame : 0;
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        const auto [i0, i1] = frameRangeOf(v);
        if (i0 < 0 || frame < i0 || frame > i1 + 1)
            continue;
        const qint64 g = std::min(i1, frame);
        for (qint64 k = 0; k < g - i0; ++k) {
            const double change = double(k) * 0.01 / double(g - i0);
            const double factor = h > 1.0 ? 1.0 + change : 1.0 - change;
            const C2DKeyFrame& at = std::as_const(v->keyFrames)[int(i0 + k)];
            const float x =
                scaleHorizontally
                    ? float(c.x() + (at.x - c.x()) * factor - (p.x() - c.x()) * (h - 1.0))
                    : at.x;
            const float y =
                scaleVertically
                    ? float(c.y() + (at.y - c.y()) * factor - (p.y() - c.y()) * (h - 1.0))
                    : at.y;
            v->setKeyPosition(int(i0 + k), x, y);
            C2DKeyFrame& key = v->keyFrames[int(i0 + k)];
            // A "(keeping pen size)" scale leaves the key widths of pens as they are.
            if (!v->pen)
                key.width = 1.0f;
            else if (scalePenSize)
                key.width *= float(factor);
        }
    }
}

void CSelectionMeshRender::checkFramesDiffer()
{
    framesDiffer = false;
    CDrawn* drawn = canvas->drawn;
    if (!drawn)
        return;
    const QScopedValueRollback<bool> walking(m_walkingFrames, true);
    ICanvasHost* host = canvas->mainWindow;
    const int remembered = drawn->currentFrame;
    QRectF first;
    for (int f = 0; f <= drawn->frameEnd; ++f) {
        host->goToFrame(f, false, false, true, false);
        const QRectF box = canvas->drawnScreenRect();
        if (f == 0) {
            first = box;
            continue;
        }
        const bool xBoth = box.left() == first.left() && box.right() == first.right();
        const bool yBoth = box.top() == first.top() && box.bottom() == first.bottom();
        const bool xNeither = box.left() != first.left() && box.right() != first.right();
        const bool yNeither = box.top() != first.top() && box.bottom() != first.bottom();
        if ((xNeither || yNeither) && !xBoth && !yBoth) {
            framesDiffer = true;
            break;
        }
    }
    host->goToFrame(remembered, false, false, true, false);
}

bool CSelectionMeshRender::applyScaleToKeyFrameRange()
{
    // The pass visits every frame, which leaves keys behind: only for points to scale.
    const std::vector<C2DVertex*>& selected = canvas->selectionMesh->vertices;
    const bool anyScaled = std::any_of(selected.begin(), selected.end(),
                                       [this](const C2DVertex* v) { return scaledBy(v) != 1.0f; });
    if (m_workingMode != SelectionWorkingMode::KeyFrameRange || !anyScaled)
        return false;
    CDrawn* drawn = canvas->drawn;
    C2DMesh* shape = canvas->selectionShapeMesh.get();
    if (!drawn || shape->vertices.size() < 3)
        return false;
    // The pass writes keys: into the scale's own step, or one of its own when another command
    // has taken a step since the scale started or it started with none.
    takeStepBeforeChange();
    const QScopedValueRollback<bool> walking(m_walkingFrames, true);
    ICanvasHost* host = canvas->mainWindow;
    // The whole window waits; the canvas keeps the cursor of its working mode for afterwards.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QPointF c0 = documentPointOf(referencePoint(1));
    const QPointF p =
        documentPointOf(referencePoint(toolSettings().selectionPivotMode() == 1 ? 1 : 2));
    const int remembered = drawn->currentFrame;
    std::vector<QPointF> centres;
    for (int f = 0; f <= drawn->frameEnd; ++f) {
        host->goToFrame(f, false, false, true, false);
        centres.push_back(framesDiffer ? documentPointOf(QPointF(canvas->selectionCenter(true)))
                                       : c0);
    }
    host->goToFrame(remembered, false, false, true, false);

    for (C2DVertex* v : selected) {
        // Each point's keys take the scale it showed: a point selected while the scale ran
        // shows only the steps made since.
        const double s = scaledBy(v);
        const auto [first, last] = canvas->editRangeOf(v);
        for (qint64 f = std::max<qint64>(first, 0); first >= 0 && f <= last; ++f) {
            // Keys past the document's end keep the centre the scale started from.
            const QPointF c = f < qint64(centres.size()) ? centres[size_t(f)] : c0;
            const C2DKeyFrame& at = std::as_const(v->keyFrames)[int(f)];
            const float x = scaleHorizontally
                                ? float(c.x() + (at.x - c.x()) * s - (p.x() - c0.x()) * (s - 1.0))
                                : at.x;
            const float y = scaleVertically
                                ? float(c.y() + (at.y - c.y()) * s - (p.y() - c0.y()) * (s - 1.0))
                                : at.y;
            v->setKeyPosition(int(f), x, y);
            C2DKeyFrame& key = v->keyFrames[int(f)];
            if (!v->pen)
                key.width = 1.0f;
            else if (scalePenSize)
                key.width *= float(s);
        }
    }
    resetScaleFactor();
    m_scaledBy.clear();
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

float CSelectionMeshRender::scaledBy(const C2DVertex* v) const
{
    const auto found = m_scaledBy.find(v);
    return found == m_scaledBy.end() ? 1.0f : found->second;
}
