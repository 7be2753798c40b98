/*
 * Checks CTexture as an image with GPU copies of its own: when copies are uploaded and released,
 * how the picture goes to PNG hex and back, and what is read from its pixels. RecordingGpu takes
 * the place of the GPU and installs itself for its lifetime, so tests that upload create it before
 * the textures, and their last releases still reach it.
 */
#include "model/CTexture.h"
#include "model/ITextureGpu.h"

#include "base/PictureReader.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

// Hands out ids and records which are alive.
class RecordingGpu : public ITextureGpu
{
public:
    RecordingGpu() { install(this); }
    ~RecordingGpu() override { install(nullptr); }
    unsigned upload(const QImage& image) override
    {
        lastUpload = image;
        // Ids start at 1, since 0 means that a texture has no copy.
        alive.insert(++next);
        return next;
    }
    void release(unsigned id) override { alive.erase(id); }

    std::set<unsigned> alive;
    unsigned next = 0;
    QImage lastUpload;
};

} // namespace

TEST(Texture, NewTextureHasNoGpuCopies)
{
    RecordingGpu gpu;
    {
        CTexture named("a");
        CTexture sized("b", 8, 8, QImage::Format_ARGB32);
        EXPECT_TRUE(named.isNull());
        EXPECT_EQ(named.glTextureId, 0u);
        EXPECT_EQ(sized.outlineTextureId, 0u);
        EXPECT_FALSE(sized.isColorTexture());
    }
    // next counts uploads, so this also rules out a copy that was made and released again.
    EXPECT_EQ(gpu.next, 0u);
}

TEST(Texture, UploadingAgainReplacesTheGpuCopy)
{
    RecordingGpu gpu;
    {
        CTexture texture("t", 2, 2, QImage::Format_ARGB32);
        texture.fill(Qt::transparent);
        texture.setPixel(0, 0, qRgba(255, 0, 0, 255));
        texture.uploadTexture();
        texture.buildOutlineTexture();
        texture.uploadTexture();
        // The second upload releases both the earlier picture copy and the outline copy, which
        // leaves one id.
        EXPECT_EQ(gpu.alive, (std::set<unsigned>{texture.glTextureId}));
        EXPECT_EQ(texture.outlineTextureId, 0u);
        // Uploaded bottom row first, as RGBA bytes.
        EXPECT_EQ(gpu.lastUpload.format(), QImage::Format_RGBA8888);
        EXPECT_EQ(gpu.lastUpload.pixel(0, 1), qRgba(255, 0, 0, 255));
    }
    EXPECT_TRUE(gpu.alive.empty());
}

TEST(Texture, PngHexRoundTrips)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 77));
    // Premultiplied by alpha 4, colours this small would round to 0, so the equality below needs
    // the unpremultiplied values to survive.
    image.setPixel(4, 2, qRgba(1, 2, 3, 4));
    const QString hex = CTexture::imageToPngHex(image);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(hex).hasMatch());
    QImage back;
    CTexture::imageFromPngHex(hex, &back);
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), image);

    // Valid hex that is no PNG: the call still returns an image object for the caller to delete, a
    // null one.
    std::unique_ptr<QImage> bad(CTexture::imageFromPngHex("00ff", nullptr));
    EXPECT_TRUE(bad->isNull());
    // A file may carry a picture larger than any the program reads (from a damaged or foreign
    // file): it is dropped like one that does not decode.
    const QImage line(kLargestPictureSide + 1, 1, QImage::Format_ARGB32);
    std::unique_ptr<QImage> tooLarge(
        CTexture::imageFromPngHex(CTexture::imageToPngHex(line), nullptr));
    EXPECT_TRUE(tooLarge->isNull());
}

TEST(Texture, ColouredPixelsAndSquareness)
{
    CTexture grey("g", 64, 32, QImage::Format_ARGB32);
    grey.fill(qRgba(90, 90, 90, 10));
    EXPECT_FALSE(grey.hasColoredPixels());
    EXPECT_FALSE(grey.isSquare());
    // One step of green is enough, even in the last pixel, which a scan that stops short would
    // miss.
    grey.setPixel(63, 31, qRgba(90, 91, 90, 255));
    EXPECT_TRUE(grey.hasColoredPixels());
    EXPECT_TRUE(CTexture("s", 32, 32, QImage::Format_ARGB32).isSquare());
    EXPECT_FALSE(CTexture("n").hasColoredPixels());
}

TEST(Texture, OutlineFollowsTheOpaqueArea)
{
    RecordingGpu gpu;
    CTexture clear("c", 4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(clear.outlinePolygon().isEmpty());
    clear.buildOutlineTexture();
    EXPECT_NE(clear.outlineTextureId, 0u);

    CTexture dot("d", 4, 4, QImage::Format_Indexed8); // palette images are read too
    dot.setColorCount(2);
    dot.setColor(0, qRgba(0, 0, 0, 0));
    dot.setColor(1, qRgba(0, 0, 0, 255));
    dot.fill(0);
    dot.setPixel(1, 1, 1);
    dot.setPixel(1, 2, 1);
    // The column is one pixel wide, so the outline visits its two pixels once each.
    EXPECT_EQ(dot.outlinePolygon(), QPolygon(QVector<QPoint>{QPoint(1, 1), QPoint(1, 2)}));

    dot.buildInvertedImage();
    // Black turns white while alpha stays, so clear pixels remain clear.
    EXPECT_EQ(dot.displayImage.pixel(1, 1), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(dot.displayImage.pixel(0, 0)), 0);
}
