/*
 * Turns mouse presses, rubber bands and a circular brush into entries of the canvas's selection
 * mesh, then loads the tool's pen settings from what was selected. onMousePress records the start
 * of the gesture, takes a document snapshot and hands over to pickAt or circularPress. A hit there
 * can start a move, while a left press that misses in pointer mode leaves a rubber band for
 * onMouseRelease to finish. The flags moving, rotating, scaling and rubberBandActive carry the
 * gesture from one call to the next, so the order in which they are tested matters.
 */
#include "tools/selection/CSelectionMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IToolPanel.h"
#include "canvas/KeyboardState.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/EmptyStepGuard.h"
#include "model/OneStepGuard.h"
#include "tools/selection/IMeshEditorPanel.h"
#include "tools/selection/SelectionGeometry.h"
#include "widgets/CSlider.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCursor>
#include <QLineF>
#include <QSet>
#include <QSignalBlocker>

namespace {
constexpr double kPickRadius = 15.0;     // screen pixels from a vertex that still pick it
constexpr double kBandEndPickRadius = 8; // the nearest vertex of a rubber band's release

// A vertex without an owner counts as visible, so the null test must stay ahead of the read of
// isHidden.
bool isMeshHidden(const C2DVertex* v)
{
    return v->owner && v->owner->isHidden;
}

// The set is a copy for quick membership tests inside loops. It doesn't follow later changes, so a
// caller that edits the selection while looping has to update its own set as well.
QSet<const C2DVertex*> selectedSet(const C2DMesh* selection)
{
    return QSet<const C2DVertex*>(selection->vertices.begin(), selection->vertices.end());
}
} // namespace

CSelectionMeshRender::CSelectionMeshRender(CRenderArea* canvas)
    : C2DMeshRender(canvas, ToolKind::Selection)
{
    finishOnRelease = 1;
    setCursorImage(QStringLiteral(":images/editionRenderIcon.png"));
    const auto makeCursor = [](const char* path, int hotX, int hotY) {
        return std::make_unique<QCursor>(QPixmap(QString::fromLatin1(path)), hotX, hotY);
    };
    // QPixmap needs a running QGuiApplication, so the tool can't be constructed before one exists.
    // The two numbers are the hot spot inside the image, the pixel that counts as the mouse
    // position.
    m_arrowCursor = makeCursor(":/images/arrowCursor.png", 0, 0);
    m_scissorCursor = makeCursor(":/images/scissorCursor.png", 8, 5);
    m_eraserCursor = makeCursor(":/images/eraserCursor.png", 0, 0);
    m_keyFrameCursor = makeCursor(":/images/arrowKeyFrameCursor.png", 0, 0);
}

CSelectionMeshRender::~CSelectionMeshRender() = default;

QImage* CSelectionMeshRender::iconImage()
{
    if (!m_iconImage)
        m_iconImage = std::make_unique<QImage>(QStringLiteral(":images/editionRenderHighIcon.png"));
    return m_iconImage.get();
}

QString CSelectionMeshRender::toolTip()
{
    return tr("Swtich to edition mode Tab");
}

IToolPanel* CSelectionMeshRender::settingsPanel()
{
    // Must be read before the base call, which may create the panel. The mode is then set once
    // more on the new panel, because an earlier setWorkingMode had no buttons to check; later
    // calls leave the user's mode alone.
    const bool first = !panel;
    IToolPanel* created = C2DMeshRender::settingsPanel();
    if (first && created)
        setWorkingMode(SelectionWorkingMode::Selector);
    return created;
}

// ---- activation, cursor and modes ------------------------------------------------------------

void CSelectionMeshRender::activate(bool ignored)
{
    Q_UNUSED(ignored)
    canvas->toggleEditionMode();
    // The toggle has already happened, so this is true only when edition mode has just been
    // entered. A dropper still armed from before would otherwise take the next press, as
    // onMousePress asks the droppers first.
    if (canvas->editionMode)
        if (IToolPanel* toolPanel = panel)
            toolPanel->disarmDroppers();
    canvas->showCurrentToolSettingsPanel();
}

void CSelectionMeshRender::updateCursor()
{
    // Entering edition mode comes through here: the transforms start from the mouse as it is
    // now, not from wherever it last moved while another tool was current.
    cursorX = canvas->previewPos.x();
    cursorY = canvas->previewPos.y();
    if (!cursor)
        cursor = std::make_unique<QCursor>(Qt::ArrowCursor);
    // An armed dropper overrides the cursor of the working mode, matching onMousePress, where it
    // also takes the press first.
    if (isColorDropperArmed()) {
        canvas->setCursor(panel->dropperCursor());
        return;
    }
    switch (m_workingMode) {
    case SelectionWorkingMode::Selector:
        canvas->setCursor(*m_arrowCursor);
        break;
    case SelectionWorkingMode::Scissor:
        canvas->setCursor(*m_scissorCursor);
        break;
    case SelectionWorkingMode::Eraser:
        canvas->setCursor(*m_eraserCursor);
        break;
    case SelectionWorkingMode::KeyFrameRange:
        canvas->setCursor(*m_keyFrameCursor);
        break;
    default:
        break; // the interpolated range has no cursor of its own
    }
}

// A null panel casts to null, and so does a panel that doesn't implement the editor interface, so
// callers need just the one check.
IMeshEditorPanel* CSelectionMeshRender::modesPanel() const
{
    return dynamic_cast<IMeshEditorPanel*>(panel);
}

void CSelectionMeshRender::setWorkingMode(const int& mode)
{
    m_workingMode = mode;
    // The buttons are no exclusive group: the mode's owner checks each one after every change.
    // The interpolated range has no button, so the buttons keep their states then.
    if (IMeshEditorPanel* p = modesPanel(); p && mode >= 0 && mode <= 3) {
        // The order must follow the SelectionWorkingMode constants, since the index is compared
        // with the mode: mode 2 checks the third button, the eraser, and unchecks the other three.
        QAbstractButton* const buttons[] = {p->selectorModeButton(), p->scissorModeButton(),
                                            p->eraserModeButton(), p->keyFrameRangeModeButton()};
        for (int i = 0; i < 4; ++i)
            buttons[i]->setChecked(i == mode);
    }
    // Outside edition mode another tool's cursor may be showing, and it must not be replaced.
    if (canvas->editionMode)
        updateCursor();
}

void CSelectionMeshRender::setSelectionMode(const int& mode)
{
    m_selectionMode = mode;
    if (IMeshEditorPanel* p = modesPanel(); p && mode >= 0 && mode <= 2) {
        // Same rule as for the working modes: the array index is the SelectionMode value. The
        // slider shows for both circular modes, 1 and 2, and hides for the pointer.
        QAbstractButton* const buttons[] = {p->pointerButton(), p->circleAreaButton(),
                                            p->circleAreaMoveButton()};
        for (int i = 0; i < 3; ++i)
            buttons[i]->setChecked(i == mode);
        p->showCircularAreaSlider(mode != SelectionMode::Pointer);
    }
}

void CSelectionMeshRender::setCircularAreaRadius(float size, bool updateSlider)
{
    // The wheel multiplies the radius by 1.1 a notch without end: past the circle that covers the
    // largest page it only grows towards an infinity.
    constexpr NumberRange radii{0.0, 2.0 * largestPageSide};
    m_circularAreaRadius = heldToFloat(size, radii, m_circularAreaRadius);
    IMeshEditorPanel* p = updateSlider ? modesPanel() : nullptr;
    if (auto* slider = p ? qobject_cast<QAbstractSlider*>(p->circularAreaSlider()) : nullptr) {
        // Without the blocker, setValue would emit valueChanged, and a handler could feed the
        // slider's rounded integer position back in as a new radius.
        const QSignalBlocker blocker(slider);
        slider->setValue(sliderPositionFor(*slider, double(m_circularAreaRadius)));
    }
}

void CSelectionMeshRender::setHoverPreviewFlag(int on)
{
    hoverPreview = on != 0;
    if (canvas->editionMode)
        canvas->refresh(false);
}

// ---- small predicates ------------------------------------------------------------------------

bool CSelectionMeshRender::isBoneJoint(const C2DVertex* v) const
{
    // Without a bones tool nothing is a joint, so the bones-only filter of the Q key then rejects
    // every vertex.
    IBonesTool* bones = canvas->bonesTool();
    return v && bones && bones->isBone(v);
}

// Null is accepted and gives false. Callers rely on this to pass a search result straight in and
// to dereference it only later in the same && chain.
bool CSelectionMeshRender::isPickable(const C2DVertex* v) const
{
    return v && !v->locked && !isMeshHidden(v);
}

QPointF CSelectionMeshRender::screenPointOfVertex(const C2DVertex* v) const
{
    return screenPoint(v->x, v->y);
}

void CSelectionMeshRender::showSelectionCount()
{
    if (!canvas->selectionMesh->vertices.empty())
        canvas->mainWindow->showSelectionCount(canvas->selectionCountText());
    else
        canvas->mainWindow->showToolHint(ToolHint::Selection);
}

// ---- press ----------------------------------------------------------------------------------

void CSelectionMeshRender::onMousePress(int x, int y, int button)
{
    if (button == ToolButton::Middle)
        return;
    // Comes before any gesture state is touched, so a press used up by a dropper leaves the
    // selection, the band and the document as they were.
    if (pickColorWithDropper(x, y))
        return;
    if (moving) {
        commitEdit();
        return;
    }
    bandStartX = bandEndX = x;
    bandStartY = bandEndY = y;
    previousMouseX = float(x);
    previousMouseY = float(y);
    cursorX = x;
    cursorY = y;
    additive = false;
    lastEditX = canvas->previewPos.x();
    lastEditY = canvas->previewPos.y();
    rubberBandActive = false;
    moving = false;

    if (button == ToolButton::Left) {
        // A handler that returns true has consumed the press, and neither the snapshot nor the
        // pick below runs. On false the press goes on as an ordinary selection press, so these two
        // modes can still select.
        if (m_workingMode == SelectionWorkingMode::Scissor && scissorPress(x, y))
            return;
        if (m_workingMode == SelectionWorkingMode::Eraser && eraserPress(x, y))
            return;
        // Set in advance for every left press in pointer mode. pickAt clears it again when
        // something is hit, so it survives only for a press on empty space.
        rubberBandActive = m_selectionMode == SelectionMode::Pointer;
        additive = isCtrlHeld();
    }
    // The press ends a rotation or a scale whose snapshot was taken when it started: one
    // gesture, one undo step.
    if (scaling || rotating) {
        takePenFromSelection();
        return;
    }
    // The press's snapshot comes before the pick, which may put the picked points on the grid;
    // a move the pick starts notes it as its own (startMove) and gives it back when it ends
    // with nothing changed, and a press that starts none gives it back now.
    CDrawn* drawn = canvas->drawn;
    // The serial from before the commit lets dropCommitIfUnchangedSince tell whether this press
    // added a snapshot. It has to be read first, since commitDrawn may change it.
    const quint64 before = drawn ? drawn->commitSerial() : 0;
    canvas->commitDrawn();
    if (m_selectionMode == SelectionMode::Pointer)
        pickAt(button, x, y);
    else
        circularPress(x, y);
    if (!moving && drawn)
        drawn->dropCommitIfUnchangedSince(before);
    takePenFromSelection();
}

void CSelectionMeshRender::pickAt(int button, int x, int y)
{
    C2DMesh* selection = canvas->selectionMesh.get();
    if (button == ToolButton::Left) {
        C2DVertex* v = canvas->nearestVertex(float(x), float(y), true, nullptr, -1);
        // With Q held the search goes on past vertices that are no joints, each time passing the
        // index of the rejected vertex's mesh as the new limit. It gives up at index 0 or at a
        // vertex without an owner, leaving v null, which isPickable then refuses.
        if (toolSettings().isQKeyPressed()) {
            while (v && !isBoneJoint(v)) {
                const int limit = v->owner ? v->owner->indexInDocument() : 0;
                v = limit > 0 ? canvas->nearestVertex(float(x), float(y), true, nullptr, limit)
                              : nullptr;
            }
        }
        // The distance is measured between screen points, and the limit is inclusive: a vertex 9
        // pixels across and 12 down from the mouse is exactly 15 away and is still picked.
        if (isPickable(v) &&
            QLineF(screenPointOfVertex(v), QPointF(x, y)).length() <= kPickRadius) {
            const bool selected = selection->hasVertex(v);
            // Ctrl on a point that is already selected toggles it off. This path returns without
            // startMove, so the drag that follows moves nothing, and clearing the band flag keeps
            // the release from selecting by rectangle.
            if (additive && selected) {
                canvas->removeDuplicateSelectedPoints();
                canvas->unselectVertex(v, false);
                v->deselectRelated();
                rubberBandActive = false;
                repaintCanvas();
                return;
            }
            // Neither branch runs for a plain press on a selected point: the selection stays
            // whole, so the move started below drags all of it and not just the point under the
            // mouse.
            if (additive) {
                selection->appendVertex(v);
                canvas->removeDuplicateSelectedPoints();
                v->selectRelated();
            } else if (!selected) {
                canvas->clearSelection();
                selection->appendVertex(v);
                v->selectRelated();
            }
            rubberBandActive = false;
            startMove(false);
            repaintCanvas();
            return;
        }
        // Reached only when no vertex was picked. The owning tool decides whether a click on its
        // mesh takes the whole mesh; if it declines, the press counts as a miss and the band stays
        // active.
        if (m_workingMode == SelectionWorkingMode::Selector) {
            const CObjectHit hit = hitTestObject(x, y, -1, false);
            C2DMeshRender* owner = hit.found ? toolOf(hit.mesh) : nullptr;
            if (owner && owner->selectsWholeMeshOnClick(hit.mesh)) {
                if (!additive)
                    canvas->clearSelection();
                for (C2DVertex* mv : hit.mesh->vertices) {
                    // Removing before appending keeps a vertex that was already selected, as can
                    // happen with Ctrl, from being entered a second time.
                    selection->removeVertex(mv);
                    selection->appendVertex(mv);
                    mv->selectRelated();
                }
                owner->onWholeMeshSelected(hit.mesh);
                rubberBandActive = false;
                startMove(false);
                repaintCanvas();
                return;
            }
        }
    }
    // A miss empties the selection unless Ctrl is held. Other buttons land here directly, and
    // since additive is set only for the left button, they clear the selection too.
    if (!additive && !moving && !scaling && !rotating)
        canvas->clearSelection();
    repaintCanvas();
}

void CSelectionMeshRender::circularPress(int x, int y)
{
    // Only the moving circle starts afresh at each press, with Ctrl keeping what was selected. The
    // plain circle adds to the selection press after press and is emptied in onMouseRelease when a
    // gesture touched nothing.
    if (m_selectionMode == SelectionMode::CircularAreaWithMove && !isCtrlHeld()) {
        canvas->clearSelection();
        repaintCanvas();
    }
    // Must be reset before painting, because the count belongs to one gesture and both the move
    // below and the release decide by it.
    circleHitCount = 0;
    circularPaint(x, y, toolSettings().isQKeyPressed());
    if (m_selectionMode == SelectionMode::CircularAreaWithMove && circleHitCount > 0) {
        rubberBandActive = false;
        startMove(false);
    }
    canvas->refresh(false);
}

// The member holds the circle's diameter, hence the halving: the default of 50 reaches 25 around
// the mouse. Shift turns the brush into one that removes.
void CSelectionMeshRender::circularPaint(int x, int y, bool bonesOnly)
{
    C2DMesh* selection = canvas->selectionMesh.get();
    QSet<const C2DVertex*> selected = selectedSet(selection);
    const bool removing = isShiftHeld();
    for (C2DVertex* v : canvas->verticesNear(float(x), float(y), m_circularAreaRadius / 2)) {
        if (!isPickable(v) || (bonesOnly && !isBoneJoint(v)))
            continue;
        // Counts each pickable vertex under the circle, including those whose state doesn't
        // change. Painting over points that are already selected is thus a hit, and the release
        // doesn't clear the selection.
        ++circleHitCount;
        if (removing && selected.contains(v)) {
            // The list and the set change together, so a vertex that came up twice in one pass
            // would not be removed or added twice.
            selection->removeVertex(v);
            selected.remove(v);
        } else if (!removing && !selected.contains(v)) {
            selection->appendVertex(v);
            selected.insert(v);
        }
    }
}

// ---- release and double press --------------------------------------------------------------

void CSelectionMeshRender::onMouseRelease(int x, int y, int button)
{
    showSelectionCount();
    if (button == ToolButton::Middle)
        return;
    // Rotating and scaling are tested ahead of the band because the left press that ends them may
    // also have set rubberBandActive. With the band first, ending a rotation would select points
    // by rectangle.
    if (rotating) {
        rotating = false;
        rubberBandActive = false;
        dropSnapshotIfUnchanged();
        canvas->refresh(false);
    } else if (scaling) {
        // The pass over the key frames can change the document as well, so it runs before
        // dropSnapshotIfUnchanged compares the result with the snapshot.
        applyScaleToKeyFrameRange();
        scaling = false;
        rubberBandActive = false;
        notifyEditFinished();
        dropSnapshotIfUnchanged();
        canvas->refresh(false);
    } else if (moving) {
        canvas->refresh(false);
        commitEdit();
    } else if (rubberBandActive) {
        finishRubberBand(x, y);
    } else {
        commitEdit();
        // A plain circle gesture that met no pickable vertex works like a click on empty space.
        if (m_selectionMode == SelectionMode::CircularArea && circleHitCount == 0) {
            canvas->clearSelection();
            repaintCanvas();
        }
    }
}

// The band only adds to the selection. A fresh start comes from pickAt, which has already cleared
// the old selection at the press unless Ctrl was held.
void CSelectionMeshRender::finishRubberBand(int x, int y)
{
    additive = false;
    const bool bonesOnly = toolSettings().isQKeyPressed();
    C2DMesh* selection = canvas->selectionMesh.get();
    QSet<const C2DVertex*> selected = selectedSet(selection);
    const auto take = [&](C2DVertex* v) {
        if (!isPickable(v) || selected.contains(v) || (bonesOnly && !isBoneJoint(v)))
            return;
        selection->appendVertex(v);
        selected.insert(v);
    };
    // Lets a release close to a vertex take it even when it lies outside the rectangle. A click
    // without a drag has a band of no size, so this is what usually catches a point there.
    C2DVertex* nearest = canvas->nearestVertex(float(x), float(y), false, nullptr, -1);
    if (nearest &&
        QLineF(screenPointOfVertex(nearest), QPointF(x, y)).length() <= kBandEndPickRadius)
        take(nearest);
    // The band may be dragged in any direction, so the corners are sorted first: a start at x 300
    // and an end at x 120 give left 120 and right 300. The sorted corners are stored back in the
    // members, so bandStartX no longer means the press point afterwards.
    const int left = std::min(bandStartX, bandEndX);
    const int right = std::max(bandStartX, bandEndX);
    const int top = std::min(bandStartY, bandEndY);
    const int bottom = std::max(bandStartY, bandEndY);
    bandStartX = left;
    bandEndX = right;
    bandStartY = top;
    bandEndY = bottom;
    if (CMeshList* meshes = canvas->drawnMeshes()) {
        for (C2DMesh* mesh : *meshes) {
            for (C2DVertex* v : mesh->vertices) {
                const QPointF s = screenPointOfVertex(v);
                // Vertices are tested one by one, edges included, so a shape that crosses the band
                // without a vertex inside it isn't selected. Locked and hidden vertices are turned
                // away in take.
                if (s.x() >= left && s.x() <= right && s.y() >= top && s.y() <= bottom)
                    take(v);
            }
        }
    }
    if (!selection->vertices.empty())
        showSelectionCount();
    commitEdit();
    canvas->refresh(false);
    takePenFromSelection();
}

void CSelectionMeshRender::onMouseDoublePress(int x, int y, int button)
{
    Q_UNUSED(button)
    if (m_selectionMode != SelectionMode::CircularArea &&
        m_selectionMode != SelectionMode::CircularAreaWithMove) {
        // In pointer mode Shift also takes the object's brushes, and Alt lights it with the
        // spotlight.
        selectEntireObjectAt(x, y, isShiftHeld(), isAltKeyPressed(), -1, false);
        return;
    }
    const bool shift = isShiftHeld();
    for (C2DVertex* v : canvas->verticesNear(float(x), float(y), m_circularAreaRadius / 2)) {
        C2DMeshRender* owner = v->owner ? toolOf(v->owner) : nullptr;
        if (owner && owner->isControlPointTool()) {
            // A handle stands for the vertex it is joined to, so the mesh selected is that
            // vertex's owner and not the small handle mesh.
            C2DVertex* joined = v->owner->joinVertex();
            if (joined && joined->owner)
                canvas->selectMeshPoints(joined->owner, false, true, shift);
        } else if (!v->locked && v->owner) {
            canvas->selectMeshPoints(v->owner, false, true, true);
        }
    }
    // Several vertices of one mesh can lie under the circle, and each asks for the whole mesh, so
    // duplicates are removed once at the end.
    canvas->removeDuplicateSelectedPoints();
    canvas->refresh(true);
}

// ---- picking --------------------------------------------------------------------------------

CObjectHit CSelectionMeshRender::hitTestObject(int x, int y, qint64 meshLimit, bool onlySelected)
{
    // Looks for a near vertex first and for a surrounding outline second, so a point of a covered
    // shape can win over the filled area above it. The result's kind is 0 for a vertex and 1 for
    // an outline.
    CObjectHit hit;
    const auto outlineOf = [](C2DMesh* mesh) {
        QPolygonF outline;
        const std::vector<C2DVertex>& points = mesh->renderPoints();
        // The smaller of the two sizes is used, so a point count larger than the buffer can't read
        // past its end.
        const size_t n = std::min<size_t>(mesh->renderPointCount(), points.size());
        outline.reserve(int(n));
        for (size_t i = 0; i < n; ++i)
            outline.append(QPointF(points[i].x, points[i].y));
        return outline;
    };
    C2DVertex* v = canvas->nearestVertex(float(x), float(y), false, nullptr, meshLimit);
    if (isPickable(v) && v->owner &&
        QLineF(screenPointOfVertex(v), QPointF(x, y)).length() <= kPickRadius &&
        (!onlySelected || canvas->selectionMesh->hasVertex(v))) {
        hit.found = true;
        hit.mesh = v->owner;
        hit.kind = 0;
        hit.outline = outlineOf(v->owner);
        return hit;
    }
    CMeshList* meshes = canvas->drawnMeshes();
    QSet<const C2DVertex*> selected;
    // Built once ahead of the loop, and only when the filter is on, as every mesh is tested
    // against the same set.
    if (onlySelected)
        selected = canvas->selectedVertexSet();
    // Goes from the last mesh to the first, so where outlines overlap the later mesh is found. A
    // missing or empty list starts at -1 and skips the loop.
    for (qint64 i = meshes ? meshes->count() - 1 : -1; i >= 0; --i) {
        C2DMesh* mesh = meshes->at(int(i));
        if (mesh->isHidden || mesh->vertices.empty() || mesh->isLocked(false))
            continue;
        if (onlySelected && !CRenderArea::areVerticesIn(mesh->vertices, selected, true))
            continue;
        const QPolygonF outline = outlineOf(mesh);
        if (selectionGeometry::outlineContains(outline, QPointF(x, y))) {
            hit.found = true;
            hit.mesh = mesh;
            hit.kind = 1;
            hit.outline = outline;
            return hit;
        }
    }
    return hit;
}

// On a miss the hit keeps its null pointers, so check found before using mesh or vertex.
CVertexHit CSelectionMeshRender::vertexNear(int x, int y, C2DMesh* onlyVertices) const
{
    CVertexHit hit;
    C2DVertex* v = canvas->nearestVertex(float(x), float(y), false, onlyVertices, -1);
    if (isPickable(v) && QLineF(screenPointOfVertex(v), QPointF(x, y)).length() <= kPickRadius) {
        hit.found = true;
        hit.mesh = v->owner;
        hit.vertex = v;
    }
    return hit;
}

// Only the single nearest vertex is examined: the answer is null when a vertex of another kind
// lies nearer than the joint.
C2DVertex* CSelectionMeshRender::boneJointAt(int x, int y) const
{
    C2DVertex* v = canvas->nearestVertex(float(x), float(y), true, nullptr, -1);
    return isBoneJoint(v) ? v : nullptr;
}

// A null or hidden mesh adds nothing, so callers can pass handle and brush meshes unchecked. With
// skipLocked false, locked vertices are taken too.
void CSelectionMeshRender::appendUnselected(C2DMesh* mesh, bool skipLocked)
{
    if (!mesh || mesh->isHidden)
        return;
    C2DMesh* selection = canvas->selectionMesh.get();
    const QSet<const C2DVertex*> selected = selectedSet(selection);
    for (C2DVertex* v : mesh->vertices)
        if (!selected.contains(v) && !(skipLocked && v->locked))
            selection->appendVertex(v);
}

// Adds to the selection without clearing it. Returns the mesh that was hit, even when a handle led
// on to its parent shape, and null when nothing was hit or when the call only ended a pending
// move.
C2DMesh* CSelectionMeshRender::selectEntireObjectAt(int x, int y, bool withBrushes, bool spotlight,
                                                    qint64 meshLimit, bool brushesOnly)
{
    if (moving) {
        commitEdit();
        return nullptr;
    }
    bandStartX = bandEndX = x;
    bandStartY = bandEndY = y;
    const CObjectHit hit = hitTestObject(x, y, meshLimit, false);
    if (!hit.found)
        return nullptr;
    C2DMesh* m = hit.mesh;
    if (!brushesOnly) {
        C2DMeshRender* owner = toolOf(m);
        // A hit on a handle selects the handle's points and then goes on with the shape it belongs
        // to, so the steps below work on the parent.
        if (owner && owner->isControlPointTool()) {
            appendUnselected(m, true);
            m = m->joinParent();
            if (!m)
                return hit.mesh;
        }
        appendUnselected(m, true);
        if (m->hasEditableControlPoints)
            for (C2DMesh* handles : m->handleMeshes)
                appendUnselected(handles, true);
    }
    if (withBrushes) {
        for (C2DMesh* brush : m->brushes) {
            appendUnselected(brush, true);
            if (brush->hasEditableControlPoints)
                for (C2DMesh* handles : brush->handleMeshes)
                    appendUnselected(handles, false);
        }
    }
    if (spotlight) {
        // The old spotlight's removal and the new one are one step, none when it lit the same.
        const EmptyStepGuard unchanged(canvas->drawn);
        // Declared after the other guard so that it is destroyed first: the toggles are joined
        // into one step before the outer guard judges whether that step changed anything.
        const OneStepGuard together(canvas->drawn);
        if (canvas->hasSpotlight())
            canvas->toggleSpotlight(false);
        canvas->toggleSpotlight(false);
        if (!canvas->editionMode) {
            canvas->toggleEditionMode();
            canvas->showCurrentToolSettingsPanel();
        }
    }
    takePenFromSelection();
    repaintCanvas();
    return hit.mesh;
}

// ---- pen ------------------------------------------------------------------------------------

C2DVertex* CSelectionMeshRender::firstSelectedVertexWithPen() const
{
    for (C2DVertex* v : canvas->selectionMesh->vertices)
        if (v->pen)
            return v;
    return nullptr;
}

// Copies the values into the tool's own pen, so the panel shows the selection's settings while the
// vertex keeps its pen object. With no pen in the selection the previous settings stay.
void CSelectionMeshRender::takePenFromSelection()
{
    C2DVertex* v = firstSelectedVertexWithPen();
    if (!v)
        return;
    v->pen->copyTo(pen.get());
    // The vertex colour is used as the contour only for meshes of the Pen kind; the others show
    // opaque black.
    const bool penMesh = v->owner && v->owner->kind == toInt(ToolId::Pen);
    contourColor = penMesh ? v->color : QColor(0, 0, 0, 255);
    if (v->owner) {
        // Has to follow copyTo, which would otherwise overwrite the mesh's fill colour with the
        // colour stored in the vertex's pen.
        pen->color = v->owner->fillColor;
        fillColor = v->owner->fillColor;
    }
    refreshSettingsPanel();
}
