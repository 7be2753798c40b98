#include "base/CAtomicFile.h"

#include "base/WriteFailure.h"

#include <QSaveFile>

#include <cerrno>

bool CAtomicFile::write(const QString& path, const Writer& writer, QString* error)
{
    QSaveFile file(path);
    auto fail = [&]() {
        const QString why = writeFailureReason(file, errno);
        if (error)
            *error = why;
        file.cancelWriting();
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    errno = 0;
    if (!writer(file))
        return fail();
    // commit() does not check the flush of what is still buffered: a small file on a full disk
    // would take the old file's place empty and still count as saved.
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail();
    errno = 0;
    if (!file.commit()) {
        if (error)
            *error = writeFailureReason(file, errno);
        return false;
    }
    return true;
}

bool CAtomicFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    return write(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

bool CAtomicFile::canWrite(const QString& path, QString* error)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = writeFailureReason(file, errno);
        return false;
    }
    file.cancelWriting(); // the temporary file goes with `file`
    return true;
}
