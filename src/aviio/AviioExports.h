/*
 * Declares what a calling program sees: functions around untyped handles and two packed structures
 * with a fixed byte layout. Each handle comes from a create function and goes back to the destroy
 * function of the same kind, with the other calls in between. Values returned through pointers
 * count only when the call returned true.
 */
#pragma once
// The AVI library's functions for other programs: opaque reader and writer handles, each call
// forwarding to one operation of aviio::AviReader or aviio::AviWriter. C++ linkage: the
// parameter types are part of each exported symbol.
#include <cstdint>

// Keeps these functions visible to other programs even when the library is built with hidden
// symbols by default.
#define AVIIO_EXPORT __attribute__((visibility("default")))

#pragma pack(push, 1)
// The fields add up to 40 bytes: eight of 4 bytes outside the two 16-bit ones make 36 with biSize,
// and those two add 4.
struct aviio_BITMAPINFO
{
    uint32_t biSize;
    int32_t biWidth;
    // Signed because a bitmap header can give a negative height for rows stored top down.
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

// Packing matters here: the fields take 2+2+4+4+2+2+2 = 18 bytes, but with normal alignment the
// size would be padded to 20.
struct aviio_WAVEFORMATEX
{
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
// These stop the build when a changed field or lost packing would shift the layout that callers
// rely on.
static_assert(sizeof(aviio_BITMAPINFO) == 40, "a bitmap-info header has 40 bytes");
static_assert(sizeof(aviio_WAVEFORMATEX) == 18, "a wave format has 18 bytes");

// 1 video, 2 any other stream.
using aviio_streamtype_t = uint32_t;

AVIIO_EXPORT void aviio_version(int* major, int* minor, int* patch, const char** text);

AVIIO_EXPORT void* avireader_create();
AVIIO_EXPORT void avireader_destroy(void* reader);
AVIIO_EXPORT bool avireader_open(void* reader, const char* path);
AVIIO_EXPORT bool avireader_close(void* reader);
AVIIO_EXPORT bool avireader_get_stream_count(void* reader, unsigned* count);
AVIIO_EXPORT int avireader_read_frame(void* reader, unsigned frame, unsigned stream, void* buffer);
AVIIO_EXPORT bool avireader_get_size(void* reader, int* width, int* height);
AVIIO_EXPORT bool avireader_get_vrate(void* reader, double* fps);
AVIIO_EXPORT bool avireader_get_frame_count(void* reader, unsigned stream, unsigned* count);
AVIIO_EXPORT bool avireader_get_codec(void* reader, unsigned stream, unsigned* code);
AVIIO_EXPORT bool avireader_get_alloc_size(void* reader, unsigned stream, unsigned* size);
// The stream number has no effect in this call or the next: the reader is asked for its one video
// or audio format.
AVIIO_EXPORT bool avireader_get_vformat(void* reader, unsigned stream, aviio_BITMAPINFO* format);
AVIIO_EXPORT bool avireader_get_aformat(void* reader, unsigned stream, aviio_WAVEFORMATEX* format);
AVIIO_EXPORT bool avireader_get_stream_type(void* reader, unsigned stream,
                                            aviio_streamtype_t* type);

AVIIO_EXPORT void* aviwriter_create();
AVIIO_EXPORT void aviwriter_destroy(void* writer);
AVIIO_EXPORT bool aviwriter_open(void* writer, const char* path);
AVIIO_EXPORT bool aviwriter_close(void* writer);
AVIIO_EXPORT bool aviwriter_write_frame(void* writer, unsigned char stream, void* data);
AVIIO_EXPORT bool aviwriter_write_chunk(void* writer, unsigned char stream, void* data,
                                        unsigned size);
// frameBufferSize also sets how many bytes aviwriter_write_frame takes from its data, since that
// call has no size of its own. Frames of 640 by 480 at 3 bytes a pixel need 921600.
AVIIO_EXPORT bool aviwriter_set_video_props(void* writer, unsigned char stream, int width,
                                            int height, unsigned fourcc, unsigned frameBufferSize,
                                            double fps, bool resetHeader);
AVIIO_EXPORT bool aviwriter_set_audio_props(void* writer, unsigned char stream, short format,
                                            signed char channels, unsigned sampleRate,
                                            unsigned bytesPerSecond, unsigned short bitsPerSample);
// The count covers all streams together: 100 video and 100 audio chunks need at least 200.
AVIIO_EXPORT bool aviwriter_set_frame_count(void* writer, unsigned char stream, unsigned count);
AVIIO_EXPORT bool aviwriter_openDML(void* writer, int on);
