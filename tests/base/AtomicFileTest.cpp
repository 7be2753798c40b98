#include "base/CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
