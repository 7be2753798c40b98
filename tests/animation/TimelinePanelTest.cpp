/*
 * Drives a real CTimelinePanel through its buttons, frame box, waveform viewer and track tabs, and
 * checks what reaches the document and a command object that records calls. Both fixtures point
 * that object at the document, install it with setAnimationCommands and then build the panel;
 * teardown goes in reverse. The first tests cover playback, seeking, zoom and layout. The later
 * ones cover the exchange between the document's working key list and the list stored in each
 * track, which happens when the current tab changes.
 */
#include "../model/DrawnFixture.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "animation/IAnimationCommands.h"

#include "model/CTrack.h"
#include "widgets/CSpinBox.h"
#include "widgets/LineBreaks.h"

#include "DialogWatcher.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Logs playback and seek requests without carrying them out: goToFrame leaves currentFrame alone,
// so a test that needs another current frame sets it itself. The drawn pointer must be set before
// currentFrameEnd is called, as that reads it unchecked.
struct RecordingCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    std::vector<double> intervals;
    std::vector<long> frames;

    CDrawn* animationDrawn() const override { return drawn; }
    int currentFrameEnd() const override { return drawn->frameEnd; }
    void play(double intervalMs) override { intervals.push_back(intervalMs); }
    void goToFrame(long frame, bool, bool, bool, bool) override { frames.push_back(frame); }
    std::vector<double> seeks;
    void timelineSeekToFrame(double frame) override { seeks.push_back(frame); }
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
        // The panel goes first, while the commands are still installed; left to the member
        // destructors it would outlive them, since those run after TearDown.
        panel.reset();
        setAnimationCommands(nullptr);
    }

    DrawnFixture fixture;
    RecordingCommands commands;
    std::unique_ptr<CTimelinePanel> panel;
};

TEST_F(TimelinePanelTest, PlayUsesTheTruncatedFrameInterval)
{
    // 1000 / 30 is 33.3 ms and 1000 / 24 is 41.7 ms; the second rate tells truncation (41) from
    // rounding (42).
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
    // The frame is changed in the document directly, so the box shows it only after
    // updateCurrentFrame. The log staying at one entry proves that this refresh sends no goToFrame
    // of its own.
    fixture.drawn->currentFrame = 40;
    panel->updateCurrentFrame();
    EXPECT_EQ(box->value(), 40);
    EXPECT_EQ(commands.frames.size(), 1u);
}

TEST_F(TimelinePanelTest, AClickOnTheWaveformGoesToTheNearestFrameOfTheRange)
{
    fixture.drawn->frameRate = 30;
    fixture.drawn->frameStart = 10;
    fixture.drawn->frameEnd = 100;
    CAudioSampleViewer* viewer = panel->audioSampleViewer();
    // At 30 frames a second these are frames 37.5, 3 and 270, against a range of 10 to 100.
    for (float seconds : {1.25f, 0.1f, 9.0f})
        emit viewer->onNewPosition(seconds);
    // 37.5 rounds away from zero; times outside the range go to its ends.
    EXPECT_EQ(commands.frames, (std::vector<long>{38, 10, 100}));
    EXPECT_EQ(commands.seeks, (std::vector<double>{38, 10, 100}));
}

TEST_F(TimelinePanelTest, TheWaveformFollowsTheGridsZoomAndScroll)
{
    CTimelineWidget* grid = panel->timelineWidget();
    CAudioSampleViewer* viewer = panel->audioSampleViewer();
    EXPECT_EQ(viewer->frameWidth(), grid->frameWidth());
    fixture.drawn->frameStart = 30;
    // The viewer is not touched here: fitting the grid has to pass on both the new frame width and
    // the offset, which counts frames, hence 30 for a range starting at frame 30.
    grid->resize(710, 50);
    grid->fitFramesToWidth();
    EXPECT_EQ(viewer->frameWidth(), grid->frameWidth());
    EXPECT_EQ(viewer->scrollOffset(), 30.0f);
}

TEST_F(TimelinePanelTest, ChildrenFillTheFourRowsOfTheLeftColumn)
{
    panel->resize(800, 120);
    QApplication::sendPostedEvents();
    panel->show();
    EXPECT_EQ(panel->playButton()->geometry(), QRect(0, 50, 30, 30));
    EXPECT_EQ(panel->currentFrameSpinBox()->geometry(), QRect(0, 78, 60, 21));
    EXPECT_EQ(panel->audioSampleViewer()->geometry(), QRect(90, 25, 710, 25));
    EXPECT_EQ(panel->unselectFromTrackButton()->geometry(), QRect(72, 0, 18, 30));
}

} // namespace

namespace {

struct TrackCommands : RecordingCommands
{
    int commits = 0;
    void commitDrawn() override { ++commits; }
};

class TrackTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
        panel = std::make_unique<CTimelinePanel>(nullptr);
        CDrawn* d = fixture.drawn.get();
        d->tracks = {CTrack::named(QStringLiteral("Body")), CTrack::named(QStringLiteral("Arm")),
                     CTrack::named(QStringLiteral("Leg"))};
        // Each track's single key sits at the frame equal to its original index, so keys(n) tells
        // which track's list is loaded even after tabs have moved.
        d->tracks[0].keyFrames = {{0, 0}};
        d->tracks[1].keyFrames = {{1, 0}};
        d->tracks[2].keyFrames = {{2, 0}};
        d->currentTrackIndex = 1;
        panel->rebuildTrackTabs();
    }
    void TearDown() override
    {
        panel.reset();
        setAnimationCommands(nullptr);
    }
    QVector<QPair<int, int>> keys(int frame) { return {{frame, 0}}; }
    void closeTab(int index, const QString& boxText, const QString& button)
    {
        // The answer is registered before the signal, because the box opens while the emit is
        // still running.
        watcher.expect(boxText, DialogWatcher::press(button));
        emit panel->trackTabs()->tabCloseRequested(index);
    }

    DrawnFixture fixture;
    TrackCommands commands;
    DialogWatcher watcher;
    std::unique_ptr<CTimelinePanel> panel;
};

TEST_F(TrackTabsTest, EachTabKeepsItsOwnKeys)
{
    QTabWidget* tabs = panel->trackTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Leg"));
    EXPECT_EQ(fixture.drawn->keyFrames, keys(1));

    // This edits the document's working list, not tracks[1]; leaving the tab must store it in the
    // track, or the return to "Arm" would show {1, 0} alone.
    fixture.drawn->keyFrames.append({7, 2}); // edited on "Arm"
    tabs->setCurrentIndex(2);
    EXPECT_EQ(commands.commits, 1);
    EXPECT_EQ(fixture.drawn->keyFrames, keys(2));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(fixture.drawn->keyFrames, (QVector<QPair<int, int>>{{1, 0}, {7, 2}}));
}

// What a tab shows of its text: "&&" is one "&", and a single "&" only marks the shortcut key.
QString shownOnTab(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // The increment steps over the ampersand, so the character after it is the one appended:
        // "a&&b" gives "a&b" and "a&b" gives "ab". An ampersand at the very end has no successor
        // and is dropped.
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}

TEST_F(TrackTabsTest, EachTabShowsItsTrackNameAsTypedAndALongOneWholeInItsTip)
{
    const QString longName = QStringLiteral("Walk") + QString(246, QLatin1Char('o'));
    fixture.drawn->tracks[0].name = QStringLiteral("Tom & Jerry");
    fixture.drawn->tracks[2].name = longName;
    panel->rebuildTrackTabs();
    panel->resize(800, 120);
    panel->show();
    QApplication::sendPostedEvents();
    QTabWidget* tabs = panel->trackTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(shownOnTab(tabs->tabText(0)), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(shownOnTab(tabs->tabText(1)), QStringLiteral("Arm"));
    QTabBar* bar = tabs->tabBar();
    EXPECT_LE(bar->tabRect(2).width(), tabs->width());
    for (int i = 0; i < tabs->count(); ++i) {
        // The tip is parsed as rich text so that an escaped ampersand is decoded, and line breaks
        // are taken out before comparing with the full name.
        QTextDocument tip;
        tip.setHtml(tabs->tabToolTip(i));
        EXPECT_EQ(withoutLineBreaks(tip.toPlainText()), fixture.drawn->tracks[i].name) << i;
    }
}

TEST_F(TrackTabsTest, ClosingATabKeepsRecordsAndTabsInStep)
{
    // Left of the current one: the current track keeps its marks and moves down by one.
    closeTab(0, QStringLiteral("really sure"), QStringLiteral("&Yes"));
    EXPECT_EQ(fixture.drawn->tracks.size(), 2);
    EXPECT_EQ(fixture.drawn->currentTrackIndex, 0);
    EXPECT_EQ(fixture.drawn->keyFrames, keys(1));
    EXPECT_EQ(panel->trackTabs()->tabText(0), QStringLiteral("Arm"));

    // The current one: its right-hand neighbour becomes current.
    closeTab(0, QStringLiteral("really sure"), QStringLiteral("&Yes"));
    // "Leg" has moved from index 2 to 0 by now, and its keys must replace those of the closed
    // track in the working list.
    EXPECT_EQ(fixture.drawn->tracks.size(), 1);
    EXPECT_EQ(fixture.drawn->keyFrames, keys(2));
    EXPECT_EQ(panel->trackTabs()->tabText(0), QStringLiteral("Leg"));

    // The only one stays.
    const int commitsBefore = commands.commits;
    closeTab(0, QStringLiteral("only track"), QStringLiteral("OK"));
    EXPECT_EQ(fixture.drawn->tracks.size(), 1);
    EXPECT_EQ(panel->trackTabs()->count(), 1);
    EXPECT_EQ(commands.commits, commitsBefore);
    EXPECT_TRUE(watcher.allAnswered());
}

} // namespace
