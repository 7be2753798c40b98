/*
 * Turns saved values into a harmony call, with an upper limit on the sub-option just for schemes 2
 * and 5.
 */
#include "HarmonyShortcut.h"

std::optional<HarmonyCall> repeatedHarmony(int scheme, int subOption)
{
    if (scheme < 0 || subOption < 0)
        return std::nullopt;
    if (scheme == 2) {
        if (subOption > 2)
            return std::nullopt;
        return HarmonyCall{2, subOption, 0};
    }
    if (scheme == 5) {
        if (subOption > 1)
            return std::nullopt;
        return HarmonyCall{5, 1, subOption};
    }
    // A sub-option of 0 or more has no effect here: (3, 7) gives {3, 1, 0}.
    return HarmonyCall{scheme, 1, 0};
}
