#include "base/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>

QString writeFailureText(const QString& path, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (reason.trimmed().isEmpty())
        return QCoreApplication::translate("WriteFailure",
                                           "The file %1 could not be written. Check that the "
                                           "folder exists, that you may write there and that "
                                           "the disk is not full.")
            .arg(shown);
    return QCoreApplication::translate("WriteFailure", "The file %1 could not be written: %2.")
        .arg(shown, reason);
}
