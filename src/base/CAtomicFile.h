// Replaces a user's file in one step: the new content goes to a temporary file beside it, which
// takes the file's place only once every byte was written. A failed write leaves the old file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

class CAtomicFile
{
public:
    // The writer returns false on any failure of its own; the file is then left as it was.
    using Writer = std::function<bool(QIODevice& device)>;

    [[nodiscard]] static bool write(const QString& path, const Writer& writer,
                                    QString* error = nullptr);
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes,
                                    QString* error = nullptr);
    // Whether write() could put a file at `path` now: its folder takes a new file, and a file
    // already there may be replaced. Nothing is written or left behind.
    [[nodiscard]] static bool canWrite(const QString& path, QString* error = nullptr);
};
