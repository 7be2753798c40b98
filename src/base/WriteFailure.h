// One way of putting a failed write into words, for every file the program writes: the
// system's own reason where it gives one (no space left, no permission, no such folder).
#pragma once

#include <QString>

// `reason` is what the system said (QFileDevice::errorString), or empty when it said nothing.
QString writeFailureText(const QString& path, const QString& reason);
