#pragma once
// Files written by our writer for the AVI tests: raw NV12 video and 8-bit mono sound whose
// chunks carry their stream and sequence number, so that any index entry can be checked.
#include "aviio/AviWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace avitest {

struct Layout
{
    int frames = 3;
    bool audio = true;
    uint64_t firstRiffLimit = 1000000000;
    uint64_t laterRiffLimit = 4000000000;
    uint64_t indexSpanLimit = 0xFFFFFFFFu;
};

constexpr int kWidth = 4;
constexpr int kHeight = 4;
constexpr uint32_t kFrameSize = kWidth * kHeight * 3 / 2;
constexpr uint32_t kAudioRate = 8000;
constexpr double kFps = 30;

// Sound bytes after frame n: odd and even sizes alternate (266 or 267 at 8000 Hz, 30 fps).
uint32_t audioBytesAfterFrame(int n);
std::vector<uint8_t> payload(int stream, int sequence, uint32_t size);
// The stream and sequence numbers a chunk's data carries.
bool hasPayload(const std::vector<uint8_t>& data, int stream, int sequence);
std::string tempPath(const std::string& name);
// Writes the file; false when any writer call failed.
bool writeTestAvi(const std::string& path, const Layout& layout);

} // namespace avitest
