#include "SoundMaker.h"

#include <QDataStream>
#include <QSaveFile>
#include <QtMath>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;

[[nodiscard]] bool writeWav(const QString& path, const std::vector<float>& samples)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples.size() * 2);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + dataBytes);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
      << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << dataBytes;
    for (float v : samples)
        s << qint16(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    return s.status() == QDataStream::Ok && file.commit();
}

} // namespace

bool writeNightSound(const QString& path, double seconds)
{
    const int count = int(seconds * kRate);
    std::vector<float> out(size_t(count), 0.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    float low = 0.0f;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // Wind: white noise through a one-pole low pass, swelling slowly.
        low += 0.02f * (white(random) - low);
        const double wind = low * (0.5 + 0.5 * std::sin(2 * M_PI * 0.6 * t)) * 0.35;
        // Crickets: a 4.6 kHz tone in bursts of three pulses, twice a second.
        const double burst = std::fmod(t, 0.5);
        const double pulse =
            burst < 0.12 ? std::pow(std::sin(M_PI * std::fmod(burst, 0.04) / 0.04), 2) : 0.0;
        const double cricket = std::sin(2 * M_PI * 4600 * t) * pulse * 0.12;
        // Chime: two bell partials struck at the start, fading over a second and a half.
        const double bell = std::exp(-t * 2.5) *
                            (std::sin(2 * M_PI * 880 * t) + 0.5 * std::sin(2 * M_PI * 2217 * t)) *
                            0.25;
        // Short fades keep the loop free of clicks.
        const double edge = std::min({1.0, t / 0.01, (seconds - t) / 0.05});
        out[size_t(i)] = float((wind + cricket + bell) * edge);
    }
    return writeWav(path, out);
}
