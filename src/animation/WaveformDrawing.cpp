/*
 * Maps a scrolled timeline strip onto a clip's samples and paints them column by column. The
 * geometry step gives the time the strip spans and the clip position at its left edge; the drawing
 * step turns these into an index into the interleaved values and advances it by one column's worth
 * per pixel. It also reports which clip frames it passed over.
 */
#include "animation/WaveformDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

WaveformGeometry waveformGeometry(int width, float frameWidth, float scrollOffset, float frameRate,
                                  float audioOffset)
{
    WaveformGeometry g;
    // The geometry returned here keeps pixelsPerSecond at 0, which isValid() reports as false and
    // drawWaveform() answers by drawing nothing.
    if (width <= 0 || frameWidth <= 0 || frameRate <= 0)
        return g;
    const float w = float(width);
    // With width 800, frameWidth 8 and 25 frames per second, 10 frames or 0.4 seconds are visible,
    // giving 2000 pixels per second; a scrollOffset of 50 without audio offset puts startPx at
    // 4000.
    g.visibleSeconds = (w / (10.0f * frameWidth)) * (1.0f / frameRate);
    g.pixelsPerSecond = w / g.visibleSeconds;
    g.leftClipTime = scrollOffset / frameRate + audioOffset;
    g.startPx = double(g.pixelsPerSecond * g.leftClipTime);
    return g;
}

namespace {

struct ColumnPeaks
{
    // Both start far outside the sample range, so the first value read replaces them.
    float hi = -2147483648.0f;
    float lo = 2147483648.0f;
};

// Reads S values of the first channel from value index i0 on.
ColumnPeaks readColumn(const WaveformClip& clip, qint64 i0, float framesPerColumn,
                       EWaveformMode mode)
{
    ColumnPeaks peaks;
    const double limit = double(clip.channels) * double(framesPerColumn);
    for (qint64 k = 0; double(k) < limit; k += clip.channels) {
        if (i0 + k >= clip.valueCount)
            break;
        const float v = clip.values[i0 + k];
        if (mode == EWaveformMode::Default) {
            peaks.hi = std::max(v, peaks.hi);
            peaks.lo = std::min(v, peaks.lo);
        } else {
            const float m = std::max(v, peaks.hi);
            peaks.hi = m >= -v ? m : v;
        }
    }
    return peaks;
}

} // namespace

WaveformDrawnRange drawWaveform(QPainter& painter, const WaveformClip& clip,
                                const WaveformGeometry& geometry, int width, int height,
                                EWaveformMode mode)
{
    WaveformDrawnRange range;
    if (!geometry.isValid() || !clip.values || clip.channels <= 0 || clip.sampleRate <= 0)
        return range;
    const int ch = clip.channels;
    // At least one clip frame per column, however far the strip is zoomed in. 0.4 seconds over 800
    // pixels at 48000 Hz makes 24 frames per column.
    const float framesPerColumn =
        std::max(1.0f, geometry.visibleSeconds / float(width) * float(clip.sampleRate));
    const float half = float(height) * 0.5f;
    const double step = double(ch) * double(framesPerColumn);
    const double total = double(clip.valueCount);

    // Counts values, not frames: startPx 4000 with 2 channels and 24 frames per column gives
    // 192000, which is clip frame 96000. It is negative when the clip begins right of the strip's
    // edge.
    double idx = geometry.startPx * double(ch) * double(framesPerColumn);
    range.timelineStartFrame = qint64(idx / double(ch));
    long long x = 0;
    if (idx < 0) {
        // A clip starting far right of the edge: jump to its first column at once.
        const double columns = std::ceil(-idx / step);
        // Past the right edge only the first frame is recorded, so x needs no further count.
        x = (long long)std::min(columns, double(width) + 1.0);
        idx += columns * step;
        if (idx < 0) { // rounding left it a hair short
            ++x;
            idx += step;
        }
    }
    for (; idx + step <= total; ++x, idx += step) {
        const qint64 frame = qint64(idx / double(ch));
        if (range.drawnFirstFrame == -1)
            range.drawnFirstFrame = frame;
        range.drawnLastFrame = frame;
        // Tested after the range is updated, so drawnLastFrame can name the first column beyond
        // the right edge, which is not painted.
        if (x > width)
            break;
        const ColumnPeaks peaks = readColumn(clip, qint64(idx), framesPerColumn, mode);
        const int px = int(x);
        if (mode == EWaveformMode::Default)
            painter.drawLine(px, int(half - peaks.hi * half), px, int(half - peaks.lo * half));
        else
            painter.drawLine(px, height, px, int(float(height) - 2.0f * peaks.hi * half));
    }
    return range;
}
