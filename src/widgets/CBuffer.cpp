/*
 * Encodes an image as PNG into memory while counting the bytes to drive a progress bar, then hands
 * the finished bytes to CAtomicFile. The target path is not touched until encoding has succeeded.
 */
#include "widgets/CBuffer.h"

#include "base/CAtomicFile.h"

#include <QImage>
#include <QProgressBar>

CBuffer::CBuffer(QByteArray* bytes, int imageWidth, int imageHeight, QProgressBar* progressBar)
    : QBuffer(bytes), progressBar(progressBar), imageWidth(imageWidth), imageHeight(imageHeight)
{}

qint64 CBuffer::writeData(const char* data, qint64 length)
{
    written += length;
    // Computed in doubles, so large dimensions do not overflow an int. For 1000 by 500 pixels this
    // is 2,000,000, and 10,000 bytes written show as 50.
    const double rawSize = double(imageWidth) * double(imageHeight) * 4.0;
    if (progressBar && rawSize > 0) {
        // Reaches 100 once the PNG has grown to 1% of the raw 32-bit image; the bar ignores more.
        progressBar->setValue(int(double(written) * 100.0 / rawSize * 100.0));
        // Paints at once, as the encoder does not return to the event loop between writes.
        progressBar->repaint();
    }
    return QBuffer::writeData(data, length);
}

bool savePngWithProgress(const QImage& image, const QString& path, QProgressBar* progressBar,
                         QString* error)
{
    QByteArray bytes;
    CBuffer buffer(&bytes, image.width(), image.height(), progressBar);
    if (progressBar) {
        progressBar->setMaximum(100);
        progressBar->setValue(0);
    }
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", -1))
        return false;
    buffer.close();
    return CAtomicFile::write(path, bytes, error);
}
