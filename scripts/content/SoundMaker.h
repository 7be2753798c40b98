// Short sounds synthesised for the examples, written as 16-bit PCM WAV files.
#pragma once

#include <QString>

// Two seconds of a summer night: a soft wind, crickets and a chime, mono at 44.1 kHz.
[[nodiscard]] bool writeNightSound(const QString& path, double seconds);
