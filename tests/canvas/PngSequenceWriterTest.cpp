// The sequence writer's files: the bytes a PNG save makes, every one of them, and nothing
// after the first file that cannot be written.
#include "canvas/PngSequenceWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage frameImage(int frame)
{
    // The colour depends on the frame, so a file written from the wrong image would show: frame 3
    // is (60, 195, 90, 200). Both varying channels stay within 0 to 255 up to frame 12, and the
    // tests go no higher than 11.
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor(frame * 20, 255 - frame * 20, 90, 200));
    return image;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", -1);
    return bytes;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which no real PNG is, so a missing file fails
    // the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PngSequenceWriterTest, WritesEveryFrameAsItsPng)
{
    QTemporaryDir folder;
    PngSequenceWriter writer(3);
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(writer.add(frameImage(frame), folder.filePath(QString("f%1.png").arg(frame))));
    EXPECT_EQ(writer.finish(), QString());
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(contentOf(folder.filePath(QString("f%1.png").arg(frame))),
                  pngOf(frameImage(frame)))
            << frame;
}

TEST(PngSequenceWriterTest, StopsAtTheFirstFileThatCannotBeWritten)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("no folder/f3.png");
    PngSequenceWriter writer(3);
    bool accepted = true;
    // Frame 3 need not be refused at once: the loop runs until add() says no or the frames run
    // out, and the outcome is judged after finish().
    for (int frame = 0; frame < 12 && accepted; ++frame) {
        const QString path = frame == 3 ? missing : folder.filePath(QString("f%1.png").arg(frame));
        accepted = writer.add(frameImage(frame), path);
    }
    EXPECT_EQ(writer.finish(), missing);
    EXPECT_TRUE(writer.failed());
    for (int frame : {0, 1, 2})
        EXPECT_TRUE(QFile::exists(folder.filePath(QString("f%1.png").arg(frame)))) << frame;
    // Frames 0 to 2 are the whole content of the folder; a frame accepted after frame 3 must leave
    // no file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}
