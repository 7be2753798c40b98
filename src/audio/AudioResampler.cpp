/*
 * Changes the rate of float stereo with libsamplerate and turns it into integer PCM for export.
 * Both functions work on whole 8-byte frames and ignore a trailing partial frame.
 */
#include "audio/AudioResampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

bool AudioResampler::resample(QByteArray& pcm, int fromRate, int toRate)
{
    if (fromRate <= 0 || toRate <= 0)
        return false;
    if (fromRate == toRate)
        return true;
    const long inFrames = long(pcm.size() / kBytesPerFrame);
    const double ratio = double(toRate) / double(fromRate);
    // The length is fixed here rather than by the converter: 1000 frames from 44100 to 48000 Hz
    // give round(1088.4) = 1088.
    const double outFramesExact = std::round(double(inFrames) * ratio);
    // Checked while still a double, so that an oversized result is refused before the cast and the
    // allocation.
    if (outFramesExact * kBytesPerFrame > double(std::numeric_limits<int>::max() - 64))
        return false;
    const long outFrames = long(outFramesExact);
    // Zero-filled, so the tail stays silent if the converter delivers fewer frames than asked.
    QByteArray out(qsizetype(outFrames) * kBytesPerFrame, '\0');
    if (inFrames > 0 && outFrames > 0) {
        SRC_DATA data{};
        data.data_in = reinterpret_cast<const float*>(pcm.constData());
        data.input_frames = inFrames;
        data.data_out = reinterpret_cast<float*>(out.data());
        data.output_frames = outFrames;
        data.src_ratio = ratio;
        data.end_of_input = 1;
        if (src_simple(&data, SRC_SINC_FASTEST, kChannels) != 0)
            return false;
    }
    pcm = out;
    return true;
}

QByteArray AudioResampler::toInteger(const QByteArray& pcm, int channels, int bits)
{
    // A `bits` value other than 32 is treated as 16.
    const int bytes = bits == 32 ? 4 : 2;
    const double scale = bits == 32 ? 2147483647.0 : 32767.0;
    const qsizetype frames = pcm.size() / kBytesPerFrame;
    channels = std::max(channels, 1);
    QByteArray out(frames * channels * bytes, '\0');
    const float* in = reinterpret_cast<const float*>(pcm.constData());
    uint8_t* o = reinterpret_cast<uint8_t*>(out.data());
    const auto put = [&](double sample) {
        const double clamped = std::clamp(sample, -1.0, 1.0);
        // Rounds half away from zero: 0.5 x 32767 = 16383.5 becomes 16384, written as bytes 00 40.
        // The scale is symmetric, so -1.0 gives -32767 and not -32768.
        const int64_t value = std::llround(clamped * scale);
        for (int b = 0; b < bytes; ++b)
            *o++ = uint8_t(uint64_t(value) >> (8 * b));
    };
    for (qsizetype f = 0; f < frames; ++f) {
        const double left = in[2 * f];
        const double right = in[2 * f + 1];
        if (channels == 1) {
            put((left + right) / 2);
            continue;
        }
        put(left);
        put(right);
        // Steps over the further channels, which are already zero from the allocation.
        o += (channels - 2) * bytes;
    }
    return out;
}
