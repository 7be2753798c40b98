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
    const double whole = std::floor(frame);
    if (whole > frameEnd) {
        step.wrapped = true;
        step.frame = frameStart > 0 ? frameStart : 0;
        step.timeBaseMs = step.frame * 1000.0 / frameRate;
        return step;
    }
    step.frame = int(whole);
    return step;
}

int playbackIntervalMs(int frameRate)
{
    if (frameRate < 1)
        return 0;
    return int(1000.0f / float(frameRate));
}
