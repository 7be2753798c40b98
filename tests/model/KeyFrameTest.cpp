/*
 * Checks C2DKeyFrame by itself, without a document. A key is overwritten by interpolate with the
 * values at a given step between two others, provided that none of the three is hidden, while
 * invalidate hides it in place.
 */
#include "model/C2DKeyFrame.h"
#include "model/CMathCommon.h"

#include <gtest/gtest.h>

namespace {

C2DKeyFrame key(float x, float angle = 0.0f)
{
    C2DKeyFrame k;
    k.x = x;
    k.angle = angle;
    return k;
}

} // namespace

TEST(KeyFrame, InterpolationCurvesWeighTheWay)
{
    struct Row
    {
        int type;
        float expected;
    };
    // Step 1 of 4 between 0 and 10, so t is 0.25. Ease-in gives 10 times t squared = 0.625,
    // ease-out 10 times (1 - 0.75 squared) = 4.375, and ease-in-out 10 times (3t² - 2t³) = 1.5625.
    // An unknown type falls back to linear.
    const Row rows[] = {{CMathCommon::Linear, 2.5f},
                        {CMathCommon::EaseIn, 0.625f},
                        {CMathCommon::EaseOut, 4.375f},
                        {CMathCommon::EaseInOut, 1.5625f},
                        {17, 2.5f}};
    for (const Row& row : rows) {
        C2DKeyFrame out;
        out.interpolate(key(0), key(10), 1, 4, row.type);
        EXPECT_FLOAT_EQ(out.x, row.expected) << "type " << row.type;
    }
}

TEST(KeyFrame, AnglesTakeTheShortWayRound)
{
    C2DKeyFrame out;
    // From 350 to 10 is 20 degrees through the zero point, so halfway is 0; a plain average would
    // give 180.
    out.interpolate(key(0, 350), key(0, 10), 1, 2, CMathCommon::Linear);
    EXPECT_NEAR(out.angle, 0.0f, 1e-4f);
}

TEST(KeyFrame, InterpolationNeitherFillsNorHidesFrames)
{
    C2DKeyFrame hiddenEnd = key(10);
    hiddenEnd.hidden = 1;

    C2DKeyFrame visible = key(3);
    visible.interpolate(key(0), hiddenEnd, 1, 2, CMathCommon::Linear);
    EXPECT_EQ(visible, key(3));

    C2DKeyFrame hidden = key(3);
    hidden.hidden = 1;
    hidden.width = 4;
    hidden.interpolate(key(0), key(10), 1, 2, CMathCommon::Linear);
    EXPECT_EQ(hidden, C2DKeyFrame::clearedKey());

    C2DKeyFrame last = key(3);
    // The last step must land exactly on the end key, whatever the curve.
    last.interpolate(key(0), key(10), 2, 2, CMathCommon::EaseIn);
    EXPECT_EQ(last.x, 10.0f);
}

TEST(KeyFrame, InvalidatingKeepsWidthAngleAndAlpha)
{
    C2DKeyFrame k = key(5, 30);
    k.y = 6;
    k.width = 2;
    k.alpha = 0.5f;
    k.cp1 = {1, 2};
    k.invalidate();
    EXPECT_EQ(k.hidden, 1);
    EXPECT_EQ(k.x, 0.0f);
    EXPECT_EQ(k.y, 0.0f);
    EXPECT_EQ(k.cp1, C2DPoint());
    EXPECT_EQ(k.width, 2.0f);
    EXPECT_EQ(k.angle, 30.0f);
    EXPECT_EQ(k.alpha, 0.5f);
}
