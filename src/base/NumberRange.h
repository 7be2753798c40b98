// Numbers from outside the program (typed by the user, read from a file, or computed from such)
// brought into the range their value can take, so that no infinity, NaN or overflowing
// conversion reaches a pen, a key, an effect or a size.
#pragma once

struct NumberRange
{
    double minimum;
    double maximum;
};

// The largest magnitude a real read from a file keeps: far beyond any page, and small enough
// that sums and products of two such values still fit a float.
constexpr double largestFileReal = 1.0e9;
constexpr NumberRange fileRealRange{-largestFileReal, largestFileReal};
// Every finite float.
constexpr NumberRange largestFloatRange{-3.4028234663852886e38, 3.4028234663852886e38};

// NaN gives fallback; every other value, the infinities too, is held to the range.
double heldToRange(double value, NumberRange range, double fallback);

// The same as a float: a double finite beyond the largest float would become an infinity.
float heldToFloat(double value, NumberRange range, float fallback);

// value truncated toward zero and held to minimum .. maximum; NaN gives fallback. A plain int()
// of a double beyond an int's range is undefined.
int heldToInt(double value, int minimum, int maximum, int fallback);
