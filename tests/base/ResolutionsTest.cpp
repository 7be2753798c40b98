/*
 * Checks the global resolution list, which initResolutionList fills anew for a given screen dpi
 * and whose entry 0 holds the user's own size.
 */
#include "base/CResolution.h"

#include <gtest/gtest.h>

TEST(Resolutions, PaperSizesFollowTheScreenDpiAndIdsAreListPositions)
{
    initResolutionList(96);
    ASSERT_EQ(g_resolutions.size(), 9u);
    for (size_t i = 0; i < g_resolutions.size(); ++i)
        EXPECT_EQ(g_resolutions[i].id, int(i));
    EXPECT_EQ(g_resolutions[2].name, "HD TV (1280x720 px)");
    // Paper sizes are converted from millimetres: 210 / 25.4 * 96 = 793.70 pixels, and at 120 dpi
    // the same width becomes 992.13.
    EXPECT_NEAR(g_resolutions[8].width, 793.70, 0.01);
    EXPECT_NEAR(g_resolutions[8].height, 1122.52, 0.01);
    EXPECT_NEAR(g_resolutions[4].width, 3178.58, 0.01);

    initResolutionList(120);
    EXPECT_NEAR(g_resolutions[8].width, 992.13, 0.01);
    // Whole numbers match the fractional paper size, here 992.13 x 1403.15.
    EXPECT_TRUE(isPredefinedResolution(992, 1403));
    EXPECT_TRUE(isPredefinedResolution(1920, 1080));
    EXPECT_FALSE(isPredefinedResolution(800, 600));
}

TEST(Resolutions, UserDefinedEntryNamesItsSize)
{
    initResolutionList(96);
    setUserDefinedResolution(800, 600);
    EXPECT_EQ(g_resolutions[0].name, "User defined (800x600 px)");
    setUserDefinedResolution(1234.5f, 1920);
    EXPECT_EQ(g_resolutions[0].name, "User defined (1234.5x1920 px)");
    EXPECT_FLOAT_EQ(g_resolutions[0].width, 1234.5f);
    EXPECT_FALSE(isPredefinedResolution(1234, 1920)); // entry 0 never counts as fixed
}
