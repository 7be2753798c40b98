/*
 * Follows the list of recent projects through a settings file in a temporary folder, from the
 * first run with five empty slots to a second object that reads the same order back.
 */
#include "base/CLastOpenedProjects.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct RecentProjects : ::testing::Test
{
    QTemporaryDir dir;
    QString file() const { return dir.filePath("Lumevora.ini"); }
};

} // namespace

TEST_F(RecentProjects, FirstRunWritesFiveEmptyKeys)
{
    CLastOpenedProjects list(file());
    EXPECT_EQ(list.projects(), (QStringList{"", "", "", "", ""}));
    QSettings settings(file(), QSettings::IniFormat);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(settings.contains(QString("lastOpenedProject_%1").arg(i))) << i;
}

TEST_F(RecentProjects, NewestFirstWithoutDuplicatesAndAtMostFive)
{
    CLastOpenedProjects list(file());
    list.addProject("p1");
    list.addProject("p2");
    list.addProject("p3");
    EXPECT_EQ(list.projects(), (QStringList{"p3", "p2", "p1", "", ""}));
    list.addProject("p2");
    EXPECT_EQ(list.projects(), (QStringList{"p2", "p3", "p1", "", ""}));
    list.addProject("P2");
    list.addProject("p4");
    list.addProject("p5");
    // Names are compared with their case, so "P2" and "p2" both stay. From p2, p3, p1 the three
    // additions make six names, and the oldest, p1, drops off the end.
    EXPECT_EQ(list.projects(), (QStringList{"p5", "p4", "P2", "p2", "p3"}));

    CLastOpenedProjects reloaded(file());
    EXPECT_EQ(reloaded.projects(), list.projects());
}
