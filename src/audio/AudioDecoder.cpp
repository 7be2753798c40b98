/*
 * Reads a sound file through libsndfile in blocks, folds each block to stereo floats and appends
 * it to one byte array. Size is checked twice: from the header before reading, and again before
 * each block is appended. The result's ok flag is set only at the very end, so every early return
 * reports failure, with an error code and, for oversized sound, a message.
 */
#include "audio/AudioDecoder.h"

#include <QCoreApplication>
#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Lets the unique_ptr in decode() close the file on every return path.
struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Mono plays unscaled on both sides; further channels are averaged into left (even-numbered)
// and right (odd-numbered).
void appendAsStereo(QByteArray& pcm, const float* in, sf_count_t frames, int channels)
{
    const qsizetype start = pcm.size();
    pcm.resize(start + qsizetype(frames) * AudioDecoder::kBytesPerFrame);
    float* out = reinterpret_cast<float*>(pcm.data() + start);
    for (sf_count_t f = 0; f < frames; ++f) {
        const float* frame = in + f * channels;
        float left = 0;
        float right = 0;
        if (channels == 1) {
            left = right = frame[0];
        } else {
            int lefts = 0;
            int rights = 0;
            // With five channels, left averages channels 0, 2 and 4 and right averages 1 and 3. At
            // least two channels reach this loop, so neither count is zero at the divisions below.
            for (int c = 0; c < channels; ++c) {
                if (c % 2 == 0) {
                    left += frame[c];
                    ++lefts;
                } else {
                    right += frame[c];
                    ++rights;
                }
            }
            left /= float(lefts);
            right /= float(rights);
        }
        // Float files and lossy decoders can deliver peaks beyond full scale, so samples are
        // clamped to keep the range the result promises.
        out[2 * f] = std::clamp(left, -1.0f, 1.0f);
        out[2 * f + 1] = std::clamp(right, -1.0f, 1.0f);
    }
}

QString inMebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / double(qint64(1) << 20), 'f', 0);
}

} // namespace

qint64 AudioDecoder::largestPcmBytes()
{
    // Stays below the largest int, so byte counts of accepted sound also fit code that holds them
    // in an int.
    return qint64(std::numeric_limits<int>::max()) - 64;
}

QString AudioDecoder::tooLongMessage(qint64 bytes, int rate)
{
    const qint64 largest = largestPcmBytes();
    // Whole minutes, rounded down: at 48000 Hz the limit holds 268435447 frames, or 5592 seconds,
    // reported as 93 minutes. A rate of 0 would divide by zero and yields 0 instead.
    const int minutes = rate > 0 ? int(largest / AudioDecoder::kBytesPerFrame / rate / 60) : 0;
    const QString limit =
        QCoreApplication::translate("AudioDecoder",
                                    "a sound track may take at most %1 MB, about %2 minutes at "
                                    "%3 Hz.")
            .arg(inMebibytes(largest))
            .arg(minutes)
            .arg(rate);
    if (bytes < 0)
        return QCoreApplication::translate("AudioDecoder",
                                           "Its sound takes more than %1 MB once decoded: %2")
            .arg(inMebibytes(largest), limit);
    return QCoreApplication::translate("AudioDecoder", "Its sound takes %1 MB once decoded: %2")
        .arg(inMebibytes(bytes), limit);
}

AudioDecoder::Result AudioDecoder::decode(const QString& path, int playRate)
{
    Result result;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.samplerate <= 0) {
        // Without an open file, libsndfile keeps the reason for the failed open under the null
        // handle; a file that opened but declares no channels or rate gets the format error.
        result.errorCode = file ? SF_ERR_UNRECOGNISED_FORMAT : sf_error(nullptr);
        return result;
    }
    sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    result.sampleRate = info.samplerate;
    const qint64 limit = largestPcmBytes();
    const int shownRate = playRate > 0 ? playRate : info.samplerate;
    // The header tells the length: a sound too long for a clip is refused before it is read.
    if (info.frames > 0 && info.frames != SF_COUNT_MAX) {
        // Worked out in double so that a huge frame count in a header cannot overflow. The longer
        // of the two lengths counts: 1000000 frames at 44100 Hz become about 1088435 when played
        // at 48000 Hz, so the latter is measured.
        const double played =
            playRate > 0 ? double(info.frames) * playRate / info.samplerate : double(info.frames);
        const double bytes = std::max(double(info.frames), played) * kBytesPerFrame;
        if (bytes > double(limit)) {
            result.errorCode = SF_ERR_MALFORMED_FILE;
            result.failure = tooLongMessage(qint64(bytes), shownRate);
            return result;
        }
    }
    std::vector<float> block(size_t(kBlockFrames) * size_t(info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlockFrames);
        if (got <= 0)
            break;
        // Catches sound whose header gave no length or too short a one. The total is unknown here,
        // hence the -1 passed for the message, and what was decoded so far is dropped.
        if (qint64(result.pcm.size()) + qint64(got) * 8 > limit) {
            result.pcm.clear();
            result.errorCode = SF_ERR_MALFORMED_FILE;
            result.failure = tooLongMessage(-1, shownRate);
            return result;
        }
        appendAsStereo(result.pcm, block.data(), got, info.channels);
        // A block shorter than requested is the last one, so no further read is made.
        if (got < kBlockFrames)
            break;
    }
    result.ok = true;
    return result;
}
