/*
 * Softens the alpha around the edges of opaque areas, then resizes the image; a separate pass
 * blends neighbouring colours. The edge pass walks the columns from the bottom up, looks for edges
 * in the untouched source and writes to the result alone, so pixels already softened cannot change
 * where later edges are found. Losses from several edges accumulate in the result.
 */
#include "ImageCleanup.h"

#include <QColor>
#include <QProgressBar>

namespace {

// The single-precision 1.1 by which diagonal neighbours lose alpha.
const double diagonalDivisor = double(1.1f);

void scaleAlpha(QImage& image, int x, int y, double factor)
{
    if (!image.rect().contains(x, y))
        return;
    QColor colour = image.pixelColor(x, y);
    colour.setAlphaF(colour.alphaF() * factor);
    image.setPixelColor(x, y, colour);
}

// The pixel keeps a third of the source's alpha; its neighbours lose some of theirs.
void treatEdge(const QImage& source, QImage& result, int x, int y)
{
    // Taken from the source, so it replaces any loss an earlier edge left on this pixel; edges
    // treated later can still lower it. Source alpha 240 becomes 80, and a left neighbour at 200
    // becomes 100.
    QColor own = source.pixelColor(x, y);
    own.setAlphaF(own.alphaF() / 3);
    result.setPixelColor(x, y, own);
    scaleAlpha(result, x - 1, y, 0.5);
    scaleAlpha(result, x + 1, y, 0.5);
    scaleAlpha(result, x, y - 1, 0.5);
    scaleAlpha(result, x, y + 1, 0.5);
    for (const int dy : {-1, 1})
        for (const int dx : {-1, 1})
            scaleAlpha(result, x + dx, y + dy, 1 / diagonalDivisor);
}

// From the bottom up: the first non-transparent pixel, then the first non-opaque one above it,
// and so on to the top.
void treatColumn(const QImage& source, const QImage& alphaSource, QImage& result, int x)
{
    bool seekingCoverage = true;
    for (int y = source.height() - 1; y >= 0; --y) {
        const int alpha = qAlpha(reinterpret_cast<const QRgb*>(alphaSource.constScanLine(y))[x]);
        // Read upwards, alphas 0, 255, 255, 128, 0 give two edges: the first 255 starts the
        // covered run and 128 ends it. The search then turns back to coverage, so the final 0 is
        // passed over.
        const bool edge = seekingCoverage ? alpha > 0 : alpha < 255;
        if (!edge)
            continue;
        treatEdge(source, result, x, y);
        seekingCoverage = !seekingCoverage;
    }
}

} // namespace

QImage improveAlphaAntiAliasing(const QImage& source, int width, int height, bool improve,
                                QProgressBar* progress)
{
    QImage result = source; // shared until the first change
    if (improve && !source.isNull()) {
        // Alpha is scanned from raw lines; the few edge pixels go through the colour accessors.
        const QImage alphaSource = source.format() == QImage::Format_ARGB32
                                       ? source
                                       : source.convertToFormat(QImage::Format_ARGB32);
        if (progress) {
            progress->setMaximum(source.width());
            progress->setValue(0);
        }
        for (int x = 0; x < source.width(); ++x) {
            if (progress) {
                progress->setValue(x);
                progress->repaint();
            }
            treatColumn(source, alphaSource, result, x);
        }
    }
    // A zero or negative target size keeps the image at its own size. Smooth scaling may change
    // the pixel format, hence the conversion back.
    if (result.size() != QSize(width, height) && width > 0 && height > 0)
        result = result.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(source.format());
    return result;
}

uchar* pixelAt(QImage* image, int x, int y)
{
    return image->scanLine(y) + 4 * x;
}

QImage softenColors(const QImage& source)
{
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A deep copy, so each pull aims at a colour from before the pass.
    const QImage reference = result.copy();
    auto pull = [&result](int x, int y, QRgb target) {
        QRgb* p = reinterpret_cast<QRgb*>(result.scanLine(y)) + x;
        auto toward = [](int from, int to) {
            // The cut to int favours lower values: from 100, a target of 105 gives 100.5 and stays
            // 100, while 95 gives 99.5 and becomes 99.
            return int(from + (to - from) * 0.1f);
        };
        *p = qRgba(toward(qRed(*p), qRed(target)), toward(qGreen(*p), qGreen(target)),
                   toward(qBlue(*p), qBlue(target)), qAlpha(*p));
    };
    // The margin keeps x - 1 and y ± 1 inside the image; with fewer than 5 columns or rows nothing
    // changes.
    for (int x = 2; x < result.width() - 2; ++x) {
        for (int y = 2; y < result.height() - 2; ++y) {
            const QRgb p = reference.pixel(x, y);
            pull(x - 1, y - 1, p);
            pull(x, y - 1, p);
            pull(x - 1, y + 1, p);
            pull(x, y + 1, p);
        }
    }
    return result;
}
