/*
 * Turns a failed write into a sentence for the user. writeFailureReason picks the most telling
 * reason, and writeFailureText puts it into the message or gives general advice when the reason is
 * blank.
 */
#include "base/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>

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

QString writeFailureReason(const QFileDevice& file, int systemError)
{
    // Looked up in Qt's own translation context, so that the comparison below also holds when
    // errorString is translated.
    const QString unknown = QCoreApplication::translate("QIODevice", "Unknown error");
    const QString said = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if (!said.isEmpty() && said != unknown)
        return said;
    if (systemError != 0)
        return qt_error_string(systemError);
    // Never empty, so writeFailureText given this reason names it instead of falling back to the
    // general advice.
    return said.isEmpty() ? QStringLiteral("write failed") : said;
}
