// Mouse handling of the frame strip: seek, Ctrl range selection, Alt/Shift range drags, key
// frame toggling, the interpolation type chooser, panning and zooming.
#include "CTimelineWidget.h"

#include "CInterpolationTypeWidget.h"
#include "IAnimationCommands.h"

#include "model/C2DMesh.h"
#include "model/CDrawn.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Rounds to the nearest pixel where a plain cast would cut towards zero: 10.6 gives 11, not 10.
QPoint roundedPosition(const QMouseEvent* event)
{
    return {int(std::lround(event->localPos().x())), int(std::lround(event->localPos().y()))};
}

struct Modifiers
{
    bool ctrl;
    bool alt;
    bool shift;
};

// Takes the application's keyboard state instead of the event's own modifiers, so press, move and
// release each judge the keys as they are at that moment.
Modifiers currentModifiers()
{
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
            m.testFlag(Qt::ShiftModifier)};
}

IAnimationCommands* commands()
{
    return animationCommands();
}

} // namespace

// Left with Alt or Shift starts a range drag, left with Ctrl sets the range, and plain left seeks.
// The drag itself is carried on by mouseMoveEvent() and ended by mouseReleaseEvent(), which rely
// on the hover kind and pressed key noted here.
void CTimelineWidget::mousePressEvent(QMouseEvent* event)
{
    // Reset before the document check, so that an early return cannot leave an old key for the
    // release to act on.
    m_pressedKeyFrame = -1;
    CDrawn* drawn = document();
    if (!drawn)
        return;
    const QPoint pos = roundedPosition(event);
    const float f = frameAtX(pos.x());
    // f keeps the position within the frame and t drops it: 7.8 lies in frame 7.
    const qint64 t = qint64(f);
    const int mid = height() / 2;
    const Modifiers keys = currentModifiers();
    const Qt::MouseButtons buttons = event->buttons();

    if (buttons & Qt::LeftButton) {
        if ((keys.alt || keys.shift) && !keys.ctrl) {
            // With no range yet, the pressed frame becomes a range of one frame, so the drag has
            // something to carry.
            if (!isRangeSet()) {
                m_frameIn = m_frameOut = t;
                setHoverKind(HoverCopy);
                commands()->enterFrame(long(t), false);
                return;
            }
            const auto [lo, hi] = orderedRange();
            // Frame hi reaches up to hi + 1, so for range 4 to 6 a press at 6.9 is still inside.
            // Only a press inside sets HoverCopy here, which the release requires for a drop; one
            // outside just seeks.
            if (float(lo) <= f && f <= float(hi + 1)) {
                setHoverKind(HoverCopy);
                commands()->enterFrame(long(t), false);
                return;
            }
            commands()->enterFrame(long(t), false);
            emit onSeekToFrame(f);
            return;
        }
        // Keys react in the upper half only. The chooser opens on release, once it is clear that
        // the mouse stayed on the frame.
        if (pos.y() <= mid && drawn->keyFrame(int(t)))
            m_pressedKeyFrame = int(t);
        // The pressed frame becomes the anchor of the range, and also its end unless it was the
        // anchor already. Pressing Ctrl on 5 gives 5 to 5; pressing there again sets the end to
        // -1.
        if (keys.ctrl) {
            if (m_frameIn == t)
                m_frameOut = -1;
            else
                m_frameOut = t;
            m_frameIn = t;
            update();
        }
        commands()->enterFrame(long(t), false);
        emit onSeekToFrame(f);
        return;
    }
    // The frame is entered before the menu opens, because the menu's commands work on the current
    // frame.
    if (buttons & Qt::RightButton) {
        commands()->enterFrame(long(t), false);
        emit onSeekToFrame(f);
        showAnimationMenu(pos, nullptr);
        return;
    }
    // Panning is measured from these two values, not from move to move, so rounding does not add
    // up.
    if (buttons & Qt::MiddleButton) {
        m_middlePressScrollOffset = m_scrollOffset;
        m_middlePressX = float(pos.x());
    }
}

void CTimelineWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = roundedPosition(event);
    m_lastMouseX = pos.x();
    CDrawn* drawn = document();
    if (!drawn)
        return;
    float f = frameAtX(pos.x());
    const Modifiers keys = currentModifiers();
    const Qt::MouseButtons buttons = event->buttons();

    if (buttons & Qt::LeftButton) {
        // A drag beyond the last frame stays on it: at 130.4 with end 120 the result is 120. There
        // is no lower limit here.
        f = std::min(f, float(drawn->frameEnd));
        const qint64 t = qint64(f);
        // The range is left as it is while the current frame follows the mouse, since it is the
        // source of the coming drop. The messages depend on whether the selection mesh has points
        // and whether Shift turns the copy into a move.
        if (keys.alt || keys.shift) {
            commands()->goToFrame(long(t), false, true, true, false);
            if (keys.ctrl) {
                emit onUpdateStatus(tr("You are selecting frames on timeline... when it's done, "
                                       "release mouse button and then release [Ctrl] key"));
                return;
            }
            const C2DMesh* selection = drawn->selectionMesh();
            const bool selected = selection && !selection->vertices.empty();
            if (!keys.alt)
                return;
            if (selected && !keys.shift)
                emit onUpdateStatus(tr("You are copying your drawing selected points on timeline "
                                       "selection time to another time position..."));
            else if (selected)
                emit onUpdateStatus(tr("You are moving your drawing selected points on timeline "
                                       "selection time to another time position..."));
            else if (!keys.shift)
                emit onUpdateStatus(
                    tr("Wait... you are trying to copy timeline selection to other position, but "
                       "you have no points or objects selected on your drawing"));
            else
                emit onUpdateStatus(
                    tr("Wait... you are trying to move timeline selection to other position, but "
                       "you have no points or objects selected on your drawing"));
            return;
        }
        if (keys.ctrl) {
            // Only the end moves, m_frameIn stays the anchor. Dragging left makes the end smaller
            // than the start, which orderedRange() puts right for readers.
            m_frameOut = t;
            commands()->goToFrame(long(t), false, true, true, false);
            update();
            emit onUpdateStatus(tr("You are selecting frames on timeline... when it's done, "
                                   "release mouse button and then release [Ctrl] key"));
            return;
        }
        commands()->goToFrame(long(t), false, true, true, false);
        return;
    }
    if (buttons & Qt::MiddleButton) {
        const float p = pixelsPerFrame();
        const float before = m_scrollOffset;
        // The offset counts frames, so pixels are divided by the scale: 50 pixels to the right at
        // 10 pixels per frame lower it by 5.
        m_scrollOffset = m_middlePressScrollOffset - (float(pos.x()) - m_middlePressX) / p;
        // Keeps part of the timeline in view. In a strip 1000 pixels wide, frame 0 may not reach x
        // 800 and the end frame may not come closer than 200 to the left edge; a step that would
        // is undone.
        if ((0 - m_scrollOffset) * p >= float(width() - 200) ||
            (float(drawn->frameEnd) - m_scrollOffset) * p < 200)
            m_scrollOffset = before;
        update();
        emit onViewChanged(m_frameWidth, m_scrollOffset);
        return;
    }
    setHoverKind(HoverNone);
    if (isRangeSet())
        emit onUpdateStatus(tr("If you want to copy timeline selection to other position, hold "
                               "[Alt] key, click in selected area and move to where you want it "
                               "to and release [Alt] key"));
    else
        emit onUpdateStatus(tr("If you want to select a range of frames on timeline, hold [Ctrl] "
                               "key, select range with mouse inside Timeline and release [Ctrl] "
                               "key"));
    const bool onKey = pos.y() <= height() / 2 && drawn->keyFrame(int(qint64(f)));
    setCursor(onKey ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CTimelineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    CDrawn* drawn = document();
    if (!drawn) {
        m_pressedKeyFrame = -1;
        return;
    }
    const QPoint pos = roundedPosition(event);
    const float f = frameAtX(pos.x());
    const qint64 t = qint64(f);
    const Modifiers keys = currentModifiers();
    const bool moveDrop = keys.shift && !keys.ctrl;
    const bool copyDrop = keys.alt && !keys.shift && !keys.ctrl;
    // The keys held at release decide between copy and move. Shift with Alt moves, Alt alone
    // copies, and Shift alone only enters the frame.
    if (m_hoverKind == HoverCopy && (moveDrop || copyDrop)) {
        const qint64 target = f > float(drawn->frameEnd) ? qint64(drawn->frameEnd) : t;
        // The target has to be current first, because the copy and move commands write to the
        // current frame.
        commands()->enterFrame(long(target), true);
        if (moveDrop && keys.alt)
            commands()->moveFrameInAndFrameOutToCurrentFrame();
        else if (copyDrop)
            commands()->copyFrameInAndFrameOutToCurrentFrame();
        emit onUpdateStatus(QString());
    }
    // The release must be in the upper half and on the frame that was pressed, so dragging away
    // from a key does not open the chooser.
    if (m_pressedKeyFrame >= 0 && pos.y() <= height() / 2 && t == m_pressedKeyFrame) {
        auto* chooser = new CInterpolationTypeWidget(mapToGlobal(QPoint(pos.x(), -6)), t, nullptr);
        chooser->show();
        chooser->activateWindow();
        chooser->setFocus();
    }
    m_pressedKeyFrame = -1;
}

void CTimelineWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    CDrawn* drawn = document();
    if (!drawn || !(event->buttons() & Qt::LeftButton))
        return;
    // The fraction is kept for the range test below: with frames 1 to 120, 120.9 is still accepted
    // and 121.0 is not.
    const float f = frameAtX(roundedPosition(event).x());
    // Frames before the document's range are not entered by the press (it clamps), so a key
    // made there would be stored over the pose of another frame.
    if (f < float(drawn->frameStart) || f >= float(qint64(drawn->frameEnd) + 1))
        return;
    // The press before it has entered the frame, unless it never came here (it closed a popup)
    // or the frame was out of reach: the frame is entered as a press enters it, since the
    // frame shown written under another frame's number would store its pose there.
    const int frame = int(qint64(f));
    if (drawn->currentFrame != frame)
        commands()->enterFrame(long(frame), false);
    // Entering may not have led to the frame, and then no key is made.
    if (drawn->currentFrame != frame)
        return;
    commands()->insertKeyFrame();
}

// A usual wheel notch reports 120. Smaller deltas are ignored, and a larger one still counts as a
// single step. Zooming out steps twice as far as zooming in: from 1.0 to 0.9, against 1.05.
void CTimelineWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta >= 120)
        zoomAtMouse(m_frameWidth + 0.05f);
    else if (delta <= -120)
        zoomAtMouse(m_frameWidth - 0.1f);
}
