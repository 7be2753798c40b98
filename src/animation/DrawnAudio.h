// Attaching a sound file to the document and detaching it again, keeping the document's clip,
// the waveform view and the audio device in step.
#pragma once

#include <QString>

#include <functional>

// 1 when the file was decoded and replaced the document's clip (offset 0, the timeline's
// length, registered with the device); 0 when it could not be decoded, in which case the
// document keeps the clip it had.
// `beforeReplace` runs once the file decoded, before the old clip goes (an undo snapshot): a
// file that cannot be read changes nothing and calls nothing.
[[nodiscard]] int loadDrawnAudio(const QString& path,
                                 const std::function<void()>& beforeReplace = {});
// Why the last loadDrawnAudio that failed did, in words for a user, when the file was refused
// for its size; empty after a success or for a file that is no sound.
QString lastDrawnAudioFailure();
// Unregisters and deletes the document's clip; always 1.
int unloadDrawnAudio();
