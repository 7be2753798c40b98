#pragma once
// The program's one sound output: plays the registered clips in 32-bit float stereo at a fixed
// rate and holds the mute, volume and scrubbing switches of playback.
#include "audio/AudioOutput.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

class CAudioSample;

class CAudioDevice : public QObject
{
    Q_OBJECT

public:
    // The device index that opens the system's default device.
    static constexpr int DefaultDevice = -2;

    // Rates in Hz the output and the clips' conversion handle; others give the default.
    static constexpr unsigned kDefaultRate = 48000;
    static constexpr unsigned kLowestRate = 8000;
    static constexpr unsigned kHighestRate = 192000;
    static unsigned playableRate(qint64 sampleRate);

    // A negative index other than DefaultDevice opens nothing; failures are only logged, and the
    // object then works without sound. A rate that cannot be played is replaced by the default
    // one, with a line in the log.
    CAudioDevice(int deviceIndex, unsigned sampleRate);
    ~CAudioDevice() override;

    static QHash<int, QString> GetDeviceList();

    void addSample(CAudioSample* sample);
    void removeSample(CAudioSample* sample);
    void setMuted(bool muted);
    bool isMuted();
    // Attenuates only: factors of 1.0 and above play at full level; negative ones are stored
    // but change nothing.
    void setVolume(float factor);
    float volume();
    void setScrubbingEnabled(bool enabled);
    bool isScrubbingEnabled();
    // A clip of the file at 48000 Hz, registered with this device and owned by the caller.
    CAudioSample* createSample(const QString& path);

    bool isStarted() const { return m_started; }
    unsigned sampleRate() const { return m_sampleRate; }

    // The output callback's work, on the library's thread: `bytes` bytes of float stereo.
    void fillBuffer(uint8_t* out, int bytes);
    static void audioDataCallback(void* userData, uint8_t* out, int bytes);

private:
    bool m_scrubbingEnabled = false;
    bool m_started = false;
    float m_volume = 1.0f;
    bool m_muted = false;
    // The factor the callback applies; negative volumes never reach it.
    std::atomic<float> m_masterVolume{1.0f};
    unsigned m_sampleRate = 0;
    AudioOutput m_output;
    // Standard mutexes rather than QMutex, whose locking the thread checker cannot follow.
    std::mutex m_listMutex;
    std::mutex m_stateMutex;
    QList<CAudioSample*> m_samples;
};

// The index of the playback device of that exact name, DefaultDevice for an empty name, -1
// when no device has it.
int findAudioDeviceIndex(const QString& name);

extern CAudioDevice* g_audioDevice;
