/*
 * Checks the arithmetic that cuts a page into plain tiles or overlapping windows, and the
 * row-by-row copy that moves pixels from one image into another. The tile and window cases compare
 * sizes and offsets alone and need no image. The copy cases build small or very tall QImages and
 * probe pixels on both sides of each expected edge, so a shift of one pixel shows.
 */
#include "canvas/TilePlan.h"
#include "canvas/ScanLineCopy.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(TilePlanTest, SplitsEachAxisIntoFullTilesAndTheRemainder)
{
    struct Case
    {
        float extent;
        float tile;
        std::vector<float> sizes;
    };
    const Case cases[] = {
        {1000, 1920, {1000}},
        {1920, 1920, {1920}},
        {2 * 1920 + 80, 1920, {1920, 1920, 80}},
        {4 * 1080, 1080, {1080, 1080, 1080, 1080}},
        {0, 1920, {}},
    };
    // The sizes are whole numbers that a float holds exactly, so the vectors can be compared
    // without a tolerance.
    for (const Case& c : cases)
        EXPECT_EQ(TilePlan::split(c.extent, c.tile), c.sizes) << c.extent;
}

TEST(TilePlanTest, TilesLandWhereTheSizesBeforeThemEnd)
{
    // 7680 / 1920 gives 4 full columns; 4320 / 1000 gives 4 full rows and one of 320, so 4 x 5 =
    // 20 tiles.
    const TilePlan plan(4 * 1920.f, 4 * 1080.f, 1920, 1000);
    ASSERT_EQ(plan.columnWidths().size(), 4u);
    ASSERT_EQ(plan.rowHeights().size(), 5u);
    EXPECT_EQ(plan.tileCount(), 20);
    EXPECT_EQ(plan.columnOffset(3), 3 * 1920.f);
    EXPECT_EQ(plan.rowOffset(4), 4000.f);
    EXPECT_EQ(plan.rowHeights().back(), 320.f);
}

TEST(TilePlanTest, OverlappingWindowsKeepEachPixelOnceWithItsMarginAround)
{
    struct Case
    {
        int extent, window, margin;
        size_t spans;
    };
    const Case cases[] = {
        {640, 1920, 82, 1},        // the page fits: one window, nothing to overlap
        {1920, 1920, 82, 1},       // exactly one window
        {1920 + 300, 1920, 82, 2}, // the second window starts 2 x 82 before the first ends
        {3 * 1920, 1920, 82, 4},
        {5000, 1920, 5000, 5}, // a margin is held to a quarter of the window
        {2500, 1080, 0, 3},    // no margin: plain tiles
    };
    for (const Case& c : cases) {
        const std::vector<OverlapSpan> spans = overlappingSpans(c.extent, c.window, c.margin);
        EXPECT_EQ(spans.size(), c.spans) << c.extent << " " << c.margin;
        // The same cap the spans must apply: a margin of 5000 on a window of 1920 becomes 480, so
        // windows advance by 1920 - 2 x 480 = 960 and five of them cover 5000.
        const int margin = std::min(c.margin, c.window / 4);
        int next = 0;
        for (const OverlapSpan& s : spans) {
            // Each kept part starts where the one before ended; with the check after the loop this
            // proves no pixel is lost or kept twice.
            EXPECT_EQ(s.keptStart, next);
            EXPECT_GT(s.keptLength, 0);
            EXPECT_LE(s.length, c.window);
            EXPECT_GE(s.start, 0);
            EXPECT_LE(s.start + s.length, c.extent);
            // The margin is inside the window wherever the axis has pixels there.
            EXPECT_LE(s.start, std::max(0, s.keptStart - margin));
            EXPECT_GE(s.start + s.length, std::min(c.extent, s.keptStart + s.keptLength + margin));
            next = s.keptStart + s.keptLength;
        }
        EXPECT_EQ(next, c.extent);
    }
    EXPECT_TRUE(overlappingSpans(0, 1920, 10).empty());
}

TEST(ScanLineCopyTest, ReachesRowsBeyondThePainterLimit)
{
    // 40000 rows lie past the 32767 that QPainter's raster engine can address.
    QImage sheet(8, 40000, QImage::Format_ARGB32);
    ASSERT_FALSE(sheet.isNull());
    sheet.fill(Qt::transparent);
    QImage cell(4, 4, QImage::Format_ARGB32);
    cell.fill(Qt::red);

    // The 4 x 4 cell fills columns 4 to 7 and rows 39996 to 39999, the sheet's bottom right
    // corner.
    copyScanLines(cell, cell.rect(), sheet, QPoint(4, 39996));
    EXPECT_EQ(sheet.pixel(4, 39996), qRgb(255, 0, 0));
    EXPECT_EQ(sheet.pixel(7, 39999), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(sheet.pixel(3, 39999)), 0);
    EXPECT_EQ(qAlpha(sheet.pixel(4, 39995)), 0);
}

TEST(ScanLineCopyTest, ClipsAtBothImagesAndConvertsPremultipliedColour)
{
    QImage tile(10, 10, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(255, 0, 0, 128)); // stored as (128, 0, 0, 128)
    QImage target(6, 6, QImage::Format_ARGB32);
    target.fill(Qt::transparent);

    copyScanLines(tile, QRect(-2, 0, 8, 8), target, QPoint(2, 3));
    // Source columns -2 and -1 do not exist, so column 0 lands at x = 4; rows past 5 are cut.
    EXPECT_EQ(qAlpha(target.pixel(3, 3)), 0);
    const QRgb p = target.pixel(4, 5);
    // Dividing the stored 128 by the alpha gives full red again, within one step of rounding.
    EXPECT_NEAR(qRed(p), 255, 1);
    EXPECT_EQ(qAlpha(p), 128);
    EXPECT_EQ(qAlpha(target.pixel(4, 2)), 0);
}

} // namespace
