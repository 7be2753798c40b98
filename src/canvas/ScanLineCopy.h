#pragma once
// Copies a rectangle of pixels between images row by row. Unlike a painter, which stops at
// 32767 pixels, it reaches every row and column of large sheets and super-sampled exports.

#include <QPoint>
#include <QRect>

class QImage;

// source's pixels of sourceRect land at `at` in target, converted to target's format; whatever
// falls outside either image is skipped. Both images must be 32-bit.
void copyScanLines(const QImage& source, const QRect& sourceRect, QImage& target, const QPoint& at);
