/*
 * Operates the animation tab's spin boxes and buttons over a document, a timeline and a small
 * implementation of the animation commands, then reads the outcome back from those objects. The
 * tab reaches the commands through the pointer given to setAnimationCommands, so the fixture
 * installs them before it builds the tab and removes them after the tab is gone. A range edit
 * travels from box to commands, which take or refuse it, and the box must end up showing what the
 * document holds.
 */
#include "../model/DrawnFixture.h"

#include "animation/CAnimationTabWidget.h"
#include "animation/CTimelineWidget.h"
#include "animation/IAnimationCommands.h"

#include "widgets/CHoverPushButtons.h"

#include <QSpinBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The window's play-range rules on a headless document.
struct RangeCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    CTimelineWidget* timeline = nullptr;
    std::vector<double> intervals;

    CDrawn* animationDrawn() const override { return drawn; }
    CTimelineWidget* timelineWidget() const override { return timeline; }
    bool setCurrentFrameStart(int frame) override
    {
        // Equal frames pass, so a range of a single frame is allowed; a refusal leaves the
        // document as it was.
        if (frame > drawn->frameEnd)
            return false;
        drawn->frameStart = frame;
        return true;
    }
    bool setCurrentFrameEnd(int frame) override
    {
        if (frame < drawn->frameStart)
            return false;
        drawn->frameEnd = frame;
        return true;
    }
    int currentFrameStart() const override { return drawn->frameStart; }
    int currentFrameEnd() const override { return drawn->frameEnd; }
    void play(double intervalMs) override { intervals.push_back(intervalMs); }
};

class AnimationTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        commands.drawn = fixture.drawn.get();
        commands.timeline = &timeline;
        setAnimationCommands(&commands);
        tab = std::make_unique<CAnimationTabWidget>(nullptr);
    }
    void TearDown() override
    {
        tab.reset();
        setAnimationCommands(nullptr);
    }

    DrawnFixture fixture;
    RangeCommands commands;
    CTimelineWidget timeline{nullptr};
    std::unique_ptr<CAnimationTabWidget> tab;
};

TEST_F(AnimationTabTest, RangeBoxesRefuseACrossedRangeAndShowTheDocumentsValue)
{
    EXPECT_EQ(g_animationTabWidget, tab.get());
    // Typing 150 arrives keystroke by keystroke: 1 and 15 are taken, 150 is refused.
    for (int v : {1, 15, 150})
        tab->frameStartSpinBox()->setValue(v);
    EXPECT_EQ(fixture.drawn->frameStart, 15);
    EXPECT_EQ(tab->frameStartSpinBox()->value(), 15);

    // The start is 15 by now, so an end of 10 would cross it: document and box both stay at 100.
    tab->frameEndSpinBox()->setValue(10);
    EXPECT_EQ(fixture.drawn->frameEnd, 100);
    EXPECT_EQ(tab->frameEndSpinBox()->value(), 100);

    tab->frameRateSpinBox()->setValue(24);
    EXPECT_EQ(fixture.drawn->frameRate, 24);
    // A rate of 0 ends as 1, which keeps 1000 / rate finite for playback.
    tab->frameRateSpinBox()->setValue(0);
    EXPECT_EQ(fixture.drawn->frameRate, 1);
}

TEST_F(AnimationTabTest, ANewFrameRateIsOfferedForSavingTheSameOneIsNot)
{
    tab->frameRateSpinBox()->setValue(fixture.drawn->frameRate);
    EXPECT_FALSE(fixture.drawn->isModified());
    // No undo step is taken, but without the mark exit would drop the rate unasked.
    tab->frameRateSpinBox()->setValue(12);
    EXPECT_TRUE(fixture.drawn->isModified());
}

TEST_F(AnimationTabTest, PlayTakesTheIntervalFromTheRateBox)
{
    // 1000 / 120 = 8.33 and 1000 / 7 = 142.86: the interval is cut to whole milliseconds, since
    // rounding would turn the second into 143.
    for (int rate : {120, 7}) {
        tab->frameRateSpinBox()->setValue(rate);
        tab->onPlayButtonClick(false);
    }
    EXPECT_EQ(commands.intervals, (std::vector<double>{8, 142}));
}

TEST_F(AnimationTabTest, HighlightingButtonsSetTheirKindAndEveryLeaveClearsIt)
{
    const QList<CHoverPushButtons*> buttons = tab->findChildren<CHoverPushButtons*>();
    ASSERT_EQ(buttons.size(), 15);
    // Button order in the tab: play, stop, rewind, copy start, copy stop, then the highlighting
    // ones: copy, reverse copy, move, interpolate and the six frame-content buttons.
    const int kinds[] = {0, 0, 0, 0, 0, 6, 6, 6, 7, 1, 2, 3, 9, 4, 5};
    for (int i = 0; i < buttons.size(); ++i) {
        // A kind found nowhere in the table, set afresh for each button: those listed as 0 must
        // leave it alone on enter and on leave, while the others replace it and then clear it to
        // 0.
        timeline.setHoverKind(42);
        emit buttons[i]->onEnter();
        EXPECT_EQ(timeline.hoverKind(), kinds[i] ? kinds[i] : 42) << i;
        emit buttons[i]->onLeave();
        EXPECT_EQ(timeline.hoverKind(), kinds[i] ? 0 : 42) << i;
    }
}

} // namespace
