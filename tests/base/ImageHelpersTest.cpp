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
    EXPECT_EQ(board.pixelColor(9, 9), a);
    EXPECT_EQ(board.pixelColor(5, 0), b);
    EXPECT_EQ(board.pixelColor(4, 9), b);

    const QImage odd = makeCheckerboardImage(7, 3, 4, 2, a, b);
    EXPECT_EQ(odd.pixelColor(6, 2), a); // column 1, row 1 of a clipped cell
    EXPECT_EQ(odd.pixelColor(6, 0), b);
}
