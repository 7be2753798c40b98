// The frame that synchronised playback shows, as a pure function of the animation time.
#pragma once

struct PlaybackStep
{
    bool wrapped = false;  // the time ran past the last frame: start again
    int frame = 0;         // the frame to show
    double timeBaseMs = 0; // with wrapped, the animation time at which the clock restarts
};

// timeMs: animation time (time base plus the stopwatch); frameRate in frames per second.
// The frame is timeMs x frameRate / 1000; its whole part beyond frameEnd wraps to frameStart.
// A frame rate below 1 shows frameStart.
[[nodiscard]] PlaybackStep synchedPlaybackStep(double timeMs, int frameRate, int frameStart,
                                               int frameEnd);

// The animation time at which frame (a whole or a fractional frame) is shown: the clock of
// synchedPlaybackStep run backwards; 0 for a frame rate below 1.
[[nodiscard]] double playbackTimeOfFrameMs(double frame, int frameRate);

// The timer interval of playback in whole milliseconds: 1000 / frameRate truncated
// (30 fps: 33 ms); 0 for a frame rate below 1.
[[nodiscard]] int playbackIntervalMs(int frameRate);
