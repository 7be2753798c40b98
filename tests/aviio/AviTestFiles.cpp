/*
 * Builds small AVI files whose content can be predicted from the frame number alone. The writing
 * loop puts one video chunk and, if asked, one sound chunk down for each frame, and the payload
 * check later rebuilds the same bytes to compare.
 */
#include "AviTestFiles.h"

#include <QDir>

namespace avitest {

uint32_t audioBytesAfterFrame(int n)
{
    // Subtracting rounded-down running totals keeps rounding errors from adding up: the totals 0,
    // 266, 533, 800 give 266, 267 and 267 bytes.
    const auto floorAt = [](int frame) {
        return uint32_t(uint64_t(frame) * kAudioRate / 30);
    };
    return floorAt(n + 1) - floorAt(n);
}

std::vector<uint8_t> payload(int stream, int sequence, uint32_t size)
{
    std::vector<uint8_t> data(size, uint8_t(0x80));
    const uint8_t marks[] = {uint8_t(0xA0 + stream), uint8_t(sequence), uint8_t(sequence >> 8),
                             uint8_t(sequence >> 16)};
    for (size_t i = 0; i < sizeof marks && i < data.size(); ++i)
        data[i] = marks[i];
    return data;
}

bool hasPayload(const std::vector<uint8_t>& data, int stream, int sequence)
{
    return data.size() >= 4 && data == payload(stream, sequence, uint32_t(data.size()));
}

std::string tempPath(const std::string& name)
{
    return QDir::temp().filePath(QString::fromStdString(name)).toStdString();
}

bool writeTestAvi(const std::string& path, const Layout& layout)
{
    aviio::AviWriter writer;
    writer.setRiffLimits(layout.firstRiffLimit, layout.laterRiffLimit);
    writer.setIndexSpanLimit(layout.indexSpanLimit);
    bool ok =
        writer.setVideoProps(0, kWidth, kHeight, aviio::fourCC("NV12"), kFrameSize, kFps, true);
    // Twice the frames covers one video and one sound chunk per frame.
    ok &= writer.setFrameCount(0, uint32_t(layout.frames * 2));
    if (layout.audio)
        ok &= writer.setAudioProps(1, 1, 1, kAudioRate, kAudioRate, 8);
    ok &= writer.open(path);
    for (int n = 0; n < layout.frames && ok; ++n) {
        ok &= writer.writeFrame(0, payload(0, n, kFrameSize).data());
        if (layout.audio) {
            const uint32_t size = audioBytesAfterFrame(n);
            ok &= writer.writeChunk(1, payload(1, n, size).data(), size);
        }
    }
    // Closing comes first in the expression so that it also runs after a failed call.
    return writer.close() && ok;
}

} // namespace avitest
