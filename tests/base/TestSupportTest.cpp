/*
 * Checks that the home, settings, data and temporary folders seen by a test lie under one root
 * apart from the account's real home.
 */
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

TEST(TestSupport, KeepsEveryTestAwayFromTheUsersOwnFolders)
{
    // The account database gives the real home even where the HOME variable points elsewhere.
    const QString realHome = QString::fromLocal8Bit(getpwuid(getuid())->pw_dir);
    // Drops the last path part, so "/a/b/home" gives "/a/b".
    const QString root = QDir::homePath().section('/', 0, -2);
    EXPECT_FALSE(QDir::homePath().startsWith(realHome + "/") && realHome != "/");
    EXPECT_TRUE(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).startsWith(root));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(root));
    EXPECT_TRUE(QDir::tempPath().startsWith(root));
}
