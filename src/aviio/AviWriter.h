#pragma once
// Writes an AVI file (RIFF "AVI " with the OpenDML extension) front to back from interleaved
// chunks, and fills in sizes and indexes when it is closed.
#include "aviio/AviRecords.h"
#include "aviio/LoggingObject.h"

#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace aviio {

class AviWriter : private LoggingObject
{
public:
    enum StreamType : uint32_t
    {
        Video = 1,
        Audio = 2
    };

    AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;
    virtual ~AviWriter();

    bool setVideoProps(uint8_t stream, int32_t width, int32_t height, uint32_t fourcc,
                       uint32_t frameBufferSize, double fps, bool resetHeader);
    bool setAudioProps(uint8_t stream, int16_t format, int8_t channels, uint32_t sampleRate,
                       uint32_t bytesPerSecond, uint16_t bitsPerSample);
    // The most chunks, of all streams together, that the file may take.
    bool setFrameCount(uint8_t stream, uint32_t count);
    bool setOpenDML(bool on);

    [[nodiscard]] bool open(const std::string& path);
    [[nodiscard]] bool writeChunk(uint8_t stream, const void* data, uint32_t size);
    // A video chunk always has the declared frame buffer size.
    [[nodiscard]] bool writeFrame(uint8_t stream, const void* data);
    [[nodiscard]] bool close();
    void resetHeader();

    // Sizes at which the first and each later RIFF part is closed; small values let a test
    // reach the multi-part layout without writing gigabytes.
    void setRiffLimits(uint64_t firstPart, uint64_t laterParts);
    // How far past its base a standard index may reach (32-bit offsets); a test may lower it.
    void setIndexSpanLimit(uint64_t bytes) { indexSpanLimit = bytes; }

    using LoggingObject::takeMessage;

    static constexpr uint32_t kDefaultFrameCount = 261632;
    static constexpr uint32_t kMaxStdIndexEntries = 2043;
    static constexpr uint32_t kMinSuperIndexEntries = 128;

private:
    void write(const void* data, size_t size);
    void write(const Bytes& bytes) { write(bytes.data(), bytes.size()); }
    void write32(uint32_t value);
    void writeFourCC(uint32_t code) { write32(code); }
    uint64_t position();
    // Writes the bytes counted after the size field at `sizePos` up to the end of the file.
    void patchSizeToEnd(uint64_t sizePos);
    void patch(uint64_t pos, const Bytes& bytes);
    uint32_t chunkId(uint8_t stream) const;
    bool streamsNumberedFromZero() const;
    void writeStreamList(uint8_t stream);
    void writeOldIndex();
    void startNewPart();
    void writeStandardIndexes();
    void updateAudioLength(uint8_t stream);
    void writeChunkHeaderAndData(uint32_t id, const void* data, uint32_t size);

    std::ofstream _f;
    uint64_t riffSizePos = 0;
    uint64_t moviSizePos = 0;
    uint64_t dmlhPos = 0;
    uint64_t moviPos = 0;
    uint64_t avihPos = 0;
    std::map<uint8_t, uint64_t> superIndexPos;
    std::map<uint8_t, uint64_t> streamHeaderPos;
    std::map<uint8_t, uint64_t> streamFormatPos;
    std::map<uint8_t, IndexHeader> superIndexHeader;
    std::map<uint8_t, std::vector<IndexHeader>> stdIndexHeaders;
    std::map<uint8_t, std::map<size_t, std::vector<StdIndexEntry>>> stdIndexEntries;
    // The RIFF part in which each standard index was started: a new part starts a new index,
    // so that no entry lies 4 GiB or more past its base.
    std::map<uint8_t, std::vector<uint32_t>> stdIndexParts;
    std::map<uint8_t, uint32_t> streamTypes;
    std::vector<OldIndexEntry> oldIndex;
    MainHeader mainHeader;
    std::map<uint8_t, StreamHeader> streamHeaders;
    BitmapInfoHeader videoFormat;
    WaveFormatExtensible audioFormat;
    bool openDML = true;
    int32_t videoStream = -1;
    uint32_t frameCount = 0;
    uint32_t riffPartCount = 0;
    uint64_t riffSize = 0;
    uint32_t chunkCount = 0;
    uint32_t videoFramesWritten = 0;
    uint32_t superIndexSlots = 0;
    uint64_t stdIndexBase = 0;
    uint64_t riffLimit = 1000000000;
    uint64_t firstRiffLimit = 1000000000;
    uint64_t laterRiffLimit = 4000000000;
    uint64_t indexSpanLimit = 0xFFFFFFFFu;
};

} // namespace aviio
