/*
 * Opens a log twice at one path and writes through the message handler, to check that the second
 * opening drops the first run's lines and that messages are stored as plain UTF-8 text, one per
 * line.
 */
#include "shell/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Logging, EachRunStartsANewLogOfBareMessageLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Documents/Lumevora_log.txt"); // folder made on demand
    ASSERT_TRUE(openLogFile(path));
    logMessageHandler(QtWarningMsg, QMessageLogContext(), "first run");
    g_logFile.close();
    ASSERT_TRUE(openLogFile(path));
    logMessageHandler(QtDebugMsg, QMessageLogContext(), "second run");
    logMessageHandler(QtDebugMsg, QMessageLogContext(), QString::fromUtf8("ação"));
    g_logFile.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8("second run\nação\n"));
}
