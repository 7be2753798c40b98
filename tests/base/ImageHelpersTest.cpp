/*
 * Tests the picture helpers on small images made in memory: cropping to the visible pixels,
 * drawing a checkerboard and fitting a size into a box. The expected values sit on the edges,
 * where an error of one pixel would show. Empty input is expected to give a null image or an
 * invalid size, not a failure.
 */
#include "base/ImageHelpers.h"

#include <gtest/gtest.h>

namespace {

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(CropImageToOpaqueArea, KeepsBothOuterOpaquePixelsInside)
{
    QImage image = transparentImage(100, 100);
    image.setPixel(10, 20, qRgba(255, 0, 0, 255));
    image.setPixel(30, 40, qRgba(0, 0, 255, 1));
    const QImage cropped = cropImageToOpaqueArea(image);
    // Both outer pixels belong to the result: 30 - 10 + 1 = 21 columns and 40 - 20 + 1 = 21 rows.
    // An alpha of 1 is enough to count as visible.
    ASSERT_EQ(cropped.size(), QSize(21, 21));
    EXPECT_EQ(cropped.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(cropped.pixel(20, 20)), 1);
    EXPECT_EQ(qAlpha(cropped.pixel(20, 0)), 0);
}

TEST(CropImageToOpaqueArea, SinglePixelAndEmptyImages)
{
    QImage image = transparentImage(8, 8);
    EXPECT_TRUE(cropImageToOpaqueArea(image).isNull());
    EXPECT_TRUE(cropImageToOpaqueArea(QImage()).isNull());
    image.setPixel(7, 7, qRgba(1, 2, 3, 255));
    const QImage cropped = cropImageToOpaqueArea(image);
    ASSERT_EQ(cropped.size(), QSize(1, 1));
    EXPECT_EQ(cropped.pixel(0, 0), qRgba(1, 2, 3, 255));
}

TEST(MakeCheckerboardImage, AlternatesCellsFromTheTopLeftAndClipsAtTheEdges)
{
    const QColor a(Qt::black), b(100, 100, 100);
    const QImage board = makeCheckerboardImage(10, 10, 5, 5, a, b);
    EXPECT_EQ(board.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(board.pixelColor(0, 0), a);
    // Pixel (9, 9) lies in column 1, row 1; the two add up to an even number, which gives the
    // first colour again.
    EXPECT_EQ(board.pixelColor(9, 9), a);
    EXPECT_EQ(board.pixelColor(5, 0), b);
    EXPECT_EQ(board.pixelColor(4, 9), b);

    const QImage odd = makeCheckerboardImage(7, 3, 4, 2, a, b);
    EXPECT_EQ(odd.pixelColor(6, 2), a); // column 1, row 1 of a clipped cell
    EXPECT_EQ(odd.pixelColor(6, 0), b);
}

// Wide, tall and the largest pictures read keep their shape and stay inside the box; no side
// becomes 0, and small pictures grow to the box.
TEST(FittedSize, KeepsTheShapeInsideTheBoxWithAtLeastOnePixelASide)
{
    // The tighter side sets the scale: 400 x 300 in 1920 x 1080 grows by 1080 / 300 = 3.6 to 1440
    // x 1080. For 8000 x 1 in 200 x 120 the scale is 0.025, and the height is raised to 1. A
    // picture or box with a side of 0 gives the invalid QSize().
    const struct
    {
        QSize picture, box, fitted;
    } cases[] = {
        {{8000, 1}, {200, 120}, {200, 1}},
        {{1, 8000}, {200, 120}, {1, 120}},
        {{16384, 1}, {596, 150}, {596, 1}},
        {{1, 16384}, {596, 150}, {1, 150}},
        {{16384, 16384}, {100, 90}, {90, 90}},
        {{400, 120}, {300, 300}, {300, 90}},
        {{300, 150}, {100, 100}, {100, 50}},
        {{150, 300}, {90, 90}, {45, 90}},
        {{4, 4}, {200, 120}, {120, 120}},
        {{400, 300}, {1920, 1080}, {1440, 1080}},
        {{0, 10}, {100, 100}, {}},
        {{10, 10}, {0, 100}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedSize(c.picture, c.box), c.fitted)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.box.width() << "x"
            << c.box.height();
    const QImage wide = scaledToFit(QImage(16384, 1, QImage::Format_ARGB32), {596, 150});
    EXPECT_EQ(wide.size(), QSize(596, 1));
    EXPECT_TRUE(scaledToFit(QImage(), {100, 100}).isNull());
}
