/*
 * Checks that a picture's declared size is judged against a limit before its pixels are decoded.
 * One table of byte strings is read both from a file and from a memory device, and the two ways
 * must agree on status, size and image. The last test fixes the wording of the refusal.
 */
#include "base/PictureReader.h"

#include "support/PngHeader.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray pngOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

struct PictureCase
{
    const char* what;
    QByteArray bytes;
    int largestSide;
    PictureStatus status;
    QSize size;
};

} // namespace

TEST(PictureReader, SizeDecidesBeforeAnyPixelIsDecoded)
{
    // The limit itself is still allowed: 64 x 32 is read with a largest side of 64 and refused
    // with 63. Either side alone can cause the refusal. The size stays known for refused and
    // broken pictures as long as the header could be read.
    const std::vector<PictureCase> cases = {
        {"a small picture", pngOf(64, 32), 64, PictureStatus::Read, {64, 32}},
        {"one pixel too wide", pngOf(64, 32), 63, PictureStatus::TooLarge, {64, 32}},
        {"one pixel too high", pngOf(32, 64), 63, PictureStatus::TooLarge, {32, 64}},
        // A few bytes declaring 3.6 GB of pixels: refused from the header alone.
        {"a huge declared picture",
         pngHeaderDeclaring(30000, 30000),
         kLargestPictureSide,
         PictureStatus::TooLarge,
         {30000, 30000}},
        {"a header without pixels",
         pngHeaderDeclaring(100, 100),
         kLargestPictureSide,
         PictureStatus::Unreadable,
         {100, 100}},
        {"no picture at all", QByteArray("not a picture"), kLargestPictureSide,
         PictureStatus::Unreadable, QSize()},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath("picture.png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        // The first result comes from the path, the second from an open buffer. The lambda keeps
        // the bytes and the buffer alive until its read has returned.
        for (const PictureRead& read : {readPicture(path, c.largestSide), [&] {
                                            QByteArray bytes = c.bytes;
                                            QBuffer buffer(&bytes);
                                            buffer.open(QIODevice::ReadOnly);
                                            return readPicture(&buffer, "PNG", c.largestSide);
                                        }()}) {
            EXPECT_EQ(read.status, c.status);
            EXPECT_EQ(read.size, c.size);
            // A picture that was not read must come with a null image, so a caller cannot take a
            // half-decoded one for the result.
            EXPECT_EQ(read.image.isNull(), c.status != PictureStatus::Read);
        }
    }
}

TEST(PictureReader, RefusalNamesTheFileBothSidesAndTheLimit)
{
    EXPECT_EQ(tooLargePictureMessage("/tmp/big.png", QSize(30000, 20000), 16384),
              "/tmp/big.png is 30000 x 20000 pixels: Lumevora can use pictures of at most "
              "16384 pixels on either side.");
}
