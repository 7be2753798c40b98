#pragma once
// How an export of any size is cut into tiles of the off-screen target's size: column widths
// and row heights (full tiles, then the remainder), and the offsets where each tile lands.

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
