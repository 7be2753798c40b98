/*
 * Runs a table of scheme and sub-choice pairs through repeatedHarmony: an accepted pair must give
 * a call with the same scheme and the listed colour rule and luma variant, a refused one, negative
 * numbers included, no value.
 */
#include "shell/HarmonyShortcut.h"

#include <gtest/gtest.h>

TEST(HarmonyShortcut, RepeatsOnlyChoicesTheSchemeOffers)
{
    struct Row
    {
        int scheme, sub;
        bool applies;
        int rule, variant;
    };
    const Row rows[] = {
        {2, 3, false, 0, 0}, {2, 1, true, 1, 0},   {5, 1, true, 1, 1},   {5, 2, false, 0, 0},
        {4, 9, true, 1, 0},  {-1, 0, false, 0, 0}, {3, -1, false, 0, 0},
    };
    for (const Row& row : rows) {
        const auto call = repeatedHarmony(row.scheme, row.sub);
        ASSERT_EQ(call.has_value(), row.applies) << row.scheme << "/" << row.sub;
        if (!call)
            continue;
        EXPECT_EQ(call->scheme, row.scheme);
        EXPECT_EQ(call->colorRule, row.rule);
        EXPECT_EQ(call->lumaVariant, row.variant);
    }
}
