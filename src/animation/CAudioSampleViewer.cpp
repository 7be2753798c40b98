/*
 * Draws an audio clip as a waveform strip with a play line, and turns mouse gestures into seek
 * signals or changes of the clip's offset. Setters store a value and mark a cached image dirty;
 * paintEvent rebuilds that image when needed, then lays the play line and the alert shade over it.
 * The play timer only repaints, so the position must come from outside through setPosition or
 * seekTo. Painting and mouse code both take their scale from waveformGeometry with the same
 * inputs, so a click falls on the time drawn there.
 */
#include "animation/CAudioSampleViewer.h"

#include "animation/IAnimationCommands.h"
#include "animation/WaveformDrawing.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "base/NumberRange.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A pixel column of the strip for a position in pixels: a clip far from the view (an offset of
// many hours, read from a drawing) lies beyond an int.
int stripPixel(double position)
{
    // The bound is 1073741824, about half the int maximum, so the mouse distance that
    // mouseMoveEvent later subtracts from a stored start pixel cannot overflow.
    constexpr int farOff = 1 << 30;
    return heldToInt(position, -farOff, farOff, 0);
}

// The play line moves about ten times a second, however often setPosition is called.
constexpr int kPlayRepaintMs = 100;

// The darkness is a QColor::darker factor: 100 leaves a colour alone and 240 divides its
// brightness by 2.4, so the empty strip looks darker than the clip's part at 140.
QLinearGradient stripGradient(int height, int darkness)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0.0, QColor(126, 162, 211).darker(darkness));
    gradient.setColorAt(1.0, QColor(66, 112, 177).darker(darkness));
    return gradient;
}

} // namespace

CAudioSampleViewer::CAudioSampleViewer(QWidget* parent) : QWidget(parent)
{
    connect(&m_playTimer, &QTimer::timeout, this, &CAudioSampleViewer::onAnimationUpdate);
    m_alertIcon = QPixmap(QStringLiteral(":images/alertIcon.png"))
                      .scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    m_contextMenu = new QMenu(this);
    QAction* import = m_contextMenu->addAction(tr("Import audio sample"));
    connect(import, &QAction::triggered, this,
            qOverload<bool>(&CAudioSampleViewer::onImportAudioSampleAction));
    QAction* clear = m_contextMenu->addAction(tr("Clear audio"));
    connect(clear, &QAction::triggered, this,
            qOverload<bool>(&CAudioSampleViewer::onClearAudioSampleAction));

    auto* viewerMenu = new QMenu(tr("Viewer"), m_contextMenu);
    m_defaultAction = viewerMenu->addAction(tr("Default"));
    m_defaultAction->setCheckable(true);
    m_phasedAction = viewerMenu->addAction(tr("Phased"));
    m_phasedAction->setCheckable(true);
    for (QAction* action : {m_defaultAction, m_phasedAction})
        connect(action, &QAction::triggered, this,
                qOverload<bool>(&CAudioSampleViewer::onChangeViewerTypeAction));

    // Both actions must exist by now, because setViewerMode ticks them too. Mode 0 is the initial
    // value, so only the phased choice has to be applied.
    syncViewerModeChecks();
    if (CLumevoraSettings::instance &&
        !CLumevoraSettings::instance->isAudioViewerUsingDefaultMode())
        setViewerMode(1);

    const QPixmap cursorPicture(QStringLiteral(":images/audioOn.png"));
    m_audioCursor = std::make_unique<QCursor>(cursorPicture, cursorPicture.width() / 2,
                                              cursorPicture.height() / 2);
    m_contextMenu->addMenu(viewerMenu);
}

// Defined here because the header only forward-declares QCursor, and unique_ptr needs the full
// type to delete it.
CAudioSampleViewer::~CAudioSampleViewer() = default;

// A rate of zero or less also gives 30, because callers divide by the result.
float CAudioSampleViewer::frameRate() const
{
    const CDrawn* drawn = animationCommands()->animationDrawn();
    return drawn && drawn->frameRate > 0 ? float(drawn->frameRate) : 30.0f;
}

// Leaves the redraw to the next paintEvent, so several setters called in a row cost one redraw.
void CAudioSampleViewer::markDirty()
{
    m_dirty = true;
    update();
}

// Only the pointer changes: offset, position and duration stay, and neither the old clip nor the
// new one is stopped or started.
void CAudioSampleViewer::setSample(CAudioSample* sample)
{
    m_sample = sample;
    markDirty();
    refreshToolTip();
}

void CAudioSampleViewer::clearSample()
{
    // The device has to drop the clip while the pointer to it is still held.
    if (g_audioDevice && m_sample)
        g_audioDevice->removeSample(m_sample);
    m_sample = nullptr;
    m_duration = 0;
    m_audioOffset = 0;
    markDirty();
    refreshToolTip();
}

void CAudioSampleViewer::setDuration(float seconds)
{
    m_duration = seconds;
    markDirty();
}

void CAudioSampleViewer::setAudioOffset(float seconds)
{
    m_audioOffset = seconds;
    markDirty();
}

void CAudioSampleViewer::setFrameWidth(float frameWidth)
{
    m_frameWidth = frameWidth;
    markDirty();
}

void CAudioSampleViewer::setScrollOffset(float frames)
{
    m_scrollOffset = frames;
    markDirty();
}

void CAudioSampleViewer::setFrameWidthAndScrollOffset(float frameWidth, float frames)
{
    m_frameWidth = frameWidth;
    m_scrollOffset = frames;
    markDirty();
}

// The timer runs even without a clip, so isPlaybackRunning is also true for a silent timeline.
// With position 2 s and offset 0.5 s the clip starts at 2.5 s.
void CAudioSampleViewer::startPlayback()
{
    m_playTimer.start(kPlayRepaintMs);
    if (m_sample) {
        m_sample->stop();
        m_sample->play(m_audioOffset + m_position);
    }
}

void CAudioSampleViewer::stopPlayback()
{
    m_playTimer.stop();
    if (m_sample)
        m_sample->stop();
}

// The position is kept even without a clip, so playback of a clip set later starts from it. While
// the timer runs, the repaint is left to it.
void CAudioSampleViewer::seekTo(float seconds, bool scrub)
{
    m_position = seconds;
    if (!m_sample)
        return;
    m_sample->seekAndScrub(seconds + m_audioOffset, scrub);
    if (!m_playTimer.isActive())
        update();
}

// Does not repaint: during playback the timer shows the new place, otherwise it appears at the
// next paint.
void CAudioSampleViewer::setPosition(float seconds)
{
    m_position = seconds;
}

void CAudioSampleViewer::setAudioCursor(bool audio)
{
    if (audio)
        setCursor(*m_audioCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CAudioSampleViewer::setAlert(bool on, const QString& text)
{
    m_alert = on;
    m_alertText = text;
    refreshToolTip();
}

void CAudioSampleViewer::refreshToolTip()
{
    if (m_alert)
        setToolTip(m_alertText);
    else if (!m_sample || m_sample->hasLoadFailed())
        setToolTip(tr("No audio loaded"));
    else
        setToolTip(tr("Audio from: ") + m_sample->fileName());
    // setAlert relies on this repaint to show or remove the shade. The waveform itself is
    // unchanged, so the image is not marked dirty.
    update();
}

void CAudioSampleViewer::setViewerMode(int mode)
{
    m_viewerMode = mode;
    markDirty();
    refreshToolTip();
    syncViewerModeChecks();
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setAudioViewerUsingDefaultMode(mode == 0);
        settings->save();
    }
}

// The two actions are in no exclusive group, so this keeps one of them ticked: clicking the ticked
// entry unticks it, and the setViewerMode call that follows ticks it again.
void CAudioSampleViewer::syncViewerModeChecks()
{
    const QSignalBlocker defaultBlocker(m_defaultAction);
    const QSignalBlocker phasedBlocker(m_phasedAction);
    m_defaultAction->setChecked(m_viewerMode == 0);
    m_phasedAction->setChecked(m_viewerMode != 0);
}

// ---- slots ---------------------------------------------------------------------------------

void CAudioSampleViewer::onAnimationUpdate()
{
    update();
}

void CAudioSampleViewer::onImportAudioSampleAction(bool)
{
    onImportAudioSampleAction();
}

void CAudioSampleViewer::onImportAudioSampleAction()
{
    emit onMenuImportAudio();
}

void CAudioSampleViewer::onClearAudioSampleAction(bool)
{
    onClearAudioSampleAction();
}

void CAudioSampleViewer::onClearAudioSampleAction()
{
    emit onMenuClearAudio();
}

void CAudioSampleViewer::onChangeViewerTypeAction(bool)
{
    onChangeViewerTypeAction();
}

void CAudioSampleViewer::onChangeViewerTypeAction()
{
    // The bool overload calls this directly, so sender() still names the clicked action. Anything
    // but the Default action selects mode 1.
    setViewerMode(sender() == m_defaultAction ? 0 : 1);
}

// ---- painting ------------------------------------------------------------------------------

void CAudioSampleViewer::redrawImage(double startPx, float clipSpan)
{
    const int W = width();
    const int H = height();
    // Cleared before the early return below; otherwise a strip without a clip would be redrawn at
    // every paint.
    m_dirty = false;
    if (m_waveformImage.isNull() || m_waveformImage.size() != size())
        m_waveformImage = QImage(W, H, QImage::Format_ARGB32);
    QPainter painter(&m_waveformImage);
    painter.fillRect(m_waveformImage.rect(), stripGradient(H, 240));
    // The value -1 means that no PCM frames are drawn, and it stays so when there is no clip.
    m_drawnFirstFrame = m_drawnLastFrame = -1;
    if (!m_sample)
        return;
    const float span = clipSpan + float(startPx);
    if (span > 0) {
        // With startPx 50 and clipSpan 301, span is 351 and the lighter band runs from column -50
        // to column 300. The corners of this QRect are inclusive, hence the -1.
        const int left = stripPixel(-startPx);
        const int right = stripPixel(double(span) - startPx - 1);
        painter.fillRect(QRect(QPoint(left, 0), QPoint(right, H - 1)), stripGradient(H, 140));
    }
    painter.setPen(Qt::white);
    const QByteArray& pcm = m_sample->pcm();
    WaveformClip clip;
    // This points into the sample's own buffer, so the buffer must stay unchanged until
    // drawWaveform returns.
    clip.values = reinterpret_cast<const float*>(pcm.constData());
    // The qMax prevents a division by zero if the sample reports a size of 0.
    clip.valueCount = pcm.size() / qMax(1, m_sample->bytesPerSample());
    clip.channels = m_sample->channels();
    clip.sampleRate = m_sample->sampleRate();
    const WaveformGeometry geometry =
        waveformGeometry(W, m_frameWidth, m_scrollOffset, frameRate(), m_audioOffset);
    const WaveformDrawnRange range =
        drawWaveform(painter, clip, geometry, W, H, EWaveformMode(m_viewerMode == 0 ? 0 : 1));
    m_timelineStartFrame = range.timelineStartFrame;
    m_drawnFirstFrame = range.drawnFirstFrame;
    m_drawnLastFrame = range.drawnLastFrame;
}

void CAudioSampleViewer::paintEvent(QPaintEvent* event)
{
    // An image without area is null and cannot be painted on.
    if (width() <= 0 || height() <= 0)
        return;
    const float F = frameRate();
    const WaveformGeometry geometry =
        waveformGeometry(width(), m_frameWidth, m_scrollOffset, F, m_audioOffset);
    float clipSpan = 0;
    if (m_sample)
        clipSpan = geometry.pixelsPerSecond * (m_sample->duration() - geometry.leftClipTime) + 1;
    // The null test covers the first paint, as m_dirty starts false, and the size test covers a
    // resized widget.
    if (m_dirty || m_waveformImage.isNull() || m_waveformImage.size() != size())
        redrawImage(geometry.startPx, clipSpan);

    QPainter painter(this);
    painter.drawImage(0, 0, m_waveformImage);
    if (m_sample) {
        // Position 3 s, scroll 30 frames at 30 fps and 100 pixels per second give (3 - 1) * 100 =
        // column 200.
        const int x = int((m_position - m_scrollOffset / F) * geometry.pixelsPerSecond);
        painter.setPen(Qt::white);
        painter.drawLine(x, 0, x, height());
        if (m_alert) {
            painter.fillRect(rect(), QColor(0, 0, 0, 100));
            painter.drawPixmap(2, 2, m_alertIcon);
        }
    }
    event->accept();
}

// ---- mouse ---------------------------------------------------------------------------------

bool CAudioSampleViewer::isOffsetDragGesture(Qt::MouseButtons buttons) const
{
    const bool alt = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    // The whole button set is compared, so a second button held down makes it no offset drag.
    return buttons == Qt::MiddleButton || (buttons == Qt::LeftButton && alt);
}

float CAudioSampleViewer::timelineTimeAt(int x) const
{
    const float F = frameRate();
    const WaveformGeometry geometry =
        waveformGeometry(width(), m_frameWidth, m_scrollOffset, F, m_audioOffset);
    // Without a usable scale the time of the left edge is returned, which avoids dividing by it.
    if (!geometry.isValid())
        return m_scrollOffset / F;
    // Column 150 at 100 pixels per second, scrolled 30 frames at 30 fps, is 1.5 + 1 = 2.5 s. The
    // result is not limited, so a drag beyond the left edge can give a negative time.
    return float(x) / geometry.pixelsPerSecond + m_scrollOffset / F;
}

void CAudioSampleViewer::mousePressEvent(QMouseEvent* event)
{
    // Every press starts afresh, so pressing another button during an offset drag ends that drag.
    m_offsetDragging = false;
    const Qt::MouseButtons buttons = event->buttons();
    const QPoint pos = event->pos();
    if (isOffsetDragGesture(buttons)) {
        setCursor(Qt::OpenHandCursor);
        m_offsetDragging = true;
        m_offsetAtPress = m_audioOffset;
        emit onNewSamplePosition(m_audioOffset, m_audioOffset);
        const WaveformGeometry geometry =
            waveformGeometry(width(), m_frameWidth, m_scrollOffset, frameRate(), m_audioOffset);
        // The start pixel and press point stay fixed during the drag. Each move works from them
        // and not from the previous move, so rounding does not add up.
        m_startPxAtPress = stripPixel(geometry.startPx);
        m_pressX = pos.x();
        m_pressY = pos.y();
    } else if (buttons == Qt::LeftButton) {
        emit onNewPosition(timelineTimeAt(pos.x()));
    } else if (buttons == Qt::RightButton) {
        m_contextMenu->popup(mapToGlobal(pos));
    }
    emit onMouseDown(buttons);
}

void CAudioSampleViewer::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const QPoint pos = event->pos();
    if (isOffsetDragGesture(buttons)) {
        // Only a drag that began as one moves the clip: Alt pressed during a plain drag has no
        // press values to start from.
        if (!m_offsetDragging)
            return;
        const float F = frameRate();
        const WaveformGeometry geometry =
            waveformGeometry(width(), m_frameWidth, m_scrollOffset, F, m_audioOffset);
        if (!geometry.isValid())
            return;
        // With start pixel 50, a move 20 pixels to the right, 100 pixels per second and no scroll,
        // the offset becomes (50 - 20) / 100 = 0.3 s. Dragging right lowers the offset and so
        // moves the clip later on the timeline.
        m_audioOffset = float(m_startPxAtPress - (pos.x() - m_pressX)) / geometry.pixelsPerSecond -
                        m_scrollOffset / F;
        markDirty();
        // The play position stays put while the clip moves under it, so a playing clip must jump
        // to its new time.
        if (m_sample && m_playTimer.isActive())
            m_sample->seekAndScrub(m_audioOffset + m_position, false);
    } else if (buttons == Qt::LeftButton) {
        emit onNewPosition(timelineTimeAt(pos.x()));
    }
}

void CAudioSampleViewer::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_offsetDragging = false;
    // These are the buttons still held, so releasing the only one sends NoButton.
    emit onMouseUp(event->buttons());
}
