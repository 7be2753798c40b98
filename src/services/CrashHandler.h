// Turns an unexpected end of the process into a crash log in the crash folder, and at the next
// start merges the logs into one report that the crash-report dialogs offer to send.
#pragma once

#include <QString>

// The folder into which crash logs are written; set once by installCrashHandler.
extern QString g_crashFolder;

// A private folder for crash logs and the merged report: a sub-folder of the temporary
// location that only this user may enter. Created (mode 0700) when missing; empty when the
// folder cannot be made or is not this user's own.
QString crashFolder();

// Arms the handler for the rest of the process: a fatal signal then writes
// "lumevoracrash_yyyyMMdd_hhmmss.log" with the time and a stack trace into the folder.
void installCrashHandler(QString crashFolder);

// "Stack trace:" and one line per frame of the calling thread, at most 100.
QString buildStackTrace();

bool hasCrashLogs(QString crashFolder);

// Writes every crash log of the folder, oldest first, into `outputFile`, deleting each log
// copied. False when there is no folder, no log, or the output cannot be written.
[[nodiscard]] bool mergeCrashLogs(QString crashFolder, QString outputFile);
