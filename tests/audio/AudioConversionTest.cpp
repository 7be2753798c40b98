/*
 * Follows sound from a file to exported integers: decoding into interleaved float stereo,
 * resampling, cutting out frame or time ranges, and the small sample arithmetic beside them. The
 * inputs are written to the temporary directory first, by ffmpeg where a real encoder is needed
 * and otherwise by the WAV writers of audiotest. Frame counts are checked exactly except where an
 * encoder or a resampler may round or pad.
 */
#include "AudioTestFiles.h"

#include "audio/AudioResampler.h"
#include "audio/AudioSampleMath.h"
#include "audio/CAudioSample.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace audiotest;

namespace {

// Largest absolute sample of one side. The step of 2 assumes interleaved stereo floats, so channel
// must be 0 or 1; empty data gives 0.
float peak(const QByteArray& pcm, int channel)
{
    float most = 0;
    const float* f = floats(pcm);
    for (qint64 i = channel; i < pcm.size() / 4; i += 2)
        most = std::max(most, std::fabs(f[i]));
    return most;
}

} // namespace

TEST(AudioDecoding, ReadsWavFlacAndMp3IntoFloatStereo)
{
    struct Case
    {
        const char* name;
        QStringList encode; // after the input
        int rate, channels;
        int slack; // frames an encoder may add or drop
    };
    const Case cases[] = {
        {"mono wav", {"-c:a", "pcm_s16le"}, 48000, 1, 0},
        {"stereo flac at 44.1 kHz", {"-c:a", "flac"}, 44100, 2, 0},
        {"mono mp3 at 44.1 kHz", {"-c:a", "libmp3lame", "-b:a", "128k"}, 44100, 1, 2400},
        {"six channels", {"-c:a", "pcm_s16le"}, 48000, 6, 0},
    };
    // Matched to cases by position, so a new case needs its suffix at the same place. ffmpeg
    // chooses the container from it.
    const char* suffixes[] = {"wav", "flac", "mp3", "wav"};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempPath(QString("decode.") + suffixes[index++]);
        // Half a second of a 441 Hz tone at a quarter of full scale.
        QStringList sides;
        // aevalsrc makes one channel from each expression between '|' signs, so six equal
        // expressions give six equal channels.
        for (int channel = 0; channel < c.channels; ++channel)
            sides << "0.25*sin(2*PI*441*t)";
        const QString tone = QString("aevalsrc=%1:s=%2:d=0.5").arg(sides.join('|')).arg(c.rate);
        QStringList args = {"-f", "lavfi", "-i", tone};
        ASSERT_TRUE(ffmpeg(args + c.encode + QStringList{path}));

        CAudioSample sample(path, 48000);
        ASSERT_FALSE(sample.hasLoadFailed());
        EXPECT_EQ(sample.sampleRate(), 48000);
        EXPECT_EQ(sample.channels(), 2);
        EXPECT_EQ(sample.bytesPerSample(), 4);
        // Half a second is 24000 frames at the playing rate of 48000, whatever the file's own
        // rate. The extra frame allows for rounding when 44100 Hz is resampled.
        EXPECT_NEAR(double(sample.frameCount()), 24000, c.slack + 1);
        EXPECT_NEAR(sample.duration(), 0.5, (c.slack + 1) / 48000.0);
        // Mono and mixed-down sound is neither halved nor doubled.
        EXPECT_NEAR(peak(sample.pcm(), 0), 0.25, 0.02);
        EXPECT_NEAR(peak(sample.pcm(), 1), 0.25, 0.02);
        if (c.channels == 1) {
            // A mono source must reach both sides as the very same value, hence the exact
            // comparison.
            const float* f = floats(sample.pcm());
            for (qint64 i = 0; i < sample.frameCount(); ++i)
                ASSERT_EQ(f[2 * i], f[2 * i + 1]) << i;
        }
    }
}

TEST(AudioDecoding, EmptyFilesDecodeAndUnreadableOnesFail)
{
    const QString empty = tempPath("empty.wav");
    // Zero frames give a complete header with an empty data chunk: a valid sound without length,
    // not a broken file.
    writeFloatWav(empty, 48000, 2, 0, [](int, int) { return 0.0f; });
    CAudioSample silent(empty, 48000);
    EXPECT_FALSE(silent.hasLoadFailed());
    EXPECT_EQ(silent.frameCount(), 0);
    EXPECT_EQ(silent.duration(), 0.0f);
    silent.play();
    // The block starts full of 'x', so the comparison shows that reading from an empty clip
    // overwrites the whole block with silence.
    QByteArray block(4096, 'x');
    silent.readSamplePcm(block.data(), block.size());
    EXPECT_EQ(block, QByteArray(4096, '\0'));

    const QString garbage = tempPath("garbage.mp3");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and has content, but none of it is a sound; the missing file below covers
    // the other way to fail.
    file.write(QByteArray(5000, 'g'));
    file.close();
    for (const QString& path : {garbage, tempPath("missing.wav")}) {
        CAudioSample broken(path, 48000);
        EXPECT_TRUE(broken.hasLoadFailed()) << path.toStdString();
    }
}

TEST(AudioResampling, KeepsTimeAndGivesTheRoundedFrameCount)
{
    // One second of a 1 kHz tone at 48 kHz.
    const QString path = tempPath("tone.wav");
    writeFloatWav(path, 48000, 2, 48000,
                  [](int f, int) { return float(0.5 * std::sin(2 * M_PI * 1000 * f / 48000.0)); });
    CAudioSample sample(path, 48000);
    ASSERT_FALSE(sample.hasLoadFailed());
    const QByteArray original = sample.pcm();
    ASSERT_TRUE(sample.resampleTo(48000));
    EXPECT_EQ(sample.pcm(), original) << "equal rates copy exactly";

    ASSERT_TRUE(sample.resampleTo(44100));
    EXPECT_EQ(sample.sampleRate(), 44100);
    // 44100 frames of two 4-byte floats are 352800 bytes.
    ASSERT_EQ(sample.pcm().size(), 352800);
    // Away from the edges the tone lies where it was: no delay, no change of pitch.
    const float* f = floats(sample.pcm());
    double worst = 0;
    for (int i = 2000; i < 42000; ++i)
        worst =
            std::max(worst, std::fabs(f[2 * i] - 0.5 * std::sin(2 * M_PI * 1000 * i / 44100.0)));
    // The bound is tight enough to catch a shift: one frame of delay would already give an error
    // of up to 0.5 * 2 * pi * 1000 / 44100, about 0.07.
    EXPECT_LT(worst, 0.01);
}

TEST(AudioResampling, ExportsClampedLittleEndianIntegers)
{
    QByteArray pcm;
    // Each value is appended twice, for left and right, so frame n holds the n-th value of the
    // list.
    for (float v : {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.5f}) {
        pcm.append(reinterpret_cast<const char*>(&v), 4);
        pcm.append(reinterpret_cast<const char*>(&v), 4);
    }
    const QByteArray s16 = AudioResampler::toInteger(pcm, 2, 16);
    ASSERT_EQ(s16.size(), 6 * 4);
    const auto at16 = [&](int frame) {
        // Joins the bytes low one first, which checks the stored order whatever the byte order of
        // the machine.
        return qint16(quint8(s16[frame * 4]) | (quint8(s16[frame * 4 + 1]) << 8));
    };
    EXPECT_EQ(at16(0), 0);
    EXPECT_EQ(at16(1), 32767);
    // Full scale is symmetric: -1.0 gives -32767, not -32768.
    EXPECT_EQ(at16(2), -32767);
    EXPECT_EQ(at16(3), 32767) << "clamped";
    // 0.5 * 32767 is 16383.5, so this also shows rounding instead of truncation.
    EXPECT_EQ(at16(4), 16384);
    const QByteArray s32 = AudioResampler::toInteger(pcm, 2, 32);
    ASSERT_EQ(s32.size(), 6 * 8);
    qint32 full;
    // Byte 8 is the left side of frame 1, the value 1.0. The float nearest to 2147483647 is
    // 2147483648, which does not fit a qint32, so full scale must not overflow here.
    std::memcpy(&full, s32.constData() + 8, 4);
    EXPECT_EQ(full, 2147483647);
    EXPECT_EQ(AudioResampler::toInteger(pcm, 1, 16).size(), 6 * 2);
}

TEST(AudioExport, RangesAndTimeSpansGiveExactFrameCounts)
{
    const QString path = tempPath("counting.wav");
    writeCountingWav(path, 48000, 48000);
    CAudioSample sample(path, 48000);
    ASSERT_FALSE(sample.hasLoadFailed());

    QByteArray out;
    // 48000 frames at 48000 Hz become 44100 frames of 4 bytes, 176400 in all.
    ASSERT_TRUE(sample.convertForExport(&out, 44100, 2, 16, 0, 48000));
    EXPECT_EQ(out.size(), 176400);
    // With a start of -1 the end of 10 does not count.
    ASSERT_TRUE(sample.convertForExport(&out, 48000, 2, 32, -1, 10));
    EXPECT_EQ(out.size(), 48000 * 8) << "the whole clip";

    // Half a second before the clip to half a second past its end, at the clip's rate.
    ASSERT_TRUE(sample.convertTimeRangeForExport(&out, 48000, 2, 32, -0.5, 96000));
    // The 96000 frames are 24000 of silence, the clip in 24000 to 71999, and 24000 of silence
    // again. The left side of frame n is at index 2 * n.
    ASSERT_EQ(out.size(), 96000 * 8);
    const qint32* s = reinterpret_cast<const qint32*>(out.constData());
    EXPECT_EQ(s[2 * 23999], 0) << "silence before the clip";
    EXPECT_NE(s[2 * 24000], 0) << "the clip's first frame";
    // The clip's first left sample is 1 / 2^20, so the sound starts with its own frame 0 and not a
    // later one.
    EXPECT_NEAR(double(s[2 * 24000]) / 2147483647.0, 1.0 / (1 << 20), 1e-9);
    EXPECT_NE(s[2 * 71999], 0) << "the clip's last frame";
    EXPECT_EQ(s[2 * 72000], 0) << "silence past the clip";
    // At another rate the silence before the clip is counted at the output rate.
    ASSERT_TRUE(sample.convertTimeRangeForExport(&out, 44100, 2, 32, -0.5, 88200));
    ASSERT_EQ(out.size(), 88200 * 8);
    s = reinterpret_cast<const qint32*>(out.constData());
    EXPECT_EQ(s[2 * 22049], 0) << "silence before the clip";
    // Here the clip covers frames 22050 to 66149. The checks around its edges, apart from the one
    // just before it, keep about 50 frames away, where resampling may blur the boundary.
    EXPECT_NE(s[2 * 22100], 0) << "the clip, half a second in";
    EXPECT_NE(s[2 * 66100], 0) << "the clip's end";
    EXPECT_EQ(s[2 * 66200], 0) << "silence past the clip";
    // The clip is one second long, so a start at 2.0 finds nothing of it; the output still has the
    // full length asked for.
    ASSERT_TRUE(sample.convertTimeRangeForExport(&out, 44100, 2, 16, 2.0, 4410));
    EXPECT_EQ(out, QByteArray(4410 * 4, '\0')) << "wholly past the clip";
}

TEST(AudioSampleMath, VolumeCurveMixAnd24BitSamples)
{
    // The three points below fit 3 * log10(1 + 3 * v): 0 gives 0, 3 gives 3 and 1 gives about
    // 1.81. A volume above 3 gives 0 and is not held at the maximum.
    EXPECT_EQ(perceptualVolume(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(perceptualVolume(3.0f), 3.0f);
    EXPECT_FLOAT_EQ(perceptualVolume(1.0f), 3.0f * std::log10(4.0f));
    EXPECT_EQ(perceptualVolume(3.5f), 0.0f) << "outside the range";

    struct Case
    {
        qint16 a, b, mixed;
    };
    const Case cases[] = {
        {32767, 32767, 32767}, {-32768, -32768, -32768}, {1000, -3000, -2000}, {0, 500, 500}};
    for (const Case& c : cases) {
        qint16 a = c.a;
        const qint16 b = c.b;
        // The mix is written over the first buffer, so a is a copy and c.a stays intact for the
        // message. 32767 + 32767 must stop at 32767; in 16 bits it would wrap to -2.
        mixSaturated16(reinterpret_cast<char*>(&a), reinterpret_cast<const char*>(&b), 2, 1, 1);
        EXPECT_EQ(a, c.mixed) << c.a << " + " << c.b;
    }

    const uchar negative[] = {0xFF, 0xFF, 0xFE};
    const uchar positive[] = {0x12, 0x34, 0x56};
    // The top bit of the 24 is the sign: 0xFFFFFE is 16777214, and less 2^24 that is -2.
    EXPECT_EQ(readInt24BigEndian(negative), -2);
    EXPECT_EQ(readInt24BigEndian(positive), 0x123456);
}
