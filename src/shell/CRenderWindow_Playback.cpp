// Playback clock, frame navigation, the animation range and the audio device of the window.
#include "CRenderWindow.h"

#include "PlaybackClock.h"

#include "animation/CAnimationTabWidget.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "base/CStopWatch.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/EmptyStepGuard.h"

#include "widgets/CSlider.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

// Animation time, in ms, at the last restart of the playback stopwatch.
double g_playbackTimeBase = 0;
// Wall-clock time since that restart.
CStopWatch g_playbackStopwatch;

void restartStopwatch()
{
    g_playbackStopwatch.stop();
    g_playbackStopwatch.start();
}

// A key-frame range scale writes its keys from the frame it was shown on: it ends before the
// live pose is stored and another frame is shown. The scale's own walk over the frames passes.
void finishScaleBeforeFrameChange(CRenderArea* canvas)
{
    if (ISelectionTool* selection = canvas ? canvas->selectionTool() : nullptr)
        selection->finishKeyFrameRangeScale();
}

// The live pose is stored into the frame left and the keys of the frame entered are loaded;
// false, and nothing changes, when the frame is out of reach.
bool switchFrame(CDrawn* document, CMeshList* meshes, int frame)
{
    if (!document->canReachFrame(frame))
        return false;
    for (C2DMesh* mesh : *meshes)
        mesh->saveKeyFrame(document->currentFrame);
    for (C2DMesh* mesh : *meshes)
        mesh->loadKeyFrame(frame, false);
    document->currentFrame = frame;
    return true;
}

// The drawing's key frame nearest to the current frame, after it or before it; -1 when none.
int nearestKeyFrame(const CDrawn& document, bool after)
{
    int best = -1;
    for (const auto& key : document.keyFrames) {
        const bool beyond =
            after ? key.first > document.currentFrame : key.first < document.currentFrame;
        const bool nearer = best < 0 || (after ? key.first < best : key.first > best);
        if (beyond && nearer)
            best = key.first;
    }
    return best;
}

} // namespace

void CRenderWindow::goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                              bool scrubAudio)
{
    CDrawn* document = drawn();
    CMeshList* meshes = document ? document->meshes() : nullptr;
    if (!meshes)
        return;
    finishScaleBeforeFrameChange(m_renderArea);
    if (commitFirst)
        document->commitDrawn();
    frame = std::max<long>(std::min<long>(frame, document->frameEnd), document->frameStart);
    if (!switchFrame(document, meshes, int(frame))) {
        showStatusMessage(tr("Frame %1 is out of reach: every point would need a key for each "
                             "frame up to it. Set a nearer end frame.")
                              .arg(frame));
        frame = document->currentFrame;
    }
    if (CAudioSampleViewer* viewer = audioSampleViewer(); viewer && document->frameRate > 0) {
        const float seconds = float(frame) / float(document->frameRate);
        if (seekAudio)
            viewer->seekTo(seconds, scrubAudio);
        else
            viewer->setPosition(seconds);
    }
    if (refresh)
        refreshAfterFrameChange();
}

void CRenderWindow::enterFrame(long frame, bool scrubAudio)
{
    const EmptyStepGuard step(drawn());
    goToFrame(frame, true, true, true, scrubAudio);
}

void CRenderWindow::refreshAfterFrameChange()
{
    m_renderArea->refresh(true);
    updateAnimationUI();
    if (m_renderArea->editionMode && m_renderArea->selectionTool())
        m_renderArea->selectionTool()->takePenFromSelection();
}

void CRenderWindow::goToNextKeyFrame(bool commitFirst)
{
    CDrawn* document = drawn();
    CMeshList* meshes = document ? document->meshes() : nullptr;
    if (!meshes)
        return;
    finishScaleBeforeFrameChange(m_renderArea);
    const bool playing = isPlaying();
    if (!playing && commitFirst)
        document->commitDrawn();
    int frame = document->currentFrame + 1;
    if (frame > document->frameEnd)
        frame = 0;
    document->lastFrame = std::max(document->lastFrame, frame);
    if (playing && !CLumevoraSettings::instance->playIsSynchedToFps())
        frame = std::max(frame, document->frameStart);
    switchFrame(document, meshes, frame);
    refreshAfterFrameChange();
}

void CRenderWindow::goToPriorKeyFrame(bool commitFirst)
{
    CDrawn* document = drawn();
    CMeshList* meshes = document ? document->meshes() : nullptr;
    if (!meshes)
        return;
    finishScaleBeforeFrameChange(m_renderArea);
    if (commitFirst)
        document->commitDrawn();
    switchFrame(document, meshes, std::max(document->currentFrame - 1, 0));
    refreshAfterFrameChange();
}

void CRenderWindow::onNextFrame()
{
    goToNextKeyFrame(false);
}

void CRenderWindow::onPriorFrame()
{
    goToPriorKeyFrame(false);
}

void CRenderWindow::onNextKeyFrame()
{
    if (CDrawn* document = drawn())
        if (const int frame = nearestKeyFrame(*document, true); frame >= 0)
            enterFrame(frame);
}

void CRenderWindow::onPriorKeyFrame()
{
    if (CDrawn* document = drawn())
        if (const int frame = nearestKeyFrame(*document, false); frame >= 0)
            enterFrame(frame);
}

void CRenderWindow::goToBeginning()
{
    stop();
    if (CDrawn* document = drawn())
        enterFrame(document->frameStart);
}

void CRenderWindow::goToEnd()
{
    stop();
    if (CDrawn* document = drawn())
        enterFrame(document->frameEnd);
}

void CRenderWindow::play(double intervalMs)
{
    CDrawn* document = drawn();
    if (isPlaying() || !document || intervalMs < 1)
        return;
    m_animationTimer.start(int(intervalMs));
    // Entering the range loads that frame's keys, so the first tick stores no stale pose.
    if (document->currentFrame < document->frameStart)
        goToFrame(document->frameStart, false, true, false, false);
    // The clock counts in the frame rate's own time, so the frame entered is the one shown.
    g_playbackTimeBase = playbackTimeOfFrameMs(document->currentFrame, document->frameRate);
    restartStopwatch();
    m_renderArea->setEnabled(false);
    if (!focusWidget() || !focusWidget()->isEnabled())
        setFocus(Qt::OtherFocusReason); // the window's shortcuts, Space among them, stay live
    if (CAudioSampleViewer* viewer = audioSampleViewer(); viewer && document->frameRate > 0) {
        viewer->seekTo(float(document->currentFrame) / float(document->frameRate), true);
        viewer->startPlayback();
    }
}

void CRenderWindow::stop()
{
    if (m_renderArea && m_renderArea->selectionTool() &&
        m_renderArea->selectionTool()->isMovePending())
        m_renderArea->selectionRender->commitEdit();
    g_playbackTimeBase = 0;
    g_playbackStopwatch.stop();
    m_animationTimer.stop();
    if (CAudioSampleViewer* viewer = audioSampleViewer())
        viewer->stopPlayback();
    if (m_renderArea)
        m_renderArea->setEnabled(true);
}

void CRenderWindow::playOrStop()
{
    if (isPlaying()) {
        stop();
        return;
    }
    if (CDrawn* document = drawn())
        play(playbackIntervalMs(document->frameRate));
}

bool CRenderWindow::isPlaying() const
{
    return m_animationTimer.isActive();
}

uint CRenderWindow::getPlayerInterval() const
{
    return uint(m_animationTimer.interval());
}

void CRenderWindow::onAnimationNextFrame()
{
    CDrawn* document = drawn();
    if (!document || !document->meshes())
        return;
    if (!CLumevoraSettings::instance->playIsSynchedToFps()) {
        goToNextKeyFrame(true);
        return;
    }
    const double timeMs = g_playbackTimeBase + g_playbackStopwatch.elapsedMilliseconds();
    const PlaybackStep step =
        synchedPlaybackStep(timeMs, document->frameRate, document->frameStart, document->frameEnd);
    if (step.wrapped) {
        g_playbackTimeBase = step.timeBaseMs;
        restartStopwatch();
        goToFrame(step.frame, false, true, true, true);
        return;
    }
    goToFrame(step.frame, false, true, false, true);
}

void CRenderWindow::onTimelineSeekToFrame(double frame)
{
    CDrawn* document = drawn();
    if (!document || !isPlaying() || !CLumevoraSettings::instance->playIsSynchedToFps())
        return;
    // The frame is loaded by the next tick; entering it through goToFrame keeps the pose of
    // the frame being left instead of storing it over the new one.
    goToFrame(long(frame), false, false, false, false);
    g_playbackTimeBase = playbackTimeOfFrameMs(frame, document->frameRate);
    restartStopwatch();
}

bool CRenderWindow::setCurrentFrameStart(int frame)
{
    CDrawn* document = drawn();
    if (!document || frame > document->frameEnd)
        return false;
    document->frameStart = frame;
    // The range is part of the document: the change is offered for saving.
    markDocumentModified();
    refreshAfterRangeChange();
    return true;
}

bool CRenderWindow::setCurrentFrameEnd(int frame)
{
    CDrawn* document = drawn();
    if (!document || frame < document->frameStart)
        return false;
    document->frameEnd = frame;
    markDocumentModified();
    refreshAfterRangeChange();
    return true;
}

void CRenderWindow::refreshAfterRangeChange()
{
    repaintTimeline();
    CDrawn* document = drawn();
    CAudioSampleViewer* viewer = audioSampleViewer();
    if (document && viewer && document->frameRate > 0)
        viewer->setDuration(float(document->frameEnd) / float(document->frameRate));
}

int CRenderWindow::getCurrentFrameStart() const
{
    CDrawn* document = drawn();
    return document ? document->frameStart : 0;
}

int CRenderWindow::getCurrentFrameEnd() const
{
    CDrawn* document = drawn();
    return document ? document->frameEnd : 0;
}

void CRenderWindow::resetAnimationUI()
{
    // The boxes show the document's own values; their slots would only write them back (and
    // mark a document just opened as changed).
    CDrawn* document = drawn();
    if (g_animationTabWidget && document) {
        const std::pair<QSpinBox*, int> boxes[] = {
            {g_animationTabWidget->frameStartSpinBox(), document->frameStart},
            {g_animationTabWidget->frameEndSpinBox(), document->frameEnd},
            {g_animationTabWidget->frameRateSpinBox(), document->frameRate}};
        for (const auto& [box, value] : boxes) {
            const QSignalBlocker blocker(box);
            box->setValue(value);
        }
    }
    clearFrameInOut();
    fitFramesToWidth();
}

void CRenderWindow::updateAnimationUI()
{
    if (m_timelinePanel)
        m_timelinePanel->updateCurrentFrame();
}

void CRenderWindow::openAudioDevice(const QString& deviceName, unsigned sampleRate)
{
    if (!m_audioDevice || deviceName != m_audioDeviceName || sampleRate != m_audioSampleRate) {
        delete m_audioDevice; // stops the device thread
        m_audioDevice = nullptr;
        m_audioDevice = new CAudioDevice(findAudioDeviceIndex(deviceName), sampleRate);
        // The rate the device plays at: a configured one it cannot use was replaced.
        qDebug("Audio device: %s %d hz", deviceName.toLatin1().constData(),
               int(m_audioDevice->sampleRate()));
        // A new device starts at full volume and unmuted: it takes what the panel shows.
        if (m_timelinePanel) {
            m_audioDevice->setVolume(float(m_timelinePanel->volumeSlider()->value()) / 100.0f);
            m_audioDevice->setMuted(!m_timelinePanel->audioOnOffCheckBox()->isChecked());
        }
        CDrawn* document = drawn();
        if (document && document->audioSample) {
            CAudioSample* sample = document->audioSample;
            // The device's own rate: a configured one it cannot play was replaced.
            const unsigned deviceRate = m_audioDevice->sampleRate();
            if (unsigned(sample->sampleRate()) != deviceRate) {
                stopAudioPlayback();
                if (!sample->resampleTo(int(deviceRate)))
                    qDebug("Audio device: the clip could not be resampled to %d hz",
                           int(deviceRate));
            }
            m_audioDevice->addSample(sample);
            if (CAudioSampleViewer* viewer = audioSampleViewer())
                viewer->setSample(sample); // redrawn from the resampled sound
        }
        m_audioDeviceName = deviceName;
        m_audioSampleRate = sampleRate;
    }
    if (m_audioDevice)
        m_audioDevice->setScrubbingEnabled(CLumevoraSettings::instance->useAudioScrubbing());
}
