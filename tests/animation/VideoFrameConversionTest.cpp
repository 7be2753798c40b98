/*
 * Checks the conversion of RGB images to NV12 and YVYU byte by byte. The expected values come from
 * float studio-range formulas written out here, so they do not depend on the converter. In NV12
 * the luma rows come first, then U and V pairs that each serve 2x2 pixels; YVYU stores Y, V, Y, U
 * for two neighbouring pixels.
 */
#include "animation/VideoFrameConversion.h"

#include <gtest/gtest.h>

namespace {

QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

int at(const QByteArray& bytes, int index)
{
    // QByteArray holds char, which may be signed: without the cast a luma of 235 could read as
    // -21.
    return uchar(bytes.at(index));
}

int studioLuma(QColor c)
{
    // Adding 0.5 turns the truncation into rounding. White gives 0.859 * 255 + 16.5 = 235.5, cut
    // to 235.
    return int(0.504f * c.green() + 0.257f * c.red() + 0.098f * c.blue() + 16.0f + 0.5f);
}

float chromaU(QColor c)
{
    // Left unrounded, so that a test can average several pixels first and round once.
    return -0.148f * c.red() - 0.291f * c.green() + 0.439f * c.blue() + 128.0f;
}

float chromaV(QColor c)
{
    return 0.439f * c.red() - 0.368f * c.green() - 0.071f * c.blue() + 128.0f;
}

} // namespace

TEST(VideoFrameConversion, WhiteAndBlackUseTheStudioRange)
{
    struct Case
    {
        QColor color;
        int y;
    };
    for (const Case& c : {Case{Qt::white, 235}, Case{Qt::black, 16}}) {
        const QByteArray nv12 = imageToNv12(solid(2, 2, c.color));
        ASSERT_EQ(nv12.size(), 6);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(at(nv12, i), c.y);
        EXPECT_EQ(at(nv12, 4), 128);
        EXPECT_EQ(at(nv12, 5), 128);
        const QByteArray yvyu = imageToYvyu(solid(2, 1, c.color));
        ASSERT_EQ(yvyu.size(), 4);
        EXPECT_EQ(at(yvyu, 0), c.y) << "YVYU luma is studio range too";
        EXPECT_EQ(at(yvyu, 1), 128);
        EXPECT_EQ(at(yvyu, 2), c.y);
        EXPECT_EQ(at(yvyu, 3), 128);
    }
}

TEST(VideoFrameConversion, ChromaIsTheAverageOfItsPixels)
{
    const QColor red(220, 30, 30);
    const QColor blue(20, 40, 230);
    QImage pair(2, 2, QImage::Format_RGB32);
    pair.setPixelColor(0, 0, red);
    pair.setPixelColor(1, 0, blue);
    pair.setPixelColor(0, 1, red);
    pair.setPixelColor(1, 1, blue);
    // Red gives about 99.9 and blue 214.4, so the shared U is 157; V comes to 159 in the same way.
    const int u = int((chromaU(red) + chromaU(blue)) * 0.5f + 0.5f);
    const int v = int((chromaV(red) + chromaV(blue)) * 0.5f + 0.5f);

    const QByteArray yvyu = imageToYvyu(pair.copy(0, 0, 2, 1));
    EXPECT_EQ(at(yvyu, 0), studioLuma(red));
    EXPECT_EQ(at(yvyu, 1), v);
    EXPECT_EQ(at(yvyu, 2), studioLuma(blue));
    EXPECT_EQ(at(yvyu, 3), u);

    const QByteArray nv12 = imageToNv12(pair);
    EXPECT_EQ(at(nv12, 0), studioLuma(red));
    EXPECT_EQ(at(nv12, 1), studioLuma(blue));
    // Bytes 4 and 5 follow the four luma bytes. One step of difference is allowed here, while YVYU
    // must match exactly.
    EXPECT_NEAR(at(nv12, 4), u, 1);
    EXPECT_NEAR(at(nv12, 5), v, 1);
}

TEST(VideoFrameConversion, OddSizesRepeatTheLastColumnAndRow)
{
    QImage image = solid(3, 3, Qt::black);
    for (int y = 0; y < 3; ++y)
        image.setPixelColor(2, y, Qt::white);
    // The grey row is painted last, so it also covers the corner that was white.
    for (int x = 0; x < 3; ++x)
        image.setPixelColor(x, 2, QColor(128, 128, 128));
    EXPECT_EQ(nv12FrameSize(image.size()), QSize(4, 4));
    const QByteArray nv12 = imageToNv12(image);
    ASSERT_EQ(nv12.size(), 4 * 4 * 3 / 2);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(at(nv12, y * 4 + 3), at(nv12, y * 4 + 2)) << "row " << y;
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(at(nv12, 12 + x), at(nv12, 8 + x)) << "column " << x;
    EXPECT_EQ(at(nv12, 3), 235);

    EXPECT_EQ(yvyuFrameSize(image.size()), QSize(4, 3));
    const QByteArray yvyu = imageToYvyu(image);
    ASSERT_EQ(yvyu.size(), 4 * 3 * 2);
    // Bytes 4 and 6 are the lumas of the second pair: pixel 2 and its copy.
    EXPECT_EQ(at(yvyu, 4), 235);
    EXPECT_EQ(at(yvyu, 6), 235) << "the repeated column";
}
