#include "../model/DrawnFixture.h"

#include "animation/CTimelinePanel.h"
#include "animation/IAnimationCommands.h"

#include "widgets/CSpinBox.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    std::vector<double> intervals;
    std::vector<long> frames;

    CDrawn* animationDrawn() const override { return drawn; }
    int currentFrameEnd() const override { return drawn->frameEnd; }
    void play(double intervalMs) override { intervals.push_back(intervalMs); }
    void goToFrame(long frame, bool, bool, bool, bool) override { frames.push_back(frame); }
};

class TimelinePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
        panel = std::make_unique<CTimelinePanel>(nullptr);
        panel->resize(800, 100);
    }
    void TearDown() override
    {
        panel.reset();
        setAnimationCommands(nullptr);
    }

    DrawnFixture fixture;
    RecordingCommands commands;
    std::unique_ptr<CTimelinePanel> panel;
};

TEST_F(TimelinePanelTest, PlayUsesTheTruncatedFrameInterval)
{
    for (int rate : {30, 24}) {
        fixture.drawn->frameRate = rate;
        panel->playButton()->click();
    }
    EXPECT_EQ(commands.intervals, (std::vector<double>{33, 41}));
}

TEST_F(TimelinePanelTest, FrameBoxGoesOnlyToFramesUpToTheEndAndIsSetSilently)
{
    fixture.drawn->frameEnd = 100;
    CSpinBox* box = panel->currentFrameSpinBox();
    box->setValue(12);
    box->setValue(125); // past the end: ignored
    EXPECT_EQ(commands.frames, (std::vector<long>{12}));
    fixture.drawn->currentFrame = 40;
    panel->updateCurrentFrame();
    EXPECT_EQ(box->value(), 40);
    EXPECT_EQ(commands.frames.size(), 1u);
}

TEST_F(TimelinePanelTest, ChildrenFillTheFourRowsOfTheLeftColumn)
{
    panel->resize(800, 120);
    QApplication::sendPostedEvents();
    panel->show();
    EXPECT_EQ(panel->playButton()->geometry(), QRect(0, 50, 30, 30));
    EXPECT_EQ(panel->currentFrameSpinBox()->geometry(), QRect(0, 78, 60, 21));
}

} // namespace
