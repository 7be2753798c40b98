#pragma once
// Reads the headers and chunk index of an AVI file (RIFF "AVI " with optional "AVIX" parts and
// OpenDML indexes) and hands out single chunks of a stream by number.
#include "aviio/AviRecords.h"
#include "aviio/LoggingObject.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace aviio {

class AviReader : private LoggingObject
{
public:
    struct IndexEntry
    {
        uint32_t chunkId = 0;
        uint32_t flags = 0;
        uint64_t offset = 0;
        uint32_t size = 0;
    };

    AviReader() = default;
    AviReader(const AviReader&) = delete;
    AviReader& operator=(const AviReader&) = delete;
    virtual ~AviReader() = default;

    [[nodiscard]] bool open(const std::string& path);
    [[nodiscard]] bool close();

    bool streamCount(uint32_t& count);
    bool size(int32_t& width, int32_t& height);
    bool videoRate(double& fps);
    bool frameCount(int32_t stream, uint32_t& count);
    bool codec(int32_t stream, uint32_t& code);
    // The buffer size that `readFrame` needs for every chunk of the stream.
    bool allocSize(int32_t stream, uint32_t& size);
    bool videoFormat(BitmapInfoHeader& format);
    // wFormatTag to wBitsPerSample of the audio stream's wave format.
    bool audioFormat(WaveFormatExtensible& format);
    bool streamType(int32_t stream, uint32_t& type);
    // 0 when there is no such frame, 1 for an empty chunk, else the bytes read into `buffer`,
    // which holds at least `allocSize` bytes.
    int32_t readFrame(uint32_t frame, int32_t stream, void* buffer);

    using LoggingObject::takeMessage;

private:
    bool failed() const { return inputFile.bad(); }
    bool readBytes(void* data, uint64_t size);
    bool readU32(uint32_t& value);
    // Moves past `size` bytes of chunk data and its pad byte.
    void skip(uint64_t size);
    uint64_t position();
    uint64_t remaining();
    void forgetLastFile();
    [[nodiscard]] bool readChunks();
    void readMainHeader();
    void skipVideoProperties(uint32_t size);
    void enterOrSkipList(uint32_t size);
    void readStreamHeader(int& streamNumber, bool& isAudio);
    void readStreamFormat(bool isAudio);
    void readOldIndex();
    void readSuperIndex();
    void readStandardIndex(uint64_t offset, int stream);
    int32_t readData(void* buffer, uint32_t size);
    static int streamNumberOf(uint32_t chunkId);

    std::ifstream inputFile;
    uint64_t fileLength = 0;
    MainHeader mainHeader;
    std::array<StreamHeader, 2> streamHeaders{};
    std::map<int, IndexHeader> superIndexHeaders;
    BitmapInfoHeader videoFormatHeader;
    WaveFormatExtensible audioFormatHeader;
    // The full records of compressed or extensible wave formats, kept for diagnostics.
    std::array<uint8_t, 40> extensibleFormat{};
    std::array<uint8_t, 40> mpeg1Format{};
    std::array<uint8_t, 30> mpegLayer3Format{};
    uint32_t odmlTotalFrames = 0;
    std::map<int, std::vector<IndexEntry>> chunkIndex;
    std::map<int, std::vector<IndexEntry>> odmlIndex;
    std::vector<uint64_t> moviPositions;
    int32_t videoStream = 0;
    bool offsetsFromMovi = false;
    bool offsetsPointAtData = false;
};

} // namespace aviio
