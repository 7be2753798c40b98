/*
 * Swaps the document's sound clip, a raw pointer that the waveform view and the audio device are
 * handed too. Loading decodes into a local owner first, then detaches and deletes the old clip
 * through the unload routine, and only then hands the new one to the document, the view and the
 * device in turn. The reason for a failed load stays in a function-local static until the next
 * load reaches its decoding step.
 */
#include "animation/DrawnAudio.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/IAnimationCommands.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"

#include <QCoreApplication>

#include <memory>

namespace {

void showLoadingStatus(const QString& text)
{
    animationCommands()->showStatusMessage(text);
    // Lets the status text appear before decoding blocks this thread; user input is held back so
    // that no click can start another load halfway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int clipSampleRate()
{
    if (g_audioDevice)
        return int(g_audioDevice->sampleRate());
    const int configured = CLumevoraSettings::instance
                               ? CLumevoraSettings::instance->audioSampleRate()
                               : int(CAudioDevice::kDefaultRate);
    return int(CAudioDevice::playableRate(configured));
}

QString& lastFailure()
{
    static QString failure;
    return failure;
}

} // namespace

QString lastDrawnAudioFailure()
{
    return lastFailure();
}

int loadDrawnAudio(const QString& path, const std::function<void()>& beforeReplace)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return 0;
    showLoadingStatus(QCoreApplication::translate("DrawnAudio", "Loading audio..."));
    // Decoded before the old clip goes, so that a file that cannot be read costs nothing.
    auto sample = std::make_unique<CAudioSample>(path, clipSampleRate());
    lastFailure() = sample->loadFailure();
    if (sample->hasLoadFailed()) {
        showLoadingStatus(QString());
        return 0;
    }
    if (beforeReplace)
        beforeReplace();
    // Must run before the pointer below is overwritten, or the old clip would leak and the view
    // would keep showing it.
    unloadDrawnAudio();
    drawn->audioSample = sample.release();
    if (CAudioSampleViewer* viewer = animationCommands()->audioSampleViewer()) {
        viewer->setSample(drawn->audioSample);
        // A zero rate would divide by zero; 240 frames at 24 per second give 10 seconds.
        if (drawn->frameRate > 0)
            viewer->setDuration(float(drawn->frameEnd) / float(drawn->frameRate));
        viewer->setAudioOffset(0);
    }
    if (g_audioDevice)
        g_audioDevice->addSample(drawn->audioSample);
    showLoadingStatus(QString());
    return 1;
}

int unloadDrawnAudio()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    CAudioSampleViewer* viewer = animationCommands()->audioSampleViewer();
    if (viewer)
        viewer->clearSample();
    if (!drawn || !drawn->audioSample)
        return 1;
    // Without a view the device still must let go before the clip is deleted.
    if (!viewer && g_audioDevice)
        g_audioDevice->removeSample(drawn->audioSample);
    delete drawn->audioSample;
    drawn->audioSample = nullptr;
    return 1;
}
