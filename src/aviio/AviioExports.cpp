/*
 * Turns calls on a plain pointer into method calls on a reader or writer object. A handle made by
 * a create function passes through a cast helper on each later call until the matching destroy
 * function deletes it. Getters other than avireader_get_vrate fill a local first and copy it out
 * after success, so a failed call leaves the caller's variable as it was.
 */
#include "aviio/AviioExports.h"

#include "aviio/AviReader.h"
#include "aviio/AviWriter.h"

namespace {

// The cast is unchecked: the handle must be a live one from avireader_create. Null, a writer
// handle or a destroyed one is undefined behaviour.
aviio::AviReader& reader(void* handle)
{
    return *static_cast<aviio::AviReader*>(handle);
}

aviio::AviWriter& writer(void* handle)
{
    return *static_cast<aviio::AviWriter*>(handle);
}

} // namespace

// Null skips a value the caller does not want. The text is a string literal, so it stays valid and
// must not be freed; its digits have to be kept in step with the three numbers.
void aviio_version(int* major, int* minor, int* patch, const char** text)
{
    if (major)
        *major = 0;
    if (minor)
        *minor = 2;
    if (patch)
        *patch = 0;
    if (text)
        *text = "aviio ver0.2.0";
}

// The caller owns the object and gives it back through avireader_destroy. A failed allocation
// throws instead of returning null.
void* avireader_create()
{
    return new aviio::AviReader;
}

void avireader_destroy(void* handle)
{
    // The cast back matters: deleting a plain void pointer would run no destructor. A null handle
    // does nothing.
    delete static_cast<aviio::AviReader*>(handle);
}

bool avireader_open(void* handle, const char* path)
{
    return reader(handle).open(path);
}

bool avireader_close(void* handle)
{
    return reader(handle).close();
}

bool avireader_get_stream_count(void* handle, unsigned* count)
{
    uint32_t value = 0;
    if (!reader(handle).streamCount(value))
        return false;
    *count = value;
    return true;
}

int avireader_read_frame(void* handle, unsigned frame, unsigned stream, void* buffer)
{
    // Stream numbers go to the reader as signed values, so 4294967295 arrives as -1. The length of
    // the buffer is not passed on, so the caller has to provide enough room beforehand.
    return reader(handle).readFrame(frame, int32_t(stream), buffer);
}

bool avireader_get_size(void* handle, int* width, int* height)
{
    int32_t w = 0;
    int32_t h = 0;
    if (!reader(handle).size(w, h))
        return false;
    *width = w;
    *height = h;
    return true;
}

bool avireader_get_vrate(void* handle, double* fps)
{
    // The reader gets a reference to the caller's variable itself, so fps must point to a double
    // even if the call fails.
    return reader(handle).videoRate(*fps);
}

bool avireader_get_frame_count(void* handle, unsigned stream, unsigned* count)
{
    uint32_t value = 0;
    if (!reader(handle).frameCount(int32_t(stream), value))
        return false;
    *count = value;
    return true;
}

bool avireader_get_codec(void* handle, unsigned stream, unsigned* code)
{
    uint32_t value = 0;
    if (!reader(handle).codec(int32_t(stream), value))
        return false;
    *code = value;
    return true;
}

bool avireader_get_alloc_size(void* handle, unsigned stream, unsigned* size)
{
    uint32_t value = 0;
    if (!reader(handle).allocSize(int32_t(stream), value))
        return false;
    *size = value;
    return true;
}

bool avireader_get_vformat(void* handle, unsigned, aviio_BITMAPINFO* format)
{
    aviio::BitmapInfoHeader h;
    // The braces below fill the structure by position, so their order must match the field order
    // of aviio_BITMAPINFO. Two swapped fields of the same type would still compile.
    if (!reader(handle).videoFormat(h))
        return false;
    *format = {h.biSize,          h.biWidth,       h.biHeight,      h.biPlanes,
               h.biBitCount,      h.biCompression, h.biSizeImage,   h.biXPelsPerMeter,
               h.biYPelsPerMeter, h.biClrUsed,     h.biClrImportant};
    return true;
}

bool avireader_get_aformat(void* handle, unsigned, aviio_WAVEFORMATEX* format)
{
    aviio::WaveFormatExtensible f;
    if (!reader(handle).audioFormat(f))
        return false;
    format->wFormatTag = f.wFormatTag;
    format->nChannels = f.nChannels;
    format->nSamplesPerSec = f.nSamplesPerSec;
    format->nAvgBytesPerSec = f.nAvgBytesPerSec;
    format->nBlockAlign = f.nBlockAlign;
    format->wBitsPerSample = f.wBitsPerSample;
    return true;
}

bool avireader_get_stream_type(void* handle, unsigned stream, aviio_streamtype_t* type)
{
    uint32_t value = 0;
    if (!reader(handle).streamType(int32_t(stream), value))
        return false;
    *type = value;
    return true;
}

void* aviwriter_create()
{
    return new aviio::AviWriter;
}

void aviwriter_destroy(void* handle)
{
    delete static_cast<aviio::AviWriter*>(handle);
}

bool aviwriter_open(void* handle, const char* path)
{
    return writer(handle).open(path);
}

// Sizes and indexes are filled in at this point, so call it before aviwriter_destroy and check the
// result to learn whether the file was completed.
bool aviwriter_close(void* handle)
{
    return writer(handle).close();
}

bool aviwriter_write_frame(void* handle, unsigned char stream, void* data)
{
    return writer(handle).writeFrame(stream, data);
}

bool aviwriter_write_chunk(void* handle, unsigned char stream, void* data, unsigned size)
{
    return writer(handle).writeChunk(stream, data, size);
}

bool aviwriter_set_video_props(void* handle, unsigned char stream, int width, int height,
                               unsigned fourcc, unsigned frameBufferSize, double fps,
                               bool resetHeader)
{
    return writer(handle).setVideoProps(stream, width, height, fourcc, frameBufferSize, fps,
                                        resetHeader);
}

bool aviwriter_set_audio_props(void* handle, unsigned char stream, short format,
                               signed char channels, unsigned sampleRate, unsigned bytesPerSecond,
                               unsigned short bitsPerSample)
{
    return writer(handle).setAudioProps(stream, format, channels, sampleRate, bytesPerSecond,
                                        bitsPerSample);
}

bool aviwriter_set_frame_count(void* handle, unsigned char stream, unsigned count)
{
    return writer(handle).setFrameCount(stream, count);
}

bool aviwriter_openDML(void* handle, int on)
{
    // Any nonzero value switches it on, so -1 counts the same as 1.
    return writer(handle).setOpenDML(on != 0);
}
