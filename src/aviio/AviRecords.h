#pragma once
// The fixed-layout records of an AVI file, kept as plain fields in memory and turned into
// (or read from) their exact little-endian bytes, field after field in one list per record.
#include "aviio/LittleEndian.h"

#include <array>
#include <cstdint>

namespace aviio {

// "avih": 56 bytes of data.
struct MainHeader
{
    static constexpr uint32_t kSize = 56;
    uint32_t microSecPerFrame = 0;
    uint32_t maxBytesPerSec = 0;
    uint32_t paddingGranularity = 0;
    uint32_t flags = 0;
    uint32_t totalFrames = 0;
    uint32_t initialFrames = 0;
    uint32_t streams = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<uint32_t, 4> reserved{};

    // Every field in the order of its bytes.
    template <class Self, class Visit>
    static void eachField(Self& self, Visit&& visit)
    {
        visit(self.microSecPerFrame, self.maxBytesPerSec, self.paddingGranularity, self.flags,
              self.totalFrames, self.initialFrames, self.streams, self.suggestedBufferSize,
              self.width, self.height, self.reserved);
    }

    [[nodiscard]] Bytes toBytes() const;
    static MainHeader fromBytes(const uint8_t* data);
};

// "strh": 56 bytes of data.
struct StreamHeader
{
    static constexpr uint32_t kSize = 56;
    uint32_t fccType = 0;
    uint32_t fccHandler = 0;
    uint32_t flags = 0;
    uint16_t priority = 0;
    uint16_t language = 0;
    uint32_t initialFrames = 0;
    uint32_t scale = 0;
    uint32_t rate = 0;
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t quality = 0;
    uint32_t sampleSize = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    // Every field in the order of its bytes.
    template <class Self, class Visit>
    static void eachField(Self& self, Visit&& visit)
    {
        visit(self.fccType, self.fccHandler, self.flags, self.priority, self.language,
              self.initialFrames, self.scale, self.rate, self.start, self.length,
              self.suggestedBufferSize, self.quality, self.sampleSize, self.left, self.top,
              self.right, self.bottom);
    }

    [[nodiscard]] Bytes toBytes() const;
    static StreamHeader fromBytes(const uint8_t* data);
};

// Stream format of a video stream: a 40-byte bitmap-info header.
struct BitmapInfoHeader
{
    static constexpr uint32_t kSize = 40;
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;

    // Every field in the order of its bytes.
    template <class Self, class Visit>
    static void eachField(Self& self, Visit&& visit)
    {
        visit(self.biSize, self.biWidth, self.biHeight, self.biPlanes, self.biBitCount,
              self.biCompression, self.biSizeImage, self.biXPelsPerMeter, self.biYPelsPerMeter,
              self.biClrUsed, self.biClrImportant);
    }

    [[nodiscard]] Bytes toBytes() const;
    static BitmapInfoHeader fromBytes(const uint8_t* data);
};

// Stream format of an audio stream: the extensible wave format, 40 bytes. Its first 18 bytes
// are the plain wave format that every audio stream has.
struct WaveFormatExtensible
{
    static constexpr uint32_t kSize = 40;
    static constexpr uint32_t kPlainSize = 18;
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
    uint16_t wValidBitsPerSample = 0;
    uint32_t dwChannelMask = 0;
    std::array<uint8_t, 16> subFormat{};

    // Every field in the order of its bytes.
    template <class Self, class Visit>
    static void eachField(Self& self, Visit&& visit)
    {
        visit(self.wFormatTag, self.nChannels, self.nSamplesPerSec, self.nAvgBytesPerSec,
              self.nBlockAlign, self.wBitsPerSample, self.cbSize, self.wValidBitsPerSample,
              self.dwChannelMask, self.subFormat);
    }

    [[nodiscard]] Bytes toBytes() const;
    // Reads as many of the 40 bytes as `size` holds; the rest stays zero.
    static WaveFormatExtensible fromBytes(const uint8_t* data, uint32_t size);
    static std::array<uint8_t, 16> pcmSubFormat();
};

// The 32-byte header shared by a super index ("indx") and a standard index ("ix##"). A super
// index leaves baseOffset and reserved zero, which are its three reserved words.
struct IndexHeader
{
    static constexpr uint32_t kSize = 32;
    static constexpr uint8_t kIndexOfIndexes = 0;
    static constexpr uint8_t kIndexOfChunks = 1;
    uint32_t fcc = 0;
    uint32_t cb = 0;
    uint16_t longsPerEntry = 0;
    uint8_t indexSubType = 0;
    uint8_t indexType = 0;
    uint32_t entriesInUse = 0;
    uint32_t chunkId = 0;
    uint64_t baseOffset = 0;
    uint32_t reserved = 0;

    // Every field in the order of its bytes.
    template <class Self, class Visit>
    static void eachField(Self& self, Visit&& visit)
    {
        visit(self.fcc, self.cb, self.longsPerEntry, self.indexSubType, self.indexType,
              self.entriesInUse, self.chunkId, self.baseOffset, self.reserved);
    }

    [[nodiscard]] Bytes toBytes() const;
    static IndexHeader fromBytes(const uint8_t* data);
};

// One entry of a standard index: the data's offset from the index base and its size.
struct StdIndexEntry
{
    static constexpr uint32_t kSize = 8;
    static constexpr uint32_t kNotKeyFrame = 0x80000000u;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// One entry of a super index.
struct SuperIndexEntry
{
    static constexpr uint32_t kSize = 16;
    uint64_t offset = 0;
    uint32_t size = 0;
    uint32_t duration = 0;
};

// One entry of the legacy "idx1" index.
struct OldIndexEntry
{
    static constexpr uint32_t kSize = 16;
    static constexpr uint32_t kKeyFrame = 0x10;
    uint32_t chunkId = 0;
    uint32_t flags = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

} // namespace aviio
