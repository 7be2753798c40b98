#pragma once
// Sample-rate conversion and integer export of interleaved 32-bit float stereo.
#include <QByteArray>

class AudioResampler
{
public:
    // Exactly round(frames x to / from) frames, with no time shift; equal rates copy exactly.
    // False, with `pcm` untouched, when the conversion fails.
    [[nodiscard]] static bool resample(QByteArray& pcm, int fromRate, int toRate);

    // Float stereo to little-endian signed 16- or 32-bit integers with `channels` channels
    // (1 mixes both sides; beyond 2 the rest are silent), clamped, without dither.
    [[nodiscard]] static QByteArray toInteger(const QByteArray& pcm, int channels, int bits);

    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = 8;
};
