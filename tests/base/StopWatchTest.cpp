/*
 * Checks that a stopped watch keeps its reading, that a running one goes on counting when read,
 * and how the units relate.
 */
#include "base/CStopWatch.h"

#include <gtest/gtest.h>

TEST(StopWatch, StoppedWatchReadsTheSameTwice)
{
    CStopWatch watch;
    watch.start();
    watch.stop();
    const double first = watch.elapsedMicroseconds();
    EXPECT_GE(first, 0.0);
    EXPECT_EQ(first, watch.elapsedMicroseconds());
    EXPECT_DOUBLE_EQ(watch.elapsedMilliseconds(), first * 0.001);
    EXPECT_DOUBLE_EQ(watch.elapsedSeconds(), first * 0.000001);
}

TEST(StopWatch, RunningWatchKeepsCountingWhenRead)
{
    CStopWatch watch;
    watch.start();
    const double first = watch.elapsedMicroseconds();
    EXPECT_FALSE(watch.isStopped());
    EXPECT_GE(watch.elapsedMicroseconds(), first);
}

TEST(StopWatch, NeverStartedWatchMeasuresFromCountZero)
{
    CStopWatch started;
    started.start();
    started.stop();
    CStopWatch unstarted;
    unstarted.stop();
    // Without a start the count runs from zero, which gives a far longer time than a start
    // followed at once by a stop.
    EXPECT_GT(unstarted.elapsedMicroseconds(), started.elapsedMicroseconds());
}
