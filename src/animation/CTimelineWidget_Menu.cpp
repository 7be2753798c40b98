// The timeline's animation menu, the interpolation type entries and the hover previews that
// show which frames an entry (or an animation-tab button) would touch.
#include "CTimelineWidget.h"

#include "IAnimationCommands.h"

#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "widgets/CMenu.h"
#include "widgets/UiHelpers.h"

#include <QPainter>

#include <algorithm>

namespace {

// The interface is fetched at each use rather than kept, so no pointer to it can go stale here.
// The result is used unchecked, so it has to exist before a menu entry can fire.
IAnimationCommands* commands()
{
    return animationCommands();
}

// A cast from double to int is undefined outside the range of int, and a frame far from the view
// at high zoom can get there. Clamping keeps such an edge far off screen while the line towards it
// still crosses the view: 3e9 becomes 100000, 250.7 becomes 250.
int clampedPx(double x)
{
    return int(std::max(-100000.0, std::min(100000.0, x)));
}

} // namespace

// Each row ties a label, shortcut and slot to the widget members that hold the icon and the
// created action, plus the preview kind. Pointers to members let one static table serve any widget
// instance: showAnimationMenu() fills row.action and onMenuActionHover() compares against it. Row
// order is menu order. The labels are only marked here and translated when the menu is built, so
// their context must stay "CTimelineWidget" for tr() to find them.
const CTimelineWidget::VisibilityRow CTimelineWidget::kVisibilityRows[6] = {
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Hide all selected objects on back frames"), "Ctrl+F6",
     &CTimelineWidget::onInvalidadeCurrentFrameToBackAction, &CTimelineWidget::m_hideBackIcon,
     &CTimelineWidget::m_hideBackAction, HoverHideBack},
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Show all selected objects on back frames"), "F6",
     &CTimelineWidget::onFixCurrentFrameToBackAction, &CTimelineWidget::m_showBackIcon,
     &CTimelineWidget::m_showBackAction, HoverShowBack},
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Show selected objects on current frame"), "F7",
     &CTimelineWidget::onFixCurrentFrameToCurrentAction, &CTimelineWidget::m_showCurrentIcon,
     &CTimelineWidget::m_showCurrentAction, HoverShowCurrent},
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Hide all selected objects on current frame"), "Ctrl+F7",
     &CTimelineWidget::onInvalidateCurrentFrameAction, &CTimelineWidget::m_hideCurrentIcon,
     &CTimelineWidget::m_hideCurrentAction, HoverHideCurrent},
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Show all selected objects on front frames"), "F8",
     &CTimelineWidget::onFixCurrentFrameToFrontAction, &CTimelineWidget::m_showFrontIcon,
     &CTimelineWidget::m_showFrontAction, HoverShowFront},
    {QT_TRANSLATE_NOOP("CTimelineWidget", "Hide all selected objects on front frames"), "Ctrl+F8",
     &CTimelineWidget::onInvalidadeCurrentFrameToFrontAction, &CTimelineWidget::m_hideFrontIcon,
     &CTimelineWidget::m_hideFrontAction, HoverHideFront},
};

// Builds the menu anew on each call. Without a host it pops up at pos, given in widget
// coordinates; with a host it becomes a submenu of that menu and pos is not used.
void CTimelineWidget::showAnimationMenu(QPoint pos, QMenu* host)
{
    // deleteLater() keeps the old menu alive until the event loop runs again, so its destroyed
    // signal arrives when m_menu already points to the new menu. onContextMenuDestroyed() compares
    // the pointers for that reason.
    if (m_menu) {
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    // A hosted menu is a child of the host and dies with it, possibly long before this widget. The
    // destroyed connection below then resets m_menu.
    m_menu = new CMenu(host ? static_cast<QWidget*>(host) : this);
    connect(m_menu, &CMenu::onActionHover, this, &CTimelineWidget::onMenuActionHover);
    connect(m_menu, &QMenu::aboutToHide, this, &CTimelineWidget::onMenuHide);
    connect(m_menu, &QObject::destroyed, this, &CTimelineWidget::onContextMenuDestroyed);

    // The action is a child of the menu it is added to, so the action members point to live
    // objects only as long as that menu exists. Empty keys leave the entry without a shortcut.
    auto add = [this](QMenu* menu, const QString& text, const QString& keys,
                      void (CTimelineWidget::*slot)(bool), const QIcon& icon = QIcon()) {
        auto* action = new QAction(icon, text, menu);
        if (!keys.isEmpty())
            setActionShortcut(action, keys);
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        return action;
    };
    m_copyAction =
        add(m_menu, tr("Copy To"), QStringLiteral("F11"), &CTimelineWidget::onCopyAction);
    m_reverseCopyAction = add(m_menu, tr("Reverse Copy To"), QStringLiteral("CTRL+F3"),
                              &CTimelineWidget::onReverseAction);
    m_moveAction =
        add(m_menu, tr("Move To"), QStringLiteral("CTRL+F4"), &CTimelineWidget::onMoveAction);
    m_keyFrameAction = add(m_menu, tr("Add/Remove Keyframe"), QStringLiteral("Ctrl+F2"),
                           &CTimelineWidget::onSetAsKeyFrameAction);
    // Insert and remove take their shortcuts from the settings instead of fixed text. Their
    // actions stay local because neither the hover preview nor a shared slot has to recognise
    // them.
    auto* insertFrame = new QAction(tr("Insert frame"), m_menu);
    setActionShortcut(insertFrame, CLumevoraSettings::insertFrameShortcut());
    connect(insertFrame, &QAction::triggered, this,
            [] { commands()->insertFrameOnCurrentFrameIndex(); });
    m_menu->addAction(insertFrame);
    auto* removeFrame = new QAction(tr("Remove frame"), m_menu);
    setActionShortcut(removeFrame, CLumevoraSettings::removeFrameShortcut());
    connect(removeFrame, &QAction::triggered, this,
            [] { commands()->removeFrameOnCurrentFrameIndex(); });
    m_menu->addAction(removeFrame);
    m_interpolateAction =
        add(m_menu, tr("Interpolate"), QStringLiteral("F2"), &CTimelineWidget::onInterpolateAction);

    // The four type entries share one slot, which tells them apart by comparing sender() with the
    // members set here.
    QMenu* types = m_menu->addMenu(tr("Interpolation Type"));
    m_linearAction = add(types, tr("Linear"), QString(), &CTimelineWidget::onInterpolateTypeAction,
                         QIcon(QStringLiteral(":images/linearIcon.png")));
    m_easeInAction = add(types, tr("Ease In"), QString(), &CTimelineWidget::onInterpolateTypeAction,
                         QIcon(QStringLiteral(":images/easeInIcon.png")));
    m_easeOutAction =
        add(types, tr("Ease Out"), QString(), &CTimelineWidget::onInterpolateTypeAction,
            QIcon(QStringLiteral(":images/easeOutIcon.png")));
    m_easeInOutAction =
        add(types, tr("Ease In Out"), QString(), &CTimelineWidget::onInterpolateTypeAction,
            QIcon(QStringLiteral(":images/easeInEaseOutIcon.png")));
    m_menu->addSeparator();

    for (const VisibilityRow& row : kVisibilityRows)
        this->*row.action =
            add(m_menu, tr(row.text), QString::fromLatin1(row.keys), row.slot, this->*row.icon);
    m_followLastSegmentAction = add(m_menu, tr("Follow last segment"), QStringLiteral("Ctrl+F5"),
                                    &CTimelineWidget::onFollowLastSegmentAction);
    m_followParentAction = add(m_menu, tr("Follow parent objects"), QStringLiteral("Shift+Ctrl+F5"),
                               &CTimelineWidget::onFollowParentObjects);
    m_menu->addSeparator();
    m_clearSelectionAction =
        add(m_menu, tr("Clear selection"), QString(), &CTimelineWidget::onClearSelectionAction);
    m_clearKeyFramesAction =
        add(m_menu, tr("Clear keyframes"), QString(), &CTimelineWidget::onClearKeyFrames);

    // Neither branch waits for a choice: popup() returns at once and a hosted menu is opened by
    // its host. The menu therefore has to outlive this call, which is why it is held in m_menu.
    if (host) {
        m_menu->setTitle(tr("Animation"));
        m_menu->setIcon(m_animationIcon);
        host->addMenu(m_menu);
    } else {
        m_menu->popup(mapToGlobal(pos));
    }
}

// Translates the hovered entry into a preview kind. Copy, reverse copy and move share one preview,
// as all three carry the selected range to the current frame. Entries without a preview, such as
// the keyframe and type entries, end up as HoverNone and so clear what the previous entry showed.
void CTimelineWidget::onMenuActionHover(QAction* action)
{
    int kind = HoverNone;
    if (!action)
        kind = HoverNone;
    else if (action == m_copyAction || action == m_reverseCopyAction || action == m_moveAction)
        kind = HoverCopy;
    else if (action == m_interpolateAction)
        kind = HoverInterpolate;
    else if (action == m_followLastSegmentAction)
        kind = HoverFollowLastSegment;
    else
        for (const VisibilityRow& row : kVisibilityRows)
            if (action == this->*row.action)
                kind = row.hoverKind;
    setHoverKind(kind);
}

CTimelineWidget::~CTimelineWidget()
{
    // The menu may be a child: it must not report its end to a widget that is half gone.
    if (m_menu) {
        // Without the disconnect, delete would emit destroyed at once and call back into this
        // object. Leaving the deletion of a child menu to the base class would be too late, since
        // this class's members are gone by then.
        disconnect(m_menu, nullptr, this, nullptr);
        delete m_menu;
        m_menu = nullptr;
    }
}

// Closing the menu need not hover another entry first, so the last preview is cleared here or it
// would stay on the strip.
void CTimelineWidget::onMenuHide()
{
    setHoverKind(HoverNone);
}

// Only the address is compared, as the menu part of the object is already destroyed when this
// signal comes. A replaced menu that ends late does not match and leaves the new pointer alone.
void CTimelineWidget::onContextMenuDestroyed(QObject* object)
{
    if (object == m_menu)
        m_menu = nullptr;
}

void CTimelineWidget::onCopyAction(bool)
{
    commands()->copyFrameInAndFrameOutToCurrentFrame();
}

void CTimelineWidget::onReverseAction(bool)
{
    commands()->reverseCopyFrameInAndFrameOutToCurrentFrame();
}

void CTimelineWidget::onMoveAction(bool)
{
    commands()->moveFrameInAndFrameOutToCurrentFrame();
}

void CTimelineWidget::onInterpolateAction(bool)
{
    commands()->interpolateToCurrentFrame();
}

void CTimelineWidget::onSetAsKeyFrameAction(bool)
{
    commands()->insertKeyFrame();
}

// The selected range is state of this widget, so this entry calls the widget's own method and not
// the command interface.
void CTimelineWidget::onClearSelectionAction(bool)
{
    clearFrameInOut();
}

// Removes the keys of the whole drawing, whether or not a range is selected.
void CTimelineWidget::onClearKeyFrames(bool)
{
    if (CDrawn* drawn = document()) {
        drawn->keyFrames.clear();
        // No undo step, but the emptied list is saved with the drawing.
        drawn->markModified();
    }
    update();
}

// Works only as a slot of the four type actions, because sender() is what identifies the entry.
// The numbers are the values stored as second part of a key pair: 0 linear, 1 ease in, 2 ease out,
// 3 ease in out.
void CTimelineWidget::onInterpolateTypeAction(bool)
{
    const QObject* from = sender();
    if (from == m_linearAction)
        setInterpolationTypeOfRange(0);
    else if (from == m_easeInAction)
        setInterpolationTypeOfRange(1);
    else if (from == m_easeOutAction)
        setInterpolationTypeOfRange(2);
    else if (from == m_easeInOutAction)
        setInterpolationTypeOfRange(3);
}

// Gives the keys in the selected range, or the key on the current frame when no range is set, the
// interpolation type. With keys (1,0), (5,2), (9,0), range 4 to 9 and type 2, frames 5 and 9 are
// collected, 5 is dropped because it has the type, and only 9 changes.
void CTimelineWidget::setInterpolationTypeOfRange(int type)
{
    CDrawn* drawn = document();
    if (!drawn)
        return;
    // This list is a copy, and writing to it would not reach the document. Only frame numbers are
    // taken from it; the keys themselves are looked up again with keyFrame().
    const QVector<QPair<int, int>> sorted = drawn->sortedKeyFrames();
    QVector<int> targets;
    if (!isRangeSet()) {
        for (const auto& key : sorted)
            if (key.first == drawn->currentFrame) {
                targets.append(key.first);
                break;
            }
    } else {
        // Both ends are inclusive, and the ordering makes a range dragged from right to left
        // select the same keys.
        const auto [lo, hi] = orderedRange();
        for (const auto& key : sorted)
            if (lo <= key.first && key.first <= hi)
                targets.append(key.first);
    }
    // Keys that have the type already change nothing and take no undo step.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [&](int frame) {
                                     const QPair<int, int>* key = drawn->keyFrame(frame);
                                     return !key || key->second == type;
                                 }),
                  targets.end());
    if (targets.isEmpty())
        return;
    // One commit covers the whole group and comes before the first write. The keys are looked up
    // again after it, so no key pointer is held across the call.
    commands()->commitDrawn();
    for (int frame : std::as_const(targets))
        if (QPair<int, int>* key = drawn->keyFrame(frame))
            key->second = type;
    update();
}

void CTimelineWidget::onInvalidadeCurrentFrameToBackAction(bool)
{
    commands()->invalidateSelectedToBackFrames();
}

void CTimelineWidget::onFixCurrentFrameToBackAction(bool)
{
    commands()->fixSelectedToBackFrames();
}

void CTimelineWidget::onFixCurrentFrameToCurrentAction(bool)
{
    commands()->fixSelectedToCurrentFrame();
}

void CTimelineWidget::onInvalidateCurrentFrameAction(bool)
{
    commands()->invalidateSelectedAtCurrentFrame();
}

void CTimelineWidget::onFixCurrentFrameToFrontAction(bool)
{
    commands()->fixSelectedToFrontFrames();
}

void CTimelineWidget::onInvalidadeCurrentFrameToFrontAction(bool)
{
    commands()->invalidateSelectedToFrontFrames();
}

void CTimelineWidget::onFollowLastSegmentAction(bool)
{
    commands()->hookSelectedObjectsToAnimatedSegment();
}

void CTimelineWidget::onFollowParentObjects(bool)
{
    commands()->makeSelectedBrushesFollowParentObjects();
}

// Draws the preview for m_hoverKind in the strip between the top and mid. A selected range takes
// precedence over the current frame. Frame f spans x(f) to x(f + 1), hence the hi + 1 for right
// edges. The document must not be null, and the pen and brush stay changed for whatever the caller
// paints next.
void CTimelineWidget::paintHoverPreview(QPainter& painter, CDrawn* drawn, int mid)
{
    const qint64 cur = drawn->currentFrame;
    const qint64 start = drawn->frameStart;
    const qint64 end = drawn->frameEnd;
    const bool ranged = isRangeSet();
    // lo and hi are meaningful only when ranged is true, so each case tests it before using them.
    const auto [lo, hi] = orderedRange();
    auto x = [this](qint64 f) {
        return clampedPx(xForFrame(f));
    };
    auto outline = [&painter, mid](int x1, int x2) {
        painter.drawLine(x1, mid, x2, mid);
        painter.drawLine(x1, 0, x1, mid);
        painter.drawLine(x2, 0, x2, mid);
        painter.drawLine(x1, 0, x2, 0);
    };
    const QColor yellow(255, 255, 0);
    painter.setPen(QPen(yellow, 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);

    int x1 = 0;
    int x2 = 0;
    switch (m_hoverKind) {
    // Without a range the box runs from the document's first frame through the current one, which
    // is included: start 1 and current 10 give x(1) to x(11). The image is placed to end at the
    // right edge.
    case HoverHideBack:
    case HoverShowBack: {
        x1 = ranged ? x(lo) : x(start);
        x2 = ranged ? x(hi + 1) : x(cur + 1);
        outline(x1, x2);
        const QImage& image = m_hoverKind == HoverHideBack ? m_hideBackImage : m_showBackImage;
        painter.drawImage(x2 - image.width(), 2, image);
        break;
    }
    case HoverShowCurrent:
        x1 = ranged ? x(lo) : x(cur);
        // One pixel less keeps the right line inside the last frame: if the next frame begins at
        // 60, the line is drawn at 59.
        x2 = (ranged ? x(hi + 1) : x(cur + 1)) - 1;
        outline(x1, x2);
        painter.drawImage(x1 - 5, 0, m_showCurrentImage);
        break;
    case HoverShowFront:
    case HoverHideFront:
        x1 = ranged ? x(lo) : x(cur);
        // The - 1 belongs to the unranged case only; a selected range ends exactly on x(hi + 1).
        x2 = ranged ? x(hi + 1) : x(end + 1) - 1;
        outline(x1, x2);
        painter.drawImage(x1, 2,
                          m_hoverKind == HoverShowFront ? m_showFrontImage : m_hideFrontImage);
        break;
    case HoverHideCurrent:
        x1 = ranged ? x(lo) : x(cur);
        x2 = ranged ? x(hi + 1) : x(cur + 1);
        outline(x1, x2);
        painter.drawImage(x1, 2, m_hideCurrentImage);
        break;
    // The range is the source of the copy, so nothing is drawn without one. The connector leaves
    // the range on the right when it starts at or before the current frame, otherwise on the left:
    // for range 4 to 6 it starts at x(7) when the current frame is 12 and at x(4) when it is 2.
    case HoverCopy: {
        if (!ranged)
            break;
        outline(x(lo), x(hi + 1));
        const int ym = int(mid * 0.5);
        const int curX = x(cur);
        painter.drawLine(lo <= cur ? x(hi + 1) : x(lo), ym, curX, ym);
        painter.drawLine(curX, ym, curX, mid);
        painter.drawImage(curX - m_copyCursorImage.width() / 2, mid - m_copyCursorImage.height(),
                          m_copyCursorImage);
        break;
    }
    // A diagonal from the lower left to the upper right stands for the transition, with dots 8
    // pixels wide centred on its ends. Antialiasing is switched off again so that later drawing
    // with this painter is not affected.
    case HoverInterpolate:
        if (!ranged)
            break;
        x1 = x(lo);
        x2 = x(hi + 1) - 1;
        outline(x1, x2);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(yellow, 1.0));
        painter.drawLine(x1, mid, x2, 0);
        painter.setBrush(yellow);
        painter.drawEllipse(x1 - 4, mid - 4, 8, 8);
        painter.drawEllipse(x2 - 4, -4, 8, 8);
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    // HoverNone and kinds without a case, such as HoverFollowLastSegment, draw nothing here.
    default:
        break;
    }
}
