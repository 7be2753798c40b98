// One way of putting a failed write into words, for every file the program writes: the
// system's own reason where it gives one (no space left, no permission, no such folder).
#pragma once

#include <QString>

class QFileDevice;

// `reason` is what the system said (QFileDevice::errorString), or empty when it said nothing.
QString writeFailureText(const QString& path, const QString& reason);
// What the system said of a failed step on `file`. Qt leaves some failures without words (a
// short write into a new file on a full disk reads "Unknown error"); the system's own error
// number, `systemError` (errno, cleared before the step), then says it.
QString writeFailureReason(const QFileDevice& file, int systemError);
