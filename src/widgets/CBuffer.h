// An in-memory buffer that advances a progress bar as an image encoder writes into it.
#pragma once

#include <QBuffer>

class QProgressBar;

class CBuffer : public QBuffer
{
public:
    CBuffer(QByteArray* bytes, int imageWidth, int imageHeight, QProgressBar* progressBar);

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 written = 0;
    QProgressBar* progressBar;
    int imageWidth;
    int imageHeight;
};

// Encodes `image` as PNG while advancing `progressBar` (may be null), then writes the file
// atomically. False, with the old file left as it was, when encoding or writing fails; `error`
// then gets the system's reason, empty when the encoding failed.
[[nodiscard]] bool savePngWithProgress(const QImage& image, const QString& path,
                                       QProgressBar* progressBar, QString* error = nullptr);
