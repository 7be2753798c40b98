// A save killed at any moment leaves the old document or the new one, never a mix or nothing.
#include "DrawnFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The milliseconds the child's save took; -1 when it failed.
int writeVersion(const QString& path, const char* version)
{
    QProcess child;
    child.start(QStringLiteral(SAVE_LOOP_CHILD), {"write", path, version});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toInt();
}

} // namespace

TEST(InterruptedSave, AHundredKillsLeaveTheOldOrTheNewDocumentEachTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pathA = dir.filePath("a.lmv"), pathB = dir.filePath("b.lmv");
    const int saveTime = writeVersion(pathA, "A");
    ASSERT_GE(saveTime, 0);
    ASSERT_GE(writeVersion(pathB, "B"), 0);
    const QByteArray versionA = bytesOf(pathA), versionB = bytesOf(pathB);
    ASSERT_GT(versionA.size(), 100000);
    ASSERT_NE(versionA, versionB);

    const QString saved = dir.filePath("saved.lmv");
    ASSERT_TRUE(QFile::copy(pathA, saved));
    std::mt19937 random(20261229);
    // Kills fall anywhere in the first three saves after the child is ready.
    std::uniform_int_distribution<int> moment(0, 3 * saveTime + 2); // ms
    int replaced = 0;
    for (int kill = 0; kill < 100; ++kill) {
        QProcess child;
        child.start(QStringLiteral(SAVE_LOOP_CHILD), {"loop", saved});
        ASSERT_TRUE(child.waitForReadyRead(30000)) << "kill " << kill;
        QThread::msleep(unsigned(moment(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));

        const QByteArray now = bytesOf(saved);
        ASSERT_TRUE(now == versionA || now == versionB)
            << "kill " << kill << ": " << now.size() << " bytes of neither version";
        replaced += now == versionB;
        DrawnFixture opened;
        ASSERT_TRUE(opened.drawn->open(saved, true)) << opened.drawn->lastError().toStdString();
        EXPECT_EQ(opened.meshCount(), 600);
        // A killed save may leave its unfinished temporary file behind, never in the file's place.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            if (!QStringList{"a.lmv", "b.lmv", "saved.lmv"}.contains(name))
                QFile::remove(dir.filePath(name));
    }
    // Some kills must land after a finished save, or the test proved nothing about replacing.
    EXPECT_GT(replaced, 0);
}
