/*
 * Tests AviReader on files from three sources: the project's own writer, ffmpeg, and a small file
 * assembled here byte by byte. The first two show that frames come back with the right size and
 * content. The handmade file holds details that are easy to misread, and changed copies of it
 * serve as damaged input, where open may refuse but reading must stay within its buffers. In these
 * tests stream 0 is video and stream 1 is sound.
 */
#include "AviTestFiles.h"
#include "RiffFile.h"

#include "aviio/AviReader.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace avitest;
using namespace rifftest;

namespace {

// Empties the reader's message queue, going on even after a match, so a later call sees only
// messages added since.
bool hasMessage(aviio::AviReader& reader, const std::string& text)
{
    bool found = false;
    std::string message;
    while (reader.takeMessage(message))
        found |= message == text;
    return found;
}

// Joins the frames of one stream in order, through a single buffer of allocSize bytes. The result
// is empty when the count or the size cannot be had, and reads that return 1 or less add nothing.
std::vector<uint8_t> readAll(aviio::AviReader& reader, int stream)
{
    uint32_t count = 0;
    uint32_t alloc = 0;
    std::vector<uint8_t> all;
    if (!reader.frameCount(stream, count) || !reader.allocSize(stream, alloc))
        return all;
    std::vector<uint8_t> buffer(alloc);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t got = reader.readFrame(i, stream, buffer.data());
        if (got > 1)
            all.insert(all.end(), buffer.begin(), buffer.begin() + got);
    }
    return all;
}

Bytes fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// A stream header of 56 bytes, zero except for the type and the rate. With a scale of 1 the rate
// is the number of frames or samples a second. Just its low 16 bits are stored, which is enough
// for 25 and 8000.
Bytes strh(const std::string& type, uint32_t rate)
{
    Bytes b(type.begin(), type.end());
    b.resize(56, 0);
    b[20] = 1; // dwScale
    b[24] = uint8_t(rate);
    b[25] = uint8_t(rate >> 8);
    return b;
}

// A small file by hand: one video and one audio stream whose 16-byte wave format has no cbSize,
// a list the reader does not know, and an idx1 whose offsets count from "movi".
Bytes handMadeFile(uint32_t avihSize = 56, int streamLists = 2, bool withMovi = true)
{
    // The defaults give a file the reader accepts; a different header size, another number of
    // stream lists or a missing "movi" make the variants it must refuse.
    Bytes avih(avihSize, 0);
    avih[0] = 0x40; // 40,000 us a frame
    avih[1] = 0x9C;
    avih[32] = 8; // width
    avih[36] = 6; // height
    Bytes bitmap(40, 0);
    bitmap[0] = 40;
    bitmap[20] = 16; // biSizeImage
    const Bytes wave16 = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0};
    std::vector<Bytes> hdrl = {chunk("avih", avih)};
    for (int i = 0; i < streamLists; ++i) {
        // Streams alternate, video at even places and sound at odd ones, so a third list would be
        // a second video stream.
        const bool audio = i % 2 == 1;
        hdrl.push_back(list("LIST", "strl",
                            {chunk("strh", strh(audio ? "auds" : "vids", audio ? 8000 : 25)),
                             chunk("strf", audio ? wave16 : bitmap)}));
    }
    const Bytes frame0(16, 0x11);
    // An odd size, so that the pad byte RIFF adds after such a chunk has to be taken into account.
    const Bytes frame1(5, 0x22);
    const Bytes sound(6, 0x33);
    const Bytes movi =
        list("LIST", "movi", {chunk("00dc", frame0), chunk("01wb", sound), chunk("00dc", frame1)});
    Bytes idx1;
    // Offsets count from the word "movi", whose own 4 bytes come before the first chunk.
    uint32_t offset = 4;
    for (const auto& [id, size] :
         {std::pair<std::string, uint32_t>{"00dc", 16}, {"01wb", 6}, {"00dc", 5}}) {
        idx1.insert(idx1.end(), id.begin(), id.end());
        append32(idx1, 0x10);
        append32(idx1, offset);
        append32(idx1, size);
        // Steps over the 8-byte chunk head, the data and the pad byte of an odd size. The offsets
        // become 4, 28 and 42.
        offset += 8 + size + (size & 1);
    }
    // A list of another writer's own, whose first child looks like a chunk size of nonsense.
    const Bytes notes = list("LIST", "ncdt", {chunk("\xFF\xFF\xFF\x7F", Bytes(4, 0))});
    std::vector<Bytes> parts = {list("LIST", "hdrl", hdrl), notes};
    if (withMovi)
        parts.push_back(movi);
    // Another odd size, this time just ahead of the index: a reader that ignored the padding would
    // miss idx1 by one byte.
    parts.push_back(chunk("JUNK", Bytes(3, 0)));
    parts.push_back(chunk("idx1", idx1));
    return list("RIFF", "AVI ", parts);
}

} // namespace

TEST(AviReader, ReadsEveryChunkOurWriterWrote)
{
    const std::string path = tempPath("read-own.avi");
    ASSERT_TRUE(writeTestAvi(path, {300, true, 20000, 25000}));
    aviio::AviReader reader;
    ASSERT_TRUE(reader.open(path));
    // Shows that the frames read below are found through the OpenDML index.
    EXPECT_TRUE(hasMessage(reader, "using OpenDML index"));
    int32_t width = 0, height = 0;
    double fps = 0;
    uint32_t count = 0, code = 0, type = 0, alloc = 0, streams = 0;
    ASSERT_TRUE(reader.size(width, height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    ASSERT_TRUE(reader.videoRate(fps));
    EXPECT_NEAR(fps, 30, 0.01);
    ASSERT_TRUE(reader.codec(0, code));
    EXPECT_EQ(code, aviio::fourCC("NV12"));
    ASSERT_TRUE(reader.codec(1, code));
    // For sound the code is the wave format tag, 1 for PCM, instead of four characters.
    EXPECT_EQ(code, 1u);
    ASSERT_TRUE(reader.allocSize(0, alloc));
    EXPECT_EQ(alloc, kFrameSize);
    ASSERT_TRUE(reader.streamType(0, type));
    EXPECT_EQ(type, 1u);
    // Asking for an unknown stream still succeeds, and the answer is type 2.
    ASSERT_TRUE(reader.streamType(7, type));
    EXPECT_EQ(type, 2u) << "a stream never seen";
    ASSERT_TRUE(reader.streamCount(streams));
    EXPECT_EQ(streams, 2u);

    for (int stream : {0, 1}) {
        ASSERT_TRUE(reader.frameCount(stream, count));
        ASSERT_EQ(count, 300u);
        ASSERT_TRUE(reader.allocSize(stream, alloc));
        // One buffer serves the whole stream, so allocSize must cover its largest frame; the sound
        // chunks differ in size.
        std::vector<uint8_t> buffer(alloc);
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t got = reader.readFrame(i, stream, buffer.data());
            const uint32_t size = stream == 0 ? kFrameSize : audioBytesAfterFrame(int(i));
            // Must come before the payload check, which uses got as the length of a range in the
            // buffer.
            ASSERT_EQ(got, int32_t(size)) << i;
            ASSERT_TRUE(hasPayload({buffer.begin(), buffer.begin() + got}, stream, int(i))) << i;
        }
        // The index just past the last frame gives 0.
        EXPECT_EQ(reader.readFrame(count, stream, buffer.data()), 0);
    }
    EXPECT_TRUE(reader.close());
}

TEST(AviReader, ReadsFilesThatFfmpegWrote)
{
    struct Case
    {
        const char* name;
        QStringList encode;
        uint32_t videoCodec;
        QString copyFormat;
        int audioBytes; // one second of sound, or -1 without
    };
    // One second at 10 frames a second, which gives the 10 frames expected below.
    const QStringList source = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1"};
    const QStringList sound = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:d=1"};
    const Case cases[] = {
        {"mjpeg and pcm", source + sound + QStringList{"-c:v", "mjpeg", "-c:a", "pcm_s16le"},
         aviio::fourCC("MJPG"), "mjpeg", 44100},
        {"raw yuyv", source + QStringList{"-c:v", "rawvideo", "-pix_fmt", "yuyv422"},
         aviio::fourCC("YUY2"), "rawvideo", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QString::fromStdString(tempPath("ffmpeg.avi"));
        const ToolResult made =
            runTool("ffmpeg", QStringList{"-v", "error", "-y"} + c.encode + QStringList{path});
        ASSERT_TRUE(made.ok) << made.err.toStdString();
        const QString copy = QString::fromStdString(tempPath("copy.bin"));
        // Copies the video stream without encoding it again and writes the frames one after
        // another with no container, so the file can be compared byte for byte with what readAll
        // joins.
        ASSERT_TRUE(runTool("ffmpeg", {"-v", "error", "-y", "-i", path, "-map", "0:v", "-c", "copy",
                                       "-f", c.copyFormat, copy})
                        .ok);

        aviio::AviReader reader;
        ASSERT_TRUE(reader.open(path.toStdString()));
        int32_t width = 0, height = 0;
        double fps = 0;
        uint32_t count = 0, code = 0;
        ASSERT_TRUE(reader.size(width, height));
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 48);
        ASSERT_TRUE(reader.videoRate(fps));
        EXPECT_NEAR(fps, 10, 0.001);
        ASSERT_TRUE(reader.frameCount(0, count));
        EXPECT_EQ(count, 10u);
        ASSERT_TRUE(reader.codec(0, code));
        EXPECT_EQ(code, c.videoCodec);
        EXPECT_EQ(readAll(reader, 0), fileBytes(copy)) << "the same frames as ffmpeg demuxes";
        if (c.audioBytes > 0) {
            aviio::WaveFormatExtensible format;
            ASSERT_TRUE(reader.audioFormat(format));
            EXPECT_EQ(format.wFormatTag, 1u);
            EXPECT_EQ(format.nChannels, 1u);
            EXPECT_EQ(format.nSamplesPerSec, 22050u);
            // 22050 mono samples of 2 bytes each are 44100 bytes.
            EXPECT_EQ(readAll(reader, 1).size(), size_t(c.audioBytes));
        }
    }
}

TEST(AviReader, LearnsIdx1OffsetsFromMoviAndPassesOverWhatItDoesNotKnow)
{
    const std::string path = tempPath("hand.avi");
    writeFile(path, handMadeFile());
    aviio::AviReader reader;
    ASSERT_TRUE(reader.open(path));
    aviio::WaveFormatExtensible format;
    // The handmade wave format is 16 bytes long. Reading more than that would put the reader out
    // of step with the chunks after it, which the frame count below would show.
    ASSERT_TRUE(reader.audioFormat(format));
    EXPECT_EQ(format.nSamplesPerSec, 8000u);
    EXPECT_EQ(format.wBitsPerSample, 16u);
    double fps = 0;
    ASSERT_TRUE(reader.videoRate(fps));
    EXPECT_EQ(fps, 25);
    uint32_t count = 0;
    ASSERT_TRUE(reader.frameCount(0, count));
    EXPECT_EQ(count, 2u) << "the index after the 16-byte format was read";
    // The largest of the three chunks has 16 bytes; the others have 5 and 6. Each is filled with
    // its own value, so the first byte tells which one was read.
    std::vector<uint8_t> buffer(16);
    EXPECT_EQ(reader.readFrame(0, 0, buffer.data()), 16);
    EXPECT_EQ(buffer[0], 0x11);
    EXPECT_EQ(reader.readFrame(1, 0, buffer.data()), 5);
    EXPECT_EQ(buffer[0], 0x22);
    EXPECT_EQ(reader.readFrame(0, 1, buffer.data()), 6);
    EXPECT_EQ(buffer[0], 0x33);
}

TEST(AviReader, DamagedFilesNeitherCrashNorHang)
{
    Bytes unclosed = handMadeFile();
    // An unfinished file: its "movi" list still has size 0.
    const std::string head(unclosed.begin(), unclosed.end());
    const size_t movi = head.find("movi");
    ASSERT_NE(movi, std::string::npos);
    // In a list the size stands in the 4 bytes just before its type word.
    std::fill(unclosed.begin() + long(movi) - 4, unclosed.begin() + long(movi), 0);
    Bytes hugeIndex = handMadeFile();
    const size_t idx1 = std::string(hugeIndex.begin(), hugeIndex.end()).find("idx1");
    // Past the 8-byte chunk head, an entry holds id, flags, offset and size of 4 bytes each, so
    // the first entry's size is at 8 + 12 = 20. It becomes 0xFFFFFFFF.
    std::fill(hugeIndex.begin() + long(idx1) + 20, hugeIndex.begin() + long(idx1) + 24, 0xFF);
    Bytes cut = handMadeFile();
    // The idx1 chunk at the end holds 48 bytes of entries. Without the last 30 there remain one
    // whole entry and 2 bytes of the next.
    cut.resize(cut.size() - 30);

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool opens;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"garbage", Bytes(1000, 0xEE), false},
        {"no movi", handMadeFile(56, 2, false), false},
        {"avih of 57 bytes", handMadeFile(57), false},
        {"three stream lists", handMadeFile(56, 3), false},
        {"unclosed movi", unclosed, true},
        {"index entry of 4 GiB", hugeIndex, true},
        {"cut short", cut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath("damaged.avi");
        writeFile(path, c.bytes);
        aviio::AviReader reader;
        // The checks after this run even when open has refused the file, so the reader must still
        // answer sensibly then.
        EXPECT_EQ(reader.open(path), c.opens);
        for (int stream : {0, 1}) {
            uint32_t alloc = 0;
            uint32_t count = 0;
            ASSERT_TRUE(reader.allocSize(stream, alloc));
            // A size taken from a damaged index must not lead to a buffer larger than the file
            // itself; for the empty file it has to be 0.
            EXPECT_LE(alloc, c.bytes.size());
            ASSERT_TRUE(reader.frameCount(stream, count));
            // The extra byte keeps the buffer from being empty when alloc is 0, so data() points
            // at real storage.
            std::vector<uint8_t> buffer(alloc + 1);
            // Just the upper limit matters here: a read may fail or come up short, but must not
            // report more than the buffer was sized for.
            for (uint32_t i = 0; i < count; ++i)
                EXPECT_LE(reader.readFrame(i, stream, buffer.data()), int32_t(alloc));
        }
    }
}
