/*
 * Builds the sounds that the audio tests read. WAV files are put together in memory byte by byte
 * and written in one go, while other formats are left to the ffmpeg program. Counting files carry
 * the frame number in the sample value, and countedFrame turns a sample back into that number.
 */
#include "AudioTestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstring>

namespace audiotest {

namespace {

void append16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void append32(QByteArray& b, quint32 v)
{
    append16(b, quint16(v & 0xFFFF));
    append16(b, quint16(v >> 16));
}

// A power of two, so the products stay exact in a float up to frame + 1 = 2^20, where the level
// reaches 1.0.
constexpr double kCountStep = 1.0 / (1 << 20);

} // namespace

QString tempPath(const QString& name)
{
    return QDir::temp().filePath(name);
}

void writeFloatWav(const QString& path, int rate, int channels, int frames,
                   const std::function<float(int, int)>& sample)
{
    QByteArray data;
    data.reserve(frames * channels * 4);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const float value = sample(f, c);
            quint32 bits;
            std::memcpy(&bits, &value, 4);
            append32(data, bits);
        }
    }
    QByteArray file("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's head make 36.
    append32(file, quint32(36 + data.size()));
    file += "WAVEfmt ";
    append32(file, 16);
    append16(file, 3); // IEEE float
    append16(file, quint16(channels));
    append32(file, quint32(rate));
    append32(file, quint32(rate * channels * 4));
    append16(file, quint16(channels * 4));
    append16(file, 32);
    file += "data";
    append32(file, quint32(data.size()));
    file += data;
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(file);
}

void writeCountingWav(const QString& path, int rate, int frames)
{
    writeFloatWav(path, rate, 2, frames, [](int f, int c) {
        // The + 1 keeps frame 0 apart from silence.
        const float value = float((f + 1) * kCountStep);
        return c == 0 ? value : -value;
    });
}

int countedFrame(float left)
{
    return int(std::lround(left / kCountStep)) - 1;
}

bool ffmpeg(const QStringList& args)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + args);
    // Waits at most 60 seconds. The exit status is looked at only once the process is known to
    // have ended.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

const float* floats(const QByteArray& pcm)
{
    // Points into the array's own buffer, so it is valid only while pcm lives and is not changed.
    return reinterpret_cast<const float*>(pcm.constData());
}

} // namespace audiotest
