#include "base/CNoiseRandom.h"

namespace {
// A linear congruential sequence: small, fast and the same on every platform.
unsigned int g_state = 1;
} // namespace

void CNoiseRandom::seed(unsigned int value)
{
    g_state = value;
}

int CNoiseRandom::next()
{
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & unsigned(maxValue));
}
