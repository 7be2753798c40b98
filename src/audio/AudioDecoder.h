#pragma once
// Decodes a sound file (WAV, FLAC, MP3) completely into interleaved 32-bit float stereo at the
// file's own rate.
#include <QByteArray>
#include <QString>

#include <cstdint>

class AudioDecoder
{
public:
    struct Result
    {
        bool ok = false;
        int errorCode = 0;
        int sampleRate = 0;
        QByteArray pcm; // float stereo frames, samples within -1..1
    };

    // A read error ends the sound where it happened; an empty file decodes to no frames. Fails
    // when the file cannot be opened or its sound would not fit in memory.
    static Result decode(const QString& path);

    static constexpr int kBlockFrames = 65536;
};
