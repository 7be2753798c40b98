// A plain pair of floats: a sampled point of a Bezier path, or a Bezier handle.
#pragma once

struct C2DPoint
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const C2DPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const C2DPoint& o) const { return !(*this == o); }
};
