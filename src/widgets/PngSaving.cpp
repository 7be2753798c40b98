/*
 * Encodes the image into memory first and opens the target only when all bytes are ready, so a
 * failed encoding leaves an existing file alone. The memory buffer sees each block the encoder
 * writes and moves the bar from it.
 */
#include "PngSaving.h"

#include <QBuffer>
#include <QImage>
#include <QProgressBar>
#include <QSaveFile>

namespace {

// The bar reaches 100 when the PNG has grown to 1 % of the raw 32-bit image.
class CBuffer : public QBuffer
{
public:
    CBuffer(QByteArray* bytes, QProgressBar* progressBar, int imageWidth, int imageHeight)
        : QBuffer(bytes), progressBar(progressBar), imageWidth(imageWidth), imageHeight(imageHeight)
    {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        written += length;
        const double raw = double(imageWidth) * imageHeight * 4;
        if (progressBar && raw > 0) {
            // For 100 × 100 pixels raw is 40000 bytes, so 200 bytes written give 50 and 400 give
            // 100. Beyond that the bar ignores the out-of-range value and stays put.
            progressBar->setValue(int(written * 100 / raw * 100));
            progressBar->repaint();
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 written = 0;
    QProgressBar* progressBar = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
};

} // namespace

bool savePngWithProgress(const QImage& image, const QString& path, QProgressBar* progressBar)
{
    if (image.isNull())
        return false;
    QByteArray bytes;
    CBuffer buffer(&bytes, progressBar, image.width(), image.height());
    if (progressBar) {
        progressBar->setMaximum(100);
        progressBar->setValue(0);
    }
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", -1))
        return false;
    buffer.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // The finished temporary file takes the target's place here; until then the old file stands.
    return file.commit();
}
