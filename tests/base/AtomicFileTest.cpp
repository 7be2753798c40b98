/*
 * Checks that a write either replaces the target whole or leaves it as it was. The tests work in
 * temporary folders, read files back through contentOf and list what the folder holds. A helper
 * file left behind would therefore show up just as wrong bytes would.
 */
#include "base/CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened also gives an empty array, so the tests compare against contents
// that are not empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AtomicFile, ReplacesTheFileOnlyWhenTheWriterSucceeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.lmv");
    ASSERT_TRUE(CAtomicFile::write(path, QByteArray("old")));
    EXPECT_EQ(contentOf(path), QByteArray("old"));

    const bool failed = CAtomicFile::write(path, [](QIODevice& device) {
        // Part of the new content has already gone to the device when the writer gives up, so
        // "old" survives only if these bytes went somewhere other than the target.
        device.write("half of the new");
        return false;
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    ASSERT_TRUE(CAtomicFile::write(path, QByteArray("new")));
    EXPECT_EQ(contentOf(path), QByteArray("new"));
}

TEST(AtomicFile, ReportsAnUnwritableTarget)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(CAtomicFile::write(dir.filePath("missing/folder/x.lmv"), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, TellsBeforehandWhetherATargetCanBeWrittenAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("sheet.png");
    ASSERT_TRUE(CAtomicFile::write(existing, QByteArray("old")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));

    EXPECT_TRUE(CAtomicFile::canWrite(dir.filePath("new.png")));
    EXPECT_TRUE(CAtomicFile::canWrite(existing));
    QString error;
    EXPECT_FALSE(CAtomicFile::canWrite(dir.filePath("missing/new.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CAtomicFile::canWrite(dir.filePath("folder.png")));

    EXPECT_EQ(contentOf(existing), QByteArray("old"));
    // QDir::Files leaves folder.png out of the list; new.png must be missing too, since asking
    // whether it can be written may not create it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.png"});
}
