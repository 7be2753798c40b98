/*
 * Divides a length in two ways: into adjoining tiles with their running offsets, or into
 * overlapping windows whose kept parts cover the extent without gaps.
 */
#include "TilePlan.h"

#include <algorithm>
#include <cmath>

TilePlan::TilePlan(float extentWidth, float extentHeight, int tileWidth, int tileHeight)
    : columns(split(extentWidth, float(tileWidth))), rows(split(extentHeight, float(tileHeight))),
      columnOffsets(offsetsOf(columns)), rowOffsets(offsetsOf(rows))
{}

std::vector<float> TilePlan::split(float extent, float tile)
{
    std::vector<float> sizes;
    // Written as negations so that NaN gives no tiles either.
    if (!(tile > 0) || !(extent > 0))
        return sizes;
    const float whole = std::floor(extent / tile);
    sizes.assign(size_t(whole), tile);
    const float rest = extent - whole * tile;
    if (rest > 0)
        sizes.push_back(rest);
    return sizes;
}

std::vector<float> TilePlan::offsetsOf(const std::vector<float>& sizes)
{
    std::vector<float> offsets;
    offsets.reserve(sizes.size());
    float sum = 0;
    for (const float size : sizes) {
        offsets.push_back(sum);
        sum += size;
    }
    return offsets;
}

std::vector<OverlapSpan> overlappingSpans(int extent, int window, int margin)
{
    std::vector<OverlapSpan> spans;
    if (extent <= 0 || window <= 0)
        return spans;
    // With at most a quarter of the window as margin, a window before the last keeps at least half
    // its length, so the loop advances.
    margin = std::clamp(margin, 0, window / 4);
    for (int kept = 0; kept < extent;) {
        OverlapSpan span;
        span.start = std::max(0, kept - margin);
        span.length = std::min(window, extent - span.start);
        const int end = span.start + span.length;
        span.keptStart = kept;
        // The last window keeps its far margin. Extent 250, window 100, margin 10: windows start
        // at 0, 80 and 160 and keep 0 to 90, 90 to 170 and 170 to 250.
        span.keptLength = (end == extent ? end : end - margin) - kept;
        spans.push_back(span);
        kept += span.keptLength;
    }
    return spans;
}
