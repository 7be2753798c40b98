/*
 * Edits key lists and (frame, type) entries in place when frames are inserted, removed or moved.
 * frameSpan turns the marks into an inclusive start..end for the insert and remove functions. Keys
 * and entries are shifted by separate functions, so both need the same span to stay in step.
 */
#include "FrameRangeOps.h"

#include <algorithm>

void insertFramesIntoKeys(QVector<C2DKeyFrame>& keys, int start, int end)
{
    const int e = end - start + 1;
    if (keys.isEmpty() || e < 1 || start < 0)
        return;
    C2DKeyFrame last = keys.constLast();
    last.hidden = 0;
    const int wanted = std::max(keys.size() + e, end + 1);
    while (keys.size() < wanted)
        keys.append(last);
    // Runs from the top down so that no key is overwritten before it is read: A B C with start 1,
    // end 2 grows to A B C C C and ends as A B B B C.
    for (int g = keys.size() - 1; g >= end + 1; --g)
        keys[g] = keys[g - e];
    for (int g = start + 1; g <= end && g < keys.size(); ++g)
        keys[g] = keys[start];
}

void removeFramesFromKeys(QVector<C2DKeyFrame>& keys, int start, int end)
{
    const int e = end - start + 1;
    const int n = keys.size();
    if (e < 1 || start < 0 || start >= n)
        return;
    for (int i = end + 1; i < n; ++i)
        keys[i - e] = keys[i];
    // A span past the end is cut: 4 keys with 2..9 removed give max(-4, 2) = 2, and the list keeps
    // its length.
    const int survivors = std::max(n - e, start);
    if (survivors < 1)
        return;
    const C2DKeyFrame lastSurviving = keys[survivors - 1];
    for (int i = survivors; i < n; ++i)
        keys[i] = lastSurviving;
}

void shiftEntriesForInsert(KeyFrameEntries& entries, int start, int end)
{
    const int e = end - start + 1;
    for (auto& entry : entries) {
        if (entry.first >= start)
            entry.first += e;
    }
}

void shiftEntriesForRemove(KeyFrameEntries& entries, int start, int end)
{
    const int e = end - start + 1;
    KeyFrameEntries kept;
    for (const auto& entry : std::as_const(entries)) {
        if (entry.first >= start && entry.first <= end)
            continue;
        kept.append({entry.first > end ? entry.first - e : entry.first, entry.second});
    }
    entries = kept;
}

void moveEntriesForRangeMove(KeyFrameEntries& entries, int in, int out, int cur)
{
    const int d = cur - in;
    const int targetEnd = cur + (out - in);
    KeyFrameEntries moved;
    KeyFrameEntries kept;
    // The source test comes first: with in 2, out 4, cur 3 an entry on 4 moves to 5, while one
    // already on 5 is dropped.
    for (const auto& entry : std::as_const(entries)) {
        if (entry.first >= in && entry.first <= out)
            moved.append({entry.first + d, entry.second});
        else if (entry.first < cur || entry.first > targetEnd)
            kept.append(entry);
    }
    std::sort(moved.begin(), moved.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    entries = kept + moved;
}

QPair<int, int> frameSpan(qint64 frameIn, qint64 frameOut, int currentFrame)
{
    if (frameIn < 0)
        return {currentFrame, currentFrame};
    if (frameOut < 0)
        return {-1, -1};
    // The marks may be set in either order: 9 and 4 give (4, 9).
    return {int(std::min(frameIn, frameOut)), int(std::max(frameIn, frameOut))};
}
