#include "AudioTestFiles.h"

#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"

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
