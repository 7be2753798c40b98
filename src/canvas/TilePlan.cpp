#include "TilePlan.h"

#include <cmath>

TilePlan::TilePlan(float extentWidth, float extentHeight, int tileWidth, int tileHeight)
    : columns(split(extentWidth, float(tileWidth))), rows(split(extentHeight, float(tileHeight))),
      columnOffsets(offsetsOf(columns)), rowOffsets(offsetsOf(rows))
{}

std::vector<float> TilePlan::split(float extent, float tile)
{
    std::vector<float> sizes;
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
