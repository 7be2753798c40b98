/*
 * Clips the rectangle to both images, converts just the surviving part, then copies it with one
 * memcpy per row.
 */
#include "ScanLineCopy.h"

#include <QImage>

#include <algorithm>
#include <cstring>

void copyScanLines(const QImage& source, const QRect& sourceRect, QImage& target, const QPoint& at)
{
    if (source.isNull() || target.isNull() || source.depth() != 32 || target.depth() != 32)
        return;
    // Clip against the source, then against the target, keeping the two rectangles paired.
    QRect from = sourceRect.intersected(source.rect());
    QPoint to = at + (from.topLeft() - sourceRect.topLeft());
    const QRect into = QRect(to, from.size()).intersected(target.rect());
    if (into.isEmpty())
        return;
    // What the target's edge cuts off is cut from the source too: a 10 wide rectangle placed at x
    // = -3 starts 3 columns further right and is 7 wide.
    from = QRect(from.topLeft() + (into.topLeft() - to), into.size());
    to = into.topLeft();

    const QImage pixels = source.format() == target.format()
                              ? source.copy(from)
                              : source.copy(from).convertToFormat(target.format());
    if (pixels.isNull())
        return;
    // The depth check above makes every pixel 4 bytes.
    const size_t rowBytes = size_t(from.width()) * 4;
    for (int row = 0; row < from.height(); ++row)
        std::memcpy(target.scanLine(to.y() + row) + size_t(to.x()) * 4, pixels.constScanLine(row),
                    rowBytes);
}
