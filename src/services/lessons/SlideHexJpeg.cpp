#include "SlideHexJpeg.h"

#include <QBuffer>

QImage imageFromHexJpeg(const QString& hex)
{
    return QImage::fromData(QByteArray::fromHex(hex.toLatin1()), "JPG");
}

QString imageToHexJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toHex());
}
