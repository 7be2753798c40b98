// What the audio preferences page needs of the program's sound output: the playback devices to
// offer and a way to reopen the output. The main window supplies both; tests inject their own.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

struct AudioOutputHooks
{
    // Device index -> name of each playback device; empty means the audio layer's own list.
    std::function<QHash<int, QString>()> deviceList;
    // Reopens the output for a device name and sample rate; empty does nothing.
    std::function<void(const QString& deviceName, unsigned sampleRate)> openAudioDevice;
};
