/*
 * Writes small AVI files with the export writer and checks them in two independent ways: by
 * walking the RIFF structure and its indexes, and by letting ffmpeg decode them to raw pixels and
 * samples. The frames carry colours that depend on the frame number and the sound is silent but
 * for one click, so a wrong order, a flipped picture or a drifting sound track shows in the
 * decoded bytes. The writer is used in a fixed rhythm: a frame, then its share of sound, and close
 * at the end, before anything reads the file.
 */
#include "aviio/RiffFile.h"

#include "animation/CVideoExportWriter.h"
#include "aviio/AviReader.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>

using namespace rifftest;

namespace {

QString tempPath(const QString& name)
{
    return QDir::temp().filePath(name);
}

QByteArray decode(const QString& path, const QStringList& output, QString* errors)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-i", path} + output + QStringList{"-"});
    // Waits up to a minute. With "-v error" ffmpeg prints nothing but errors, so an empty text
    // means a clean decode; if it cannot be started at all the output is empty too, and the
    // callers' size checks catch that.
    process.waitForFinished(60000);
    *errors = QString::fromUtf8(process.readAllStandardError());
    return process.readAllStandardOutput();
}

// Frame n: its top half one colour of the table, its bottom half another, so that a frame
// shown upside down or out of order is noticed.
const QColor kColours[] = {QColor(128, 128, 128), QColor(200, 40, 40), QColor(40, 180, 60),
                           QColor(30, 60, 220)};

QColor topColour(int n)
{
    return kColours[n % 4];
}

// The bottom of frame n has the colour of the top of frame n + 1, so two neighbouring frames never
// look alike and a flipped frame differs from an upright one.
QColor bottomColour(int n)
{
    return kColours[(n + 1) % 4];
}

QImage frameImage(int n, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The whole image gets the bottom colour first and the top half is painted over it; with 47
    // rows the top takes 23 and the bottom 24.
    image.fill(bottomColour(n));
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 2, topColour(n));
    return image;
}

struct Export
{
    int codec;
    int width, height;
    float fps;
    int rate; // 0: no sound
    int bits;
    int frames;
};

// Writes the frames and, after each, its share of sound: silent but for a full-scale click
// that starts the sound after frame `clickFrame`.
void writeExport(const QString& path, const Export& e, int clickFrame)
{
    CVideoExportWriter writer(path, e.codec, unsigned(e.width), unsigned(e.height), e.fps, e.rate,
                              e.bits, 2, e.frames, 90);
    ASSERT_TRUE(writer.isOpen());
    for (int n = 0; n < e.frames; ++n) {
        ASSERT_TRUE(writer.writeFrame(frameImage(n, e.width, e.height))) << n;
        if (e.rate == 0)
            continue;
        const int size = writer.audioChunkSize();
        // Asked after the frame is written, the current chunk size has to agree with the one
        // computed from the frame number alone.
        ASSERT_EQ(size, writer.audioChunkSizeAfterFrame(n));
        ASSERT_EQ(size % (e.bits / 8 * 2), 0) << "whole sample frames";
        QByteArray sound(size, '\0');
        // One sample frame, both channels, is filled with 0x7F bytes. At 16 bits that is 4 bytes
        // and each sample reads 0x7F7F = 32639, close to the maximum of 32767.
        if (n == clickFrame)
            std::fill(sound.begin(), sound.begin() + e.bits / 8 * 2, char(0x7F));
        ASSERT_TRUE(writer.writeAudioChunk(sound.constData(), size));
    }
    ASSERT_TRUE(writer.close());
}

QColor pixel(const QByteArray& rgb, int frame, int width, int height, int x, int y)
{
    // Frames follow one another as tightly packed rows of 3 bytes per pixel. In 64x48 video, pixel
    // (32, 12) of frame 1 is at ((48 + 12) * 64 + 32) * 3 = 11616. The uchar casts keep values
    // above 127 from turning negative where char is signed.
    const int at = ((frame * height + y) * width + x) * 3;
    return QColor(uchar(rgb[at]), uchar(rgb[at + 1]), uchar(rgb[at + 2]));
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string text(QColor c)
{
    return c.name().toStdString();
}

} // namespace

TEST(CVideoExportWriter, EveryCodecDecodesToTheRightFramesColoursAndSound)
{
    const Export cases[] = {
        {CVideoExportWriter::Mjpg, 64, 48, 18, 48000, 16, 27},
        {CVideoExportWriter::Nv12, 64, 48, 18, 48000, 16, 27},
        {CVideoExportWriter::Yvyu, 64, 48, 18, 48000, 16, 27},
        {CVideoExportWriter::Nv12, 63, 47, 30, 44100, 32, 31},
        {CVideoExportWriter::Yvyu, 63, 47, 30, 0, 16, 31},
        {CVideoExportWriter::Mjpg, 63, 47, 25, 0, 16, 31},
    };
    for (const Export& e : cases) {
        SCOPED_TRACE(QString("codec %1, %2x%3, %4 Hz")
                         .arg(e.codec)
                         .arg(e.width)
                         .arg(e.height)
                         .arg(e.rate)
                         .toStdString());
        const QString path = tempPath("export.avi");
        const int click = 15;
        writeExport(path, e, click);

        // The file itself: sizes and pad bytes as a sequential reader needs them, and every
        // index entry pointing at its chunk.
        std::string error;
        const auto top = walk(path.toStdString(), error);
        ASSERT_EQ(error, "");
        const auto streams = openDmlIndexes(path.toStdString(), top, error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(streams.size(), e.rate ? 2u : 1u) << "no sound stream without sound";
        EXPECT_EQ(streams[0].chunks.size(), size_t(e.frames));
        // Skips the chunk's 8-byte header, id and size, to reach the 40-byte BITMAPINFOHEADER; its
        // bit count is at offset 14 and its image size at offset 20.
        const Bytes strf = readAt(path.toStdString(), top[0].find("strf")->pos + 8, 40);
        // Indexed by the codec's value, so it depends on the enum's order: 12 bits per pixel for
        // NV12, 16 for YVYU and 24 for MJPG.
        const int bits[] = {12, 16, 24};
        EXPECT_EQ(u16(strf, 14), bits[e.codec]);
        EXPECT_EQ(u32(strf, 20), streams[0].chunks[0].size) << "the final frame buffer size";

        QString errors;
        const QByteArray rgb =
            decode(path, {"-map", "0:v", "-f", "rawvideo", "-pix_fmt", "rgb24"}, &errors);
        EXPECT_EQ(errors, "");
        // NV12 shares colour between blocks of 2x2 pixels and needs both sides even, YVYU shares
        // it between pairs in a row and needs only an even width. So 63x47 decodes as 64x48 in
        // NV12, as 64x47 in YVYU and unchanged in MJPG.
        const int width = e.codec == CVideoExportWriter::Mjpg ? e.width : (e.width + 1) & ~1;
        const int height = e.codec == CVideoExportWriter::Nv12 ? (e.height + 1) & ~1 : e.height;
        ASSERT_EQ(rgb.size(), e.frames * width * height * 3) << "every frame, at its size";
        // JPEG is lossy and gets more room; the raw formats lose only the rounding of the colour
        // conversion.
        const int tolerance = e.codec == CVideoExportWriter::Mjpg ? 10 : 4;
        for (int n = 0; n < e.frames; ++n) {
            // Samples the middle of each half, away from the edge between them, where shared
            // colour would mix the two.
            const QColor top = pixel(rgb, n, width, height, e.width / 2, e.height / 4);
            const QColor bottom = pixel(rgb, n, width, height, e.width / 2, e.height * 3 / 4);
            ASSERT_TRUE(near(top, topColour(n), tolerance)) << n << ": " << text(top);
            ASSERT_TRUE(near(bottom, bottomColour(n), tolerance)) << n << ": " << text(bottom);
        }
        if (e.rate == 0)
            continue;
        const QByteArray sound = decode(path, {"-map", "0:a", "-f", "s16le", "-ac", "2"}, &errors);
        EXPECT_EQ(errors, "");
        // 27 frames at 18 fps and 48000 Hz make 72000 sample frames. ffmpeg is asked for 16-bit
        // stereo whatever the file holds, hence 4 bytes for each, even in the 32-bit case.
        const long long expected = (long long)std::floor(double(e.frames) * e.rate / e.fps);
        ASSERT_EQ(sound.size(), expected * 4) << "sound for every frame, the last one too";
        const qint16* samples = reinterpret_cast<const qint16*>(sound.constData());
        long long first = 0;
        while (first < expected * 2 && samples[first] == 0)
            ++first;
        // Samples are interleaved, so half the index is the sample frame: 15 * 48000 / 18 = 40000.
        // A file with no click would give the full length instead.
        EXPECT_EQ(first / 2, (long long)std::floor(double(click) * e.rate / e.fps))
            << "the click sounds when its frame shows";
    }
}

TEST(CVideoExportWriter, TransparentFramesShowThePageColour)
{
    const QString path = tempPath("transparent.avi");
    for (int codec :
         {CVideoExportWriter::Mjpg, CVideoExportWriter::Nv12, CVideoExportWriter::Yvyu}) {
        {
            CVideoExportWriter writer(path, codec, 32, 32, 10, 0, 16, 2, 1, 95);
            // The page colour's alpha of 0 must not matter: red at alpha 20 over white leaves
            // green and blue at 255 - 20 = 235.
            writer.setPageColor(QColor(255, 255, 255, 0));
            QImage faint(32, 32, QImage::Format_ARGB32);
            faint.fill(QColor(255, 0, 0, 20));
            ASSERT_TRUE(writer.writeFrame(faint));
            ASSERT_TRUE(writer.close());
        }
        QString errors;
        const QByteArray rgb = decode(path, {"-f", "rawvideo", "-pix_fmt", "rgb24"}, &errors);
        ASSERT_EQ(rgb.size(), 32 * 32 * 3);
        const QColor seen = pixel(rgb, 0, 32, 32, 16, 16);
        EXPECT_TRUE(near(seen, QColor(255, 235, 235), 8)) << codec << ": " << text(seen);
    }
}

TEST(CVideoExportWriter, RawFramesHaveTheDeclaredBufferSize)
{
    struct Case
    {
        int codec;
        int bufferSize;
    };
    for (const Case& c :
         {Case{CVideoExportWriter::Nv12, 3110400}, Case{CVideoExportWriter::Yvyu, 4147200}}) {
        const QString path = tempPath("hd.avi");
        {
            CVideoExportWriter writer(path, c.codec, 1920, 1080, 25, 48000, 16, 2, 1, 90);
            // NV12 takes 1920 * 1080 * 3 / 2 = 3110400 bytes and YVYU 1920 * 1080 * 2 = 4147200.
            EXPECT_EQ(writer.frameBufferSize(), c.bufferSize);
            EXPECT_EQ(writer.audioChunkSize(), 1920 * 4);
            // The pixels are left unset since only sizes are compared. The frame's sound is never
            // written either, and close still succeeds.
            ASSERT_TRUE(writer.writeFrame(QImage(1920, 1080, QImage::Format_RGB32)));
            ASSERT_TRUE(writer.close());
        }
        aviio::AviReader reader;
        ASSERT_TRUE(reader.open(path.toStdString()));
        uint32_t size = 0;
        ASSERT_TRUE(reader.allocSize(0, size));
        EXPECT_EQ(size, uint32_t(c.bufferSize));
    }
}

TEST(CVideoExportWriter, SoundChunksNeverSplitASampleFrame)
{
    // 48 kHz at rates where a byte count per frame would not be whole sample frames.
    for (float fps : {7.0f, 9.0f, 11.0f, 13.0f, 18.0f, 29.97f}) {
        CVideoExportWriter writer(tempPath("chunks.avi"), CVideoExportWriter::Nv12, 2, 2, fps,
                                  48000, 16, 2, 1000, 90);
        long long total = 0;
        for (int n = 0; n < 1000; ++n) {
            // Nothing is written here; the sizes come from the frame number alone. At 11 fps a
            // frame lasts 4363.64 sample frames, so cutting each chunk to 4363 would lose 636 over
            // 1000 frames. The sizes have to vary to make the total come out.
            const int size = writer.audioChunkSizeAfterFrame(n);
            ASSERT_EQ(size % 4, 0) << fps;
            total += size;
        }
        EXPECT_EQ(total / 4, (long long)std::floor(1000 * 48000.0 / double(fps))) << fps;
    }
}

TEST(CVideoExportWriter, FailuresAreReported)
{
    CVideoExportWriter unwritable("/nonexistent-folder/x.avi", CVideoExportWriter::Mjpg, 8, 8, 10,
                                  48000, 16, 2, 4, 90);
    EXPECT_FALSE(unwritable.isOpen());
    // A writer that failed to open stays usable as an object: each later call, close included,
    // returns false.
    EXPECT_FALSE(unwritable.writeFrame(QImage(8, 8, QImage::Format_RGB32)));
    EXPECT_FALSE(unwritable.writeAudioChunk("abcd", 4));
    EXPECT_FALSE(unwritable.close());

    CVideoExportWriter unknownCodec(tempPath("codec.avi"), 7, 8, 8, 10, 0, 16, 2, 4, 90);
    EXPECT_FALSE(unknownCodec.isOpen());
    CVideoSinkParams noRate;
    noRate.path = tempPath("rate.avi");
    noRate.width = noRate.height = 8;
    noRate.fps = 0;
    noRate.frameCount = 4;
    EXPECT_FALSE(CVideoExportWriter(noRate).isOpen());

    CVideoExportWriter full(tempPath("full.avi"), CVideoExportWriter::Nv12, 8, 8, 10, 48000, 16, 2,
                            1, 90);
    ASSERT_TRUE(full.isOpen());
    EXPECT_TRUE(full.writeFrame(QImage(8, 8, QImage::Format_RGB32)));
    // One frame at 10 fps is 4800 sample frames of 4 bytes, 19200 bytes. The second frame exceeds
    // the declared count of one and is refused, yet the file can still be closed properly.
    EXPECT_TRUE(full.writeAudioChunk(QByteArray(19200, '\0').constData(), 19200));
    EXPECT_FALSE(full.writeFrame(QImage(8, 8, QImage::Format_RGB32))) << "more frames than said";
    EXPECT_TRUE(full.close());
}
