/*
 * Sorts out NaN first, then clamps while the value is still a double, so that narrowing to float
 * or int comes last.
 */
#include "base/NumberRange.h"

#include <algorithm>
#include <cmath>

double heldToRange(double value, NumberRange range, double fallback)
{
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, range.minimum, range.maximum);
}

float heldToFloat(double value, NumberRange range, float fallback)
{
    return float(heldToRange(value, range, double(fallback)));
}

int heldToInt(double value, int minimum, int maximum, int fallback)
{
    if (std::isnan(value))
        return fallback;
    // With limits 0 and 100, 3e9 becomes 100 and 7.9 becomes 7.
    return int(std::clamp(std::trunc(value), double(minimum), double(maximum)));
}
