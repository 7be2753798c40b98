// Reading a whole file into memory, for files whose size a user or a site decides: the size is
// checked before any byte is read, so that a file beyond what its kind may hold is refused in
// words instead of filling memory or being cut short.
#pragma once

#include <QByteArray>
#include <QString>

constexpr qint64 kMebibyte = qint64(1) << 20;

enum class WholeFileStatus
{
    Read,
    Unreadable,
    TooLarge
};

struct WholeFileRead
{
    QByteArray bytes; // empty unless the file was read
    WholeFileStatus status = WholeFileStatus::Unreadable;
    QString failure; // the reason in words, for a user; empty when read
    QString reason;  // the system's own words, when the file could not be opened or read
};

// The bytes of the file, when it holds at most `largestBytes`.
[[nodiscard]] WholeFileRead readWholeFile(const QString& path, qint64 largestBytes);

// The words that tell a user why a file of `size` bytes was refused.
[[nodiscard]] QString tooLargeFileMessage(const QString& path, qint64 size, qint64 largestBytes);
