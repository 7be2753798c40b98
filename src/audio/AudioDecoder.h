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
        // Why the sound was refused, in words for a user, when it is too long to be held; empty
        // for a file the decoder cannot read.
        QString failure;
        int sampleRate = 0;
        QByteArray pcm; // float stereo frames, samples within -1..1
    };

    // A read error ends the sound where it happened; an empty file decodes to no frames. Fails
    // when the file cannot be opened or its sound would not fit in memory, at its own rate or
    // at `playRate` (when given) once resampled: a sound whose length its header tells is
    // refused in words before any of it is read.
    static Result decode(const QString& path, int playRate = 0);

    // The most bytes of decoded sound a clip may hold.
    static qint64 largestPcmBytes();
    // The words that tell a user why a sound of `bytes` decoded bytes was refused; `bytes` < 0
    // when only its beyond the limit is known.
    static QString tooLongMessage(qint64 bytes, int rate);

    static constexpr int kBlockFrames = 65536;
    static constexpr int kBytesPerFrame = 8;
};
