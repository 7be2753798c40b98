// Moves, rotations and scales of the selection, the keyboard commands and the drawing order.
#include "tools/selection/CSelectionMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/EmptyStepGuard.h"
#include "model/OneStepGuard.h"
#include "tools/selection/SelectionGeometry.h"

#include <QLineF>
#include <QSet>

#include <algorithm>

namespace {
// The product of the steps since the last scale began, read by the bones tool afterwards.
float g_scaleFactor = 1.0f;
// Horizontal mouse travel (screen pixels) not yet turned into a scale step.
float g_scaleAccumulator = 0.0f;

// Mouse travel turns into scaling in whole steps of this many pixels, and the remainder waits for
// the next event.
constexpr float kScaleStepPixels = 10.0f;
constexpr double kRotationDegreesPerPixel = 0.3;
constexpr double kRotationDeadZone = 20.0; // pixels from the pivot before the angle follows
constexpr float kStampHalfDiagonal = 32.0f;

using selectionGeometry::directionAngleDegrees;
using selectionGeometry::rotatedAbout;
} // namespace

// The factor lives at file scope, so every instance shares it. It keeps its value after a scale
// has ended, until startScale or resetScaleFactor puts it back to 1.
float CSelectionMeshRender::scaleFactor()
{
    return g_scaleFactor;
}

void CSelectionMeshRender::resetScaleFactor()
{
    g_scaleFactor = 1.0f;
}

// ---- helpers ---------------------------------------------------------------------------------

QPointF CSelectionMeshRender::documentPointOf(const QPointF& screen) const
{
    return documentPoint(float(screen.x()), float(screen.y()));
}

// Replaces the helper points that the transforms keep in screen pixels. A rotation stores two: the
// pivot, then a point whose x is the last mouse position. A scale stores three: the last mouse x,
// the centre of the selection and the cursor position at the start. The step methods rely on this
// order.
void CSelectionMeshRender::fillReferencePoints(const std::vector<QPointF>& points)
{
    C2DMesh* shape = canvas->selectionShapeMesh.get();
    shape->deleteAllVertices(false);
    for (const QPointF& p : points)
        shape->addVertex(float(p.x()), float(p.y()), nullptr, -1);
}

// The index isn't checked here, so callers have to know that the point exists. scaleStep and
// rotationStep compare the number of points first and do nothing to the selection if there are too
// few.
QPointF CSelectionMeshRender::referencePoint(int index) const
{
    const C2DVertex* v = canvas->selectionShapeMesh->vertices[size_t(index)];
    return QPointF(v->x, v->y);
}

bool CSelectionMeshRender::askToolsDragStarted()
{
    bool ok = true;
    // The loop runs over a copy, so a tool that registers or unregisters during its callback can't
    // invalidate the iteration. A refusal doesn't end the loop either: the remaining tools are
    // still told.
    const std::vector<C2DMeshRender*> listeners = canvas->editListeningTools;
    for (C2DMeshRender* tool : listeners)
        if (!tool->onSelectionDragStarted())
            ok = false;
    return ok;
}

void CSelectionMeshRender::notifyEditCommitted()
{
    const std::vector<C2DMeshRender*> listeners = canvas->editListeningTools;
    for (C2DMeshRender* tool : listeners)
        tool->onSelectionEditCommitted();
}

void CSelectionMeshRender::notifyEditFinished()
{
    const std::vector<C2DMeshRender*> listeners = canvas->editListeningTools;
    for (C2DMeshRender* tool : listeners)
        tool->onSelectionEditFinished();
}

bool CSelectionMeshRender::isSingleBoneJointSelected() const
{
    const std::vector<C2DVertex*>& selected = canvas->selectionMesh->vertices;
    return selected.size() == 1 && isBoneJoint(selected.front());
}

// ---- starting and ending a transform ---------------------------------------------------------

void CSelectionMeshRender::startMove(bool notifyTools)
{
    moveStartX = canvas->previewPos.x();
    moveStartY = canvas->previewPos.y();
    // A scale still in progress is ended first, so its key-frame pass runs while its own flags and
    // snapshot serial are still in place.
    if (scaling)
        finishDrawing();
    if (notifyTools)
        askToolsDragStarted();
    // The drag is measured in document coordinates. moveStep shifts the selection by the distance
    // from this reference and then advances it.
    const QPointF reference = documentPoint(float(cursorX), float(cursorY));
    moveReference.x = float(reference.x());
    moveReference.y = float(reference.y());
    if (canvas->drawn && canvas->drawn->snapToGrid)
        snapSelectionToGrid();
    scaling = false;
    moving = true;
    rotating = false;
    // This takes whichever snapshot is newest, even one from an earlier edit. startTransformForKey
    // clears the serial afterwards when its key took no step.
    ownNewestSnapshot();
}

// Shifts the whole selection by one offset, so that the selected vertex nearest the cursor lands
// on the grid and the shape is kept. With the grid point at (100, 50) and that vertex at (97, 52),
// every selected vertex moves by (3, -2).
void CSelectionMeshRender::snapSelectionToGrid()
{
    const C2DVertex snapped =
        canvas->snapToGrid(float(cursorX), float(cursorY), float(canvas->drawn->snapScale));
    // Set before the search for a vertex, so the drag starts from the grid point even when no
    // vertex is found.
    moveReference.x = snapped.x;
    moveReference.y = snapped.y;
    C2DVertex* v = canvas->nearestVertex(float(cursorX), float(cursorY), true,
                                         canvas->selectionMesh.get(), -1);
    if (!v)
        return;
    const QPointF delta(snapped.x - v->x, snapped.y - v->y);
    for (C2DVertex* s : canvas->selectionMesh->vertices) {
        s->x += float(delta.x());
        s->y += float(delta.y());
        s->syncBoundPosition();
    }
    // The keys in the range get the same offset as the live points; otherwise they would lag
    // behind by the initial snap.
    if (m_workingMode == SelectionWorkingMode::KeyFrameRange)
        moveKeysInRange(delta);
}

void CSelectionMeshRender::startRotate()
{
    if (scaling)
        finishDrawing();
    // Point 0 stays the pivot for the whole rotation. Point 1 starts at the same place, and its x
    // follows the mouse in rotation mode 1.
    fillReferencePoints({QPointF(cursorX, cursorY), QPointF(cursorX, cursorY)});
    askToolsDragStarted();
    scaling = false;
    moving = false;
    rotating = true;
    // In mode 0 no angle is known yet. rotationStep records the first one when the mouse leaves
    // the dead zone around the pivot.
    rotationStarted = false;
    lastEditX = canvas->previewPos.x();
    lastEditY = canvas->previewPos.y();
    ownNewestSnapshot();
}

void CSelectionMeshRender::startScale(bool vertically, bool horizontally, bool scalePenSizeToo)
{
    // Leftover travel, the total factor and the factors of the single vertices all belong to one
    // scale, so they start afresh together.
    g_scaleAccumulator = 0.0f;
    g_scaleFactor = 1.0f;
    m_scaledBy.clear();
    moving = false;
    lastEditX = canvas->previewPos.x();
    lastEditY = canvas->previewPos.y();
    askToolsDragStarted();
    const QPointF cursor(cursorX, cursorY);
    // Point 1, the centre, and point 2, the starting cursor, stay fixed during the scale, and
    // scaleStep picks one of them as its pivot. Point 0 is overwritten with the mouse x at each
    // step.
    fillReferencePoints({cursor, QPointF(canvas->selectionCenter(true)), cursor});
    rotating = false;
    scaling = true;
    scaleVertically = vertically;
    scaleHorizontally = horizontally;
    scalePenSize = scalePenSizeToo;
    // The probe visits every frame, which leaves keys behind: with nothing to scale it has
    // nothing to learn, and no earlier scale's answer stands for it.
    framesDiffer = false;
    if (m_workingMode == SelectionWorkingMode::KeyFrameRange &&
        !canvas->selectionMesh->vertices.empty())
        checkFramesDiffer();
    ownNewestSnapshot();
}

// Remembers the serial of the newest undo step as the one this transform owns. Zero means that it
// owns none, which is also the result without a drawing or without any steps.
void CSelectionMeshRender::ownNewestSnapshot()
{
    CDrawn* drawn = canvas->drawn;
    m_transformSerial = drawn && drawn->hasCommits() ? drawn->commitSerial() : 0;
}

// Runs before each mouse step of a transform and takes a snapshot only if the newest one isn't the
// transform's own. A drag therefore normally adds one step, however many events it has, but gets a
// new one when its step has been undone or another command has added a later one.
void CSelectionMeshRender::takeStepBeforeChange()
{
    CDrawn* drawn = canvas->drawn;
    const bool ownStepIsNewest = drawn && m_transformSerial != 0 && drawn->hasCommits() &&
                                 drawn->commitStack.back()->serial == m_transformSerial;
    // The order of the tests matters: a null drawing ends the check first. An empty selection or
    // running playback takes no snapshot, and the serial stays as it was.
    if (!drawn || ownStepIsNewest || canvas->selectionMesh->vertices.empty() ||
        canvas->mainWindow->isPlaying())
        return;
    canvas->commitDrawn();
    ownNewestSnapshot();
}

// Gives back the transform's step if it changed nothing. The limit passed on is one below the
// owned serial, so that step itself is covered: an owned serial of 7 passes 6. The serial is then
// cleared, and a second call does nothing.
void CSelectionMeshRender::dropSnapshotIfUnchanged()
{
    CDrawn* drawn = canvas->drawn;
    // Another command may have taken a step since: only the transform's own snapshot goes.
    if (drawn && m_transformSerial != 0)
        drawn->dropCommitIfUnchangedSince(m_transformSerial - 1);
    m_transformSerial = 0;
}

void CSelectionMeshRender::commitEdit()
{
    // A move ends on its own path: tools get the committed notice instead of the finished one, and
    // the rubber band and additive flags are left alone.
    if (moving) {
        lastEditX = canvas->previewPos.x();
        lastEditY = canvas->previewPos.y();
        moving = false;
        notifyEditCommitted();
        dropSnapshotIfUnchanged();
        return;
    }
    // Noted before the flags are cleared, because the decision to drop the snapshot comes after
    // them.
    const bool transforming = scaling || rotating;
    if (scaling) {
        // Cleared before the tools are told, so a tool that calls back into this object doesn't
        // find the scale still running.
        scaling = false;
        notifyEditFinished();
    }
    rubberBandActive = false;
    moving = false;
    rotating = false;
    additive = false;
    scaling = false;
    rotationStarted = false;
    if (transforming)
        dropSnapshotIfUnchanged();
}

void CSelectionMeshRender::finishDrawing()
{
    // A scale ended here runs its key-frame pass, as a release does, before its end gives back
    // a step that changed nothing; one already ended (Return) has none pending.
    if (scaling)
        applyScaleToKeyFrameRange();
    commitEdit();
}

void CSelectionMeshRender::finishKeyFrameRangeScale()
{
    // The pass visits the frames itself. Left running over a frame change, the scale would go on
    // over the next frame's points, and the pass would scale again what the first frame's keys
    // hold; ended by the next command on the selection after that one's step, the pass would
    // take a step of its own, and one undo would give back a scale with the keys of the other
    // frames unwritten.
    if (scaling && !m_walkingFrames && m_workingMode == SelectionWorkingMode::KeyFrameRange)
        finishDrawing();
}

// ---- the step of each mouse event ------------------------------------------------------------

void CSelectionMeshRender::onMouseMove(int x, int y, int buttons)
{
    if (buttons == ToolButton::Middle)
        return;
    lastMouseX = x;
    lastMouseY = y;
    cursorX = x;
    cursorY = y;
    bool keepPrevious = false;
    // The snapshot has to come before the step below changes any vertex, or undo would restore
    // points that had already moved.
    if (scaling || rotating || moving)
        takeStepBeforeChange();
    if (scaling) {
        scaleStep(x);
    } else if (rotating) {
        // Read before rotationStep can set rotationStarted, so the event that leaves the dead zone
        // also keeps the old previous mouse position.
        keepPrevious = toolSettings().selectionRotationMode() == 0 && !rotationStarted;
        rotationStep(x, y);
    } else if (moving) {
        moveStep(x, y);
    } else if (rubberBandActive) {
        bandEndX = x;
        bandEndY = y;
        repaintCanvas();
    } else if (m_selectionMode != SelectionMode::Pointer && buttons == ToolButton::Left) {
        circularPaint(x, y, false);
        repaintCanvas();
    } else {
        repaintCanvas();
    }
    if (!keepPrevious) {
        previousMouseX = float(x);
        previousMouseY = float(y);
    }
}

void CSelectionMeshRender::scaleStep(int x)
{
    C2DMesh* shape = canvas->selectionShapeMesh.get();
    // The code below reads points 0, 1 and 2, so a helper mesh that holds fewer must not get
    // further.
    if (shape->vertices.size() < 3) {
        repaintCanvas();
        return;
    }
    C2DVertex* last = shape->vertices[0];
    // With nothing selected the mouse scales nothing, and the factor (which the bones' spread of
    // the scale reads) stays what the points show.
    if (canvas->selectionMesh->vertices.empty()) {
        g_scaleAccumulator = 0.0f;
        last->x = float(x);
        repaintCanvas();
        return;
    }
    // Each full 10 pixels multiplies by 1.02 to the right or 0.98 to the left. A travel of 25
    // gives two steps, h = 1.0404, and leaves 5 for the next event; -25 gives 0.9604 and leaves
    // -5. One step each way doesn't return exactly to the start, since 1.02 * 0.98 = 0.9996.
    g_scaleAccumulator += float(x) - last->x;
    last->x = float(x);
    double h = 1.0;
    while (g_scaleAccumulator >= kScaleStepPixels) {
        g_scaleAccumulator -= kScaleStepPixels;
        h *= 1.02;
    }
    while (g_scaleAccumulator <= -kScaleStepPixels) {
        g_scaleAccumulator += kScaleStepPixels;
        h *= 0.98;
    }
    g_scaleFactor *= float(h);
    // Both points are converted from screen pixels at each step, so they match the current view.
    // In pivot mode 1 the pivot is the centre; in other modes it is the cursor position at the
    // start.
    const QPointF c = documentPointOf(referencePoint(1));
    const QPointF p =
        documentPointOf(referencePoint(toolSettings().selectionPivotMode() == 1 ? 1 : 2));
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        // The centre cancels out, which leaves p + (v - p) * h, a scale about the pivot. With v =
        // 30, c = 20, p = 10 and h = 1.02 the terms are 10.2 + 20 + 0.2 = 30.4, the same as 10 +
        // 20 * 1.02.
        if (scaleHorizontally)
            v->x = float((v->x - c.x()) * h + c.x() - (p.x() - c.x()) * (h - 1));
        if (scaleVertically)
            v->y = float((v->y - c.y()) * h + c.y() - (p.y() - c.y()) * (h - 1));
        // The pen width takes the full factor even when only one axis is scaled.
        if (v->pen && scalePenSize)
            v->pen->width *= float(h);
        v->syncBoundPosition();
        // Keeps a product for each vertex, starting from 1 when the vertex is first seen. A vertex
        // that joins the selection in mid-scale therefore has a smaller share of steps than
        // g_scaleFactor.
        m_scaledBy.try_emplace(v, 1.0f).first->second *= float(h);
    }
    // In this mode the keys follow at every step. The KeyFrameRange mode instead waits for
    // applyScaleToKeyFrameRange, which finishDrawing calls at the end of the scale.
    if (m_workingMode == SelectionWorkingMode::InterpolatedKeyFrameRange)
        scaleKeysBeforeCurrentFrame(h, c, p);
    repaintCanvas();
}

// Finds the angle for this event and turns each selected vertex about the pivot in screen space.
// The result is converted back to document coordinates.
void CSelectionMeshRender::rotationStep(int x, int y)
{
    C2DMesh* shape = canvas->selectionShapeMesh.get();
    if (shape->vertices.size() < 2) {
        repaintCanvas();
        return;
    }
    const QPointF pivot = referencePoint(0);
    const QPointF mouse(x, y);
    const int mode = toolSettings().selectionRotationMode();
    double a = 0.0;
    if (mode == 0) {
        // The first event more than 20 pixels from the pivot only records its direction, so the
        // selection doesn't jump. If that direction is 30 degrees and the next event gives 34, the
        // selection turns by 4.
        if (!rotationStarted) {
            if (QLineF(pivot, mouse).length() > kRotationDeadZone) {
                previousRotationAngle = directionAngleDegrees(pivot, mouse);
                rotationStarted = true;
            }
            return;
        }
        const double angle = directionAngleDegrees(pivot, mouse);
        a = angle - previousRotationAngle;
        previousRotationAngle = angle;
    } else if (mode == 1) {
        // Only horizontal travel counts in this mode: 50 pixels to the right since the last event
        // give 15 degrees. In a mode other than 0 or 1 the angle stays 0.
        C2DVertex* last = shape->vertices[1];
        a = kRotationDegreesPerPixel * (double(x) - double(last->x));
        last->x = float(x);
    }
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        // Must run before the vertex is moved, because the pen's change is worked out from the
        // vertex's present screen position. The change is kept for the keys in the range.
        const float penChange = rotatePenAngle(v, float(pivot.x()), float(pivot.y()), float(a), -1);
        const QPointF turned = rotatedAbout(screenPointOfVertex(v), pivot, a);
        const QPointF world = documentPointOf(turned);
        v->x = float(world.x());
        v->y = float(world.y());
        v->syncBoundPosition();
        if (m_workingMode == SelectionWorkingMode::KeyFrameRange)
            rotateKeysInRange(v, pivot, float(a), penChange);
        else if (m_workingMode == SelectionWorkingMode::InterpolatedKeyFrameRange)
            rotateKeysBeforeCurrentFrame(v, pivot, float(a));
    }
    repaintCanvas();
}

void CSelectionMeshRender::moveStep(int x, int y)
{
    // The tools are asked again at every step of the drag. Their answer decides only whether the
    // canvas is refreshed here; the points move in either case.
    const bool ok = askToolsDragStarted();
    QPointF t = documentPoint(float(x), float(y));
    if (canvas->drawn && canvas->drawn->snapToGrid) {
        const C2DVertex snapped =
            canvas->snapToGrid(float(x), float(y), float(canvas->drawn->snapScale));
        t = QPointF(snapped.x, snapped.y);
    }
    // This is the distance since the previous event, not since the start. With the reference at
    // 100, events at 104 and 107 give 4 and then 3. While snapping, it is zero until the cursor
    // reaches another grid point.
    const QPointF delta(t.x() - moveReference.x, t.y() - moveReference.y);
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        v->x += float(delta.x());
        v->y += float(delta.y());
        v->syncBoundPosition();
    }
    // When a single bone joint is the whole selection, only its live position moves and its keys
    // are left alone.
    if (!isSingleBoneJointSelected()) {
        if (m_workingMode == SelectionWorkingMode::KeyFrameRange)
            moveKeysInRange(delta);
        else if (m_workingMode == SelectionWorkingMode::InterpolatedKeyFrameRange)
            for (C2DVertex* v : canvas->selectionMesh->vertices)
                moveKeysBeforeCurrentFrame(v, x, y);
    }
    if (ok)
        canvas->refresh(false);
    // The tools hear of the drag only after the vertices and keys have their new positions.
    const std::vector<C2DMeshRender*> listeners = canvas->editListeningTools;
    for (C2DMeshRender* tool : listeners)
        tool->onSelectionDragged();
    // Advanced last, since the delta above needs the old reference. Without this each event would
    // add the whole distance from the start again.
    moveReference.x = float(t.x());
    moveReference.y = float(t.y());
}

// Turns the pen's stamp along with its position and returns the change in degrees. A negative
// frame means the live pen; otherwise the key with that index is changed. Without a textured pen,
// or with an index past the last key, nothing changes and the result is 0.
float CSelectionMeshRender::rotatePenAngle(C2DVertex* v, float pivotX, float pivotY, float angle,
                                           qint64 frame)
{
    if (!v || !v->pen || !v->pen->texture)
        return 0.0f;
    const bool live = frame < 0;
    if (!live && frame >= v->keyFrames.size())
        return 0.0f;
    const C2DKeyFrame key = live ? C2DKeyFrame() : v->keyFrames[int(frame)];
    const QPointF at = live ? screenPointOfVertex(v) : screenPoint(key.x, key.y);
    const double theta = live ? v->pen->angle : key.angle;
    const double width = live ? v->pen->width : key.width;
    // Half the stamp's diagonal on screen: at zoom 2 and width 0.5 it is 32 * 2 * 0.5 = 32 pixels.
    const double r = kStampHalfDiagonal * canvas->zoom * width;
    // The two points are opposite corners of the stamp, 180 degrees apart. Turning both about the
    // pivot and comparing the direction of the line between them gives the change in the form that
    // directionAngleDegrees measures.
    const QPointF a = selectionGeometry::pointAtAngle(at, theta + 45.0, r);
    const QPointF b = selectionGeometry::pointAtAngle(at, theta + 225.0, r);
    const QPointF pivot(pivotX, pivotY);
    const double d0 = directionAngleDegrees(a, b);
    const double d1 =
        directionAngleDegrees(rotatedAbout(a, pivot, angle), rotatedAbout(b, pivot, angle));
    const float change = float(d1 - d0);
    // The change is subtracted, so the pen's stored angle counts against the direction measured
    // above.
    if (live)
        v->pen->angle -= change;
    else
        v->keyFrames[int(frame)].angle -= change;
    return change;
}

// ---- keys -----------------------------------------------------------------------------------

void CSelectionMeshRender::onKeyPress(int key)
{
    // Read before the base class handles the key, since that call may end the transform.
    const bool wasTransforming = moving || rotating || scaling;
    C2DMeshRender::onKeyPress(key);
    // Space, Return and Escape end a transform: its pivot, axis and guides go at once.
    if (wasTransforming && !moving && !rotating && !scaling)
        canvas->refresh(false);
    // The first handler that claims the key stops the chain, so the drawing order is tried last.
    if (!startTransformForKey(key) && !editSelectionForKey(key))
        reorderForKey(key);
}

// Returns true for each of its keys, even when Ctrl stops X, Y or G from starting anything, so the
// later handlers don't see them.
bool CSelectionMeshRender::startTransformForKey(int key)
{
    const bool ctrl = isCtrlHeld();
    const bool keepPenSizes = isShiftHeld();
    // A transform owns the step its key took; without one (nothing selected, or playing) the
    // newest step belongs to an earlier edit, and ending the transform must not drop it.
    auto ownStepIf = [this](bool stepped) {
        // Has to run after the start method, because that one calls ownNewestSnapshot and would
        // overwrite the zero.
        if (!stepped)
            m_transformSerial = 0;
    };
    switch (key) {
    case Qt::Key_R: {
        // The step is taken before the transform starts, so it holds the state that an undo should
        // bring back.
        const bool stepped = canvas->commitSelectionEdit();
        startRotate();
        ownStepIf(stepped);
        return true;
    }
    case Qt::Key_S: {
        const bool stepped = canvas->commitSelectionEdit();
        startScale(true, true, !keepPenSizes);
        ownStepIf(stepped);
        return true;
    }
    case Qt::Key_X:
    case Qt::Key_Y:
        if (!ctrl) {
            const bool stepped = canvas->commitSelectionEdit();
            // Y scales only vertically and X only horizontally. Holding Shift leaves the pen
            // widths as they are.
            startScale(key == Qt::Key_Y, key == Qt::Key_X, !keepPenSizes);
            ownStepIf(stepped);
        }
        return true;
    case Qt::Key_G:
        if (!ctrl) {
            // Playback is tested first, so no step is requested while playing; the move itself
            // still starts. The step has to precede startMove, which may already shift the points
            // to the grid.
            const bool stepped = !canvas->mainWindow->isPlaying() && canvas->commitSelectionEdit();
            startMove(true);
            ownStepIf(stepped);
        }
        return true;
    default:
        return false;
    }
}

// The keys listed here count as handled even when the modifier they need isn't held, so they never
// reach the reordering.
bool CSelectionMeshRender::editSelectionForKey(int key)
{
    const bool ctrl = isCtrlHeld();
    const bool shift = isShiftHeld();
    switch (key) {
    case Qt::Key_Delete: {
        const EmptyStepGuard step(canvas->drawn); // only some of a shape's points selected
        if (canvas->commitSelectionEdit())
            canvas->deleteSelection();
        return true;
    }
    case Qt::Key_C:
        if (ctrl)
            canvas->copySelection();
        return true;
    case Qt::Key_V:
        if (ctrl) {
            canvas->pasteSelection();
        }
        return true;
    case Qt::Key_L: {
        // Smoothing and then turning into lines under one key are one step, none if unchanged.
        const EmptyStepGuard unchanged(canvas->drawn);
        // Locals are destroyed in reverse order, so this guard ends before the one above, which
        // then judges the joined step. Keep the two declarations in this order.
        const OneStepGuard together(canvas->drawn);
        if (ctrl && canvas->commitSelectionEdit())
            canvas->smoothSelection(0);
        if (shift)
            canvas->turnSelectionIntoLine();
        return true;
    }
    case Qt::Key_D:
        if (ctrl)
            canvas->divideSelectedSegment();
        return true;
    case Qt::Key_T:
        if (ctrl)
            canvas->toggleSelectedMeshesOpaque();
        return true;
    case Qt::Key_A:
        if (ctrl)
            canvas->selectAll(shift);
        return true;
    case Qt::Key_I:
        if (ctrl)
            canvas->invertSelection(true);
        return true;
    default:
        return false;
    }
}

void CSelectionMeshRender::reorderForKey(int key)
{
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return;
    // If no undo step could be taken, the order stays unchanged.
    if (!canvas->commitSelectionEdit())
        return;
    const bool up = key == Qt::Key_PageUp;
    // Shift is tested first and wins when Ctrl is held as well.
    if (isShiftHeld())
        up ? bringToFrontOfLast() : sendToBackOfLast();
    else if (isCtrlHeld())
        up ? bringToFrontOfAllOthers() : sendToBackOfAllOthers();
    else
        up ? bringToFront() : sendToBack();
}

// ---- drawing order --------------------------------------------------------------------------

std::vector<C2DMesh*> CSelectionMeshRender::orderableSelectedMeshes() const
{
    return canvas->selectedMeshes(true, false);
}

// Moves selected meshes one place in the drawing list, where a higher index is nearer the front.
// With B selected in [A, B, C], a step of +1 gives [A, C, B]. A mesh whose neighbour is also
// selected, or that is at the end of the list, stays where it is.
void CSelectionMeshRender::swapWithUnselectedNeighbours(int step)
{
    CMeshList* meshes = canvas->drawnMeshes();
    if (!meshes)
        return;
    const std::vector<C2DMesh*> selected = orderableSelectedMeshes();
    const QSet<const C2DMesh*> chosen(selected.begin(), selected.end());
    for (C2DMesh* mesh : selected) {
        // Looked up again for each mesh, because earlier swaps may have moved it.
        const int i = indexInVector(mesh, *meshes);
        const int j = i + step;
        if (i >= 0 && j >= 0 && j < int(meshes->size()) && !chosen.contains(meshes->at(j)))
            meshes->swap(i, j);
    }
    canvas->refresh(true);
}

void CSelectionMeshRender::bringToFront()
{
    swapWithUnselectedNeighbours(+1);
}

void CSelectionMeshRender::sendToBack()
{
    swapWithUnselectedNeighbours(-1);
}

void CSelectionMeshRender::bringToFrontOfAllOthers()
{
    CMeshList* meshes = canvas->drawnMeshes();
    if (!meshes)
        return;
    // Each mesh goes to the end in turn, so the selected ones keep the order they are visited in:
    // A and C out of [A, B, C, D] give [B, D, A, C].
    for (C2DMesh* mesh : orderableSelectedMeshes()) {
        meshes->removeMesh(mesh);
        meshes->push_back(mesh);
    }
    canvas->refresh(true);
}

void CSelectionMeshRender::sendToBackOfAllOthers()
{
    CMeshList* meshes = canvas->drawnMeshes();
    if (!meshes)
        return;
    std::vector<C2DMesh*> selected = orderableSelectedMeshes();
    // Each insertion goes in front of the one before, so the list is walked backwards to keep the
    // order. B and D out of [A, B, C, D] give [B, D, A, C]; walked forwards, D would end up before
    // B.
    std::reverse(selected.begin(), selected.end());
    for (C2DMesh* mesh : selected) {
        meshes->removeMesh(mesh);
        meshes->insert(meshes->begin(), mesh);
    }
    canvas->refresh(true);
}

// Gathers the other selected meshes directly behind or in front of a reference mesh, the last of
// the entirely selected owners. With B as the reference in [A, B, C, D] and A and D selected too,
// above gives [B, A, D, C] and below gives [A, D, B, C].
void CSelectionMeshRender::moveMeshesBesideLast(bool above)
{
    CMeshList* meshes = canvas->drawnMeshes();
    const std::vector<C2DMesh*> selected = orderableSelectedMeshes();
    const std::vector<C2DMesh*> owners = canvas->entirelySelectedOwnerMeshes();
    if (!meshes || selected.size() < 2 || owners.empty())
        return;
    C2DMesh* reference = owners.back();
    C2DMeshRender* owner = toolOf(reference);
    // A control point mesh isn't used as the reference itself; the mesh it is joined to takes its
    // place, and that one may be null.
    if (owner && owner->isControlPointTool())
        reference = reference->joinParent();
    // Checked before anything is removed, so an unusable reference leaves the list untouched.
    if (!reference || !meshes->contains(reference))
        return;
    std::vector<C2DMesh*> moved;
    for (C2DMesh* mesh : selected) {
        if (mesh == reference)
            continue;
        // Only meshes that really were in the list are put back, so none is added to it by the
        // move.
        if (meshes->removeMesh(mesh))
            moved.push_back(mesh);
    }
    // The position is searched for after the removals, which shift the entries and invalidate
    // older iterators. The reference was found above and is never removed, so the search succeeds
    // and the increment below is valid.
    auto at = std::find(meshes->begin(), meshes->end(), reference);
    if (above)
        ++at;
    meshes->insert(at, moved.begin(), moved.end());
    // The reference leaves the selection, so the meshes that were moved stay selected without it.
    canvas->unselectMeshPoints(reference, false);
    canvas->removeDuplicateSelectedPoints();
    canvas->refresh(true);
}

void CSelectionMeshRender::sendToBackOfLast()
{
    moveMeshesBesideLast(false);
}

void CSelectionMeshRender::bringToFrontOfLast()
{
    moveMeshesBesideLast(true);
}

// Returns the two most recently selected distinct points, the earlier one first, or an empty list.
// It also changes the selection, since duplicates are removed first, and fewer than three
// remaining points give an empty result.
std::vector<C2DVertex*> CSelectionMeshRender::lastTwoSelectedVertices()
{
    canvas->removeDuplicateSelectedPoints();
    const std::vector<C2DVertex*>& selected = canvas->selectionMesh->vertices;
    if (selected.size() < 3)
        return {};
    // A control point is replaced by the vertex it is joined to, if there is one, so callers get
    // the point on the shape.
    const auto standIn = [](C2DVertex* v) {
        C2DMeshRender* owner = v->owner ? toolOf(v->owner) : nullptr;
        if (owner && owner->isControlPointTool() && v->owner->joinVertex())
            return v->owner->joinVertex();
        return v;
    };
    C2DVertex* last = selected.back();
    C2DVertex* l = standIn(last);
    C2DVertex* p = nullptr;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (*it == last)
            continue;
        C2DVertex* candidate = standIn(*it);
        if (candidate == l)
            continue;
        p = candidate;
        break;
    }
    if (!p || !l || p == l)
        return {};
    return {p, l};
}
