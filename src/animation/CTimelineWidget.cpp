// Data, mapping, range operations and painting of the frame strip.
#include "CTimelineWidget.h"

#include "IAnimationCommands.h"

#include "model/C2DKeyFrame.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Far-off frames are drawn clipped to a band a little wider than the widget, so that huge
// frame numbers never overflow integer pixel positions.
constexpr double kPixelLimit = 100000.0;

// The clamp comes before the cast because converting a double beyond int's range is undefined.
// In-range values lose their fraction toward zero.
int px(double x)
{
    return int(std::max(-kPixelLimit, std::min(kPixelLimit, x)));
}

const QColor kFrameLine(100, 100, 100);

// A null selection mesh counts as an empty selection. The answer decides both whether paintEvent
// goes on past its bands and which vertices paintVisibleFrames scans.
bool hasSelectedVertices(CDrawn* drawn)
{
    C2DMesh* selection = drawn->selectionMesh();
    return selection && !selection->vertices.empty();
}

} // namespace

CTimelineWidget::CTimelineWidget(QWidget* parent)
    : QWidget(parent), m_animationIcon(QStringLiteral(":images/animation.png")),
      m_hideBackImage(QStringLiteral(":images/btnInvalidadeCurrentFrameToBack.png")),
      m_showBackImage(QStringLiteral(":images/btnFixCurrentFrameToBack.png")),
      m_showCurrentImage(QStringLiteral(":images/btnFixCurrentFrameToCurrent.png")),
      m_showFrontImage(QStringLiteral(":images/btnFixCurrentFrameToFront.png")),
      m_hideCurrentImage(QStringLiteral(":images/btnInvalidateCurrentFrame.png")),
      m_hideFrontImage(QStringLiteral(":images/btnInvalidadeCurrentFrameToFront.png")),
      m_cursorImage(QStringLiteral(":images/timelineCursor.png")),
      m_copyCursorImage(QStringLiteral(":images/timelineCopyCursor.png"))
{
    // The icons are built from images that the initialiser list has already loaded, so each
    // picture is read once and serves both as icon and as image.
    m_hideBackIcon = QIcon(QPixmap::fromImage(m_hideBackImage));
    m_showBackIcon = QIcon(QPixmap::fromImage(m_showBackImage));
    m_showCurrentIcon = QIcon(QPixmap::fromImage(m_showCurrentImage));
    m_hideCurrentIcon = QIcon(QPixmap::fromImage(m_hideCurrentImage));
    m_showFrontIcon = QIcon(QPixmap::fromImage(m_showFrontImage));
    m_hideFrontIcon = QIcon(QPixmap::fromImage(m_hideFrontImage));
    // Without tracking, Qt delivers move events only while a mouse button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Asked anew on each call instead of cached, so the result follows the canvas; callers must handle
// null.
CDrawn* CTimelineWidget::document() const
{
    return animationCommands()->animationDrawn();
}

// Does not test for unset marks: a mark of -1 would come back as the lower end, so callers check
// isRangeSet() first. Marks 12 and 5 give {5, 12}.
std::pair<qint64, qint64> CTimelineWidget::orderedRange() const
{
    return {std::min(m_frameIn, m_frameOut), std::max(m_frameIn, m_frameOut)};
}

std::pair<qint64, qint64> CTimelineWidget::frameInOutOrAll() const
{
    if (isRangeSet())
        return orderedRange();
    const CDrawn* drawn = document();
    if (!drawn)
        return {0, 0};
    return {drawn->frameStart, drawn->frameEnd};
}

// Key lists can be shorter than the marked range, so the range is cut to valid indexes. With marks
// 8 and 3, ten keys give {3, 8}, six keys give {3, 5} and three keys give {-1, -1}.
std::pair<qint64, qint64> CTimelineWidget::frameInOutFor(qint64 keyCount) const
{
    // With no keys this yields {0, -1}, which an ascending inclusive loop passes over.
    if (!isRangeSet())
        return {0, keyCount - 1};
    const auto [lo, hi] = orderedRange();
    if (hi < keyCount)
        return {lo, hi};
    // The whole range lies past the last key. Callers have to test for this pair, since an
    // inclusive loop from -1 to -1 would still run once.
    if (lo >= keyCount)
        return {-1, -1};
    return {lo, keyCount - 1};
}

void CTimelineWidget::clearFrameInOut()
{
    m_frameIn = m_frameOut = -1;
    update();
    emit onUpdateStatus(tr("If you want to select a range of frames on timeline, hold [Ctrl] key, "
                           "select range with mouse inside Timeline and release [Ctrl] key"));
}

// The marks may be set in either order and either may be the larger; nothing treats them as a
// range until both are zero or more.
void CTimelineWidget::setFrameIn(qint64 frame)
{
    m_frameIn = frame;
    update();
}

void CTimelineWidget::setFrameOut(qint64 frame)
{
    m_frameOut = frame;
    update();
}

// Inverse of xForFrame. The fraction tells how far into the cell x lies: at 20 px per frame and
// scroll offset 3, x = 50 gives 50 / 20 + 3 = 5.5. Callers that need a whole frame floor it.
float CTimelineWidget::frameAtX(double x) const
{
    return float(x / double(pixelsPerFrame()) + double(m_scrollOffset));
}

// Gives the left edge of the frame's cell, negative when it lies left of the view. The right edge
// is the left edge of frame + 1, which is how the painters get cell widths.
float CTimelineWidget::xForFrame(qint64 frame) const
{
    return (float(frame) - m_scrollOffset) * pixelsPerFrame();
}

void CTimelineWidget::fitFramesToWidth()
{
    const CDrawn* drawn = document();
    if (!drawn)
        return;
    // Both ends belong to the range, hence the + 1; widening to 64 bits first keeps the sum from
    // overflowing int.
    const qint64 count = qint64(drawn->frameEnd) + 1 - drawn->frameStart;
    if (count <= 0)
        return;
    // The first frame of the range at the left edge, not frame 0, so that the range fills it.
    m_scrollOffset = float(drawn->frameStart);
    // Solves count * m_frameScale * m_frameWidth = width(). For frames 0 to 99 in 1000 px at scale
    // 10 this is 1.0, or 10 px per frame. The 0.1 minimum of zoomAtMouse is not applied here, so
    // long documents still fit.
    m_frameWidth = float(double(width()) / double(count) / double(m_frameScale));
    // Must be stored after both values are final, because resizeEvent compares against exactly
    // this pair.
    m_fittedView = std::make_pair(m_frameWidth, m_scrollOffset);
    emit onViewChanged(m_frameWidth, m_scrollOffset);
    update();
}

void CTimelineWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Exact float comparison works here because the pair is a copy of the members, so a change to
    // either one ends the refitting. Before the first fit the optional is empty and equals no
    // pair.
    if (m_fittedView == std::make_pair(m_frameWidth, m_scrollOffset))
        fitFramesToWidth();
}

void CTimelineWidget::zoomAtMouse(float requested)
{
    // The frame under the mouse is taken before and after the width changes, and the difference
    // goes into the scroll offset. With the mouse at 100, offset 0 and width going from 2 to 4,
    // the frame drops from 5 to 2.5; offset 2.5 brings it back to 5.
    const float before = frameAtX(m_lastMouseX);
    m_frameWidth = requested < 0.1f ? 0.1f : requested;
    const float after = frameAtX(m_lastMouseX);
    m_scrollOffset = m_scrollOffset - (after - before);
    const float p = pixelsPerFrame();
    const int W = width();
    const CDrawn* drawn = document();
    // Keeps frame 0 from sitting further right than 200 px before the right edge. With W = 1000, p
    // = 10 and offset -100 it would be at 1000; the offset becomes -80, which puts it at 800.
    if ((0 - m_scrollOffset) * p >= float(W - 200))
        m_scrollOffset = m_scrollOffset + std::fabs(float(W - 200) / p + m_scrollOffset);
    else if (drawn && (float(drawn->frameEnd) - m_scrollOffset) * p < 200)
        m_scrollOffset = 0;
    update();
    emit onViewChanged(m_frameWidth, m_scrollOffset);
}

void CTimelineWidget::setHoverKind(const int& kind)
{
    const bool changed = kind != m_hoverKind;
    m_hoverKind = kind;
    // Sent on every call, even when the kind is unchanged; only the repaint depends on a change.
    animationCommands()->setHoverPreviewFlag(kind == HoverFollowLastSegment);
    if (changed)
        update();
}

// Layers are painted back to front, so the order of the calls decides what covers what: bands,
// visible runs, key frames, marked range, current frame, hover preview.
void CTimelineWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int W = width();
    const int H = height();
    const int mid = H / 2;

    // Upper band.
    painter.setPen(kFrameLine);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, mid - 1)));

    CDrawn* drawn = document();
    const qint64 frameEnd = drawn ? drawn->frameEnd : 0;
    const qint64 frameStart = drawn ? drawn->frameStart : 0;
    paintRuler(painter, frameEnd, mid);

    // Lower band.
    QLinearGradient lowerGradient(0, mid, 0, H);
    lowerGradient.setColorAt(0, QColor(16, 16, 16));
    lowerGradient.setColorAt(1, QColor(104, 101, 101));
    painter.setBrush(lowerGradient);
    painter.setPen(kFrameLine);
    painter.drawRect(QRect(QPoint(0, mid), QPoint(W - 2, 2 * mid - 2)));

    // Without a document the two bands still appear, but everything below reads drawn.
    if (!drawn)
        return;

    // The document's frames.
    const double startX = xForFrame(frameStart);
    painter.setBrush(QColor(30, 30, 30, 70));
    // The end frame's own cell is included, so the box runs to the left edge of frameEnd + 1.
    painter.drawRect(px(startX), mid, px(xForFrame(frameEnd + 1) - startX), mid - 1);

    // Has to stay ahead of paintVisibleFrames, which uses drawn->frames unchecked when no vertices
    // are selected.
    if (!hasSelectedVertices(drawn) && !(drawn->frames && drawn->frames->firstFrame())) {
        qDebug("Error: current frame is null");
        return;
    }
    paintVisibleFrames(painter, drawn, mid);
    paintKeyFrames(painter, drawn, mid);
    if (isRangeSet())
        paintMarkedRange(painter, mid);
    paintCurrentFrame(painter, drawn->currentFrame, mid);
    if (m_hoverKind != HoverNone)
        paintHoverPreview(painter, drawn, mid);
}

// At 1 px per frame and offset 0 the scan starts at 25, passes 25 and 30 as not more than 30 px
// along, and labels 35; it resumes at 60 and labels 70.
std::vector<qint64> CTimelineWidget::rulerLabelFrames(qint64 frameEnd) const
{
    std::vector<qint64> frames;
    const qint64 lastVisible = qint64(std::floor(frameAtX(width()))) + 1;
    float lastLabelX = 0;
    // From each label the scan jumps to the fifth frame just short of 30 px further on, so a
    // long document at a small zoom costs no more than a short one; the steps from there are
    // the frame-by-five test itself.
    const auto nearCandidateAfter = [this](float x) {
        const double frame = std::floor(double(frameAtX(double(x) + 30.0)) / 5.0) * 5.0 - 5.0;
        // The lower bound keeps labels off negative frames; the upper one keeps the cast within
        // qint64.
        return qint64(std::max(0.0, std::min(frame, 9.0e18)));
    };
    for (qint64 f = nearCandidateAfter(lastLabelX); f < frameEnd + 1 && f <= lastVisible + 5;
         f += 5) {
        const float x = xForFrame(f);
        if (x - lastLabelX > 30) {
            frames.push_back(f);
            lastLabelX = x;
            // The - 5 cancels the loop's own step, and the max stops the scan from going back to a
            // frame already handled.
            f = std::max(f, nearCandidateAfter(lastLabelX) - 5);
        }
    }
    return frames;
}

void CTimelineWidget::paintRuler(QPainter& painter, qint64 frameEnd, int mid)
{
    painter.setPen(kFrameLine);
    painter.setBrush(Qt::NoBrush);
    const int fontHeight = painter.fontMetrics().height();
    for (const qint64 f : rulerLabelFrames(frameEnd)) {
        const float x = xForFrame(f);
        painter.drawText(int(x + 3), int(mid - fontHeight / 2), QString::number(f));
        painter.drawLine(int(x), mid, int(x), int(mid - 13));
    }
}

void CTimelineWidget::paintMarkedRange(QPainter& painter, int mid)
{
    const auto [lo, hi] = orderedRange();
    const int top = int(mid + 1);
    const int bottom = top - 1 + int(mid - 2);
    QLinearGradient rangeGradient(0, top, 0, bottom);
    rangeGradient.setColorAt(0, QColor(0, 0, 6, 140));
    rangeGradient.setColorAt(1, QColor(34, 31, 101, 140));
    // Both marked frames are covered: marks 3 and 5 fill three cells, from the left edge of 3 to
    // the left edge of 6.
    const double loX = xForFrame(lo);
    const QRect cells(px(loX), top, px(xForFrame(hi + 1) - loX), int(mid - 2));
    painter.fillRect(cells, rangeGradient);
    painter.setPen(QPen(QColor(0, 0, 128), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cells);
}

// A white box around the current frame's cell, the cursor picture on top.
void CTimelineWidget::paintCurrentFrame(QPainter& painter, qint64 current, int mid)
{
    const float currentX = xForFrame(current);
    if (currentX >= width())
        return;
    const int w = px(xForFrame(current + 1) - currentX);
    painter.setPen(QColor(255, 255, 255));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(px(currentX), mid, w, int(height() - mid) - 3);
    // Centres the picture on the cell: for a 20 px cell and a 16 px wide picture it starts at
    // currentX + 10 - 8 + 1.
    painter.drawImage(px(w / 2 + currentX - m_cursorImage.width() / 2 + 1), int(mid - 8),
                      m_cursorImage);
}

void CTimelineWidget::paintVisibleFrames(QPainter& painter, CDrawn* drawn, int mid)
{
    std::vector<const C2DVertex*> vertices;
    // A selection replaces the whole drawing as the source; otherwise every vertex of the first
    // frame's meshes counts.
    if (hasSelectedVertices(drawn)) {
        for (const C2DVertex* v : drawn->selectionMesh()->vertices)
            vertices.push_back(v);
    } else if (CMeshList* meshes = drawn->frames->firstFrame()) {
        for (const C2DMesh* mesh : *meshes)
            for (const C2DVertex* v : mesh->vertices)
                vertices.push_back(v);
    }
    if (vertices.empty())
        return;

    // Only the frames on screen are scanned; a frame is flagged by the first vertex that is
    // visible there.
    const qint64 first = std::max<qint64>(0, qint64(std::floor(m_scrollOffset)));
    // No point is shown past its key list, so the scan ends with the longest list.
    qint64 longest = 0;
    for (const C2DVertex* v : vertices)
        longest = std::max<qint64>(longest, v->keyFrames.size());
    const qint64 last = std::min<qint64>(
        {qint64(drawn->frameEnd), longest - 1, qint64(std::floor(frameAtX(width())))});
    auto visibleAt = [&](qint64 frame) {
        for (const C2DVertex* v : vertices) {
            // Vertices can have key lists of different lengths; one whose list has ended counts as
            // not visible at that frame.
            if (frame < v->keyFrames.size() && !v->keyFrames[int(frame)].hidden)
                return true;
        }
        return false;
    };
    const int top = int(mid + 6);
    const int barHeight = -13 + int(height() - mid);
    painter.setPen(kFrameLine);
    painter.setBrush(QColor(128, 128, 0));
    qint64 runStart = -1;
    // Runs one step past last, where visible is forced false, to close a run that is still open.
    // If frames 2 to 4 are visible and last is 4, step 5 draws one bar from the left edge of 2 to
    // that of 5.
    for (qint64 f = first; f <= last + 1; ++f) {
        const bool visible = f <= last && visibleAt(f);
        if (visible && runStart < 0)
            runStart = f;
        if (!visible && runStart >= 0) {
            const double a = xForFrame(runStart);
            painter.drawRect(px(a), top, px(xForFrame(f) - a), barHeight);
            runStart = -1;
        }
    }
}

void CTimelineWidget::paintKeyFrames(QPainter& painter, CDrawn* drawn, int mid)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor keyColour(190, 190, 190);
    const int h2 = int(height() - mid);
    // Each pair holds the frame number and the interpolation type. The order matters because
    // neighbouring entries are taken as the two ends of a span.
    const QVector<QPair<int, int>> keys = drawn->sortedKeyFrames();
    const double left = -2.0 * width() - 100;
    const double right = 3.0 * width() + 100;
    for (int i = 0; i < keys.size(); ++i) {
        const qint64 k = keys[i].first;
        const double x0 = xForFrame(k);
        const int w = px(xForFrame(k + 1) - x0);
        if (x0 + w >= left && x0 <= right) {
            painter.setPen(keyColour);
            painter.setBrush(QColor(90, 90, 90));
            painter.drawRect(px(x0), int(mid + 2), w, h2 - 5);
            painter.setBrush(keyColour);
            // In cells narrower than 4 px the dot shrinks to the cell's width so that it does not
            // spill over its neighbours.
            if (w < 4)
                painter.drawEllipse(px(w / 2 + x0 - 1), int(h2 / 2 + mid - 1), w, w);
            else
                painter.drawEllipse(px(w / 2 + x0 - 3), int(h2 / 2 + mid - 3), 6, 6);
            painter.setBrush(QColor(255, 255, 40, 190));
            // Measured from the widget's top, not from mid, so this second dot lands in the ruler
            // band.
            painter.drawEllipse(px(w / 2 + x0 - 3), h2 / 2, 6, 6);
        }
        // Outside the visibility test on purpose: a span can cross the widget while both its keys
        // are far outside. The earlier key's type governs the span.
        if (i > 0)
            paintInterpolationPicture(painter, keys[i - 1].second, keys[i - 1].first, k, h2);
    }
    // Switched off again so that the range and current-frame boxes painted next keep sharp edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void CTimelineWidget::paintInterpolationPicture(QPainter& painter, int type, qint64 previous,
                                                qint64 key, int h2)
{
    const double limit = kPixelLimit / 10;
    auto clamp = [limit](double x) {
        return std::max(-limit, std::min(limit, x));
    };
    // The picture fills the gap between the two cells, from the right edge of the earlier to the
    // left edge of the later; for adjacent keys a equals b.
    const double a = clamp(xForFrame(previous + 1));
    const double b = clamp(xForFrame(key));
    if (b < 0 || a > width())
        return;
    // Heights count from the widget's top, and mid is about h2. For a height of 100, h2 is 50, so
    // bottom is 100 and top is 55, just inside the lower band.
    const double bottom = 2.0 * h2;
    const double top = 1.1 * h2;
    painter.setPen(QPen(QColor(190, 190, 190), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    switch (type) {
    case 0:
        // The arrow head takes 10 px, so in a smaller gap nothing is drawn.
        if (b > a + 10) {
            const int y = h2 / 2 + h2;
            const int keyX = int(b);
            painter.drawLine(int(clamp(xForFrame(previous))), y, keyX, y);
            painter.drawLine(int(b - 10), int(1.3 * h2), keyX, y);
            painter.drawLine(int(b - 10), int(1.7 * h2), keyX, y);
        }
        break;
    case 1: {
        QPainterPath path(QPointF(a, bottom));
        // The curve needs 20 px before it goes level. In a shorter gap it ends at b instead, so it
        // never runs past the next key.
        if (b <= a + 20) {
            path.cubicTo(QPointF(a, bottom), QPointF(a, h2), QPointF(b, top));
        } else {
            path.cubicTo(QPointF(a, bottom), QPointF(a, h2), QPointF(a + 20, top));
            path.lineTo(b, top);
        }
        painter.drawPath(path);
        break;
    }
    // Mirror image of case 1: the curve starts at the later key and levels off toward the earlier
    // one.
    case 2: {
        QPainterPath path(QPointF(b, bottom));
        if (b <= a + 20) {
            path.cubicTo(QPointF(b, bottom), QPointF(b, h2), QPointF(a, top));
        } else {
            path.cubicTo(QPointF(b, bottom), QPointF(b, h2), QPointF(b - 20, top));
            path.lineTo(a, top);
        }
        painter.drawPath(path);
        break;
    }
    case 3: {
        QPainterPath rising(QPointF(a, bottom));
        QPainterPath falling(QPointF(b, bottom));
        // Two 20 px curves need 40 px. In less, both end at the midpoint: a = 100 and b = 130 meet
        // at 115.
        if (b <= a + 40) {
            const QPointF middle(a + (b - a) * 0.5, top);
            rising.cubicTo(QPointF(a, bottom), QPointF(a, h2), middle);
            falling.cubicTo(QPointF(b, bottom), QPointF(b, h2), middle);
        } else {
            rising.cubicTo(QPointF(a, bottom), QPointF(a, h2), QPointF(a + 20, top));
            rising.lineTo(b - 20, top);
            falling.cubicTo(QPointF(b, bottom), QPointF(b, h2), QPointF(b - 20, top));
            falling.lineTo(a + 20, top);
        }
        painter.drawPath(rising);
        painter.drawPath(falling);
        break;
    }
    default:
        break;
    }
}
