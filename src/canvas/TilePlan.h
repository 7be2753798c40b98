#pragma once
// How an export of any size is cut into tiles of the off-screen target's size: column widths
// and row heights (full tiles, then the remainder), and the offsets where each tile lands. And
// how a finished image is cut into overlapping windows for a pass that looks around each pixel.

#include <vector>

class TilePlan
{
public:
    // extent = document size × factor on each axis; tile = the target size.
    TilePlan(float extentWidth, float extentHeight, int tileWidth, int tileHeight);

    const std::vector<float>& columnWidths() const { return columns; }
    const std::vector<float>& rowHeights() const { return rows; }
    int tileCount() const { return int(columns.size() * rows.size()); }
    float columnOffset(int column) const { return columnOffsets[column]; }
    float rowOffset(int row) const { return rowOffsets[row]; }

    // One axis: floor(extent / tile) full tiles, then the remainder when above 0.
    static std::vector<float> split(float extent, float tile);

private:
    static std::vector<float> offsetsOf(const std::vector<float>& sizes);

    std::vector<float> columns;
    std::vector<float> rows;
    std::vector<float> columnOffsets;
    std::vector<float> rowOffsets;
};

// One window along an axis of a finished image: pixels [start, start + length) are processed
// together, and of the result only [keptStart, keptStart + keptLength) is kept.
struct OverlapSpan
{
    int start = 0;
    int length = 0;
    int keptStart = 0;
    int keptLength = 0;
};

// An axis of `extent` pixels in windows of at most `window` pixels. The kept parts cover the axis
// once, and each kept pixel has `margin` pixels of its window on either side wherever the axis
// goes on; the margin is held to a quarter of a window, so that each window keeps at least half
// of itself. An axis no longer than a window is one span.
std::vector<OverlapSpan> overlappingSpans(int extent, int window, int margin);
