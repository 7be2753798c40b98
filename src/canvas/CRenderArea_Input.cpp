// Mouse, tablet, wheel, key and colour-drop input, dispatched to the current tool.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/KeyboardState.h"
#include "model/EmptyStepGuard.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The comparison is strict: a press 349 ms after the last one makes a double press, one at 350 ms
// does not.
constexpr ulong kDoubleClickMs = 350;
constexpr int kWheelStep = 120;

// Widget positions reach the tools as whole pixels, halves away from zero.
QPoint wholePixels(const QPointF& pos)
{
    // A plain cast to int would cut toward zero: -2.6 would become -2, while lround gives -3.
    return QPoint(int(std::lround(pos.x())), int(std::lround(pos.y())));
}

// Left stays 1; middle and right become 2 and 3.
int pressCode(Qt::MouseButton button)
{
    // Qt's own values are 1 for left, 2 for right and 4 for middle, so passing them on unchanged
    // would make a right press look like a middle one to the tools. A button not named here keeps
    // its Qt value.
    switch (button) {
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return int(button);
    }
}

// Held buttons by priority: left, middle, right, none.
int heldCode(Qt::MouseButtons buttons)
{
    // A move can come with several buttons held, but the tools take one code: left and right
    // together give 1. Unlike pressCode(), other buttons count as none.
    if (buttons & Qt::LeftButton)
        return 1;
    if (buttons & Qt::MiddleButton)
        return 2;
    if (buttons & Qt::RightButton)
        return 3;
    return 0;
}
} // namespace

bool CRenderArea::isSelectionToolCurrent() const
{
    // The null test matters when there is no selection tool either: two null pointers would
    // compare equal.
    return activeTool && activeTool == selectionRender;
}

void CRenderArea::dispatchEditModePress(int x, int y, int code)
{
    // The loop runs over a copy, so a handler that changes editListeningTools does not upset it.
    // The selection tool is skipped because it is the current tool here and mousePressEvent() has
    // already dealt with it.
    const std::vector<C2DMeshRender*> listeners = editListeningTools;
    for (C2DMeshRender* tool : listeners)
        if (tool != selectionRender)
            tool->onEditModeMousePress(x, y, code);
}

void CRenderArea::dispatchEditModeMove(int x, int y, int code)
{
    const std::vector<C2DMeshRender*> listeners = editListeningTools;
    for (C2DMeshRender* tool : listeners)
        if (tool != selectionRender)
            tool->onEditModeMouseMove(x, y, code);
}

void CRenderArea::dispatchEditModeRelease(int x, int y, int code)
{
    const std::vector<C2DMeshRender*> listeners = editListeningTools;
    for (C2DMeshRender* tool : listeners)
        if (tool != selectionRender)
            tool->onEditModeMouseRelease(x, y, code);
}

void CRenderArea::mousePressEvent(QMouseEvent* event)
{
    // One press at a time: a second button pressed while the first is held is dropped.
    // mouseReleaseEvent() and leaveEvent() clear the flag, whichever button was let go.
    if (mouseDown)
        return;
    mouseDown = true;
    const QPoint p = wholePixels(event->localPos());
    if (!activeTool)
        return;
    // In any other drawing state a right press goes on to the tool as code 3. When the menu opens,
    // the tool is not told of the press.
    if (event->button() == Qt::RightButton && activeTool->drawingState() == 0) {
        showContextMenu(p);
        return;
    }
    // The order of the test matters, because isSecondEditPress() stores the time of each press it
    // is asked about. Presses outside edition mode are not recorded.
    if (editionMode && isSecondEditPress(event->timestamp())) {
        handleDoubleClick(event);
        return;
    }
    const int code = pressCode(event->button());
    mouseButton = code;
    activeTool->setPressPosition(float(p.x()), float(p.y()));
    // While the pen is in use tabletEvent() gives the tool its presses; the mouse event then only
    // keeps the positions and the button code up to date.
    if (!tabletActive)
        activeTool->onMousePress(p.x(), p.y(), code);
    pressPos = p;
    if (isSelectionToolCurrent())
        dispatchEditModePress(p.x(), p.y(), code);
}

// Tells whether this press follows the last one closely enough, whatever the button or the
// distance between them. The time is stored even after a match, so presses at 0, 200 and 400 ms
// give false, true, true. The times are unsigned: without the order test an earlier one would wrap
// to a huge difference.
bool CRenderArea::isSecondEditPress(ulong timestamp)
{
    // Times only go forward; one from before the last press starts afresh.
    const bool second = lastEditPressTime && timestamp >= *lastEditPressTime &&
                        timestamp - *lastEditPressTime < kDoubleClickMs;
    lastEditPressTime = timestamp;
    return second;
}

// Reached from mousePressEvent() by timing. It leaves mouseButton and the tool's press position as
// they were.
void CRenderArea::handleDoubleClick(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->localPos());
    if (!tabletActive && activeTool)
        activeTool->onMouseDoublePress(p.x(), p.y(), pressCode(event->button()));
    pressPos = p;
}

void CRenderArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->localPos());
    const int code = heldCode(event->buttons());
    int previousX = 0;
    pointerLeft = false;
    if (tabletActive) {
        previousX = previousMouseX;
        previewPos = p;
    } else {
        // Read before previewPos is replaced, or the Alt zoom below would see no movement.
        previousX = previewPos.x();
        previewPos = p;
        if (activeTool)
            activeTool->onMouseMove(p.x(), p.y(), code);
    }
    // This tests the button stored at the press, not the buttons held now. With Alt a middle drag
    // zooms, without it the view pans.
    if (mouseButton == 2) {
        if (isAltKeyPressed()) {
            // The zoom step depends on where the pointer is, not on how far it moved. From x = 400
            // in a canvas 800 wide, step is 0.5: moving right adds 0.01 to the zoom, moving left
            // takes off 0.015. Zooming out stops once the zoom is down to about 0.25. The lower
            // limit of 1 avoids a division by zero.
            const float step = float(previousX) / float(std::max(1, width()));
            if (p.x() > previousX && zoom + step * 0.02f <= maxZoom)
                zoomTo(zoom + step * 0.02f, true);
            else if (p.x() < previousX && zoom - 0.2f > 0.05f)
                zoomTo(zoom - step * 0.03f, true);
        } else {
            // pressPos follows the pointer so that each event adds only its own movement. Kept at
            // the press, moves to 10 and then 20 pixels would pan by 30.
            panX += float(p.x() - pressPos.x());
            panY += float(p.y() - pressPos.y());
            pressPos = p;
            update();
        }
    }
    if (isSelectionToolCurrent())
        dispatchEditModeMove(p.x(), p.y(), code);
    mainWindow->restartStatusMessageTimer();
    mainWindow->updateCursorPositionLabel(previewPos.x(), previewPos.y());
}

void CRenderArea::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->localPos());
    // At a release buttons() no longer contains the button let go, so the code has to come from
    // button().
    const int code = pressCode(event->button());
    mouseDown = false;
    mouseButton = -1;
    if (!tabletActive && activeTool)
        activeTool->onMouseRelease(p.x(), p.y(), code);
    if (isSelectionToolCurrent())
        dispatchEditModeRelease(p.x(), p.y(), code);
    mainWindow->repaintTimeline();
}

void CRenderArea::leaveEvent(QEvent* event)
{
    // A flag left set would make mousePressEvent() drop the next press.
    mouseDown = false;
    pointerLeft = true;
    update(); // the cursor preview goes with the pointer
    QGLWidget::leaveEvent(event);
}

void CRenderArea::tabletEvent(QTabletEvent* event)
{
    const QPoint p = wholePixels(event->posF());
    const int code = heldCode(event->buttons());
    if (!activeTool)
        return;
    switch (event->type()) {
    case QEvent::TabletPress:
        // A double press leaves before the pen state is stored: tabletActive, the pressure and
        // mouseButton stay as they were.
        if (editionMode && isSecondEditPress(event->timestamp())) {
            activeTool->onMouseDoublePress(p.x(), p.y(), code);
            pressPos = p;
            break;
        }
        // The pen state is set before the tool is called: penWithPressure() reads tabletPressure,
        // and tabletActive keeps mouse events from reaching the tool as well.
        tabletActive = true;
        tabletPressure = event->pressure();
        tabletPos = p;
        mouseButton = code;
        activeTool->setPressPosition(float(p.x()), float(p.y()));
        activeTool->onMousePress(p.x(), p.y(), code);
        pressPos = p;
        break;
    case QEvent::TabletRelease:
        tabletActive = false;
        tabletPressure = event->pressure();
        tabletPos = p;
        activeTool->onMouseRelease(p.x(), p.y(), pressCode(event->button()));
        break;
    case QEvent::TabletMove:
        tabletActive = true;
        tabletPressure = event->pressure();
        tabletPos = p;
        // Saved before previewPos is replaced: mouseMoveEvent() takes its previous x from here
        // while the pen is active, as previewPos already holds the new point.
        previousMouseX = previewPos.x();
        previewPos = p;
        pointerLeft = false;
        activeTool->onMouseMove(p.x(), p.y(), code);
        break;
    default:
        break;
    }
    // Qt makes a mouse event out of a tablet event that nobody accepts.
    event->accept();
}

void CRenderArea::wheelEvent(QWheelEvent* event)
{
    // Alt turns a vertical wheel into a horizontal one on this platform.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (editionMode && selectionOps) {
        // During a pending transform the wheel does nothing at all, not even zoom.
        if (selectionOps->hasPendingTransform())
            return;
        const int mode = selectionOps->selectionMode();
        // Each event of at least one full step changes the radius once, however large its delta.
        // Shrinking needs a radius of 40 or more, so 40 becomes 36 and stays there. Smaller deltas
        // change nothing, but still return here instead of zooming.
        if (isAltKeyPressed() && (mode == 1 || mode == 2)) {
            const float radius = selectionOps->circularAreaRadius();
            if (delta >= kWheelStep)
                selectionOps->setCircularAreaRadius(radius * 1.1f, true);
            else if (delta <= -kWheelStep && radius >= 40)
                selectionOps->setCircularAreaRadius(radius * 0.9f, true);
            update();
            return;
        }
    }
    if (!editionMode && isAltKeyPressed() && spatulaOps && activeTool == spatulaRender) {
        float size = spatulaOps->brushSize();
        if (delta >= kWheelStep) {
            size *= 1.1f;
        } else if (delta <= -kWheelStep) {
            // The brush never shrinks below 1: from 1.05 the step gives 0.945, which is raised to
            // 1.
            size *= 0.9f;
            if (size <= 1)
                size = 1;
        }
        spatulaOps->setBrushSize(size, true);
        update();
        return;
    }
    previewPos = wholePixels(event->position());
    // Zoom looks at the vertical angle alone, so a wheel turned sideways, by Alt or by itself,
    // does not zoom.
    if (angle.y() >= kWheelStep) {
        // At maxZoom the capped value equals the current zoom and zoomTo() is not called.
        const float z = std::min(zoom * 1.15f, maxZoom);
        if (z > zoom)
            zoomTo(z, false);
    } else if (angle.y() <= -kWheelStep) {
        const float z = zoom / 1.15f;
        // From 0.02 a step out gives about 0.017 and is taken; from 0.011 it would give less than
        // 0.01 and is refused.
        if (z > 0.01f)
            zoomTo(z, false);
    }
    refresh(true);
}

void CRenderArea::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text may enter; whether it names a colour is tested only in dropEvent().
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CRenderArea::dragMoveEvent(QDragMoveEvent* event)
{
    // Only the preview depends on the tool. The move is accepted either way, so a drop can still
    // arrive with other tools.
    const bool previews =
        activeTool && (isSelectionToolCurrent() || activeTool->acceptsColorDrops());
    if (previews) {
        previewPos = event->pos();
        previewPending = true;
        update();
    }
    event->accept();
}

void CRenderArea::dropEvent(QDropEvent* event)
{
    QColor colour;
    // Takes names such as "red" as well as "#ff8000". Surrounding spaces or a line end would make
    // the text invalid, hence the trim.
    colour.setNamedColor(event->mimeData()->text().trimmed());
    if (!colour.isValid())
        return;
    const QPoint p = event->pos();
    qDebug("ColorA drop on %d %d", p.x(), p.y());
    dropColorAtMousePos(p, colour, false);
    event->acceptProposedAction();
}

void CRenderArea::handleKeyPress(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = mainWindow->isCtrlPressed();
    const bool shift = mainWindow->isShiftPressed();
    // Angle and width steps change selected pens only in edition mode. Outside it they touch just
    // the tool's own pen, which needs no undo step.
    const auto commitInEditionMode = [this] {
        if (editionMode)
            commitDrawn();
    };
    // The pen keys take their step before they look for selected pens: with none to change
    // (nothing selected, or only the tool's own pen) the step is given back.
    std::optional<EmptyStepGuard> penStep;
    // The guard has to exist before the second switch commits, and it lives until the function
    // returns, past forwardKeyPress().
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Asterisk:
    case Qt::Key_K:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        penStep.emplace(drawn);
        break;
    default:
        break;
    }

    switch (key) {
    case Qt::Key_S:
        // Ctrl+S ends here even when the save fails or is cancelled. A case that breaks instead
        // passes its key on to the tool.
        if (ctrl) {
            if (!saveDrawn())
                qDebug("The drawing was not saved");
            return;
        }
        break;
    case Qt::Key_G:
    case Qt::Key_F12:
        if (ctrl) {
            showExportDialog();
            return;
        }
        break;
    case Qt::Key_O:
        // The window's Open asks to save a modified drawing first.
        if (ctrl)
            mainWindow->openDocumentWithDialog();
        break;
    case Qt::Key_Z:
        // There is no redo: Ctrl+Shift+Z, the redo key elsewhere, must not undo one more step.
        if (ctrl && shift)
            mainWindow->showStatusMessage(tr("There is no redo"), 0, false);
        else if (ctrl)
            undo(false);
        break;
    case Qt::Key_Tab:
        toggleEditionMode();
        showCurrentToolSettingsPanel();
        break;
    case Qt::Key_Left:
        // Committed in either mode, because stepSelectedPenValue() changes the selected pens
        // outside edition mode too.
        commitDrawn();
        stepSelectedPenValue(+1);
        break;
    case Qt::Key_Right:
        commitDrawn();
        stepSelectedPenValue(-1);
        break;
    case Qt::Key_Asterisk:
        commitInEditionMode();
        stepSelectedPenAngle(ctrl ? -10 : +10);
        break;
    case Qt::Key_K:
        // The selection outlives edition mode, and its points get handles outside it as well.
        if (ctrl) {
            commitDrawn();
            editSelectedControlPoints();
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus: {
        const float sign = key == Qt::Key_Minus ? -1.0f : 1.0f;
        // With Shift held neither branch runs and the key just goes to the tool. Ctrl steps the
        // transparency; if no selected point has a pen, the key goes on as well.
        if (ctrl && !shift) {
            commitDrawn();
            if (stepSelectedPenAlpha(sign * 0.01f))
                return;
        } else if (!ctrl && !shift) {
            commitInEditionMode();
            stepSelectedPenWidth(sign * 0.4f);
        }
        break;
    }
    default:
        break;
    }
    forwardKeyPress(key);
}

void CRenderArea::forwardKeyPress(int key)
{
    if (!activeTool)
        return;
    activeTool->onKeyPress(key);
    if (isSelectionToolCurrent() && selectionOps)
        selectionOps->takePenFromSelection();
    // The tool sees the last position again, so a shape being drawn follows the modifier without
    // waiting for the mouse to move.
    if (key == Qt::Key_Shift || key == Qt::Key_Control)
        replayModifierMove();
}

void CRenderArea::handleKeyRelease(QKeyEvent* event)
{
    const int key = event->key();
    if (!activeTool)
        return;
    activeTool->onKeyRelease(key);
    if (key == Qt::Key_Shift || key == Qt::Key_Control)
        replayModifierMove();
}

void CRenderArea::replayModifierMove()
{
    // Callers have already checked that there is a current tool. The move is sent with code 0, as
    // if no button were held.
    if (activeTool->drawingState() == 1) {
        const QPoint last = activeTool->lastMousePosition();
        activeTool->onMouseMove(last.x(), last.y(), 0);
    }
    update();
}
