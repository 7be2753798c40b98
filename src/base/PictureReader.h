// Reading a picture that a user chose or that a file carries: its size is taken from the file's
// header before any pixel is decoded, so a small file that declares a huge picture costs nothing.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The longest side of a picture the program reads. One copy of a picture of that size already
// takes a gigabyte, and the canvas could not keep a larger one as a texture on common graphics
// cards anyway.
constexpr int kLargestPictureSide = 16384;

enum class PictureStatus
{
    Read,
    Unreadable,
    TooLarge
};

struct PictureRead
{
    QImage image; // null unless the picture was read
    PictureStatus status = PictureStatus::Unreadable;
    QSize size; // as the file declares it; invalid when its header could not be read
};

// The picture of a file, its format found as QImage::load finds it.
[[nodiscard]] PictureRead readPicture(const QString& path, int largestSide = kLargestPictureSide);

// The picture held by a device, in the given format (empty: found from the content).
[[nodiscard]] PictureRead readPicture(QIODevice* device, const QByteArray& format,
                                      int largestSide = kLargestPictureSide);

// The words that tell a user why a picture of the given size was refused.
[[nodiscard]] QString tooLargePictureMessage(const QString& path, QSize size, int largestSide);
// The words that tell a user that a file holds no picture that could be read.
[[nodiscard]] QString unreadablePictureMessage(const QString& path);
