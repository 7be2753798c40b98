// The key of one vertex at one frame: a 40-byte record, shared between copies of a key list.
#pragma once

#include "model/C2DPoint.h"

#include <QtGlobal>

struct C2DKeyFrame
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f; // pen width; 1.0 for a vertex without pen
    float angle = 0.0f; // pen angle in degrees
    float alpha = 1.0f; // opacity 0..1
    C2DPoint cp1;       // incoming Bezier handle
    C2DPoint cp2;       // outgoing Bezier handle
    quint8 hidden = 0;  // 1: the shape does not exist at this frame
    quint8 filler[3] = {0, 0, 0};

    // All 0, alpha 1, visible: a new vertex's first key.
    static C2DKeyFrame defaultKey() { return C2DKeyFrame(); }
    // All 0, alpha 1, hidden: what a moved range leaves behind.
    static C2DKeyFrame clearedKey();

    // Hidden, with position and handles zeroed; width, angle and alpha stay.
    void invalidate();

    // This key becomes the value at step/total of the way from start to end (an interpolation
    // type of CMathCommon). Hidden keys are never filled and a visible key is never hidden.
    void interpolate(const C2DKeyFrame& start, const C2DKeyFrame& end, float step, float total,
                     int type);

    bool operator==(const C2DKeyFrame& o) const;
    bool operator!=(const C2DKeyFrame& o) const { return !(*this == o); }
};

static_assert(sizeof(C2DKeyFrame) == 40, "a key is a 40-byte record");
