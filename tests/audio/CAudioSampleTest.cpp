#include "AudioTestFiles.h"

#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace {

constexpr int kBlock = 4096; // bytes: 512 frames

// The frame each block starts with, -1 for a silent block.
int nextBlockFrame(CAudioSample& sample)
{
    QByteArray block(kBlock, 'x');
    sample.readSamplePcm(block.data(), kBlock);
    return countedFrame(floats(block)[0]);
}

std::unique_ptr<CAudioSample> countingClip(int rate, int frames)
{
    const QString path = tempPath(QString("clip-%1.wav").arg(rate));
    writeCountingWav(path, rate, frames);
    auto sample = std::make_unique<CAudioSample>(path, rate);
    EXPECT_FALSE(sample->hasLoadFailed());
    return sample;
}

} // namespace

TEST(CAudioSample, PlayStartsAtTheTimesRoundedFrame)
{
    struct Case
    {
        int rate;
        float seconds;
        int frame;
    };
    for (const Case& c : {Case{48000, 1.5f, 72000}, Case{44100, 0.125f, 5513}, Case{48000, 0, 0}}) {
        auto clip = countingClip(c.rate, 2 * c.rate);
        clip->play(c.seconds);
        EXPECT_TRUE(clip->isPlaying());
        EXPECT_EQ(nextBlockFrame(*clip), c.frame) << c.rate << " Hz, " << c.seconds << " s";
        EXPECT_EQ(nextBlockFrame(*clip), c.frame + 512);
    }
}

TEST(CAudioSample, LeadInSilencePastTheEndAndStop)
{
    auto clip = countingClip(48000, 48000);
    clip->play(-0.5f);
    // 192000 bytes of silence in whole blocks: 47 blocks, then the clip 64 frames in.
    for (int i = 0; i < 47; ++i)
        ASSERT_EQ(nextBlockFrame(*clip), -1) << i;
    EXPECT_EQ(nextBlockFrame(*clip), 64);

    clip->play(0.98f);
    EXPECT_EQ(nextBlockFrame(*clip), 47040);
    // The last 448 frames make no whole block: a partial block is not played.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nextBlockFrame(*clip), -1) << "past the end: silence, still playing";
    EXPECT_TRUE(clip->isPlaying());
    clip->stop();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->positionSeconds(), 0.0f);
    clip->play();
    EXPECT_EQ(nextBlockFrame(*clip), 0);
}

TEST(CAudioSample, ScrubbingPlaysAShortWindowOnlyWhilePaused)
{
    CAudioDevice device(-1, 48000);
    auto clip = countingClip(48000, 48000);

    // A window of 57600 bytes: 15 blocks, the first heard one block after the position.
    device.setScrubbingEnabled(true);
    clip->seekAndScrub(0.5f, true);
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(nextBlockFrame(*clip), 24000 + 512 * (i + 1)) << i;
    EXPECT_EQ(nextBlockFrame(*clip), -1) << "the window has closed";

    clip->seekAndScrub(0.0f, true);
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(nextBlockFrame(*clip), -1) << "a window at the start is silent";

    clip->seekAndScrub(0.5f, false);
    EXPECT_EQ(nextBlockFrame(*clip), -1) << "no window unless asked";

    device.setScrubbingEnabled(false);
    clip->seekAndScrub(0.5f, true);
    EXPECT_EQ(nextBlockFrame(*clip), -1) << "no window with the switch off";

    device.setScrubbingEnabled(true);
    clip->play(0.0f);
    clip->seekAndScrub(0.5f, true);
    EXPECT_EQ(nextBlockFrame(*clip), 24000) << "a seek while playing moves the position";
    clip->stop();
    EXPECT_EQ(nextBlockFrame(*clip), -1) << "and opens no window";
}

// A sound too long to be held in memory is refused in words, from its header, before any of it
// is read: the words tell the whole sound's size, which only the header knows.
TEST(CAudioSample, ASoundTooLongToHoldIsRefusedInWordsBeforeItIsRead)
{
    const struct
    {
        const char* what;
        int channels;
        int rate;
        quint32 dataBytes;
        int playRate;
        const char* size;
    } cases[] = {
        {"16-bit stereo of 4 GB", 2, 48000, 0xFFFFFFF0u, 48000, "8192 MB"},
        {"held at its own rate, too long once played at 48000 Hz", 1, 8000, 400u << 20, 48000,
         "9600 MB"},
    };
    for (const auto& c : cases) {
        QByteArray header("RIFF");
        const auto append32 = [&header](quint32 v) {
            for (int i = 0; i < 4; ++i)
                header.append(char((v >> (8 * i)) & 0xFF));
        };
        const auto append16 = [&header](quint16 v) {
            header.append(char(v & 0xFF)).append(char(v >> 8));
        };
        append32(c.dataBytes + 36);
        header += "WAVEfmt ";
        append32(16);
        append16(1); // integer PCM
        append16(quint16(c.channels));
        append32(quint32(c.rate));
        append32(quint32(c.rate * c.channels * 2));
        append16(quint16(c.channels * 2));
        append16(16);
        header += "data";
        append32(c.dataBytes);
        const QString path = tempPath("long.wav");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(header);
        // Sparse: the sound's bytes take no room on the disk.
        ASSERT_TRUE(file.resize(header.size() + qint64(c.dataBytes)));
        file.close();
        CAudioSample sample(path, c.playRate);
        EXPECT_TRUE(sample.hasLoadFailed()) << c.what;
        const QString failure = sample.loadFailure();
        EXPECT_TRUE(failure.contains(QString("takes %1 once decoded").arg(c.size)))
            << c.what << ": " << qPrintable(failure);
        EXPECT_TRUE(
            failure.contains(QString("at most 2048 MB, about 93 minutes at %1 Hz").arg(c.playRate)))
            << c.what << ": " << qPrintable(failure);
        QFile::remove(path);
    }
    // A sound of its words' kind that can be read is loaded, with no words.
    auto clip = countingClip(48000, 4800);
    EXPECT_TRUE(clip->loadFailure().isEmpty());
}
