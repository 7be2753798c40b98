/*
 * Checks how tracks and point groups are tied together when tracks are added, renamed, filled and
 * selected through CTimelinePanel's buttons, tabs and menu. GroupCommands logs the calls about
 * groups, while DialogWatcher answers the name dialogs. A track may have no group, and then gets
 * one when its first points are added. The tests add a track or select points of one three-point
 * shape, trigger the control, then compare the group held by the current track.
 */
#include "../model/DrawnFixture.h"

#include "animation/CTimelinePanel.h"
#include "animation/IAnimationCommands.h"

#include "model/CTrack.h"

#include "DialogWatcher.h"

#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Unlike the calls that are only logged, commitDrawn passes the commit on to the document as well
// as counting it.
struct GroupCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    int commits = 0;
    std::vector<std::pair<C2DMesh*, bool>> selected;
    std::vector<C2DMesh*> unselected;
    std::vector<std::pair<C2DMesh*, QString>> rowTexts;
    std::vector<C2DMesh*> spotlit;

    CDrawn* animationDrawn() const override { return drawn; }
    void commitDrawn() override
    {
        ++commits;
        drawn->commitDrawn();
    }
    void selectGroupPoints(C2DMesh* group, bool clearFirst) override
    {
        selected.emplace_back(group, clearFirst);
    }
    void unselectGroupPoints(C2DMesh* group) override { unselected.push_back(group); }
    void setGroupRowText(C2DMesh* group, const QString& text) override
    {
        rowTexts.emplace_back(group, text);
    }
    void spotlightGroup(C2DMesh* group) override { spotlit.push_back(group); }
};

DialogWatcher::Answer typeName(const QString& name)
{
    // The name is captured by value because the answer runs after typeName has returned. ASSERT_NE
    // leaves the lambda on failure, so another kind of dialog is neither filled in nor accepted.
    return [name](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        input->setTextValue(name);
        input->accept();
    };
}

class TrackGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
        panel = std::make_unique<CTimelinePanel>(nullptr);
        panel->rebuildTrackTabs();
        shape = fixture.addShape({{0, 0}, {10, 0}, {10, 10}});
    }
    void TearDown() override
    {
        panel.reset();
        setAnimationCommands(nullptr);
    }

    // Looked up afresh on each call, since adding a track changes the current index and may move
    // the list's elements; don't keep the reference across addTrack.
    CTrack& current() { return fixture.drawn->tracks[fixture.drawn->currentTrackIndex]; }
    void select(std::initializer_list<int> points)
    {
        // Clearing first makes each call replace the selection instead of extending it. The
        // indices are not checked and must lie in 0 to 2.
        fixture.selection.clearVertexList();
        for (int i : points)
            fixture.selection.appendVertex(shape->vertices[size_t(i)]);
    }
    void addTrack(const QString& name)
    {
        watcher.expect("New Keyframe Track", typeName(name));
        panel->addTrackButton()->click();
        EXPECT_TRUE(watcher.allAnswered());
    }

    DrawnFixture fixture;
    GroupCommands commands;
    DialogWatcher watcher;
    std::unique_ptr<CTimelinePanel> panel;
    C2DMesh* shape = nullptr;
};

} // namespace

TEST_F(TrackGroupsTest, ANewTrackGetsAnEmptyGroupOfItsName)
{
    addTrack("Arm");
    ASSERT_EQ(fixture.drawn->tracks.size(), 2);
    EXPECT_EQ(panel->trackTabs()->tabText(1), QStringLiteral("Arm"));
    C2DMesh* group = current().group;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, QStringLiteral("Arm"));
    EXPECT_EQ(group->vertexCount(), 0);
    // The group has to be listed in the document too, not just held by the track.
    EXPECT_NE(std::find(fixture.drawn->groups.begin(), fixture.drawn->groups.end(), group),
              fixture.drawn->groups.end());
    EXPECT_EQ(fixture.drawn->tracks[0].group, nullptr);
}

TEST_F(TrackGroupsTest, SelectedPointsJoinTheGroupOnceAndLeaveItAgain)
{
    // The "Default" track read without a group gets one with its first points.
    select({0, 1});
    panel->addToTrackButton()->click();
    C2DMesh* group = current().group;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, QStringLiteral("Default"));
    // Point 1 is selected both times: {0, 1} and then {1, 2} leave 0, 1, 2 in the group, with no
    // duplicate and in the order they joined.
    select({1, 2});
    panel->addToTrackButton()->click();
    EXPECT_EQ(group->vertices, (std::vector<C2DVertex*>{shape->vertices[0], shape->vertices[1],
                                                        shape->vertices[2]}));

    const int commitsBefore = commands.commits;
    select({0, 2});
    panel->removeFromTrackButton()->click();
    EXPECT_EQ(group->vertices, std::vector<C2DVertex*>{shape->vertices[1]});
    EXPECT_EQ(shape->vertexCount(), 3); // the points stay in the drawing
    // Two points removed by one click make one commit.
    EXPECT_EQ(commands.commits, commitsBefore + 1);
}

TEST_F(TrackGroupsTest, ButtonsNeedingAGroupDoNothingWithoutOneAndForwardWithOne)
{
    // The add button is left out because it creates the missing group.
    QPushButton* buttons[] = {panel->removeFromTrackButton(), panel->selectFromTrackButton(),
                              panel->unselectFromTrackButton()};
    for (QPushButton* button : buttons)
        button->click();
    emit panel->trackTabs()->tabBarDoubleClicked(0);
    EXPECT_EQ(commands.commits, 0);
    EXPECT_TRUE(commands.selected.empty() && commands.unselected.empty() &&
                commands.spotlit.empty());

    addTrack("Leg");
    C2DMesh* group = current().group;
    panel->selectFromTrackButton()->click();
    panel->unselectFromTrackButton()->click();
    emit panel->trackTabs()->tabBarDoubleClicked(1);
    EXPECT_EQ(commands.selected, (std::vector<std::pair<C2DMesh*, bool>>{{group, false}}));
    EXPECT_EQ(commands.unselected, std::vector<C2DMesh*>{group});
    EXPECT_EQ(commands.spotlit, std::vector<C2DMesh*>{group});
}

TEST_F(TrackGroupsTest, RenamingATrackRenamesItsGroupAndRow)
{
    addTrack("Arm");
    C2DMesh* group = current().group;
    watcher.expect("New Keyframe Track", typeName("Hand"));
    // Takes the first entry of the first menu found under the tabs, so this relies on rename being
    // the top entry. Its dialog has the same title as the one for a new track.
    panel->trackTabs()->findChild<QMenu*>()->actions().first()->trigger();
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_EQ(current().name, QStringLiteral("Hand"));
    EXPECT_EQ(group->name, QStringLiteral("Hand"));
    EXPECT_EQ(commands.rowTexts,
              (std::vector<std::pair<C2DMesh*, QString>>{{group, QStringLiteral("Hand")}}));
}
