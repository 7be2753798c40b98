/*
 * Holds one decoded clip in memory and serves it in three ways: as blocks for the device thread,
 * as a short scrub window while paused, and as integer PCM for export. load() decodes and
 * resamples the file, then play(), stop() and the seek calls move a byte position that
 * readSamplePcm() advances. m_mutex guards the sound and the play state between the controlling
 * thread and the device thread. The export functions work on copies and leave the position alone.
 */
#include "audio/CAudioSample.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioResampler.h"
#include "audio/CAudioDevice.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

CAudioSample::CAudioSample(const QString& path, int sampleRate) : m_rate(sampleRate), m_path(path)
{
    m_loadFailed = !load();
}

CAudioSample::~CAudioSample() = default;

bool CAudioSample::load()
{
    qDebug("CAudioSample::load() [%s][%d hz]", m_path.toLatin1().constData(), m_rate);
    m_loadFailure.clear();
    // Decoding and resampling run on a local result without the lock, so a reload does not hold up
    // the device thread; only the handover below is locked.
    AudioDecoder::Result decoded = AudioDecoder::decode(m_path, m_rate);
    if (!decoded.ok) {
        qDebug("An error occurred %d", decoded.errorCode);
        m_loadFailure = decoded.failure;
        return false;
    }
    if (!AudioResampler::resample(decoded.pcm, decoded.sampleRate, m_rate)) {
        qDebug("An error occurred %d", -1);
        // Only a sound too long at the playing rate fails to resample.
        m_loadFailure = AudioDecoder::tooLongMessage(
            qint64(double(decoded.pcm.size()) * m_rate / std::max(decoded.sampleRate, 1)), m_rate);
        return false;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pcm = decoded.pcm;
    m_bits = 32;
    m_channelCount = 2;
    // Has to follow the assignment of m_pcm, from which frameCount() is computed: 384000 bytes are
    // 48000 frames, or 1 second at 48000 Hz.
    m_durationSeconds = double(float(frameCount()) / float(m_rate));
    return true;
}

int CAudioSample::bytesPerSample() const
{
    switch (m_bits) {
    case 24:
        return 3;
    case 32:
        return 4;
    default:
        return 2;
    }
}

qint64 CAudioSample::bytePosition(float seconds) const
{
    // Rounds to a whole frame before scaling, so the position never falls between left and right.
    // At 48000 Hz, 1.5 s gives 72000 x 2 x 4 = 576000, and -0.01 s gives -3840, a silent lead-in.
    return std::llround(double(seconds) * m_rate) * m_channelCount * bytesPerSample();
}

void CAudioSample::play(float seconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_position = bytePosition(seconds);
    m_playing = true;
}

void CAudioSample::play()
{
    // Takes no lock itself, because the mutex is not recursive and play(float) locks it.
    play(0.0f);
}

void CAudioSample::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_position = 0;
    m_playing = false;
}

void CAudioSample::rewind()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_position = 0;
}

bool CAudioSample::isPlaying()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_playing;
}

float CAudioSample::positionSeconds()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return float(double(m_position) / bytesPerSample() / m_channelCount / m_rate);
}

float CAudioSample::duration()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return float(m_durationSeconds);
}

void CAudioSample::seekAndScrub(float seconds, bool scrub)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_position = bytePosition(seconds);
    // While playing, the new position is enough by itself; the window is opened only during a
    // pause. The device is asked with this clip's mutex held, so isScrubbingEnabled() must not
    // wait for a lock that the device thread holds while reading clips.
    if (m_playing || !scrub || !g_audioDevice || !g_audioDevice->isScrubbingEnabled())
        return;
    m_scrubActive = true;
    // Each seek starts the window afresh, so continuous dragging keeps the sound going.
    m_scrubOffset = 0;
    // The 2.0 stands for the two channels: 4 x 48000 x 2 x 0.15 = 57600 bytes, used up after 15
    // blocks of 4096.
    m_scrubRemaining = qint64(float(bytesPerSample()) * float(m_rate) * 2.0f * kScrubSeconds);
}

void CAudioSample::readSamplePcm(char* out, int bytes)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 size = m_pcm.size();
    if (m_playing) {
        // The lead-in passes in whole blocks: from -3840 a 4096-byte block is silent and leaves
        // the position at 256, so the clip keeps to its time.
        if (m_position < 0) {
            std::memset(out, 0, size_t(bytes));
            m_position += bytes;
        } else if (m_position + bytes < size) {
            std::memcpy(out, m_pcm.constData() + m_position, size_t(bytes));
            m_position += bytes;
        } else {
            // Near the end the position and m_playing stay as they are; isPlaying() remains true
            // until stop() is called.
            std::memset(out, 0, size_t(bytes));
        }
        return;
    }
    std::memset(out, 0, size_t(bytes));
    if (!m_scrubActive)
        return;
    if (m_position > 0) {
        // The scrub moves its own offset and leaves m_position alone, so the clip still stands
        // where the user put it when the window ends.
        m_scrubOffset += bytes;
        if (m_position + m_scrubOffset + bytes < size)
            std::memcpy(out, m_pcm.constData() + m_position + m_scrubOffset, size_t(bytes));
    }
    // Counted down even when nothing was copied, so the window closes on time at the clip's start
    // or end too.
    m_scrubRemaining -= bytes;
    if (m_scrubRemaining <= 0) {
        m_scrubActive = false;
        m_scrubRemaining = 0;
    }
}

bool CAudioSample::resampleTo(int sampleRate)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!AudioResampler::resample(m_pcm, m_rate, sampleRate))
        return false;
    // Changed only after success and under the same lock as m_pcm, so the device thread never sees
    // one without the other.
    m_rate = sampleRate;
    return true;
}

bool CAudioSample::convertForExport(QByteArray* out, int sampleRate, int channels, int bits,
                                    qint64 firstFrame, qint64 endFrame)
{
    QByteArray pcm;
    if (firstFrame < 0 || endFrame < 0) {
        pcm = m_pcm;
    } else {
        const qint64 first = std::clamp<qint64>(firstFrame, 0, frameCount());
        // The lower bound is `first`, so a reversed range becomes empty instead of negative.
        const qint64 end = std::clamp<qint64>(endFrame, first, frameCount());
        // Cut before resampling, so only the wanted part is converted; frames 100 to 150 are 400
        // bytes from byte 800.
        pcm = m_pcm.mid(int(first * kBytesPerFrame), int((end - first) * kBytesPerFrame));
    }
    if (!AudioResampler::resample(pcm, m_rate, sampleRate))
        return false;
    *out = AudioResampler::toInteger(pcm, channels, bits);
    return true;
}

bool CAudioSample::convertTimeRangeForExport(QByteArray* out, int sampleRate, int channels,
                                             int bits, double startSeconds, qint64 frames)
{
    if (sampleRate <= 0 || m_rate <= 0 || frames < 0 || channels < 1)
        return false;
    const qint64 outFrameBytes = qint64(channels) * (bits == 32 ? 4 : 2);
    // The result has to fit a byte count held in an int, with some room to spare.
    if (frames * outFrameBytes > qint64(std::numeric_limits<int>::max() - 64))
        return false;
    // The part of the span that the clip covers, in the clip's own frames, is converted as a
    // frame range; the rest of the span is silence at the output rate.
    const qint64 first = std::llround(startSeconds * m_rate);
    // Example: 44100 frames at 44100 Hz from -0.5 s of a long 48000 Hz clip give first = -24000,
    // count = 48000, from = 0 and to = 24000. The lead is then 22050 silent frames, followed by
    // 22050 of sound.
    const qint64 count = std::llround(double(frames) * m_rate / sampleRate);
    // The clamp also matters because convertForExport() takes a negative bound to mean the whole
    // clip.
    const qint64 from = std::max<qint64>(first, 0);
    const qint64 to = std::min(first + count, frameCount());
    QByteArray sound;
    // A span entirely before or after the clip has to <= from; nothing is converted and the result
    // is all silence.
    if (to > from && !convertForExport(&sound, sampleRate, channels, bits, from, to))
        return false;
    // Capped at `frames`, so a span that ends before the clip starts cannot make the room left for
    // sound negative.
    const qint64 lead =
        std::min(frames, qint64(std::llround(double(from - first) * sampleRate / m_rate)));
    // Rounding at two rates may leave a frame more or less than asked: cut or silence it.
    const qint64 soundBytes = std::min<qint64>(sound.size(), (frames - lead) * outFrameBytes);
    QByteArray pcm(int(frames * outFrameBytes), '\0');
    if (soundBytes > 0)
        std::memcpy(pcm.data() + lead * outFrameBytes, sound.constData(), size_t(soundBytes));
    *out = pcm;
    return true;
}
