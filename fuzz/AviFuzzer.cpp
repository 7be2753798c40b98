// AVI files as the video reader opens them: headers, index, and every chunk of every stream.
#include "FuzzSupport.h"
#include "aviio/AviReader.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader only takes a path, so the input goes through a file that the next input
    // overwrites.
    const QString path = fuzz::writeInput(data, size, QStringLiteral(".avi"));
    aviio::AviReader reader;
    if (!reader.open(path.toStdString()))
        return 0;
    // Starts at 0, so the stream loop does not run if streamCount() fails without setting it.
    uint32_t streams = 0;
    int32_t width = 0, height = 0;
    double fps = 0;
    aviio::BitmapInfoHeader video{};
    aviio::WaveFormatExtensible audio{};
    (void)reader.streamCount(streams);
    (void)reader.size(width, height);
    (void)reader.videoRate(fps);
    (void)reader.videoFormat(video);
    (void)reader.audioFormat(audio);
    // The limit is applied while the count is still unsigned: 0xFFFFFFFF becomes 4, where a direct
    // cast would give -1 and skip the loop.
    for (int32_t stream = 0; stream < int32_t(std::min<uint32_t>(streams, 4)); ++stream) {
        uint32_t frames = 0, bufferSize = 0, code = 0, type = 0;
        (void)reader.codec(stream, code);
        (void)reader.streamType(stream, type);
        if (!reader.frameCount(stream, frames) || !reader.allocSize(stream, bufferSize))
            continue;
        std::vector<char> buffer(bufferSize + 1);
        // At most 64 frames per stream, so a huge count in a header cannot stall the run.
        for (uint32_t frame = 0; frame < std::min<uint32_t>(frames, 64); ++frame)
            (void)reader.readFrame(frame, stream, buffer.data());
    }
    (void)reader.close();
    std::string message;
    // The call does the work: it takes messages until none is left.
    while (reader.takeMessage(message)) {
    }
    return 0;
}
