/*
 * Finds and cuts out the visible part of an image, paints checkerboards, and converts, flips or
 * scales pictures. Nothing is kept between calls and the source images stay unchanged.
 */
#include "ImageHelpers.h"

#include <QPainter>

#include <algorithm>

QRect opaqueArea(const QImage& image)
{
    // The scan reads whole QRgb values, so other formats are converted first; alpha has the same
    // place in both accepted formats.
    const QImage argb = (image.format() == QImage::Format_ARGB32 ||
                         image.format() == QImage::Format_ARGB32_Premultiplied)
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first visible pixel sets all four, and right stays -1
    // when there is none.
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage cropImageToOpaqueArea(const QImage& image)
{
    const QRect area = opaqueArea(image);
    if (area.isEmpty())
        return QImage();
    // Cut from the source rather than from the scan's converted copy, so a format that has alpha
    // is kept.
    const QImage cropped = image.copy(area);
    return cropped.hasAlphaChannel() ? cropped : cropped.convertToFormat(QImage::Format_ARGB32);
}

QImage makeCheckerboardImage(int width, int height, int cellWidth, int cellHeight,
                             const QColor& color1, const QColor& color2)
{
    QImage image(qMax(0, width), qMax(0, height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || cellWidth < 1 || cellHeight < 1)
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source mode replaces pixels instead of blending, so a translucent colour keeps its own
    // alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int r = 0; r * cellHeight < height; ++r) {
        for (int c = 0; c * cellWidth < width; ++c) {
            const QColor& colour = (c + r) % 2 == 0 ? color1 : color2;
            painter.fillRect(c * cellWidth, r * cellHeight, cellWidth, cellHeight, colour);
        }
    }
    return image;
}

QImage uprightStraight(const QImage& frame, bool bottomUp)
{
    const bool premultiplied = frame.format() == QImage::Format_ARGB32_Premultiplied ||
                               frame.format() == QImage::Format_RGBA8888_Premultiplied;
    const QImage straight = premultiplied ? frame.convertToFormat(QImage::Format_ARGB32) : frame;
    return bottomUp ? straight.mirrored(false, true) : straight;
}

QSize fittedSize(const QSize& picture, const QSize& box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    // Products are formed in 64 bits so that large sides cannot overflow an int. A 1920 x 1080
    // picture in a 200 x 200 box is limited by width: 1080 * 200 / 1920 truncates to 112, giving
    // 200 x 112.
    const qint64 w = picture.width(), h = picture.height();
    // The box's width limits the picture when box width / w is the smaller ratio.
    const bool widthLimits = qint64(box.width()) * h <= qint64(box.height()) * w;
    const qint64 fittedWidth = widthLimits ? box.width() : w * box.height() / h;
    const qint64 fittedHeight = widthLimits ? h * box.width() / w : box.height();
    return {int(std::max<qint64>(1, fittedWidth)), int(std::max<qint64>(1, fittedHeight))};
}

QImage scaledToFit(const QImage& picture, const QSize& box)
{
    const QSize size = fittedSize(picture.size(), box);
    // An empty size means the picture or the box was empty, as fittedSize() otherwise gives at
    // least 1 x 1.
    if (size.isEmpty())
        return QImage();
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
