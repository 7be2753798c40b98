/*
 * Fills, clears and compares the keys of a vertex, blending two keys into one between them.
 */
#include "model/C2DKeyFrame.h"

#include "model/CMathCommon.h"

#include <cmath>
#include <cstring>

namespace {
constexpr float degreesToRadians = 0.017453292519943295f;
constexpr float radiansToDegrees = 57.29577951308232f;
} // namespace

C2DKeyFrame C2DKeyFrame::clearedKey()
{
    C2DKeyFrame key;
    key.hidden = 1;
    return key;
}

void C2DKeyFrame::invalidate()
{
    hidden = 1;
    x = y = 0.0f;
    cp1 = C2DPoint();
    cp2 = C2DPoint();
}

void C2DKeyFrame::interpolate(const C2DKeyFrame& start, const C2DKeyFrame& end, float step,
                              float total, int type)
{
    // A hidden key stays hidden but loses any leftover values.
    if (hidden) {
        *this = clearedKey();
        return;
    }
    if (start.hidden || end.hidden)
        return;
    // The end is copied exactly, free of rounding; this also catches step and total both 0 before
    // the division below.
    if (step == total) {
        x = end.x;
        y = end.y;
        width = end.width;
        angle = end.angle;
        alpha = end.alpha;
        cp1 = end.cp1;
        cp2 = end.cp2;
        return;
    }
    if (step <= 0.0f)
        return;
    // The angle is blended as two direction vectors, so it turns the shorter way: 350 and 10 at
    // half weight give about 0, not 180.
    const float w = CMathCommon::interpolationWeight(step / total, type);
    const float a = start.angle * degreesToRadians;
    const float b = end.angle * degreesToRadians;
    angle = std::atan2(std::sin(b) * w + std::sin(a) * (1.0f - w),
                       std::cos(a) * (1.0f - w) + std::cos(b) * w) *
            radiansToDegrees;
    auto mix = [w](float s, float e) {
        return s + (e - s) * w;
    };
    x = mix(start.x, end.x);
    y = mix(start.y, end.y);
    width = mix(start.width, end.width);
    alpha = mix(start.alpha, end.alpha);
    cp1 = {mix(start.cp1.x, end.cp1.x), mix(start.cp1.y, end.cp1.y)};
    cp2 = {mix(start.cp2.x, end.cp2.x), mix(start.cp2.y, end.cp2.y)};
}

bool C2DKeyFrame::operator==(const C2DKeyFrame& o) const
{
    // Compares raw bytes, so filler must stay zeroed for equal keys to match, and 0.0 differs from
    // -0.0.
    return std::memcmp(this, &o, sizeof(C2DKeyFrame)) == 0;
}
