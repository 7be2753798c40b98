// Every diagnostic message goes to standard output and to the log file, one line each.
#pragma once

#include <QFile>
#include <QString>

extern QFile g_logFile;

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Deletes the log at path and opens a new one for appending; false when it cannot be opened.
[[nodiscard]] bool openLogFile(const QString& path);
