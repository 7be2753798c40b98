/*
 * Writes AVI files with the writer and checks them byte by byte through an independent chunk
 * walker, and in part with ffmpeg and ffprobe. A typical test writes a file into the temp folder,
 * walks its chunk tree, resolves the old and OpenDML indexes to data positions, and then compares
 * the data there with the expected stream and sequence number. Limits far below the real ones make
 * small files split into many indexes and RIFF parts. The walk has to succeed before an index is
 * followed, because the lookups start from its tree.
 */
#include "AviTestFiles.h"
#include "RiffFile.h"

#include "aviio/AviWriter.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace avitest;
using namespace rifftest;

namespace {

// The result refers into the vector, so the vector must outlive it and must not be empty. Pointers
// returned by find depend on the same tree.
const Chunk& firstPart(const std::vector<Chunk>& top)
{
    return top.front();
}

Bytes chunkData(const std::string& path, const Chunk& c)
{
    // Skips the four-character code and the size field, so offsets used on the result count from
    // the start of the chunk's data.
    return readAt(path, c.pos + 8, c.size);
}

uint64_t fileSize(const std::string& path)
{
    return uint64_t(QFileInfo(QString::fromStdString(path)).size());
}

// Checks that the i-th indexed chunk of each stream carries sequence number i.
void expectIndexedPayloads(const std::string& path, const std::vector<IndexedChunk>& chunks,
                           int stream)
{
    // Stops at the first mismatch, since one shifted entry would otherwise report a failure for
    // each chunk after it.
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (!hasPayload(readAt(path, chunks[i].dataPos, chunks[i].size), stream, int(i))) {
            ADD_FAILURE() << "stream " << stream << " chunk " << i << " has another's data";
            return;
        }
    }
}

} // namespace

TEST(AviWriter, ThreeFramesWithSoundHaveEveryHeaderAndIndex)
{
    const std::string path = tempPath("three.avi");
    ASSERT_TRUE(writeTestAvi(path, {}));
    std::string error;
    const std::vector<Chunk> top = walk(path, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].listType, "AVI ");

    const Chunk* movi = firstPart(top).find("LIST", "movi");
    ASSERT_TRUE(movi);
    std::vector<std::string> ids;
    for (const Chunk& c : movi->children)
        ids.push_back(c.fcc);
    // Data chunks alternate in the order they were written, and the standard indexes follow at the
    // end of the movi list, one per stream.
    const std::vector<std::string> expected = {"00dc", "01wb", "00dc", "01wb",
                                               "00dc", "01wb", "ix00", "ix01"};
    EXPECT_EQ(ids, expected);
    // 267 bytes of sound after frame 1: odd, so a pad byte follows (the walk checked it).
    EXPECT_EQ(movi->children[3].size, 267u);

    const Chunk* idx1 = firstPart(top).find("idx1");
    ASSERT_TRUE(idx1);
    const Bytes idx = chunkData(path, *idx1);
    // Three video and three sound chunks give six entries of 16 bytes each.
    ASSERT_EQ(idx.size(), 6u * 16);
    // Old index offsets count from the movi list type, whose own four bytes put the first chunk at
    // 4.
    EXPECT_EQ(u32(idx, 8), 4u) << "the first chunk lies right after the list type";
    for (int stream : {0, 1}) {
        const auto chunks = oldIndex(path, top, stream ? "01wb" : "00dc", error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(chunks.size(), 3u);
        expectIndexedPayloads(path, chunks, stream);
    }

    const auto streams = openDmlIndexes(path, top, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(streams.size(), 2u);
    for (int stream : {0, 1}) {
        // A small file needs just one standard index per stream, and its offsets can count from
        // the start of the file.
        EXPECT_EQ(streams[size_t(stream)].bases, std::vector<uint64_t>{0});
        EXPECT_EQ(streams[size_t(stream)].chunks.size(), 3u);
        expectIndexedPayloads(path, streams[size_t(stream)].chunks, stream);
    }
    EXPECT_EQ(streams[0].durations, std::vector<uint32_t>{3}) << "video: frames";
    EXPECT_EQ(streams[1].durations, std::vector<uint32_t>{266 + 267 + 267}) << "sound: samples";

    const Bytes avih = chunkData(path, *firstPart(top).find("avih"));
    // Offset 16 of the main header holds the total frames and offset 24 the number of streams.
    EXPECT_EQ(u32(avih, 16), 3u);
    EXPECT_EQ(u32(avih, 24), 2u);
    EXPECT_EQ(u32(chunkData(path, *firstPart(top).find("dmlh")), 0), 3u);

    const auto strh = firstPart(top).findAll("strh");
    const auto strf = firstPart(top).findAll("strf");
    ASSERT_EQ(strh.size(), 2u);
    ASSERT_EQ(strf.size(), 2u);
    // Offset 32 of a stream header is its length in the stream's own units: frames for video,
    // blocks for sound. With one-byte blocks, 266 + 267 + 267 bytes make 800 blocks, which is 0.1
    // s at 8000 Hz.
    EXPECT_EQ(u32(chunkData(path, *strh[0]), 32), 3u);
    EXPECT_EQ(u32(chunkData(path, *strh[1]), 32), 800u) << "sound spans the video's 0.1 s";
    const Bytes video = chunkData(path, *strf[0]);
    EXPECT_EQ(u16(video, 14), 12u) << "NV12 has 12 bits a pixel";
    // The image size is 4 * 4 * 3 / 2 = 24 bytes.
    EXPECT_EQ(u32(video, 20), kFrameSize);
    const Bytes audio = chunkData(path, *strf[1]);
    EXPECT_EQ(u16(audio, 0), 1u);
    EXPECT_EQ(u16(audio, 12), 1u) << "block alignment";
    // The 22 extra bytes follow the 18 bytes of the plain wave format, which places the channel
    // mask at offset 20.
    EXPECT_EQ(u16(audio, 16), 22u) << "cbSize";
    EXPECT_EQ(u32(audio, 20), 1u) << "channel mask";
}

TEST(AviWriter, FrameRateIsReducedToRateAndScale)
{
    struct Case
    {
        double fps;
        uint32_t rate, scale, microSeconds;
    };
    // Rate divided by scale must give back the frame rate in lowest terms: 12.5 becomes 25 / 2,
    // and 29.97 becomes 2997 / 100. The frame time is rounded to the nearest microsecond, so
    // 1000000 * 100 / 2997 = 33366.7 gives 33367, while 30 fps gives 33333.
    for (const Case& c : {Case{29.97, 2997, 100, 33367}, Case{25, 25, 1, 40000},
                          Case{12.5, 25, 2, 80000}, Case{30, 30, 1, 33333}}) {
        const std::string path = tempPath("rate.avi");
        aviio::AviWriter writer;
        writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, c.fps, true);
        writer.setFrameCount(0, 1);
        ASSERT_TRUE(writer.open(path));
        // No frame is written: the headers under test are complete after open and close alone, and
        // the walk must accept such an empty file too.
        ASSERT_TRUE(writer.close());
        std::string error;
        const auto top = walk(path, error);
        ASSERT_EQ(error, "");
        const Bytes strh = chunkData(path, *top[0].find("strh"));
        EXPECT_EQ(u32(strh, 24), c.rate) << c.fps;
        EXPECT_EQ(u32(strh, 20), c.scale) << c.fps;
        EXPECT_EQ(u32(chunkData(path, *top[0].find("avih")), 0), c.microSeconds) << c.fps;
    }
}

// Each block uses a fresh writer, so that a refusal comes from the one condition it sets up and
// not from state left by an earlier case.
TEST(AviWriter, RefusesWhatItCannotWrite)
{
    const std::string path = tempPath("refused.avi");
    const uint8_t data[8] = {};
    {
        aviio::AviWriter writer;
        EXPECT_FALSE(writer.open(path)) << "no stream configured";
        EXPECT_FALSE(writer.writeChunk(0, data, 8)) << "not open";
        EXPECT_FALSE(writer.close()) << "not open";
    }
    {
        aviio::AviWriter writer;
        writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, 25, true);
        writer.setOpenDML(false);
        EXPECT_FALSE(writer.open(path)) << "no frame count without OpenDML";
    }
    {
        aviio::AviWriter writer;
        writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, 25, true);
        writer.setAudioProps(2, 1, 2, 48000, 192000, 16);
        // Stream numbers must run without a gap, so leaving out stream 1 makes open fail.
        EXPECT_FALSE(writer.open(path)) << "streams 0 and 2";
    }
    {
        aviio::AviWriter writer;
        writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, 25, true);
        writer.setFrameCount(0, 4);
        EXPECT_FALSE(writer.open("/nonexistent-folder/x.avi"));
        EXPECT_FALSE(writer.writeFrame(0, data)) << "after a failed open";
    }
    // Leaves the writer open with all four reserved chunks used. The refused sound chunks in
    // between must not use up any of that room, or the fourth frame would fail.
    const auto fourFrames = [&](aviio::AviWriter& writer) {
        writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, 25, true);
        writer.setFrameCount(0, 4);
        EXPECT_TRUE(writer.open(path));
        EXPECT_FALSE(writer.writeChunk(1, data, 8)) << "a stream that was never configured";
        // The set of streams is fixed by open, so configuring stream 1 now does not make it
        // writable.
        writer.setAudioProps(1, 1, 2, 48000, 192000, 16);
        EXPECT_FALSE(writer.writeChunk(1, data, 8)) << "a stream configured after open";
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(writer.writeFrame(0, data));
    };
    aviio::AviWriter four;
    fourFrames(four);
    ASSERT_TRUE(four.close());
    // Both writers use the same path, so this size has to be taken before the second one
    // overwrites the file.
    const uint64_t size = fileSize(path);
    aviio::AviWriter five;
    fourFrames(five);
    EXPECT_FALSE(five.writeFrame(0, data)) << "the fifth of four chunks";
    ASSERT_TRUE(five.close());
    // Equal sizes show that the refused fifth frame left no bytes behind and that close still
    // works after a refusal.
    EXPECT_EQ(fileSize(path), size);
}

TEST(AviWriter, DefaultFrameCountReservesRoomFor128StandardIndexes)
{
    const std::string path = tempPath("default.avi");
    aviio::AviWriter writer;
    writer.setVideoProps(0, 2, 2, aviio::fourCC("NV12"), 6, 25, true);
    ASSERT_TRUE(writer.open(path));
    ASSERT_TRUE(writer.close());
    std::string error;
    const auto top = walk(path, error);
    ASSERT_EQ(error, "");
    // The 8-byte chunk header, 24 bytes of super index fields and 128 entries of 16 bytes add up
    // to 2080.
    EXPECT_EQ(top[0].find("indx")->size + 8, 2080u);
}

TEST(AviWriter, EachStreamsIndexesCountFromTheirOwnBase)
{
    // 2100 frames with sound: each stream needs a second standard index, started at that
    // stream's own 2044th chunk while the other stream's index goes on.
    const std::string path = tempPath("second-index.avi");
    // The two values set only the frame count and sound; the limits keep their defaults, so the
    // second index comes from the number of chunks and not from the span.
    ASSERT_TRUE(writeTestAvi(path, {2100, true}));
    std::string error;
    const auto top = walk(path, error);
    ASSERT_EQ(error, "");
    const auto streams = openDmlIndexes(path, top, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(streams.size(), 2u);
    for (int stream : {0, 1}) {
        const StreamIndex& s = streams[size_t(stream)];
        ASSERT_EQ(s.chunks.size(), 2100u);
        ASSERT_EQ(s.bases.size(), 2u);
        // Entry 2043 counts from zero. Its data position less 8 is its chunk header, where the new
        // index must have its base. The video and sound chunks lie at different positions, so a
        // base shared by both streams would fail here.
        EXPECT_EQ(s.bases[1], s.chunks[2043].dataPos - 8) << "the 2044th chunk's own position";
        expectIndexedPayloads(path, s.chunks, stream);
    }
}

TEST(AviWriter, NoIndexEntryReachesPastItsOffsetRange)
{
    // With a span of 5000 bytes standing in for 4 GiB, one RIFF part needs many indexes.
    const std::string path = tempPath("span.avi");
    // A frame takes 32 bytes of video chunk and 274 or 276 bytes of sound chunk, so 300 frames
    // fill 92200 bytes, more than 18 spans of 5000.
    ASSERT_TRUE(writeTestAvi(path, {300, true, 1000000000, 4000000000, 5000}));
    std::string error;
    const auto top = walk(path, error);
    ASSERT_EQ(error, "");
    // The RIFF limits are far above the file size, so the many indexes cannot come from a split
    // into parts.
    ASSERT_EQ(top.size(), 1u);
    const auto streams = openDmlIndexes(path, top, error);
    ASSERT_EQ(error, "");
    for (int stream : {0, 1}) {
        const StreamIndex& s = streams[size_t(stream)];
        ASSERT_EQ(s.chunks.size(), 300u);
        EXPECT_GT(s.bases.size(), 10u);
        expectIndexedPayloads(path, s.chunks, stream);
    }
    // Decoding into the null output makes ffmpeg read the whole file, and at this log level it
    // prints only errors, so empty error output is part of the check.
    const ToolResult decode =
        runTool("ffmpeg", {"-v", "error", "-i", QString::fromStdString(path), "-f", "null", "-"});
    EXPECT_TRUE(decode.ok);
    EXPECT_EQ(decode.err, "");
}

TEST(AviWriter, LargeFilesGoOnInAvixPartsThatOutsideToolsRead)
{
    struct Case
    {
        const char* name;
        Layout layout;
        // A lower bound on the number of RIFF parts, not an exact count, because headers and
        // indexes take room as well.
        size_t parts;
    };
    // The chunks with sound take 92200 bytes against limits of 20000 and 25000; video alone takes
    // 300 * 32 = 9600 bytes against 3000.
    const Case cases[] = {
        {"one part", {300, true}, 1},
        {"several parts", {300, true, 20000, 25000}, 3},
        {"video only", {300, false, 3000, 3000}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath("parts.avi");
        ASSERT_TRUE(writeTestAvi(path, c.layout));
        std::string error;
        const auto top = walk(path, error);
        ASSERT_EQ(error, "");
        ASSERT_GE(top.size(), c.parts);
        EXPECT_EQ(top[0].listType, "AVI ");
        ASSERT_TRUE(top[0].find("idx1"));
        // Only the first part may carry the old index; later ones are reached through the OpenDML
        // indexes alone.
        for (size_t part = 1; part < top.size(); ++part) {
            EXPECT_EQ(top[part].listType, "AVIX");
            EXPECT_FALSE(top[part].find("idx1"));
        }
        // Parts may go past the limit by up to 8192 bytes, and the larger of the two limits is
        // applied to all of them.
        for (const Chunk& part : top)
            EXPECT_LE(part.size + 8,
                      std::max(c.layout.laterRiffLimit, c.layout.firstRiffLimit) + 8192);

        const auto streams = openDmlIndexes(path, top, error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(streams.size(), c.layout.audio ? 2u : 1u);
        for (size_t stream = 0; stream < streams.size(); ++stream) {
            EXPECT_EQ(streams[stream].chunks.size(), 300u);
            expectIndexedPayloads(path, streams[stream].chunks, int(stream));
        }
        // The main header counts just the frames of the first part, which are those the old index
        // lists, while dmlh counts the frames of the whole file.
        const auto firstPartFrames = oldIndex(path, top, "00dc", error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(u32(chunkData(path, *top[0].find("avih")), 16), firstPartFrames.size());
        EXPECT_EQ(u32(chunkData(path, *top[0].find("dmlh")), 0), 300u);

        const QString file = QString::fromStdString(path);
        // Counting packets makes ffprobe read through the file instead of trusting the header
        // totals, so frames in later parts have to be found too.
        const ToolResult probe =
            runTool("ffprobe", {"-v", "error", "-count_packets", "-show_entries",
                                "stream=codec_name,nb_read_packets", "-of", "csv=p=0", file});
        ASSERT_TRUE(probe.ok) << probe.err.toStdString();
        EXPECT_EQ(probe.err, "");
        // Each chunk must come back as one packet, in lines of codec name and count, video first.
        const QString expected = c.layout.audio ? "rawvideo,300\npcm_u8,300\n" : "rawvideo,300\n";
        EXPECT_EQ(probe.out, expected);
        const ToolResult decode = runTool("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"});
        EXPECT_TRUE(decode.ok);
        EXPECT_EQ(decode.err, "");
    }
}
