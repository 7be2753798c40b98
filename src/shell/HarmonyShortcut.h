// Which colour harmony Shift+F12 repeats, from the saved scheme and its sub-option.
#pragma once

#include <optional>

struct HarmonyCall
{
    int scheme = 0;
    int colorRule = 0;
    int lumaVariant = 0;
};

// Nothing for a negative value or a sub-option outside the scheme's choices (a hand-edited
// settings file). Scheme 2 takes the sub-option as colour rule, scheme 5 as luma variant.
[[nodiscard]] std::optional<HarmonyCall> repeatedHarmony(int scheme, int subOption);
