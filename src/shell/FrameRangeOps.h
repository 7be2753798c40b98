// Frame insertion and removal on key lists and on the key-frame list, without widgets.
#pragma once

#include "model/C2DKeyFrame.h"

#include <QPair>
#include <QVector>

using KeyFrameEntries = QVector<QPair<int, int>>; // (frame, interpolation type)

// e = end - start + 1 copies of key start are inserted after it; later keys move up by e.
// Missing keys are grown first as visible copies of the last one.
void insertFramesIntoKeys(QVector<C2DKeyFrame>& keys, int start, int end);
// Keys start..end leave; later keys move down by e, and the e keys freed at the end repeat
// the last surviving key, so the animation does not play its ending twice.
void removeFramesFromKeys(QVector<C2DKeyFrame>& keys, int start, int end);

// Entries at start or later move up by e.
void shiftEntriesForInsert(KeyFrameEntries& entries, int start, int end);
// Entries within start..end leave; later ones move down by e.
void shiftEntriesForRemove(KeyFrameEntries& entries, int start, int end);

// The move of frames in..out to cur: entries already on the target frames leave, then each
// entry of the range ends on its frame + (cur - in). Moved entries survive when the target
// overlaps the source.
void moveEntriesForRangeMove(KeyFrameEntries& entries, int in, int out, int cur);

// (start, end) of the insert and remove commands: both marks when set, the current frame
// alone without a frame-in mark, nothing ({-1, -1}) when only the frame-out mark is missing.
[[nodiscard]] QPair<int, int> frameSpan(qint64 frameIn, qint64 frameOut, int currentFrame);
