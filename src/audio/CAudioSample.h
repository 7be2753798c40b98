#pragma once
// A sound file decoded completely into the device's format (32-bit float stereo at the
// device's rate), with its play position and the short scrub window heard while the timeline is
// scrubbed during a pause.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <mutex>

class CAudioSample : public QObject
{
    Q_OBJECT

public:
    CAudioSample(const QString& path, int sampleRate);
    // Frees the sound; the owner unregisters the clip from the device first.
    ~CAudioSample() override;

    bool load();
    void seekAndScrub(float seconds, bool scrub);
    // Fills exactly `bytes` bytes with the next block or with silence (device thread).
    void readSamplePcm(char* out, int bytes);
    // Only while the clip is not registered with a running device.
    [[nodiscard]] bool resampleTo(int sampleRate);
    // Frames [firstFrame, endFrame) of the clip, or all of it when either is negative, as
    // little-endian integer PCM of `bits` (16 or 32) at `sampleRate`.
    [[nodiscard]] bool convertForExport(QByteArray* out, int sampleRate, int channels, int bits,
                                        qint64 firstFrame, qint64 endFrame);
    // Exactly `frames` frames at `sampleRate` from clip time `startSeconds` on, silent wherever
    // the clip has no sound (before its start or past its end).
    [[nodiscard]] bool convertTimeRangeForExport(QByteArray* out, int sampleRate, int channels,
                                                 int bits, double startSeconds, qint64 frames);

    QString fileName() const { return m_path; }
    int sampleRate() const { return m_rate; }
    int channels() const { return m_channelCount; }
    int bytesPerSample() const;
    int bitsPerSample() const { return m_bits; }
    float duration();
    bool hasLoadFailed() const { return m_loadFailed; }
    // Why decoding failed, in words for a user, when the sound was too long to be held; empty
    // when the file is no sound the decoder reads.
    QString loadFailure() const { return m_loadFailure; }
    bool isPlaying();
    void rewind();
    float positionSeconds();
    // The decoded sound, for drawing its waveform.
    const QByteArray& pcm() const { return m_pcm; }
    qint64 frameCount() const { return m_pcm.size() / kBytesPerFrame; }

    static constexpr int kBytesPerFrame = 8;
    static constexpr float kScrubSeconds = 0.15f;

public slots:
    void play(float seconds);
    void play();
    void stop();

private:
    qint64 bytePosition(float seconds) const;

    QByteArray m_pcm;
    bool m_scrubActive = false;
    qint64 m_scrubRemaining = 0;
    qint64 m_scrubOffset = 0;
    bool m_loadFailed = true;
    QString m_loadFailure;
    int m_rate = 0;
    std::mutex m_mutex;
    bool m_playing = false;
    // Bytes into m_pcm of the next block; negative: that much silence before the clip.
    qint64 m_position = 0;
    QString m_path;
    quint16 m_bits = 32;
    quint16 m_channelCount = 2;
    double m_durationSeconds = 0;
};
