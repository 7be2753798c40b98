#include "base/CAtomicFile.h"

#include <QSaveFile>

bool CAtomicFile::write(const QString& path, const Writer& writer, QString* error)
{
    QSaveFile file(path);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!writer(file))
        return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                         : QStringLiteral("write failed"));
    // commit() does not check the flush of what is still buffered: a small file on a full disk
    // would take the old file's place empty and still count as saved.
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail(file.errorString());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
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
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.cancelWriting(); // the temporary file goes with `file`
    return true;
}
