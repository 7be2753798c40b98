#include "shell/PlaybackClock.h"

#include <gtest/gtest.h>

TEST(PlaybackClock, IntervalIsTheTruncatedFramePeriod)
{
    EXPECT_EQ(playbackIntervalMs(30), 33);
    EXPECT_EQ(playbackIntervalMs(24), 41);
    EXPECT_EQ(playbackIntervalMs(60), 16);
    EXPECT_EQ(playbackIntervalMs(7), 142);
    EXPECT_EQ(playbackIntervalMs(0), 0);
}

TEST(PlaybackClock, FrameFollowsTheClockWithoutDriftAndShowsTheLastFrame)
{
    // 60 fps: ten seconds are frame 600 exactly, not the 625 that 16 ms ticks would give.
    EXPECT_EQ(synchedPlaybackStep(10000.0, 60, 0, 1000).frame, 600);
    EXPECT_FALSE(synchedPlaybackStep(10000.0, 60, 0, 1000).wrapped);

    // Frame 100 of 0..100 is shown while its whole part is 100; the wrap comes after it.
    const PlaybackStep last = synchedPlaybackStep(100.9 * 1000.0 / 30, 30, 0, 100);
    EXPECT_FALSE(last.wrapped);
    EXPECT_EQ(last.frame, 100);
    const PlaybackStep past = synchedPlaybackStep(101.0 * 1000.0 / 30, 30, 0, 100);
    EXPECT_TRUE(past.wrapped);
    EXPECT_EQ(past.frame, 0);
    EXPECT_DOUBLE_EQ(past.timeBaseMs, 0);
}

TEST(PlaybackClock, WrapRestartsAtTheStartFrameWithItsTime)
{
    const PlaybackStep step = synchedPlaybackStep(5000.0, 10, 10, 40);
    ASSERT_TRUE(step.wrapped);
    EXPECT_EQ(step.frame, 10);
    EXPECT_DOUBLE_EQ(step.timeBaseMs, 1000.0);
    EXPECT_EQ(synchedPlaybackStep(1234.0, 0, 7, 40).frame, 7);
}

TEST(PlaybackClock, PlayingFromAFrameShowsThatFrameFirst)
{
    // The clock restarted at a frame's time must not show the frame before it (33 ms x 10
    // frames is frame 9.9 at 30 fps).
    for (const int rate : {24, 25, 30, 60, 7})
        for (const int frame : {1, 10, 333, 2999}) {
            const PlaybackStep step =
                synchedPlaybackStep(playbackTimeOfFrameMs(frame, rate), rate, 0, 5000);
            EXPECT_EQ(step.frame, frame) << rate << " fps";
        }
    EXPECT_DOUBLE_EQ(playbackTimeOfFrameMs(12.5, 25), 500.0);
    EXPECT_DOUBLE_EQ(playbackTimeOfFrameMs(3, 0), 0.0);
}
