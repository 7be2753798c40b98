#include "../model/DrawnFixture.h"

#include "animation/CInterpolationTypeWidget.h"
#include "animation/CTimelineWidget.h"
#include "animation/IAnimationCommands.h"

#include "model/C2DKeyFrame.h"
#include "widgets/CMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Records what the timeline asks of the window; goToFrame clamps like the window does.
struct RecordingCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    std::vector<long> frames;
    int keyToggles = 0;
    int copies = 0;
    int moves = 0;
    int repaints = 0;
    int commits = 0;
    bool outOfReach = false; // goToFrame leaves the frame as it is

    CDrawn* animationDrawn() const override { return drawn; }
    void goToFrame(long frame, bool, bool, bool, bool) override
    {
        if (outOfReach)
            return;
        frame = std::max<long>(std::min<long>(frame, drawn->frameEnd), drawn->frameStart);
        drawn->currentFrame = int(frame);
        frames.push_back(frame);
    }
    void insertKeyFrame() override { ++keyToggles; }
    void copyFrameInAndFrameOutToCurrentFrame() override { ++copies; }
    void moveFrameInAndFrameOutToCurrentFrame() override { ++moves; }
    void repaintTimeline() override { ++repaints; }
    void commitDrawn() override { ++commits; }
};

class TimelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
        timeline.resize(400, 50);
    }
    void TearDown() override { setAnimationCommands(nullptr); }

    // Widget x of the middle of frame f at the default zoom (20 px per frame, offset 0).
    static int cellX(int f) { return f * 20 + 10; }

    void press(int frame, Qt::KeyboardModifiers keys = Qt::NoModifier, int y = 40)
    {
        QTest::mousePress(&timeline, Qt::LeftButton, keys, QPoint(cellX(frame), y));
    }
    void release(int frame, Qt::KeyboardModifiers keys = Qt::NoModifier, int y = 40)
    {
        QTest::mouseRelease(&timeline, Qt::LeftButton, keys, QPoint(cellX(frame), y));
    }
    void drag(int frame, Qt::KeyboardModifiers keys, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(cellX(frame), 40), Qt::NoButton, held, keys);
        QApplication::sendEvent(&timeline, &move);
    }

    DrawnFixture fixture;
    RecordingCommands commands;
    CTimelineWidget timeline{nullptr};
};

TEST_F(TimelineTest, RangeForVertexOrdersMarksAndCutsToItsKeys)
{
    struct Case
    {
        qint64 in, out, first, last;
    } cases[] = {{-1, -1, 0, 9}, {3, 7, 3, 7},     {7, 3, 3, 7},
                 {8, 20, 8, 9},  {12, 20, -1, -1}, {-1, 5, 0, 9}};
    for (const Case& c : cases) {
        timeline.setFrameIn(c.in);
        timeline.setFrameOut(c.out);
        EXPECT_EQ(timeline.frameInOutFor(10), std::make_pair(c.first, c.last))
            << c.in << ".." << c.out;
    }
}

TEST_F(TimelineTest, HalfSetRangeMeansTheWholeDocument)
{
    fixture.drawn->frameStart = 10;
    fixture.drawn->frameEnd = 60;
    timeline.setFrameIn(20);
    timeline.setFrameOut(30);
    EXPECT_EQ(timeline.frameInOutOrAll(), std::make_pair(qint64(20), qint64(30)));
    timeline.setFrameIn(-1);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(-1), qint64(30)));
    EXPECT_EQ(timeline.frameInOutOrAll(), std::make_pair(qint64(10), qint64(60)));
}

TEST_F(TimelineTest, FitShowsTheDocumentRangeFromItsFirstFrame)
{
    timeline.resize(200, 50);
    fixture.drawn->frameStart = 100;
    fixture.drawn->frameEnd = 199;
    timeline.fitFramesToWidth();
    EXPECT_FLOAT_EQ(timeline.frameWidth(), 0.2f);
    EXPECT_FLOAT_EQ(timeline.scrollOffset(), 100.0f);
    EXPECT_FLOAT_EQ(timeline.frameAtX(0), 100.0f);
    EXPECT_FLOAT_EQ(timeline.frameAtX(200), 200.0f);
}

// A drawing opened before the window has its final size still fills the timeline once it has
// it; a view the user zoomed keeps its zoom through a resize.
TEST_F(TimelineTest, FittedRangeStaysFittedThroughResizesUntilZoomed)
{
    timeline.show();
    timeline.resize(200, 50);
    fixture.drawn->frameStart = 0;
    fixture.drawn->frameEnd = 99;
    timeline.fitFramesToWidth();
    timeline.resize(800, 50);
    ASSERT_TRUE(QTest::qWaitFor([this] { return timeline.width() == 800; }));
    EXPECT_FLOAT_EQ(timeline.frameAtX(800), 100.0f);
    timeline.zoomAtMouse(1.0f);
    const float zoomed = timeline.frameWidth();
    timeline.resize(400, 50);
    ASSERT_TRUE(QTest::qWaitFor([this] { return timeline.width() == 400; }));
    EXPECT_FLOAT_EQ(timeline.frameWidth(), zoomed);
}

TEST_F(TimelineTest, WheelZoomsOnlyOnWholeNotchesWithAFloor)
{
    auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(10, 10), timeline.mapToGlobal(QPoint(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&timeline, &event);
    };
    wheel(60);
    EXPECT_FLOAT_EQ(timeline.frameWidth(), 2.0f);
    wheel(240);
    EXPECT_FLOAT_EQ(timeline.frameWidth(), 2.05f);
    wheel(-120);
    EXPECT_NEAR(timeline.frameWidth(), 1.95f, 1e-5);
    timeline.zoomAtMouse(0.05f);
    EXPECT_FLOAT_EQ(timeline.frameWidth(), 0.1f);
}

TEST_F(TimelineTest, ClickSeeksAndCtrlClicksMarkAndUnmarkARange)
{
    QSignalSpy seeks(&timeline, &CTimelineWidget::onSeekToFrame);
    press(4);
    release(4);
    EXPECT_EQ(commands.frames.back(), 4);
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_DOUBLE_EQ(seeks.at(0).at(0).toDouble(), 4.5);

    press(7, Qt::ControlModifier);
    release(7, Qt::ControlModifier);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(7), qint64(7)));
    press(7, Qt::ControlModifier);
    release(7, Qt::ControlModifier);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(7), qint64(-1)));
    press(9, Qt::ControlModifier);
    release(9, Qt::ControlModifier);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(9), qint64(9)));

    // A drag moves the frame-out mark; back past frame in, the marks stay unordered.
    press(4, Qt::ControlModifier);
    drag(12, Qt::ControlModifier);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(4), qint64(12)));
    drag(2, Qt::ControlModifier);
    release(2, Qt::ControlModifier);
    EXPECT_EQ(timeline.frameInOut(), std::make_pair(qint64(4), qint64(2)));
}

TEST_F(TimelineTest, AltDragFromTheRangeCopiesShiftAltMovesShiftOnlySeeks)
{
    timeline.setFrameIn(2);
    timeline.setFrameOut(4);
    press(4, Qt::AltModifier);
    EXPECT_EQ(timeline.hoverKind(), CTimelineWidget::HoverCopy);
    drag(30, Qt::AltModifier); // past the last frame of a 0..10 document
    fixture.drawn->frameEnd = 10;
    release(30, Qt::AltModifier);
    EXPECT_EQ(commands.copies, 1);
    EXPECT_EQ(commands.frames.back(), 10);

    press(3, Qt::AltModifier | Qt::ShiftModifier);
    release(8, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands.moves, 1);

    press(3, Qt::ShiftModifier);
    release(8, Qt::ShiftModifier);
    EXPECT_EQ(commands.moves, 1);
    EXPECT_EQ(commands.copies, 1);
    EXPECT_EQ(commands.frames.back(), 8);

    // Outside the range Alt only seeks; the hover move resets the drag.
    drag(9, Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(timeline.hoverKind(), CTimelineWidget::HoverNone);
    press(9, Qt::AltModifier);
    release(9, Qt::AltModifier);
    EXPECT_EQ(commands.copies, 1);
}

TEST_F(TimelineTest, DoubleClickTogglesKeysOnlyInsideTheDocumentRange)
{
    fixture.drawn->frameStart = 5;
    fixture.drawn->frameEnd = 15;
    auto doubleClick = [this](int x) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(x, 40), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&timeline, &event);
    };
    doubleClick(cellX(2)); // before Frame start
    doubleClick(16 * 20);  // the left edge of the cell after the last frame
    EXPECT_EQ(commands.keyToggles, 0);
    // A double click whose press never came (it closed a popup) enters the frame as a press
    // does, so that the pose shown is not stored under the frame's number; where the frame is out
    // of reach it toggles nothing.
    doubleClick(cellX(8));
    EXPECT_EQ(commands.keyToggles, 1);
    EXPECT_EQ(fixture.drawn->currentFrame, 8);
    EXPECT_EQ(commands.frames, (std::vector<long>{8}));
    commands.outOfReach = true;
    doubleClick(cellX(10));
    EXPECT_EQ(commands.keyToggles, 1);
    EXPECT_EQ(fixture.drawn->currentFrame, 8);
}

TEST_F(TimelineTest, KeyDotOpensTheChooserOnlyWhenReleasedOnTheSameKey)
{
    fixture.drawn->keyFrames = {{12, 0}};
    auto openChoosers = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<CInterpolationTypeWidget*>(w) && w->isVisible();
        return n;
    };
    press(12, Qt::NoModifier, 10);
    release(13, Qt::NoModifier, 10);
    EXPECT_EQ(openChoosers(), 0);
    press(12, Qt::NoModifier, 10);
    release(12, Qt::NoModifier, 10);
    EXPECT_EQ(openChoosers(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CInterpolationTypeWidget*>(w))
            w->close();
}

TEST_F(TimelineTest, ChooserSetsTheTypeOfAKeyThatStillExists)
{
    fixture.drawn->keyFrames = {{5, 0}, {12, 0}};
    auto* chooser = new CInterpolationTypeWidget(QPoint(10, 10), 12, nullptr);
    ASSERT_EQ(chooser->buttons().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chooser->buttons()[i]->geometry(), QRect(25 * i, 1, 25, 28));
    chooser->show();
    fixture.drawn->keyFrames = {{5, 0}};
    emit chooser->buttons()[2]->pressed();
    EXPECT_TRUE(chooser->isVisible()); // frame 12 is no longer a key
    EXPECT_EQ(commands.repaints, 0);
    fixture.drawn->keyFrames = {{5, 0}, {12, 0}};
    emit chooser->buttons()[2]->pressed();
    EXPECT_EQ(fixture.drawn->keyFrames[1].second, 2);
    EXPECT_EQ(fixture.drawn->keyFrames[0].second, 0);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(commands.repaints, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TimelineTest, PaintsVisibleFramesAsOneBarPerRunAndKeyDots)
{
    C2DMesh* mesh = fixture.addShape({{0, 0}, {10, 10}});
    for (C2DVertex* v : mesh->vertices) {
        v->keyFrames.resize(7);
        for (int f = 0; f < 7; ++f)
            v->keyFrames[f].hidden = f < 3 || f == 6;
    }
    fixture.drawn->keyFrames = {{10, 1}};
    fixture.drawn->currentFrame = 15;
    QImage image(400, 50, QImage::Format_ARGB32);
    timeline.render(&image);
    const QColor olive(128, 128, 0);
    const int barY = 25 + 6 + 5;
    EXPECT_NE(image.pixelColor(cellX(2), barY), olive);
    for (int f = 3; f <= 5; ++f)
        EXPECT_EQ(image.pixelColor(cellX(f), barY), olive) << f;
    EXPECT_NE(image.pixelColor(cellX(6), barY), olive);
    // The key's handle in the upper band is yellow.
    const QColor handle = image.pixelColor(cellX(10), 12 + 3);
    EXPECT_GT(handle.red(), 180);
    EXPECT_GT(handle.green(), 180);
    EXPECT_LT(handle.blue(), 120);
}

TEST_F(TimelineTest, PaintsTheLargestFrameRangeWithoutScanningIt)
{
    fixture.addShape({{0, 0}, {10, 10}});
    fixture.drawn->frameEnd = INT_MAX;
    fixture.drawn->keyFrames = {{0, 3}, {INT_MAX, 0}};
    fixture.drawn->currentFrame = INT_MAX;
    timeline.setFrameIn(0);
    timeline.setFrameOut(INT_MAX);
    QImage image(400, 50, QImage::Format_ARGB32);
    QElapsedTimer clock;
    clock.start();
    timeline.render(&image);
    timeline.fitFramesToWidth(); // every frame of the range on screen at once
    timeline.render(&image);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(TimelineTest, MenuInterpolationTypeChangesTheKeysOfTheRangeInOneStepOrTakesNone)
{
    fixture.drawn->keyFrames = {{25, 0}, {5, 0}, {15, 3}, {10, 1}};
    timeline.setFrameIn(20); // unordered marks
    timeline.setFrameOut(10);
    timeline.setInterpolationTypeOfRange(2);
    EXPECT_EQ(commands.commits, 1);
    EXPECT_EQ(fixture.drawn->keyFrames,
              (QVector<QPair<int, int>>{{25, 0}, {5, 0}, {15, 2}, {10, 2}}));

    // Without a range only the key at the current frame counts; without one nothing happens.
    timeline.clearFrameInOut();
    fixture.drawn->currentFrame = 5;
    timeline.setInterpolationTypeOfRange(3);
    EXPECT_EQ(fixture.drawn->keyFrames[1].second, 3);
    fixture.drawn->currentFrame = 7;
    timeline.setInterpolationTypeOfRange(1);
    EXPECT_EQ(commands.commits, 2);
    // A type the keys have already changes nothing: no step.
    fixture.drawn->currentFrame = 5;
    timeline.setInterpolationTypeOfRange(3);
    timeline.setFrameIn(10);
    timeline.setFrameOut(15);
    timeline.setInterpolationTypeOfRange(2);
    EXPECT_EQ(commands.commits, 2);
}

TEST_F(TimelineTest, ClearKeyframesTakesNoUndoStepButIsOfferedForSaving)
{
    fixture.drawn->keyFrames = {{0, 0}, {12, 1}};
    timeline.onClearKeyFrames(false);
    EXPECT_TRUE(fixture.drawn->keyFrames.isEmpty());
    EXPECT_EQ(commands.commits, 0);
    EXPECT_TRUE(fixture.drawn->isModified());
}

TEST_F(TimelineTest, MenuHoverSetsThePreviewKindAndHidingClearsIt)
{
    timeline.showAnimationMenu(QPoint(10, 10), nullptr);
    CMenu* first = timeline.animationMenu();
    timeline.showAnimationMenu(QPoint(10, 10), nullptr);
    CMenu* menu = timeline.animationMenu();
    ASSERT_NE(menu, first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timeline.findChildren<CMenu*>().size(), 1);

    auto entry = [menu](const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    const struct
    {
        const char* text;
        int kind;
    } entries[] = {{"Copy To", 6},
                   {"Interpolate", 7},
                   {"Hide all selected objects on front frames", 5},
                   {"Follow last segment", 8},
                   {"Insert frame", 0}};
    for (const auto& e : entries) {
        QAction* action = entry(QString::fromLatin1(e.text));
        ASSERT_TRUE(action) << e.text;
        emit menu->onActionHover(action);
        EXPECT_EQ(timeline.hoverKind(), e.kind) << e.text;
    }
    emit menu->onActionHover(entry(QStringLiteral("Copy To")));
    menu->hide();
    emit menu->aboutToHide();
    EXPECT_EQ(timeline.hoverKind(), 0);

    // "Clear keyframes" empties the list without an undo step of its own.
    fixture.drawn->keyFrames = {{3, 0}};
    entry(QStringLiteral("Clear keyframes"))->trigger();
    EXPECT_TRUE(fixture.drawn->keyFrames.isEmpty());
    EXPECT_EQ(commands.commits, 0);
}

TEST_F(TimelineTest, FrontFramesPreviewWithoutRangeSpansFromTheCurrentFrameToTheEnd)
{
    fixture.addShape({{0, 0}, {10, 10}});
    fixture.drawn->frameEnd = 12;
    fixture.drawn->currentFrame = 4;
    timeline.setHoverKind(CTimelineWidget::HoverShowFront);
    QImage image(400, 50, QImage::Format_ARGB32);
    timeline.render(&image);
    auto isYellow = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() > 200 && c.blue() < 80;
    };
    // The top edge of the dashed span runs from frame 4 to the end of frame 12.
    int yellowTop = 0;
    for (int x = 4 * 20; x < 13 * 20 - 1; ++x)
        yellowTop += isYellow(x, 0);
    EXPECT_GT(yellowTop, 40);
    for (int x = 13 * 20 + 2; x < 400; ++x)
        EXPECT_FALSE(isYellow(x, 0)) << x;
    for (int x = 0; x < 4 * 20 - 1; ++x)
        EXPECT_FALSE(isYellow(x, 0)) << x;
}

} // namespace

// Every fifth frame is a candidate, labelled when it stands more than 30 px after the last
// label: at 1 px a frame that is 35 and 70, not the multiples of a wider step. The ruler runs a
// label past the 400 px widget's right edge, as it draws the ones cut there.
TEST_F(TimelineTest, RulerLabelsEveryFifthFrameMoreThanThirtyPixelsAfterTheLast)
{
    fixture.drawn->frameEnd = 99;
    const struct
    {
        float frameWidth; // 10 px a frame for each 1.0
        std::vector<qint64> labels;
    } cases[] = {
        {2.0f, {5, 10, 15, 20, 25}},
        {0.7f, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {0.5f, {10, 20, 30, 40, 50, 60, 70, 80}},
        {0.1f, {35, 70}},
    };
    for (const auto& [frameWidth, labels] : cases) {
        timeline.zoomAtMouse(frameWidth);
        ASSERT_EQ(timeline.scrollOffset(), 0.0f);
        EXPECT_EQ(timeline.rulerLabelFrames(99), labels) << frameWidth;
    }
}

TEST_F(TimelineTest, PaintsTheRulerTheMarkedRangeAndTheCurrentFrame)
{
    fixture.addShape({{0, 0}, {10, 10}});
    fixture.drawn->frameEnd = 40;
    fixture.drawn->currentFrame = 12;
    timeline.setFrameIn(4);
    timeline.setFrameOut(2);
    QImage image(400, 50, QImage::Format_ARGB32);
    timeline.render(&image);
    // A tick every five frames, 20 pixels a frame, reaches down to the lower band.
    const QColor band = image.pixelColor(95, 18);
    for (int f : {5, 10})
        EXPECT_NE(image.pixelColor(f * 20, 18), band) << f;
    EXPECT_EQ(image.pixelColor(7 * 20, 18), band);
    // The marks' range, in either order, is tinted blue; the frames around it are not.
    for (int f : {2, 3, 4}) {
        const QColor cell = image.pixelColor(cellX(f), 40);
        EXPECT_GT(cell.blue(), cell.red() + 16) << f;
    }
    for (int f : {1, 5}) {
        const QColor cell = image.pixelColor(cellX(f), 40);
        EXPECT_LT(std::abs(cell.blue() - cell.red()), 8) << f;
    }
    // The current frame is a white box around its cell.
    EXPECT_EQ(image.pixelColor(12 * 20, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(13 * 20, 40), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(cellX(12), 40), QColor(Qt::white));
}
