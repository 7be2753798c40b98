// The waveform strip's arithmetic, free of widgets: where the clip lies against the frame grid
// and which PCM frames each pixel column shows.
#pragma once

#include <QtGlobal>

class QPainter;

// The strip's time axis for a width W: one frame spans 10 x frameWidth pixels. Single
// precision throughout, startPx widened to double at the end.
struct WaveformGeometry
{
    float visibleSeconds = 0;
    float pixelsPerSecond = 0;
    // Clip time at the strip's left edge, seconds.
    float leftClipTime = 0;
    // Left-edge pixel of the clip time axis: clip time 0 lies at x = -startPx.
    double startPx = 0;

    [[nodiscard]] bool isValid() const { return pixelsPerSecond > 0; }
};

[[nodiscard]] WaveformGeometry waveformGeometry(int width, float frameWidth, float scrollOffset,
                                                float frameRate, float audioOffset);

enum class EWaveformMode
{
    Default = 0, // peak-to-peak range of each column about the middle
    Phased = 1   // bars standing on the bottom edge
};

// The PCM frames of the clip that the last drawing covered; -1 when none.
struct WaveformDrawnRange
{
    qint64 timelineStartFrame = 0;
    qint64 drawnFirstFrame = -1;
    qint64 drawnLastFrame = -1;
};

// The interleaved float clip being drawn.
struct WaveformClip
{
    const float* values = nullptr;
    qint64 valueCount = 0;
    int channels = 2;
    int sampleRate = 48000;
};

// Draws one vertical line per column with the painter's pen; a column is drawn only when all
// its values lie inside the clip.
WaveformDrawnRange drawWaveform(QPainter& painter, const WaveformClip& clip,
                                const WaveformGeometry& geometry, int width, int height,
                                EWaveformMode mode);
