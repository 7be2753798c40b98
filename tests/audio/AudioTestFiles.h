#pragma once
// Sound files made at test time: float WAV files whose samples name their own frame, and files
// that ffmpeg encodes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace audiotest {

QString tempPath(const QString& name);
// 32-bit float WAV; sample(frame, channel).
void writeFloatWav(const QString& path, int rate, int channels, int frames,
                   const std::function<float(int, int)>& sample);
// Left = (frame + 1) / 2^20, right = its negative: every frame can be told from every other.
void writeCountingWav(const QString& path, int rate, int frames);
// The frame a counting sample names, -1 for silence.
int countedFrame(float left);
// Encodes with ffmpeg; false when it failed.
bool ffmpeg(const QStringList& args);
const float* floats(const QByteArray& pcm);

} // namespace audiotest
