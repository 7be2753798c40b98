#include "base/CDataFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DataFolders, SeedingCopiesMissingFilesAndKeepsTheUsersOwn)
{
    QTemporaryDir shipped, user;
    writeFile(shipped.filePath("pen/100/soft.brush"), "shipped soft");
    writeFile(shipped.filePath("shapes/star.lmv"), "shipped star");
    writeFile(user.filePath("shapes/star.lmv"), "edited star");

    EXPECT_TRUE(CDataFolders::seed(shipped.path(), user.path()));
    EXPECT_EQ(contentOf(user.filePath("pen/100/soft.brush")), QByteArray("shipped soft"));
    EXPECT_EQ(contentOf(user.filePath("shapes/star.lmv")), QByteArray("edited star"));
}

TEST(DataFolders, ShapesFolderLiesInTheLocalDataFolder)
{
    QTemporaryDir local;
    CDataFolders::setLocalDataFolderOverride(local.path());
    EXPECT_EQ(CDataFolders::shapesFolder(), local.path() + "/shapes");
    EXPECT_TRUE(QDir(local.path() + "/shapes").exists());
    CDataFolders::setLocalDataFolderOverride(QString());
}
