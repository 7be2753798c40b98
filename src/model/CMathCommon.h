// Shared numeric helpers: the interpolation curves of the timeline's key frames.
#pragma once

class CMathCommon
{
public:
    enum ENonLinearInterpolationTypes
    {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
    };

    // Weight (0..1) of the end value at fraction f of the way; unknown types are linear.
    static float interpolationWeight(float f, int type);
};
