// The frame strip of the timeline panel: a ruler, the document's frame range, the frames on
// which the selected points are visible, the key frames with their interpolation pictures, the
// frame-in/frame-out range that the range commands work on, and the current frame. It owns that
// range; the canvas, the tools and the window ask it which frames an edit applies to.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class CDrawn;
class CMenu;
class QAction;
class QMenu;

class CTimelineWidget : public QWidget
{
    Q_OBJECT
public:
    // Hover preview kinds, shared by the animation menu and the animation tab's buttons.
    enum EHoverKind
    {
        HoverNone = 0,
        HoverHideBack = 1,
        HoverShowBack = 2,
        HoverShowCurrent = 3,
        HoverShowFront = 4,
        HoverHideFront = 5,
        HoverCopy = 6,
        HoverInterpolate = 7,
        HoverFollowLastSegment = 8,
        HoverHideCurrent = 9
    };

    explicit CTimelineWidget(QWidget* parent);
    ~CTimelineWidget() override;

    // ---- frame range -----------------------------------------------------------------------
    // The marks as stored, -1 meaning unset.
    [[nodiscard]] std::pair<qint64, qint64> frameInOut() const { return {m_frameIn, m_frameOut}; }
    // The range ascending when both marks are set, otherwise the document's frames.
    [[nodiscard]] std::pair<qint64, qint64> frameInOutOrAll() const;
    // The frames an edit of a vertex with keyCount key frames applies to, both ends included.
    [[nodiscard]] std::pair<qint64, qint64> frameInOutFor(qint64 keyCount) const;
    void clearFrameInOut();
    void setFrameIn(qint64 frame);
    void setFrameOut(qint64 frame);
    [[nodiscard]] qint64 frameIn() const { return m_frameIn; }
    [[nodiscard]] qint64 frameOut() const { return m_frameOut; }

    // ---- zoom and mapping ------------------------------------------------------------------
    // Makes the document's frame range fill the widget, and keeps it filled through resizes until
    // the view is zoomed or scrolled (a drawing opened before the window has its final size).
    void fitFramesToWidth();
    // Zooms to frameWidth (at least 0.1) keeping the frame under the mouse in place.
    void zoomAtMouse(float frameWidth);
    [[nodiscard]] float frameAtX(double x) const;
    [[nodiscard]] float xForFrame(qint64 frame) const;
    [[nodiscard]] float frameWidth() const { return m_frameWidth; }
    [[nodiscard]] float scrollOffset() const { return m_scrollOffset; }
    [[nodiscard]] float pixelsPerFrame() const { return m_frameScale * m_frameWidth; }
    // The frames the ruler labels, left to right, for a drawing ending at frameEnd: every fifth
    // frame that stands more than 30 px right of the label before it (the first more than 30 px
    // right of the widget's left edge).
    [[nodiscard]] std::vector<qint64> rulerLabelFrames(qint64 frameEnd) const;

    void setHoverKind(const int& kind);
    [[nodiscard]] int hoverKind() const { return m_hoverKind; }

    // Builds the animation menu: popped up at the widget position pos, or hung into host as
    // its "Animation" submenu.
    void showAnimationMenu(QPoint pos, QMenu* host);
    // The menu while it exists, or null.
    [[nodiscard]] CMenu* animationMenu() const { return m_menu; }
    // Sets the interpolation type of every key in the range (or of the key at the current
    // frame) in one undo step; nothing happens without such a key of another type.
    void setInterpolationTypeOfRange(int type);

signals:
    void onSeekToFrame(double frame);
    void onUpdateStatus(QString text);
    // The zoom factor or the frame at the left edge changed: the waveform view follows.
    void onViewChanged(float frameWidth, float scrollOffset);

public slots:
    void onMenuActionHover(QAction* action);
    void onMenuHide();
    void onCopyAction(bool checked);
    void onReverseAction(bool checked);
    void onMoveAction(bool checked);
    void onInterpolateAction(bool checked);
    void onSetAsKeyFrameAction(bool checked);
    void onClearSelectionAction(bool checked);
    void onClearKeyFrames(bool checked);
    void onInterpolateTypeAction(bool checked);
    void onInvalidadeCurrentFrameToBackAction(bool checked);
    void onFixCurrentFrameToBackAction(bool checked);
    void onFixCurrentFrameToCurrentAction(bool checked);
    void onInvalidateCurrentFrameAction(bool checked);
    void onFixCurrentFrameToFrontAction(bool checked);
    void onInvalidadeCurrentFrameToFrontAction(bool checked);
    void onFollowLastSegmentAction(bool checked);
    void onFollowParentObjects(bool checked);
    void onContextMenuDestroyed(QObject* object);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The document of the canvas, or null before there is one.
    [[nodiscard]] CDrawn* document() const;
    [[nodiscard]] bool isRangeSet() const { return m_frameIn >= 0 && m_frameOut >= 0; }
    // (smaller mark, larger mark)
    [[nodiscard]] std::pair<qint64, qint64> orderedRange() const;
    void paintRuler(QPainter& painter, qint64 frameEnd, int mid);
    void paintMarkedRange(QPainter& painter, int mid);
    void paintCurrentFrame(QPainter& painter, qint64 current, int mid);
    void paintKeyFrames(QPainter& painter, CDrawn* drawn, int mid);
    void paintVisibleFrames(QPainter& painter, CDrawn* drawn, int mid);
    void paintInterpolationPicture(QPainter& painter, int type, qint64 previous, qint64 key,
                                   int h2);
    void paintHoverPreview(QPainter& painter, CDrawn* drawn, int mid);

    // A row of the animation menu that hides or shows the selected objects on the back, the
    // current or the front frames, in menu order.
    struct VisibilityRow
    {
        const char* text;
        const char* keys;
        void (CTimelineWidget::*slot)(bool);
        QIcon CTimelineWidget::*icon;
        QAction* CTimelineWidget::*action;
        int hoverKind;
    };
    static const VisibilityRow kVisibilityRows[6];

    int m_lastMouseX = 0;
    float m_frameScale = 10.0f;
    float m_middlePressX = 0;
    float m_frameWidth = 2.0f;
    float m_scrollOffset = 0;
    // The view the last fit made; a resize refits while the view is still this one.
    std::optional<std::pair<float, float>> m_fittedView;
    float m_middlePressScrollOffset = 0;
    int m_pressedKeyFrame = -1;
    QIcon m_animationIcon;
    QIcon m_hideBackIcon;
    QIcon m_showBackIcon;
    QIcon m_showCurrentIcon;
    QIcon m_hideCurrentIcon;
    QIcon m_showFrontIcon;
    QIcon m_hideFrontIcon;
    QImage m_hideBackImage;
    QImage m_showBackImage;
    QImage m_showCurrentImage;
    QImage m_showFrontImage;
    QImage m_hideCurrentImage;
    QImage m_hideFrontImage;
    QImage m_cursorImage;
    QImage m_copyCursorImage;
    CMenu* m_menu = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_reverseCopyAction = nullptr;
    QAction* m_moveAction = nullptr;
    QAction* m_keyFrameAction = nullptr;
    QAction* m_interpolateAction = nullptr;
    QAction* m_hideBackAction = nullptr;
    QAction* m_showBackAction = nullptr;
    QAction* m_showCurrentAction = nullptr;
    QAction* m_hideCurrentAction = nullptr;
    QAction* m_showFrontAction = nullptr;
    QAction* m_hideFrontAction = nullptr;
    QAction* m_followLastSegmentAction = nullptr;
    QAction* m_followParentAction = nullptr;
    QAction* m_clearSelectionAction = nullptr;
    QAction* m_clearKeyFramesAction = nullptr;
    QAction* m_linearAction = nullptr;
    QAction* m_easeInAction = nullptr;
    QAction* m_easeOutAction = nullptr;
    QAction* m_easeInOutAction = nullptr;
    int m_hoverKind = 0;
    qint64 m_frameIn = -1;
    qint64 m_frameOut = -1;
};
