/*
 * Writes each Qt message to standard output and, once openLogFile has succeeded, to the shared
 * g_logFile, with one mutex held over both writes.
 */
#include "Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cstdio>

QFile g_logFile;

namespace {

// Two threads may log at once: one line at a time, on both outputs.
QMutex& logMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

void logMessageHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker locker(&logMutex());
    const QByteArray utf8 = message.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (g_logFile.isOpen()) {
        // The stream is destroyed, and so flushed into the file, before the lock is released.
        QTextStream stream(&g_logFile);
        stream << message << "\n";
    }
}

bool openLogFile(const QString& path)
{
    // Opening creates the file but not its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    g_logFile.setFileName(path);
    return g_logFile.open(QIODevice::Append | QIODevice::Text);
}
