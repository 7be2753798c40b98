/*
 * Drives the exported handle functions the way an outside program would and checks that the
 * program really exports them. The main test sends known payloads through a writer handle, closes
 * and destroys it, and then opens the same file through a reader handle to compare formats, counts
 * and data. It runs with and without OpenDML, so both kinds of file must read back alike. The last
 * test looks at the program's symbol table instead of calling anything.
 */
#include "AviTestFiles.h"
#include "RiffFile.h"

#include "aviio/AviioExports.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace avitest;
using namespace rifftest;

TEST(AviioExports, VersionFillsOnlyTheOutputsGiven)
{
    // Each output pointer is optional, even all of them at once.
    aviio_version(nullptr, nullptr, nullptr, nullptr);
    int major = -1, minor = -1, patch = -1;
    const char* text = nullptr;
    aviio_version(&major, nullptr, &patch, &text);
    EXPECT_EQ(major, 0);
    // The value set before the call must survive, since no pointer to it was passed.
    EXPECT_EQ(minor, -1);
    EXPECT_EQ(patch, 0);
    EXPECT_STREQ(text, "aviio ver0.2.0");
    aviio_version(nullptr, &minor, nullptr, nullptr);
    EXPECT_EQ(minor, 2);
    // Destroying a null handle has to do nothing, for reader and writer alike.
    avireader_destroy(nullptr);
    aviwriter_destroy(nullptr);
}

TEST(AviioExports, WriteAndReadBackThroughTheHandles)
{
    // The value 0 turns the OpenDML index off and 2 turns it on, as the search for indx below
    // confirms.
    for (int dml : {0, 2}) {
        SCOPED_TRACE(dml);
        const std::string path = tempPath("exports.avi");
        void* writer = aviwriter_create();
        ASSERT_TRUE(
            aviwriter_set_video_props(writer, 0, 2, 2, aviio::fourCC("NV12"), 6, 25.0, true));
        // A count has to be set for the round without OpenDML, where open would otherwise refuse.
        // Three video and three sound chunks make six.
        ASSERT_TRUE(aviwriter_set_frame_count(writer, 0, 6));
        ASSERT_TRUE(aviwriter_set_audio_props(writer, 1, 1, 2, 8000, 32000, 16));
        ASSERT_TRUE(aviwriter_openDML(writer, dml));
        ASSERT_TRUE(aviwriter_open(writer, path.c_str()));
        for (int n = 0; n < 3; ++n) {
            std::vector<uint8_t> frame = payload(0, n, 6);
            // One video frame lasts 40 ms at 25 fps, and 32000 bytes per second * 0.04 s = 1280
            // bytes of sound.
            std::vector<uint8_t> sound = payload(1, n, 1280);
            ASSERT_TRUE(aviwriter_write_frame(writer, 0, frame.data()));
            ASSERT_TRUE(aviwriter_write_chunk(writer, 1, sound.data(), 1280));
        }
        // The file is read only after close has succeeded, because the walk needs finished sizes
        // and indexes.
        ASSERT_TRUE(aviwriter_close(writer));
        aviwriter_destroy(writer);

        std::string error;
        const auto top = walk(path, error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(top[0].find("indx") != nullptr, dml != 0);

        void* reader = avireader_create();
        ASSERT_TRUE(avireader_open(reader, path.c_str()));
        aviio_BITMAPINFO first{}, other{};
        ASSERT_TRUE(avireader_get_vformat(reader, 0, &first));
        // The file has no stream 5, yet the call must succeed and give the same video format as
        // stream 0. Both structures start zeroed so that memcmp compares equal bytes wherever the
        // call writes nothing.
        ASSERT_TRUE(avireader_get_vformat(reader, 5, &other));
        EXPECT_EQ(std::memcmp(&first, &other, sizeof first), 0);
        EXPECT_EQ(first.biCompression, aviio::fourCC("NV12"));
        EXPECT_EQ(first.biSizeImage, 6u);
        aviio_WAVEFORMATEX wave{};
        ASSERT_TRUE(avireader_get_aformat(reader, 1, &wave));
        // Two channels of 16 bits make 4 bytes per block, and 8000 * 4 = 32000 bytes per second.
        EXPECT_EQ(wave.nBlockAlign, 4u);
        EXPECT_EQ(wave.nAvgBytesPerSec, 32000u);
        aviio_streamtype_t type = 0;
        ASSERT_TRUE(avireader_get_stream_type(reader, 1, &type));
        EXPECT_EQ(type, 2u);
        unsigned count = 0, alloc = 0, code = 0;
        ASSERT_TRUE(avireader_get_stream_count(reader, &count));
        EXPECT_EQ(count, 2u);
        ASSERT_TRUE(avireader_get_codec(reader, 0, &code));
        EXPECT_EQ(code, aviio::fourCC("NV12"));
        int width = 0, height = 0;
        double fps = 0;
        ASSERT_TRUE(avireader_get_size(reader, &width, &height));
        EXPECT_EQ(width * height, 4);
        ASSERT_TRUE(avireader_get_vrate(reader, &fps));
        EXPECT_EQ(fps, 25);
        // The count for a sound stream is its number of chunks, not of samples, so it can drive
        // the read loop below.
        ASSERT_TRUE(avireader_get_frame_count(reader, 1, &count));
        ASSERT_EQ(count, 3u);
        // The buffer is sized by what the reader reports for the stream, which must be enough for
        // a whole 1280-byte chunk.
        ASSERT_TRUE(avireader_get_alloc_size(reader, 1, &alloc));
        std::vector<uint8_t> buffer(alloc);
        for (unsigned n = 0; n < count; ++n) {
            // A successful read returns the number of bytes delivered.
            ASSERT_EQ(avireader_read_frame(reader, n, 1, buffer.data()), 1280);
            // Only the bytes read are compared, as the buffer may be longer than the chunk.
            EXPECT_TRUE(hasPayload({buffer.begin(), buffer.begin() + 1280}, 1, int(n)));
        }
        EXPECT_TRUE(avireader_close(reader));
        avireader_destroy(reader);
    }
}

TEST(AviioExports, TheProgramExportsEveryFunction)
{
    // Lists the dynamic symbols the executable defines, with demangled names. These include the
    // parameter types, so a changed signature fails the test just like a missing function.
    const ToolResult symbols =
        runTool("nm", {"-D", "-C", "--defined-only", QStringLiteral(LUMEVORA_EXECUTABLE)});
    ASSERT_TRUE(symbols.ok) << symbols.err.toStdString();
    const char* functions[] = {
        "aviio_version(int*, int*, int*, char const**)",
        "avireader_create()",
        "avireader_destroy(void*)",
        "avireader_open(void*, char const*)",
        "avireader_close(void*)",
        "avireader_get_stream_count(void*, unsigned int*)",
        "avireader_read_frame(void*, unsigned int, unsigned int, void*)",
        "avireader_get_size(void*, int*, int*)",
        "avireader_get_vrate(void*, double*)",
        "avireader_get_frame_count(void*, unsigned int, unsigned int*)",
        "avireader_get_codec(void*, unsigned int, unsigned int*)",
        "avireader_get_alloc_size(void*, unsigned int, unsigned int*)",
        "avireader_get_vformat(void*, unsigned int, aviio_BITMAPINFO*)",
        "avireader_get_aformat(void*, unsigned int, aviio_WAVEFORMATEX*)",
        "avireader_get_stream_type(void*, unsigned int, unsigned int*)",
        "aviwriter_create()",
        "aviwriter_destroy(void*)",
        "aviwriter_open(void*, char const*)",
        "aviwriter_close(void*)",
        "aviwriter_write_frame(void*, unsigned char, void*)",
        "aviwriter_write_chunk(void*, unsigned char, void*, unsigned int)",
        "aviwriter_set_video_props(void*, unsigned char, int, int, unsigned int, unsigned int, "
        "double, bool)",
        "aviwriter_set_audio_props(void*, unsigned char, short, signed char, unsigned int, "
        "unsigned int, unsigned short)",
        "aviwriter_set_frame_count(void*, unsigned char, unsigned int)",
        "aviwriter_openDML(void*, int)",
    };
    // The space before and the line end after the name force a match of the whole symbol, not of a
    // part of a longer one.
    for (const char* function : functions)
        EXPECT_TRUE(symbols.out.contains(QString(" ") + function + "\n")) << function;
}
