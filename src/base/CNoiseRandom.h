// The one random sequence behind brush noise. The drawing tools reseed it before every stroke so
// that each repaint jitters the stamps exactly as the one before.
#pragma once

class CNoiseRandom
{
public:
    static constexpr int maxValue = 0x7fff;

    static void seed(unsigned int value);
    // A value from 0 to maxValue.
    static int next();
};
