/*
 * Decodes a picture under a limit on its longest side and words the two refusals for the user.
 * Both readPicture overloads build a QImageReader and pass it to readFrom, which checks the size
 * once before decoding and once after. The result starts as Unreadable, so a failed read returns
 * without setting a status.
 */
#include "PictureReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

namespace {

bool exceeds(QSize size, int largestSide)
{
    // A side equal to the limit passes: with 16384, a picture of 16384 x 10 is read and one of
    // 16385 x 10 is refused.
    return size.width() > largestSide || size.height() > largestSide;
}

PictureRead readFrom(QImageReader& reader, int largestSide)
{
    PictureRead result;
    result.size = reader.size();
    if (result.size.isValid() && exceeds(result.size, largestSide)) {
        result.status = PictureStatus::TooLarge;
        return result;
    }
    if (!reader.read(&result.image) || result.image.isNull()) {
        // A failed read can leave part of a picture behind; dropping it keeps the image null
        // unless the status is Read.
        result.image = QImage();
        return result;
    }
    // A format that does not tell its size before decoding is checked afterwards.
    result.size = result.image.size();
    if (exceeds(result.size, largestSide)) {
        result.image = QImage();
        result.status = PictureStatus::TooLarge;
        return result;
    }
    result.status = PictureStatus::Read;
    return result;
}

} // namespace

PictureRead readPicture(const QString& path, int largestSide)
{
    QImageReader reader(path);
    return readFrom(reader, largestSide);
}

PictureRead readPicture(QIODevice* device, const QByteArray& format, int largestSide)
{
    QImageReader reader(device, format);
    return readFrom(reader, largestSide);
}

QString tooLargePictureMessage(const QString& path, QSize size, int largestSide)
{
    return QCoreApplication::translate("PictureReader",
                                       "%1 is %2 x %3 pixels: Lumevora can use pictures of at "
                                       "most %4 pixels on either side.")
        .arg(QDir::toNativeSeparators(path))
        .arg(size.width())
        .arg(size.height())
        .arg(largestSide);
}

QString unreadablePictureMessage(const QString& path)
{
    return QCoreApplication::translate("PictureReader", "%1 could not be read as a picture.")
        .arg(QDir::toNativeSeparators(path));
}
