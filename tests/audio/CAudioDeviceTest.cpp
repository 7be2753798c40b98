/*
 * Tests CAudioDevice without sound hardware, in two ways. With index -1 no device is opened, and
 * the tests call audioDataCallback themselves and look at the buffer it fills. With SDL's disk
 * driver a device really runs, and what it played is read back from a file. Log messages are
 * caught through a Qt message handler into a global list, since some outcomes show only there.
 */
#include "AudioTestFiles.h"

#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace {

QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

// Catches log messages for as long as it lives and then puts the previous handler back. It has to
// be declared before the device, because the messages of interest are logged while the device is
// constructed.
struct MessageCollector
{
    MessageCollector()
    {
        // Clearing first means that a test does not see messages left by an earlier collector.
        g_messages.clear();
        previous = qInstallMessageHandler(collect);
    }
    ~MessageCollector() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// One second of a constant level on both sides.
std::unique_ptr<CAudioSample> levelClip(float level)
{
    const QString path = tempPath("level.wav");
    writeFloatWav(path, 48000, 2, 48000, [level](int, int) { return level; });
    return std::make_unique<CAudioSample>(path, 48000);
}

QVector<float> callback(CAudioDevice& device, int frames = 512)
{
    // The buffer starts at 123, a level no clip has, so samples the callback leaves unwritten show
    // up. A frame is two 4-byte floats: 512 frames are 1024 values and 4096 bytes.
    QVector<float> out(frames * 2, 123.0f);
    CAudioDevice::audioDataCallback(&device, reinterpret_cast<uint8_t*>(out.data()), frames * 8);
    return out;
}

} // namespace

TEST(CAudioDevice, WithoutADeviceEverySwitchStillWorks)
{
    struct Case
    {
        int index;
        const char* message;
    };
    for (const Case& c : {Case{-1, "CAudioDevice::CAudioDevice() - No playback device selected"},
                          Case{1000, "CAudioDevice::CAudioDevice() - Wrong playback device ID"}}) {
        MessageCollector messages;
        {
            // The inner scope ends the device's life before the check that g_audioDevice is null
            // again.
            CAudioDevice device(c.index, 48000);
            EXPECT_EQ(g_audioDevice, &device);
            EXPECT_FALSE(device.isStarted());
            EXPECT_TRUE(g_messages.contains(c.message)) << g_messages.join("\n").toStdString();
            auto clip = levelClip(0.5f);
            device.addSample(clip.get());
            device.setMuted(true);
            EXPECT_TRUE(device.isMuted());
            device.setVolume(2.0f);
            EXPECT_EQ(device.volume(), 2.0f);
            device.setScrubbingEnabled(true);
            EXPECT_TRUE(device.isScrubbingEnabled());
            // The device was handed a raw pointer, and clip, declared after it, is destroyed
            // first; so the clip is taken off the device before that.
            device.removeSample(clip.get());
        }
        EXPECT_EQ(g_audioDevice, nullptr);
    }
}

TEST(CAudioDevice, CallbackCopiesMutesAndAttenuates)
{
    CAudioDevice device(-1, 48000);
    EXPECT_EQ(callback(device), QVector<float>(1024, 0.0f)) << "no clip: silence, not old data";

    auto clip = levelClip(0.8f);
    device.addSample(clip.get());
    clip->play();
    EXPECT_EQ(callback(device), QVector<float>(1024, 0.8f));

    device.setMuted(true);
    EXPECT_EQ(callback(device), QVector<float>(1024, 0.0f));
    // Read after one muted callback; a second one must not move it.
    const float frozen = clip->positionSeconds();
    callback(device);
    EXPECT_EQ(clip->positionSeconds(), frozen) << "muting freezes the position";
    device.setMuted(false);
    callback(device);
    EXPECT_GT(clip->positionSeconds(), frozen);

    struct Case
    {
        float volume;
        float heard;
    };
    // The level 0.8 is scaled by volumes below 1, so 0.5 gives 0.4. Volumes of 1 and 3 both give
    // 0.8, as the output is never made louder, and a negative volume counts as silence.
    for (const Case& c : {Case{0.5f, 0.4f}, Case{1.0f, 0.8f}, Case{3.0f, 0.8f}, Case{0.0f, 0.0f},
                          Case{-1.0f, 0.0f}}) {
        device.setVolume(c.volume);
        EXPECT_EQ(callback(device), QVector<float>(1024, c.heard)) << c.volume;
    }

    // Two registrations of one clip are removed together.
    device.addSample(clip.get());
    device.removeSample(clip.get());
    // The last case left the volume at -1, which is silent by itself. Only at full volume does
    // silence prove that no registration is left.
    device.setVolume(1.0f);
    EXPECT_EQ(callback(device), QVector<float>(1024, 0.0f));
}

TEST(CAudioDevice, LoudSoundIsClampedToFullScale)
{
    CAudioDevice device(-1, 48000);
    const QString path = tempPath("loud.wav");
    // The decoder already keeps samples within -1..1; the output clamps whatever reaches it.
    writeFloatWav(path, 48000, 2, 48000, [](int, int c) { return c ? -1.0f : 1.0f; });
    CAudioSample clip(path, 48000);
    device.addSample(&clip);
    clip.play();
    const QVector<float> out = callback(device);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
    device.removeSample(&clip);
}

TEST(CAudioDevice, PlaysThroughTheDiskDriver)
{
    const QString output = tempPath("disk-output.raw");
    // SDL reads these variables when it starts audio and opens a device, so they are set before
    // the first call that needs it.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));

    const QHash<int, QString> devices = CAudioDevice::GetDeviceList();
    ASSERT_FALSE(devices.isEmpty());
    // A known name gives its index, an empty name the default device, and an unknown one -1.
    EXPECT_EQ(findAudioDeviceIndex(devices.value(0)), 0);
    EXPECT_EQ(findAudioDeviceIndex(""), CAudioDevice::DefaultDevice);
    EXPECT_EQ(findAudioDeviceIndex("no such device"), -1);

    const QString path = tempPath("played.wav");
    writeCountingWav(path, 48000, 48000);
    CAudioSample clip(path, 48000);
    ASSERT_FALSE(clip.hasLoadFailed());
    {
        CAudioDevice device(findAudioDeviceIndex(""), 48000);
        ASSERT_TRUE(device.isStarted());
        EXPECT_EQ(devices, CAudioDevice::GetDeviceList()) << "listing beside an open device";
        device.addSample(&clip);
        clip.play();
        QElapsedTimer timer;
        timer.start();
        // Plays 0.2 seconds, twice the tenth of a second compared below. The time limit keeps a
        // device that never advances from hanging the test.
        while (clip.positionSeconds() < 0.2f && timer.elapsed() < 20000)
            QThread::msleep(10);
        device.removeSample(&clip);
    }
    // The scope above has ended, so the device is destroyed before its output is read.
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const float* f = floats(written);
    const int samples = written.size() / 4;
    int first = 0;
    // The device may write silence before the clip is added. The clip's own first sample is not 0,
    // so the search stops exactly at its frame 0.
    while (first < samples && f[first] == 0.0f)
        ++first;
    ASSERT_LT(first + 2 * 4800, samples) << "a tenth of a second of sound was written";
    // An even index means that the sound begins on the left side, so left and right are not
    // swapped.
    ASSERT_EQ(first % 2, 0);
    for (int i = 0; i < 4800; ++i) {
        // A lost, repeated or misplaced block would give a wrong number at its first frame.
        ASSERT_EQ(countedFrame(f[first + 2 * i]), i) << "frame " << i << " in order";
        ASSERT_EQ(f[first + 2 * i + 1], -f[first + 2 * i]);
    }
}

TEST(CAudioDevice, ARateThatCannotBePlayedFallsBackToTheDefaultRateAndIsLogged)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(tempPath("rate-output.raw")));
    // Two rates far too low and two far too high. The last does not even fit the signed int in
    // which SDL takes the rate, where it would become -1.
    for (unsigned rate : {0u, 1u, 2147483647u, 4294967295u}) {
        SCOPED_TRACE(rate);
        MessageCollector messages;
        CAudioDevice device(CAudioDevice::DefaultDevice, rate);
        EXPECT_TRUE(device.isStarted());
        EXPECT_EQ(device.sampleRate(), 48000u);
        EXPECT_TRUE(g_messages.filter("cannot be played").size() == 1)
            << g_messages.join("\n").toStdString();
    }
    MessageCollector messages;
    // The counterpart: a usable rate other than the default is kept and nothing is logged.
    CAudioDevice device(CAudioDevice::DefaultDevice, 44100);
    EXPECT_EQ(device.sampleRate(), 44100u);
    EXPECT_TRUE(g_messages.filter("cannot be played").isEmpty());
}
