/*
 * Converts between animation time and frames; a wrapped step also carries the time at which the
 * restarted clock shows its frame.
 */
#include "PlaybackClock.h"

#include <cmath>

PlaybackStep synchedPlaybackStep(double timeMs, int frameRate, int frameStart, int frameEnd)
{
    PlaybackStep step;
    if (frameRate < 1) {
        step.frame = frameStart;
        return step;
    }
    const double frame = timeMs * frameRate / 1000.0;
    // A time made from a frame number shows that frame, not the one before, despite rounding.
    const double whole = std::floor(frame + 1e-6);
    // At 30 fps with frames 10 to 30, 1050 ms is frame 31.5: it wraps to 10 with a time base of
    // about 333.3 ms.
    if (whole > frameEnd) {
        step.wrapped = true;
        step.frame = frameStart > 0 ? frameStart : 0;
        step.timeBaseMs = playbackTimeOfFrameMs(step.frame, frameRate);
        return step;
    }
    step.frame = int(whole);
    return step;
}

double playbackTimeOfFrameMs(double frame, int frameRate)
{
    return frameRate < 1 ? 0.0 : frame * 1000.0 / frameRate;
}

int playbackIntervalMs(int frameRate)
{
    if (frameRate < 1)
        return 0;
    return int(1000.0f / float(frameRate));
}
