/*
 * Forwards the document's audio calls to the drawn-audio functions, the current drawing and the
 * waveform viewer, looking the last two up afresh at each call.
 */
#include "animation/CDrawnAudioTrack.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/DrawnAudio.h"
#include "animation/IAnimationCommands.h"
#include "audio/CAudioSample.h"
#include "model/CDrawn.h"

bool CDrawnAudioTrack::load(const QString& path)
{
    // Only the result 1 counts as success; for any other, loadFailure gives the text.
    return loadDrawnAudio(path) == 1;
}

QString CDrawnAudioTrack::loadFailure()
{
    return lastDrawnAudioFailure();
}

void CDrawnAudioTrack::unload()
{
    unloadDrawnAudio();
}

QString CDrawnAudioTrack::fileName()
{
    const CDrawn* drawn = animationCommands()->animationDrawn();
    return drawn && drawn->audioSample ? drawn->audioSample->fileName() : QString();
}

float CDrawnAudioTrack::offset()
{
    const CAudioSampleViewer* viewer = animationCommands()->audioSampleViewer();
    return viewer ? viewer->audioOffset() : 0.0f;
}

void CDrawnAudioTrack::setOffset(float seconds)
{
    // Without a viewer the value is dropped, and offset() then reports 0.
    if (CAudioSampleViewer* viewer = animationCommands()->audioSampleViewer())
        viewer->setAudioOffset(seconds);
}

CDrawnAudioTrack* CDrawnAudioTrack::instance()
{
    static CDrawnAudioTrack track;
    return &track;
}
