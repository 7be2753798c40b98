#include "SlideHexJpeg.h"

#include "base/PictureReader.h"

#include <QBuffer>

QImage imageFromHexJpeg(const QString& hex)
{
    // A few bytes may declare a huge picture: its size is checked before it is decoded.
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    return readPicture(&buffer, "JPG").image;
}

QString imageToHexJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toHex());
}
