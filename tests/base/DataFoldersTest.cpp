#include "base/CDataFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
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

TEST(DataFolders, SeedingTakesOnlyTheDataFoldersAndOnlyOnce)
{
    QTemporaryDir shipped, user;
    writeFile(shipped.filePath("shapes/star.lmv"), "shipped star");
    writeFile(shipped.filePath("lumevora"), "the program");
    writeFile(shipped.filePath("Lessons/first.json"), "a lesson");

    ASSERT_TRUE(CDataFolders::seedOnce(shipped.path(), user.path()));
    EXPECT_TRUE(QFile::exists(user.filePath("shapes/star.lmv")));
    EXPECT_FALSE(QFile::exists(user.filePath("lumevora")));
    EXPECT_FALSE(QFile::exists(user.filePath("Lessons/first.json")));

    // The user deletes a shipped shape: the next run does not bring it back.
    ASSERT_TRUE(QFile::remove(user.filePath("shapes/star.lmv")));
    ASSERT_TRUE(CDataFolders::seedOnce(shipped.path(), user.path()));
    EXPECT_FALSE(QFile::exists(user.filePath("shapes/star.lmv")));
}

TEST(DataFolders, UserDataLiesInTheUsersDataLocationEvenBesideAWritableProgram)
{
    // The test program's own folder is writable; presets must still not be written there.
    EXPECT_EQ(CDataFolders::localDataFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// A file dialog given a folder that does not exist (a pictures folder never made) opened one
// level up with the folder's name typed as the file name.
TEST(DataFolders, AFileDialogOpensInTheNearestFolderThatExists)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Documents"));
    const QString documents = QDir(root.path()).absoluteFilePath("Documents");
    EXPECT_EQ(CDataFolders::nearestExistingFolder(documents), documents);
    EXPECT_EQ(CDataFolders::nearestExistingFolder(documents + "/Lumevora"), documents);
    EXPECT_EQ(CDataFolders::nearestExistingFolder(root.path() + "/Pictures/a/b"),
              QDir(root.path()).absolutePath());
    EXPECT_EQ(CDataFolders::nearestExistingFolder(QString()), QString());
}

// A file a dialog proposes keeps its name, moved into the nearest folder that exists: an export
// to a pictures folder never made opened with "Pictures" typed as the name.
TEST(DataFolders, AProposedFileKeepsItsNameInTheNearestFolderThatExists)
{
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("Documents"));
    const QString documents = top.absoluteFilePath("Documents");
    const struct
    {
        QString proposed;
        QString start;
    } rows[] = {
        {documents + "/drawing.lmv", documents + "/drawing.lmv"}, // a folder that exists
        {documents, documents},                                   // a folder alone
        {top.absoluteFilePath("Pictures/mydrawn.png"), top.absoluteFilePath("mydrawn.png")},
        {documents + "/gone/deeper/song.wav", documents + "/song.wav"},
        {QString(), QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CDataFolders::nearestExistingStart(row.proposed), row.start)
            << row.proposed.toStdString();
}
