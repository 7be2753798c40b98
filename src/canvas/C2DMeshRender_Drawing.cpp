// Point-by-point and free-hand drawing: the base press, move, release and finish of every tool
// that does not replace them.
#include "canvas/C2DMeshRender.h"

#include "canvas/CLiveShapeManager.h"
#include "canvas/CRenderArea.h"
#include "canvas/IToolPanel.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IDrawnHost.h"
#include "model/WholeShapeKeys.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// A pen the step uses once: the pressure pen while the tablet is down, else the tool's own.
class StepPen
{
public:
    StepPen(CRenderArea* canvas, CPen* toolPen)
    {
        if (canvas->isTabletActive())
            m_pressurePen.reset(canvas->penWithPressure(toolPen));
        m_pen = m_pressurePen ? m_pressurePen.get() : toolPen;
    }
    CPen* get() const { return m_pen; }
    bool isPressure() const { return m_pressurePen != nullptr; }

private:
    std::unique_ptr<CPen> m_pressurePen;
    CPen* m_pen = nullptr;
};

void moveTo(C2DVertex* v, const QPointF& p)
{
    v->x = float(p.x());
    v->y = float(p.y());
}

void giveEditableHandles(C2DVertex* v)
{
    if (!v->isControlPointsEditables)
        v->setControlPointsEditables(true);
}

bool isEndOf(const C2DMesh* mesh, const C2DVertex* v)
{
    return !mesh->vertices.empty() && (mesh->vertices.front() == v || mesh->vertices.back() == v);
}

} // namespace

// ---- helpers ---------------------------------------------------------------------------------

bool C2DMeshRender::pickColorWithDropper(int x, int y)
{
    IToolPanel* toolPanel = settingsPanel();
    if (!toolPanel)
        return false;
    bool armed = false;
    if (toolPanel->isContourDropperArmed()) {
        armed = true;
        toolPanel->applyPickedContourColor(canvas->pixelColorAt(x, y));
    } else if (toolPanel->isFillDropperArmed()) {
        armed = true;
        toolPanel->applyPickedFillColor(canvas->pixelColorAt(x, y));
    }
    toolPanel->disarmDroppers();
    updateCursor();
    return armed;
}

C2DVertex* C2DMeshRender::pickContinuableVertex(int x, int y)
{
    C2DVertex* hit = vertexNear(x, y, nullptr);
    if (!hit || !hit->owner)
        return nullptr;
    C2DMeshRender* hitTool = toolOf(hit->owner);
    if (!hitTool)
        return nullptr;
    if (hitTool->canBeEditedBy(this))
        return !hit->owner->isClosed && isEndOf(hit->owner, hit) ? hit : nullptr;
    if (!hitTool->isControlPointTool())
        return nullptr;
    // A click near the handle of an end vertex continues from that end.
    C2DVertex* joined = hit->owner->joinVertex();
    if (!joined || !joined->owner || joined->owner->isClosed || !isEndOf(joined->owner, joined))
        return nullptr;
    C2DMeshRender* joinedTool = toolOf(joined->owner);
    return joinedTool && joinedTool->canBeEditedBy(this) ? joined : nullptr;
}

void C2DMeshRender::takePenFromVertex(C2DVertex* v)
{
    if (!v || !v->pen)
        return;
    v->pen->copyTo(pen.get());
    C2DMeshRender* owner = v->owner ? toolOf(v->owner) : nullptr;
    contourColor = owner && owner->isShapeTool() ? v->color : QColor(0, 0, 0, 255);
    if (v->owner) {
        pen->color = v->owner->fillColor;
        fillColor = v->owner->fillColor;
    }
    refreshSettingsPanel();
}

C2DVertex* C2DMeshRender::closeShapeAt(int x, int y, bool close)
{
    C2DMesh* mesh = currentMesh;
    if (!toolSettings().useAutoCloseWhileDrawing() || !mesh || mesh->vertices.empty())
        return nullptr;

    if (mesh->growingEnd() == 0) {
        if (isFreeHand() && canvas->isTabletActive() && mesh->vertices.size() < 4)
            return nullptr;
        // The rubber band lies under the mouse: leave it out of the test.
        C2DVertex* band = mesh->vertices.back();
        mesh->vertices.pop_back();
        C2DVertex* hit = vertexNear(x, y, mesh);
        const bool onFirst =
            hit && hit->owner == mesh && !mesh->vertices.empty() && mesh->vertices.front() == hit;
        mesh->vertices.push_back(band);
        if (!onFirst)
            return nullptr;
        if (!close)
            return hit;
        mesh->isClosed = true;
        finishDrawing();
        if (isCtrlHeld() && hit->isControlPointsEditables) {
            hit->k = true;
            hit->setHandlesToPosition(true, false);
            hit->syncHandleVertices();
        }
        repaintCanvas();
        return hit;
    }

    C2DVertex* band = mesh->vertices.front();
    mesh->vertices.erase(mesh->vertices.begin());
    C2DVertex* hit = vertexNear(x, y, mesh);
    const bool onLast =
        hit && hit->owner == mesh && !mesh->vertices.empty() && mesh->vertices.back() == hit;
    mesh->vertices.insert(mesh->vertices.begin(), band);
    if (!onLast)
        return nullptr;
    if (!close)
        return hit;
    mesh->isClosed = true;
    finishDrawing();
    repaintCanvas();
    return hit;
}

bool C2DMeshRender::curveLastSegment(float x, float y)
{
    C2DVertex* n = lastFixedPoint();
    C2DVertex* e = rubberBand();
    if (!n || !e)
        return false;
    m_cornerPreview = {}; // the pulled handles are the point's own
    giveEditableHandles(n);
    giveEditableHandles(e);

    const QPointF m = documentPoint(x, y);
    const C2DPoint toMouse{float(m.x()), float(m.y())};
    const C2DPoint mirrored{float(2.0 * n->x - m.x()), float(2.0 * n->y - m.y())};
    if (currentMesh->growingEnd() == 0) {
        n->cp2 = toMouse;
        n->cp1 = mirrored;
    } else {
        n->cp1 = toMouse;
        n->cp2 = mirrored;
    }
    n->syncHandleVertices();

    moveTo(e, m);
    e->cp1 = toMouse;
    e->cp2 = toMouse;
    e->syncHandleVertices();
    if (e->pen)
        e->pen->applyDynamics(currentMesh, true, false);

    curveGuideFrom = {n->cp1.x, n->cp1.y};
    curveGuideTo = {n->cp2.x, n->cp2.y};
    isCurving = true;

    currentMesh->updateHasEditableControlPoints();
    if (toolSettings().isLayerCacheEnabled())
        canvas->setCacheSplitIndex(currentMesh->drawOrderIndex());
    repaintCanvas();
    return true;
}

void C2DMeshRender::addFreeHandPoint(int x, int y)
{
    C2DMesh* mesh = currentMesh;
    if (!mesh || mesh->vertices.empty())
        return;
    samplingPeriod = 3;
    const float d = float(QLineF(lastSampleX, lastSampleY, x, y).length());
    lastSampleX = float(x);
    lastSampleY = float(y);
    sampleTravel += d;

    const float spacing = toolSettings().minSpacementWhileDrawing();
    if (sampleTravel < spacing) {
        moveTo(rubberBand(), documentPoint(x, y));
        repaintCanvas();
        return;
    }

    if (sampleCount == 0) {
        const QPointF p = documentPoint(x, y);
        const double step = 40.0 * spacing;
        StepPen stepPen(canvas, pen.get());
        C2DVertex* added = nullptr;
        if (mesh->growingEnd() == 0) {
            moveTo(mesh->vertices.back(), p);
            if (mesh->vertices.size() >= 2) {
                C2DVertex* q = mesh->vertices[mesh->vertices.size() - 2];
                fillGap(mesh, q, p, step, false);
            }
            if (!stepPen.isPressure())
                pen->applyDynamics(mesh, false, false);
            added = mesh->addVertexBesideLast(float(p.x()), float(p.y()), stepPen.get());
        } else {
            moveTo(mesh->vertices.front(), p);
            if (mesh->vertices.size() >= 2)
                fillGap(mesh, mesh->vertices[1], p, step, true);
            if (!stepPen.isPressure())
                pen->applyDynamics(mesh, false, false);
            added =
                mesh->insertVertex(0, int(p.x()), int(p.y()), stepPen.get(), stepPen.isPressure());
        }
        if (isFreeHand() && added)
            strokeVertices.push_back(added);
    }

    sampleCount += 1;
    if (sampleCount > samplingPeriod)
        sampleCount = 0;
    sampleTravel = 0.0f;
    canvas->setCacheSplitIndex(mesh->drawOrderIndex());
    repaintCanvas();
}

void C2DMeshRender::fillGap(C2DMesh* mesh, C2DVertex* q, const QPointF& p, double step,
                            bool atFront)
{
    // Fast strokes leave long straight gaps; points every `step` keep the curve following them.
    if (!atFront && q->k)
        return;
    const QPointF from(q->x, q->y);
    const double length = QLineF(from, p).length();
    if (length <= step)
        return;
    const QPointF direction = (p - from) / length;
    for (double along = 0.0; along < length; along += step) {
        const QPointF at = from + direction * along;
        const int index = atFront ? 1 : mesh->vertexCount() - 1;
        C2DVertex* v = mesh->insertVertex(index, int(at.x()), int(at.y()), pen.get(), false);
        if (v)
            strokeVertices.push_back(v);
    }
}

// ---- press, move, release, finish ------------------------------------------------------------

void C2DMeshRender::onMousePress(int x, int y, int button)
{
    if (pickColorWithDropper(x, y))
        return;
    if (isFreeHand()) {
        canvas->commitDrawn();
        if (button == ToolButton::Left)
            strokeVertices.clear();
    }
    // Finishing drops the rubber band, or commits a running live shape, inside the step of the
    // press or the piece that made them: it takes no step of its own.
    if (button != ToolButton::Left) {
        if (button == ToolButton::Right)
            finishDrawing();
        return;
    }

    const int state = drawingState();
    // The first press's step holds the drawing without the shape.
    if (!isFreeHand() && pressTakesStep(state))
        canvas->commitDrawn();
    if (state == DrawingState::Idle) {
        if (startDrawing(x, y))
            return;
    } else if (state == DrawingState::Drawing) {
        if (closeShapeAt(x, y, true)) {
            straightenClosingSegment();
            return;
        }
        addPoint(x, y, true);
    } else if (state > DrawingState::Unused) {
        if (supportsLiveShapes() && liveShapeManager)
            liveShapeManager->onMousePress(float(x), float(y), ToolButton::Left, state,
                                           currentMesh);
    }
}

bool C2DMeshRender::startDrawing(int x, int y)
{
    pen->resetDynamics();
    if (supportsLiveShapes())
        showLiveShapeChooser();
    setDrawingState(DrawingState::Drawing);

    const QPointF p = documentPoint(x, y);
    if (isShiftHeld()) {
        if (C2DVertex* v = pickContinuableVertex(x, y)) {
            continueMeshAt(v, p);
            return true;
        }
    }

    C2DMesh* mesh = createMesh();
    currentMesh = mesh;
    m_drawingMesh = mesh;
    m_cornerPreview = {};
    m_pointsBeforeDrawing.clear();
    mesh->setGrowingEnd(0);
    C2DVertex* first = nullptr;
    {
        StepPen stepPen(canvas, pen.get());
        first = mesh->addVertex(float(p.x()), float(p.y()), stepPen.get(), -1);
        if (!stepPen.isPressure())
            pen->applyDynamics(nullptr, false, true);
    }
    StepPen bandPen(canvas, pen.get());
    C2DVertex* band = mesh->addVertex(float(p.x()), float(p.y()), bandPen.get(), -1);
    if (isFreeHand()) {
        strokeVertices.push_back(first);
        strokeVertices.push_back(band);
    }
    canvas->drawnMeshes()->append(mesh);
    repaintCanvas();
    return false;
}

void C2DMeshRender::continueMeshAt(C2DVertex* v, const QPointF& p)
{
    C2DMesh* mesh = v->owner;
    currentMesh = mesh;
    m_drawingMesh = mesh;
    m_cornerPreview = {};
    m_pointsBeforeDrawing = QSet<const C2DVertex*>(mesh->vertices.begin(), mesh->vertices.end());
    if (!canvas->isTabletActive())
        takePenFromVertex(v);
    StepPen stepPen(canvas, pen.get());
    C2DVertex* added = nullptr;
    if (mesh->vertices.front() == v) {
        added = mesh->insertVertex(0, int(p.x()), int(p.y()), stepPen.get(), false);
        mesh->setGrowingEnd(1);
    } else {
        added = mesh->addVertexBesideLast(float(p.x()), float(p.y()), stepPen.get());
        mesh->setGrowingEnd(0);
    }
    if (isFreeHand()) {
        strokeVertices.push_back(v);
        strokeVertices.push_back(added);
    }
    if (v->isControlPointsEditables) {
        if (mesh->growingEnd() == 0)
            v->setHandlesToPosition(false, true);
        else
            v->setHandlesToPosition(true, false);
        v->syncHandleVertices();
    }
    repaintCanvas();
}

void C2DMeshRender::straightenClosingSegment()
{
    // Ctrl while closing: the closing segment becomes straight, with editable handles.
    C2DMesh* mesh = currentMesh;
    if (!isCtrlHeld() || !mesh || mesh->vertices.size() < 2)
        return;
    C2DVertex* first = mesh->vertices.front();
    C2DVertex* last = mesh->vertices.back();
    giveEditableHandles(first);
    giveEditableHandles(last);
    first->k = true;
    last->k = true;
    last->setHandlesToPosition(false, true);
    first->setHandlesToPosition(true, false);
    first->syncHandleVertices();
    last->syncHandleVertices();
    mesh->updateHasEditableControlPoints();
}

void C2DMeshRender::addPoint(int x, int y, bool allowCorner)
{
    C2DMesh* mesh = currentMesh;
    C2DVertex* fixed = rubberBand();
    if (!mesh || !fixed)
        return;
    // The point before keeps what a straight segment's preview gave it: the click fixes it.
    m_cornerPreview = {};
    const QPointF p = documentPoint(x, y);
    moveTo(fixed, p);
    pen->applyDynamics(mesh, false, true);
    // The new band is keyed as the point it grows from: a frame entered since the drawing began
    // must not leave it hidden on the frames before.
    C2DVertex* band = mesh->growingEnd() == 0
                          ? mesh->addVertexBesideLast(float(p.x()), float(p.y()), pen.get())
                          : mesh->insertVertex(0, int(p.x()), int(p.y()), pen.get(), false);
    if (allowCorner && isCtrlHeld() && !isFreeHand()) {
        // Ctrl + click makes a corner point.
        for (C2DVertex* v : {fixed, band}) {
            v->setControlPointsEditables(true);
            v->resetHandles(true);
        }
        mesh->updateHasEditableControlPoints();
    }
    repaintCanvas();
}

void C2DMeshRender::onMouseMove(int x, int y, int buttons)
{
    lastMouseX = x;
    lastMouseY = y;
    const int state = drawingState();
    if (!isFreeHand()) {
        if (state == DrawingState::Drawing)
            followMouse(x, y, buttons);
        else if (state > DrawingState::Unused && supportsLiveShapes() && liveShapeManager)
            liveShapeManager->onMouseMove(float(x), float(y), buttons, state, currentMesh);
        return;
    }
    if (state != DrawingState::Drawing || !currentMesh)
        return;
    if (isShapeTool() && currentMesh->vertices.size() >= 4 && closeShapeAt(x, y, true)) {
        if (toolSettings().isLayerCacheEnabled() && currentMesh)
            canvas->setCacheSplitIndex(currentMesh->drawOrderIndex());
        return;
    }
    addFreeHandPoint(x, y);
}

void C2DMeshRender::followMouse(int x, int y, int buttons)
{
    C2DMesh* mesh = currentMesh;
    C2DVertex* end = rubberBand();
    if (!mesh || !end)
        return;
    isCurving = false;
    if (buttons == ToolButton::Left && isShiftHeld() && mesh->vertices.size() >= 2) {
        curveLastSegment(float(x), float(y));
        return;
    }
    moveTo(end, documentPoint(x, y));
    if (end->pen)
        end->pen->applyDynamics(mesh, true, false);

    if (isCtrlHeld()) {
        showCornerPreview();
    } else {
        // Released: the segment is smooth again, its last fixed point as it was.
        takeBackCornerPreview();
        if (mesh->hasEditableControlPoints && end->isControlPointsEditables) {
            end->setControlPointsEditables(false);
            end->k = false;
        }
    }
    mesh->updateHasEditableControlPoints();
    if (toolSettings().isLayerCacheEnabled())
        canvas->setCacheSplitIndex(mesh->drawOrderIndex());
    repaintCanvas();
}

void C2DMeshRender::showCornerPreview()
{
    C2DMesh* mesh = currentMesh;
    C2DVertex* end = rubberBand();
    C2DVertex* neighbour = lastFixedPoint();
    if (!mesh || !end || !neighbour || !hasControlPoints())
        return;
    if (m_cornerPreview.point != neighbour || m_cornerPreview.mesh != mesh) {
        m_cornerPreview.mesh = mesh;
        m_cornerPreview.point = neighbour;
        m_cornerPreview.hadHandles = neighbour->isControlPointsEditables;
        m_cornerPreview.k = neighbour->k;
        m_cornerPreview.cp1 = neighbour->cp1;
        m_cornerPreview.cp2 = neighbour->cp2;
        m_cornerPreview.keys = neighbour->keyFrames;
    }
    giveEditableHandles(end);
    giveEditableHandles(neighbour);
    const bool tail = mesh->growingEnd() == 0;
    neighbour->setHandlesToPosition(!tail, tail);
    end->setHandlesToPosition(tail, !tail);
    neighbour->syncHandleVertices();
    end->syncHandleVertices();
    end->k = true;
}

bool C2DMeshRender::takeBackCornerPreview()
{
    const CornerPreview was = m_cornerPreview;
    m_cornerPreview = {};
    // A point fixed, a curve pulled or another drawing since: the preview is theirs now.
    if (!was.point || was.mesh != currentMesh || was.point != lastFixedPoint() ||
        drawingState() != DrawingState::Drawing)
        return false;
    C2DVertex* point = was.point;
    if (!was.hadHandles)
        point->setControlPointsEditables(false);
    point->cp1 = was.cp1;
    point->cp2 = was.cp2;
    point->k = was.k;
    // Each key gets its handles back; what else a key holds may have been stored since.
    const int keys = std::min(point->keyFrames.size(), was.keys.size());
    for (int i = 0; i < keys; ++i) {
        const C2DKeyFrame& now = std::as_const(point->keyFrames)[i];
        const C2DKeyFrame& before = was.keys[i];
        if (now.cp1 != before.cp1 || now.cp2 != before.cp2) {
            point->keyFrames[i].cp1 = before.cp1;
            point->keyFrames[i].cp2 = before.cp2;
        }
    }
    if (was.hadHandles)
        point->syncHandleVertices();
    currentMesh->updateHasEditableControlPoints();
    return true;
}

void C2DMeshRender::showCornerPreviewAgain()
{
    if (isFreeHand() || drawingState() != DrawingState::Drawing || !isCtrlHeld() || !currentMesh)
        return;
    showCornerPreview();
    currentMesh->updateHasEditableControlPoints();
    repaintCanvas();
}

void C2DMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
    isCurving = false;
    if (isFreeHand())
        finishDrawing();
}

void C2DMeshRender::finishDrawing()
{
    if (drawingState() < DrawingState::Drawing)
        return;
    if (supportsLiveShapes()) {
        hideLiveShapeChooser();
        if (liveShapeManager && liveShapeManager->finish(currentMesh))
            return;
    }
    C2DMesh* mesh = currentMesh;
    if (isFreeHand())
        finishFreeHandStroke(mesh);
    else
        finishPointByPoint(mesh);
    forgetDrawing();
    setDrawingState(DrawingState::Idle);
    if (mesh)
        canvas->setCacheSplitIndex(mesh->indexInDocument());
    canvas->refresh(false);
}

void C2DMeshRender::finishPointByPoint(C2DMesh* mesh)
{
    if (!mesh || mesh->vertices.empty())
        return;
    C2DVertex* band = rubberBand();
    canvas->selectionMesh->removeVertex(band);
    // Groups made while drawing may list the band too: they forget it before it goes.
    mesh->removeVertexAndDelete(band, true);

    hideAddedVerticesBeforeCurrentFrame(mesh);

    if (mesh->isClosed || mesh->vertices.size() < 2)
        return;
    C2DVertex* first = mesh->vertices[0];
    C2DVertex* second = mesh->vertices[1];
    C2DVertex* last = mesh->vertices.back();
    if (last->k) {
        last->setHandlesToPosition(true, true);
        last->syncHandleVertices();
    }
    if (first->k || second->k) {
        first->setHandlesToPosition(true, true);
        if (second->k)
            first->k = true;
        first->syncHandleVertices();
    }
}

void C2DMeshRender::finishFreeHandStroke(C2DMesh* mesh)
{
    if (mesh && toolSettings().useAutoSimplifyAfterFreeHandTools()) {
        if (isShapeTool() && mesh->isClosed && mesh->vertices.size() >= 4) {
            // The closing sample lies on the first point: drop it before simplifying.
            C2DVertex* last = mesh->vertices.back();
            if (!strokeVertices.empty() && strokeVertices.back() == last)
                strokeVertices.pop_back();
            canvas->selectionMesh->removeVertex(last);
            mesh->removeVertexAndDelete(last, false);
        }
        C2DMesh* selection = canvas->selectionMesh.get();
        std::vector<C2DVertex*> savedSelection;
        if (isBrushStrokeTool())
            savedSelection = selection->vertices;
        selection->clearVertexList();
        for (C2DVertex* v : strokeVertices)
            selection->appendVertex(v);
        strokeVertices.clear();
        // The stroke's press took its step: simplifying belongs to the same stroke.
        canvas->simplifySelection(toolSettings().shouldSmoothBeforeSimplify(),
                                  toolSettings().simplifyFactorCount(), false);
        selection->clearVertexList();
        if (isBrushStrokeTool())
            for (C2DVertex* v : savedSelection)
                selection->appendVertex(v);
    }
    if (mesh)
        hideAddedVerticesBeforeCurrentFrame(mesh);
}

DrawingInProgress C2DMeshRender::drawingInProgress()
{
    if (isFreeHand() || drawingState() != DrawingState::Drawing || !currentMesh)
        return {};
    DrawingInProgress drawing;
    drawing.meshIndex = currentMesh->indexInDocument();
    if (m_drawingMesh == currentMesh)
        drawing.foundPoints = int(m_pointsBeforeDrawing.size());
    drawing.name = drawingName();
    drawing.tool = this;
    return drawing;
}

void C2DMeshRender::resumeDrawing(C2DMesh* copy, const DrawingInProgress& drawing)
{
    if (!copy)
        return;
    resumeDrawingName(drawing.name);
    const int found = drawing.foundPoints;
    if (found < 0 || found > copy->vertexCount())
        return;
    // A drawing adds points only at the end it grows at, which the copy keeps: the points it
    // found are the others.
    const auto& list = copy->vertices;
    const auto first = copy->growingEnd() == 0 ? list.begin() : list.end() - ptrdiff_t(found);
    m_drawingMesh = copy;
    m_pointsBeforeDrawing = QSet<const C2DVertex*>(first, first + ptrdiff_t(found));
}

void C2DMeshRender::forgetDrawing()
{
    m_drawingMesh = nullptr;
    m_pointsBeforeDrawing.clear();
    m_cornerPreview = {};
}

void C2DMeshRender::hideAddedVerticesBeforeCurrentFrame(C2DMesh* mesh)
{
    // The record is this drawing's only: a later one, or one resumed after undo on a copy that
    // may sit at the freed mesh's address, must not read it.
    const bool known = mesh == m_drawingMesh;
    const QSet<const C2DVertex*> pointsBefore = m_pointsBeforeDrawing;
    forgetDrawing();
    const int frame = canvas->drawn ? canvas->drawn->currentFrame : 0;
    if (mesh->vertices.empty())
        return;
    // The points drawn since the frame was last stored are keyed with the shape they joined on
    // its other frames (a shape resumed after undo may have frames past this one).
    mesh->saveKeyFrame(frame);
    // A point this drawing added is absent from every earlier frame; a point of the shape being
    // continued shows in some. At the first frame only the drawing's record tells them apart, and
    // the points it added still go with the shape on the frames after.
    if (frame <= 0 && !known)
        return;
    // This drawing knows the points it found; a shape resumed after undo is a copy it does not
    // know, whose old points are those shown before this frame. (Points with handles show in
    // every frame from the start, so the drawing's own record comes first.)
    const auto isOld = [&](const C2DVertex* v) {
        if (known)
            return pointsBefore.contains(v);
        for (int f = 0; f < frame; ++f)
            if (!v->isHiddenAtFrame(f))
                return true;
        return false;
    };
    const auto& list = mesh->vertices;
    const int count = int(list.size());
    std::vector<bool> old(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
        old[size_t(i)] = isOld(list[size_t(i)]);
    if (std::find(old.begin(), old.end(), true) == old.end()) {
        // A new shape: absent from every earlier frame.
        if (frame <= 0)
            return;
        mesh->invalidateKeyFrameRange(0, frame - 1, -1, nullptr);
        for (C2DMesh* handles : mesh->handleMeshes)
            handles->invalidateKeyFrameRange(0, frame - 1, -1, nullptr);
        return;
    }
    // Each added point goes with the shape it continues on every frame the shape has, after this
    // one too, where it stands as drawn with its handles: the keys it was made with held only the
    // place its rubber band started from and the handles a piece began with.
    std::vector<const C2DVertex*> oldPoints;
    for (int i = 0; i < count; ++i)
        if (old[size_t(i)])
            oldPoints.push_back(list[size_t(i)]);
    const std::vector<bool> shapeHidden = shapeHiddenOnItsFrames(oldPoints);
    for (int i = 0; i < count; ++i) {
        if (old[size_t(i)])
            continue;
        C2DVertex* v = list[size_t(i)];
        keyNewPointWithItsShape(v, frame, shapeHidden);
        if (v->handleMesh)
            placeHandlesWithPoint(v->handleMesh);
    }
}
