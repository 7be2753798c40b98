/*
 * Connects the registered clips to the sound output. The constructor opens and starts the output,
 * after which the library's thread enters through audioDataCallback() and fillBuffer() asks the
 * clips for their blocks, then applies volume and limits. m_listMutex guards the clip list, the
 * mute switch and the stored volume against that thread, while the scrubbing switch has a mutex of
 * its own. The newest device is also reachable through g_audioDevice.
 */
#include "audio/CAudioDevice.h"

#include "audio/CAudioSample.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

CAudioDevice* g_audioDevice = nullptr;

unsigned CAudioDevice::playableRate(qint64 sampleRate)
{
    // Both limits are playable themselves; 0, a negative rate or 200000 gives 48000.
    return sampleRate >= kLowestRate && sampleRate <= kHighestRate ? unsigned(sampleRate)
                                                                   : kDefaultRate;
}

CAudioDevice::CAudioDevice(int deviceIndex, unsigned sampleRate)
    : m_sampleRate(playableRate(sampleRate))
{
    // Set before the output is opened, so the global points here even when the device then stays
    // without sound.
    g_audioDevice = this;
    if (m_sampleRate != sampleRate)
        qDebug("CAudioDevice::CAudioDevice() - A rate of %u hz cannot be played; %u hz is used",
               sampleRate, m_sampleRate);
    if (!m_output.isAvailable()) {
        qDebug() << "CAudioDevice::CAudioDevice() - Error while initiating playback audio context";
        return;
    }
    QString name;
    if (deviceIndex != DefaultDevice) {
        if (deviceIndex < 0) {
            qDebug() << "CAudioDevice::CAudioDevice() - No playback device selected";
            return;
        }
        const QHash<int, QString> devices = GetDeviceList();
        // The list is keyed 0 to size - 1, so this one comparison rules out an unknown index.
        if (deviceIndex >= devices.size()) {
            qDebug() << "CAudioDevice::CAudioDevice() - Wrong playback device ID";
            return;
        }
        name = devices.value(deviceIndex);
    }
    m_volume = 1.0f;
    m_muted = false;
    if (!m_output.open(name, int(m_sampleRate), &CAudioDevice::audioDataCallback, this)) {
        qDebug() << "CAudioDevice::CAudioDevice() Failed to open playback device";
        return;
    }
    // A device that opened but will not run is closed again, so m_started is true only when both
    // steps worked.
    if (!m_output.start()) {
        qDebug() << "CAudioDevice::CAudioDevice() Failed to start playback device";
        m_output.close();
        return;
    }
    m_started = true;
    qDebug("CAudioDevice::CAudioDevice() - Starting device [%s] %d hz OK",
           qUtf8Printable(name.isEmpty() ? QStringLiteral("default") : name), int(m_sampleRate));
}

// The explicit close is needed because m_output is declared before the mutexes and the clip list,
// and so is destroyed after them; a callback still running then would use destroyed members.
CAudioDevice::~CAudioDevice()
{
    // Closing waits for a running callback, which takes m_listMutex: hold no lock here.
    m_output.close();
    if (g_audioDevice == this)
        g_audioDevice = nullptr;
}

QHash<int, QString> CAudioDevice::GetDeviceList()
{
    const QHash<int, QString> devices = AudioOutput::playbackDevices();
    if (devices.isEmpty())
        qDebug() << "CAudioDevice::GetDeviceList() - Error while initiating audio context";
    return devices;
}

int findAudioDeviceIndex(const QString& name)
{
    if (name.isEmpty())
        return CAudioDevice::DefaultDevice;
    const QHash<int, QString> devices = CAudioDevice::GetDeviceList();
    QList<int> indexes = devices.keys();
    // A hash has no useful order; sorting makes the lowest index win when two devices share a
    // name.
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes)
        if (devices.value(index) == name)
            return index;
    // Passed to the constructor, -1 opens nothing, unlike DefaultDevice, which is -2.
    return -1;
}

void CAudioDevice::addSample(CAudioSample* sample)
{
    const std::lock_guard<std::mutex> lock(m_listMutex);
    m_samples.append(sample);
}

void CAudioDevice::removeSample(CAudioSample* sample)
{
    // fillBuffer() holds this mutex for as long as it reads clips, so once this returns the device
    // thread no longer uses the clip and its owner may delete it. removeAll also covers a clip
    // that was added twice.
    const std::lock_guard<std::mutex> lock(m_listMutex);
    m_samples.removeAll(sample);
}

void CAudioDevice::setMuted(bool muted)
{
    const std::lock_guard<std::mutex> lock(m_listMutex);
    m_muted = muted;
}

bool CAudioDevice::isMuted()
{
    const std::lock_guard<std::mutex> lock(m_listMutex);
    return m_muted;
}

void CAudioDevice::setVolume(float factor)
{
    const std::lock_guard<std::mutex> lock(m_listMutex);
    // volume() returns what was set last, even a negative value: after 0.5 and then -1 it returns
    // -1, while playback stays at 0.5.
    m_volume = factor;
    if (factor >= 0.0f)
        m_masterVolume.store(factor);
}

float CAudioDevice::volume()
{
    const std::lock_guard<std::mutex> lock(m_listMutex);
    return m_volume;
}

void CAudioDevice::setScrubbingEnabled(bool enabled)
{
    const std::lock_guard<std::mutex> lock(m_stateMutex);
    m_scrubbingEnabled = enabled;
}

bool CAudioDevice::isScrubbingEnabled()
{
    // Must not take m_listMutex: seekAndScrub() calls this while holding the clip's mutex, whereas
    // the device thread takes m_listMutex first and the clip's mutex second. The opposite orders
    // could deadlock.
    const std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_scrubbingEnabled;
}

CAudioSample* CAudioDevice::createSample(const QString& path)
{
    auto* sample = new CAudioSample(path, 48000);
    // The clip is registered even if its file failed to load; it then holds no sound and yields
    // silence. The caller has to call removeSample() before deleting it, as the clip does not
    // unregister itself.
    addSample(sample);
    return sample;
}

void CAudioDevice::audioDataCallback(void* userData, uint8_t* out, int bytes)
{
    if (userData)
        static_cast<CAudioDevice*>(userData)->fillBuffer(out, bytes);
}

void CAudioDevice::fillBuffer(uint8_t* out, int bytes)
{
    // The output library hands over whatever the buffer held before.
    std::memset(out, 0, size_t(bytes));
    {
        const std::lock_guard<std::mutex> lock(m_listMutex);
        // While muted no clip is read, so play positions stand still until the sound is switched
        // on again.
        if (!m_muted)
            for (CAudioSample* sample : std::as_const(m_samples))
                sample->readSamplePcm(reinterpret_cast<char*>(out), bytes);
    }
    // Atomic because it is read here after the list lock has been released.
    const float volume = m_masterVolume.load();
    float* samples = reinterpret_cast<float*>(out);
    // A block of 4096 bytes holds 1024 floats, left and right alternating.
    const int count = bytes / int(sizeof(float));
    for (int i = 0; i < count; ++i) {
        float value = samples[i];
        if (volume < 1.0f)
            value *= volume;
        // Limits each value to full scale, since decoded or resampled floats may go slightly
        // beyond it.
        samples[i] = std::clamp(value, -1.0f, 1.0f);
    }
}
