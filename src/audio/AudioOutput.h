#pragma once
// The program's only contact with the sound output library: lists playback devices and plays
// interleaved 32-bit float stereo at an exact rate through a callback on the library's thread.
#include "base/CSignalStack.h"

#include <QHash>
#include <QString>

#include <cstdint>

class AudioOutput
{
public:
    // Fills `bytes` bytes of output on the library's thread.
    using Callback = void (*)(void* userData, uint8_t* out, int bytes);

    AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    // Closes the device first; that waits for a running callback to return.
    ~AudioOutput();

    // False when the library's sound subsystem cannot start (no driver at all).
    bool isAvailable() const { return m_initialised; }
    // Index (0-based, in the library's order) to UTF-8 name of every playback device; empty on
    // failure. Listing does not disturb an open device.
    static QHash<int, QString> playbackDevices();

    // An empty name opens the system's default device. Starts playing at once.
    [[nodiscard]] bool open(const QString& deviceName, int sampleRate, Callback callback,
                            void* userData);
    [[nodiscard]] bool start();
    void close();
    bool isOpen() const { return m_device != 0; }

    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = 8;
    static constexpr int kPeriodFrames = 512;

private:
    // Runs on the library's thread: gives that thread the signal stack, then calls back.
    static void onDeviceThread(void* self, uint8_t* out, int bytes);

    bool m_initialised = false;
    uint32_t m_device = 0;
    Callback m_callback = nullptr;
    void* m_userData = nullptr;
    // Armed by the device's thread; closing the device ends that thread before this goes.
    CSignalStack m_signalStack{CSignalStack::Arm::Later};
};
