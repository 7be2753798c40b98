/*
 * Loads a file into one byte array under a size limit and words each refusal for the user.
 * readWholeFile compares the size the file tells, then counts the bytes that really arrive, since
 * the two may differ. The status starts as Unreadable, so the open and read failures only fill in
 * their texts, and each failure after reading has begun empties the bytes.
 */
#include "WholeFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// One byte array holds at most this much, whatever the file's kind allows.
constexpr qint64 kLargestArray = std::numeric_limits<int>::max() - 64;

QString inMebibytes(qint64 bytes)
{
    // Two decimals below one mebibyte, none from there on: 524288 bytes give 0.50, and 10485760
    // give 10.
    return QString::number(double(bytes) / double(kMebibyte), 'f', bytes < kMebibyte ? 2 : 0);
}

} // namespace

WholeFileRead readWholeFile(const QString& path, qint64 largestBytes)
{
    WholeFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.reason = file.errorString();
        read.failure = QCoreApplication::translate("WholeFileReader", "%1 could not be opened: %2.")
                           .arg(QDir::toNativeSeparators(path), read.reason);
        return read;
    }
    // The int casts below rely on this cap, as a caller may allow more than an int can count.
    const qint64 largest = std::min(largestBytes, kLargestArray);
    const qint64 size = file.size();
    if (size > largest) {
        read.status = WholeFileStatus::TooLarge;
        read.failure = tooLargeFileMessage(path, size, largest);
        return read;
    }
    // Read in chunks up to one byte past the limit: a file that tells no size (a pipe), or one
    // that grew since, is found too long without being read whole.
    try {
        read.bytes.reserve(int(size));
        // A small limit shrinks the chunk too: with a limit of 10 bytes it holds 11, so one full
        // read already shows that the file is too long.
        QByteArray chunk(int(std::min<qint64>(largest + 1, kMebibyte)), Qt::Uninitialized);
        for (;;) {
            const qint64 got = file.read(chunk.data(), chunk.size());
            // Zero is the end and a negative count is an error; both leave the loop, and
            // file.error() tells them apart afterwards.
            if (got <= 0)
                break;
            if (read.bytes.size() + got > largest) {
                read.bytes.clear();
                read.status = WholeFileStatus::TooLarge;
                // The true length is unknown here, so the message gets the smallest size that
                // breaks the limit.
                read.failure = tooLargeFileMessage(path, largest + 1, largest);
                return read;
            }
            read.bytes.append(chunk.constData(), int(got));
        }
    } catch (const std::bad_alloc&) {
        read.bytes.clear();
        read.status = WholeFileStatus::TooLarge;
        read.failure = tooLargeFileMessage(path, size, largest);
        return read;
    }
    if (file.error() != QFileDevice::NoError) {
        read.bytes.clear();
        read.reason = file.errorString();
        read.failure = QCoreApplication::translate("WholeFileReader", "%1 could not be read: %2.")
                           .arg(QDir::toNativeSeparators(path), read.reason);
        return read;
    }
    read.status = WholeFileStatus::Read;
    return read;
}

QString tooLargeFileMessage(const QString& path, qint64 size, qint64 largestBytes)
{
    return QCoreApplication::translate("WholeFileReader",
                                       "%1 is %2 MB: a file of this kind may have at most %3 MB.")
        .arg(QDir::toNativeSeparators(path), inMebibytes(size), inMebibytes(largestBytes));
}
