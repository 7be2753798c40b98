#include "aviio/AviRecords.h"

#include <algorithm>
#include <cstring>

namespace aviio {

Bytes MainHeader::toBytes() const
{
    Bytes out;
    out.reserve(kSize);
    for (uint32_t value : {microSecPerFrame, maxBytesPerSec, paddingGranularity, flags, totalFrames,
                           initialFrames, streams, suggestedBufferSize, width, height})
        put32(out, value);
    for (uint32_t value : reserved)
        put32(out, value);
    return out;
}

MainHeader MainHeader::fromBytes(const uint8_t* data)
{
    MainHeader h;
    uint32_t* fields[] = {
        &h.microSecPerFrame, &h.maxBytesPerSec, &h.paddingGranularity,  &h.flags, &h.totalFrames,
        &h.initialFrames,    &h.streams,        &h.suggestedBufferSize, &h.width, &h.height};
    for (uint32_t* field : fields) {
        *field = get32(data);
        data += 4;
    }
    for (uint32_t& value : h.reserved) {
        value = get32(data);
        data += 4;
    }
    return h;
}

Bytes StreamHeader::toBytes() const
{
    Bytes out;
    out.reserve(kSize);
    put32(out, fccType);
    put32(out, fccHandler);
    put32(out, flags);
    put16(out, priority);
    put16(out, language);
    for (uint32_t value :
         {initialFrames, scale, rate, start, length, suggestedBufferSize, quality, sampleSize})
        put32(out, value);
    for (int16_t value : {left, top, right, bottom})
        put16(out, uint16_t(value));
    return out;
}

StreamHeader StreamHeader::fromBytes(const uint8_t* data)
{
    StreamHeader h;
    h.fccType = get32(data);
    h.fccHandler = get32(data + 4);
    h.flags = get32(data + 8);
    h.priority = get16(data + 12);
    h.language = get16(data + 14);
    uint32_t* fields[] = {&h.initialFrames,       &h.scale,   &h.rate,      &h.start, &h.length,
                          &h.suggestedBufferSize, &h.quality, &h.sampleSize};
    const uint8_t* in = data + 16;
    for (uint32_t* field : fields) {
        *field = get32(in);
        in += 4;
    }
    h.left = int16_t(get16(in));
    h.top = int16_t(get16(in + 2));
    h.right = int16_t(get16(in + 4));
    h.bottom = int16_t(get16(in + 6));
    return h;
}

Bytes BitmapInfoHeader::toBytes() const
{
    Bytes out;
    out.reserve(kSize);
    put32(out, biSize);
    put32(out, uint32_t(biWidth));
    put32(out, uint32_t(biHeight));
    put16(out, biPlanes);
    put16(out, biBitCount);
    put32(out, biCompression);
    put32(out, biSizeImage);
    put32(out, uint32_t(biXPelsPerMeter));
    put32(out, uint32_t(biYPelsPerMeter));
    put32(out, biClrUsed);
    put32(out, biClrImportant);
    return out;
}

BitmapInfoHeader BitmapInfoHeader::fromBytes(const uint8_t* data)
{
    BitmapInfoHeader h;
    h.biSize = get32(data);
    h.biWidth = int32_t(get32(data + 4));
    h.biHeight = int32_t(get32(data + 8));
    h.biPlanes = get16(data + 12);
    h.biBitCount = get16(data + 14);
    h.biCompression = get32(data + 16);
    h.biSizeImage = get32(data + 20);
    h.biXPelsPerMeter = int32_t(get32(data + 24));
    h.biYPelsPerMeter = int32_t(get32(data + 28));
    h.biClrUsed = get32(data + 32);
    h.biClrImportant = get32(data + 36);
    return h;
}

Bytes WaveFormatExtensible::toBytes() const
{
    Bytes out;
    out.reserve(kSize);
    put16(out, wFormatTag);
    put16(out, nChannels);
    put32(out, nSamplesPerSec);
    put32(out, nAvgBytesPerSec);
    put16(out, nBlockAlign);
    put16(out, wBitsPerSample);
    put16(out, cbSize);
    put16(out, wValidBitsPerSample);
    put32(out, dwChannelMask);
    out.insert(out.end(), subFormat.begin(), subFormat.end());
    return out;
}

WaveFormatExtensible WaveFormatExtensible::fromBytes(const uint8_t* data, uint32_t size)
{
    uint8_t full[kSize] = {};
    std::memcpy(full, data, std::min(size, kSize));
    WaveFormatExtensible f;
    f.wFormatTag = get16(full);
    f.nChannels = get16(full + 2);
    f.nSamplesPerSec = get32(full + 4);
    f.nAvgBytesPerSec = get32(full + 8);
    f.nBlockAlign = get16(full + 12);
    f.wBitsPerSample = get16(full + 14);
    f.cbSize = get16(full + 16);
    f.wValidBitsPerSample = get16(full + 18);
    f.dwChannelMask = get32(full + 20);
    std::copy(full + 24, full + 40, f.subFormat.begin());
    return f;
}

std::array<uint8_t, 16> WaveFormatExtensible::pcmSubFormat()
{
    return {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
}

Bytes IndexHeader::toBytes() const
{
    Bytes out;
    out.reserve(kSize);
    put32(out, fcc);
    put32(out, cb);
    put16(out, longsPerEntry);
    put8(out, indexSubType);
    put8(out, indexType);
    put32(out, entriesInUse);
    put32(out, chunkId);
    put64(out, baseOffset);
    put32(out, reserved);
    return out;
}

IndexHeader IndexHeader::fromBytes(const uint8_t* data)
{
    IndexHeader h;
    h.fcc = get32(data);
    h.cb = get32(data + 4);
    h.longsPerEntry = get16(data + 8);
    h.indexSubType = data[10];
    h.indexType = data[11];
    h.entriesInUse = get32(data + 12);
    h.chunkId = get32(data + 16);
    h.baseOffset = get64(data + 20);
    h.reserved = get32(data + 28);
    return h;
}

} // namespace aviio
