/*
 * Opens one SDL audio device and feeds it from a callback that SDL runs on its own thread. The
 * constructor starts the audio subsystem, open() prepares the device in a paused state, start()
 * lets it run and close() ends the callbacks. SDL counts subsystem starts, so each successful
 * start here is matched by one quit.
 */
#include "audio/AudioOutput.h"

#include <SDL.h>

namespace {

// SDL would otherwise install its own SIGINT and SIGTERM handlers.
bool initAudio()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

} // namespace

AudioOutput::AudioOutput() : m_initialised(initAudio()) {}

AudioOutput::~AudioOutput()
{
    // The device has to go before the subsystem that drives it is shut down.
    close();
    if (m_initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

QHash<int, QString> AudioOutput::playbackDevices()
{
    QHash<int, QString> devices;
    if (!initAudio())
        return devices;
    // SDL reports failure as a negative count, which skips the loop and leaves the hash empty.
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        devices.insert(i, QString::fromUtf8(name ? name : ""));
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices;
}

bool AudioOutput::open(const QString& deviceName, int sampleRate, Callback callback, void* userData)
{
    if (!m_initialised || m_device != 0 || sampleRate <= 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kPeriodFrames;
    wanted.callback = onDeviceThread;
    wanted.userdata = this;
    // Stored before the device exists, because the device thread reads both fields without a lock.
    m_callback = callback;
    m_userData = userData;
    SDL_AudioSpec obtained{};
    const QByteArray name = deviceName.toUtf8();
    // The last argument allows SDL no deviation, so it converts internally and the callback sees
    // the wanted format: 512 frames x 8 bytes = 4096 bytes a block.
    m_device = SDL_OpenAudioDevice(deviceName.isEmpty() ? nullptr : name.constData(), 0, &wanted,
                                   &obtained, 0);
    return m_device != 0;
}

bool AudioOutput::start()
{
    if (m_device == 0)
        return false;
    SDL_PauseAudioDevice(m_device, 0);
    return SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING;
}

void AudioOutput::onDeviceThread(void* self, uint8_t* out, int bytes)
{
    auto* output = static_cast<AudioOutput*>(self);
    output->m_signalStack.armCurrentThread();
    output->m_callback(output->m_userData, out, bytes);
}

void AudioOutput::close()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
}
