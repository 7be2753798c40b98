#include "shell/FrameRangeOps.h"

#include <gtest/gtest.h>

namespace {

// Keys whose x tells the frame they were drawn for.
QVector<C2DKeyFrame> keysUpTo(int last)
{
    QVector<C2DKeyFrame> keys;
    for (int f = 0; f <= last; ++f) {
        C2DKeyFrame key;
        key.x = float(f);
        keys.append(key);
    }
    return keys;
}

QVector<int> frames(const QVector<C2DKeyFrame>& keys)
{
    QVector<int> out;
    for (const C2DKeyFrame& key : keys)
        out.append(int(key.x));
    return out;
}

} // namespace

TEST(FrameRangeOps, InsertRepeatsTheStartFrameAndDelaysTheRest)
{
    QVector<C2DKeyFrame> keys = keysUpTo(4);
    insertFramesIntoKeys(keys, 2, 2);
    EXPECT_EQ(frames(keys), (QVector<int>{0, 1, 2, 2, 3, 4}));

    keys = keysUpTo(4);
    insertFramesIntoKeys(keys, 1, 3);
    EXPECT_EQ(frames(keys), (QVector<int>{0, 1, 1, 1, 1, 2, 3, 4}));
}

TEST(FrameRangeOps, RemoveLetsTheLastSurvivingKeyFillTheEnd)
{
    QVector<C2DKeyFrame> keys = keysUpTo(10);
    removeFramesFromKeys(keys, 3, 5);
    EXPECT_EQ(frames(keys), (QVector<int>{0, 1, 2, 6, 7, 8, 9, 10, 10, 10, 10}));

    keys = keysUpTo(3);
    removeFramesFromKeys(keys, 2, 9); // past the end: the keys before the span stay
    EXPECT_EQ(frames(keys), (QVector<int>{0, 1, 1, 1}));
}

TEST(FrameRangeOps, KeyFrameEntriesFollowInsertAndRemove)
{
    KeyFrameEntries entries{{0, 0}, {5, 1}, {10, 2}};
    shiftEntriesForInsert(entries, 5, 6);
    EXPECT_EQ(entries, (KeyFrameEntries{{0, 0}, {7, 1}, {12, 2}}));
    shiftEntriesForRemove(entries, 6, 8);
    EXPECT_EQ(entries, (KeyFrameEntries{{0, 0}, {9, 2}}));
}

TEST(FrameRangeOps, SpanComesFromTheMarksOrTheCurrentFrame)
{
    EXPECT_EQ(frameSpan(-1, -1, 7), (QPair<int, int>{7, 7}));
    EXPECT_EQ(frameSpan(9, 3, 7), (QPair<int, int>{3, 9}));
    EXPECT_EQ(frameSpan(3, -1, 7), (QPair<int, int>{-1, -1}));
}

TEST(FrameRangeOps, MovedEntriesEndOnTheirNewFrames)
{
    struct Case
    {
        int in, out, cur;
        KeyFrameEntries before, after;
    };
    const Case cases[] = {
        // Apart: the entry on the target range gives way, the others stay.
        {10, 20, 40, {{0, 0}, {10, 1}, {20, 2}, {45, 3}}, {{0, 0}, {40, 1}, {50, 2}}},
        // The target starts inside the source: the entry moved onto frame 15 is not taken
        // for the old entry of frame 15.
        {10, 20, 15, {{10, 1}, {15, 2}, {30, 0}}, {{30, 0}, {15, 1}, {20, 2}}},
        // The target ends inside the source.
        {10, 20, 5, {{10, 1}, {18, 2}}, {{5, 1}, {13, 2}}},
    };
    for (const Case& c : cases) {
        KeyFrameEntries entries = c.before;
        moveEntriesForRangeMove(entries, c.in, c.out, c.cur);
        EXPECT_EQ(entries, c.after) << c.in << ".." << c.out << " to " << c.cur;
    }
}
