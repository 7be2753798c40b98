/*
 * Pins the numeric results of improveAlphaAntiAliasing() on tiny images: plain resizing with the
 * improve flag off, then the softened alpha of a filled square and of a lone pixel with it on. The
 * progress bar is optional, and most calls pass null.
 */
#include "widgets/ImageCleanup.h"

#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

double alphaAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).alphaF();
}

TEST(ImprovedAlphaTest, WithoutImproveOnlyResizes)
{
    QImage source(8, 4, QImage::Format_ARGB32);
    source.fill(QColor(10, 20, 30, 200));
    EXPECT_EQ(improveAlphaAntiAliasing(source, 8, 4, false, nullptr), source);
    const QImage resized = improveAlphaAntiAliasing(source, 2, 3, false, nullptr);
    EXPECT_EQ(resized.size(), QSize(2, 3));
    const QRgb p = resized.pixel(1, 1); // a flat colour survives, up to premultiplied rounding
    // Blue 30 at alpha 200 premultiplies to about 24 and comes back as about 30.6, hence the
    // margin of 2.
    EXPECT_NEAR(qRed(p), 10, 2);
    EXPECT_NEAR(qBlue(p), 30, 2);
    EXPECT_EQ(qAlpha(p), 200);
}

TEST(ImprovedAlphaTest, OpaqueAreaSoftensOnlyAtItsLowerEdge)
{
    QImage source(5, 5, QImage::Format_ARGB32);
    source.fill(Qt::black);
    QProgressBar bar;
    const QImage result = improveAlphaAntiAliasing(source, 5, 5, true, &bar);
    EXPECT_EQ(bar.value(), 4);
    // The result is not mirrored left to right: the right corner keeps 1/3, twice the rest of the
    // last row.
    EXPECT_NEAR(alphaAt(result, 0, 4), 1.0 / 6, 0.01);
    EXPECT_NEAR(alphaAt(result, 2, 4), 1.0 / 6, 0.01);
    EXPECT_NEAR(alphaAt(result, 4, 4), 1.0 / 3, 0.01);
    // About 0.41 inside the row, against 0.45 at its two ends, which are divided by 1.1 once
    // instead of twice.
    EXPECT_NEAR(alphaAt(result, 2, 3), 0.5 / (1.1 * 1.1), 0.01);
    EXPECT_NEAR(alphaAt(result, 0, 3), 0.5 / 1.1, 0.01);
    EXPECT_NEAR(alphaAt(result, 4, 3), 0.5 / 1.1, 0.01);
    EXPECT_EQ(alphaAt(result, 2, 1), 1.0);
}

TEST(ImprovedAlphaTest, SinglePixelKeepsASixthAndEmptyImagesStayEmpty)
{
    QImage source(5, 5, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    EXPECT_EQ(improveAlphaAntiAliasing(source, 5, 5, true, nullptr), source);
    source.setPixelColor(2, 2, Qt::red);
    const QImage result = improveAlphaAntiAliasing(source, 5, 5, true, nullptr);
    EXPECT_NEAR(alphaAt(result, 2, 2), 1.0 / 6, 0.01);
    // Only the alpha drops; the colour keeps full red.
    EXPECT_EQ(result.pixelColor(2, 2).red(), 255);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (x != 2 || y != 2) {
                // Exact zero: softening must not spread alpha into the transparent neighbours.
                EXPECT_EQ(alphaAt(result, x, y), 0.0) << x << "," << y;
            }
        }
    }
}

} // namespace
