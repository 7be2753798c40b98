/*
 * Bends a fraction along a quadratic, cubic or straight curve: 0.5 gives 0.25, 0.75, 0.5, 0.5.
 */
#include "model/CMathCommon.h"

float CMathCommon::interpolationWeight(float f, int type)
{
    switch (type) {
    case EaseIn:
        return f * f;
    case EaseOut:
        return 1.0f - (1.0f - f) * (1.0f - f);
    case EaseInOut:
        return 3.0f * f * f - 2.0f * f * f * f;
    default:
        return f;
    }
}
