#include "TargetSampling.h"

#include <algorithm>

int drawTargetSamples(bool highProfile, int driverMaxSamples)
{
    // One sample is no multisampling, and a driver limited to one gives targets whose resolves
    // can leave earlier pixels in the texture.
    if (!highProfile || driverMaxSamples < 2)
        return 0;
    return std::min(highProfileSamples, driverMaxSamples);
}
