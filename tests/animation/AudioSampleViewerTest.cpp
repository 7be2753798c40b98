/*
 * Checks the audio strip at two levels: the free drawing functions, called with raw PCM and a
 * painter, and the viewer widget, which is sent mouse events and rendered into an image. Most
 * expectations rest on one scale, 300 pixels per second in a strip 600 by 25, so times, columns
 * and sample frames can be worked out by hand. Pure white marks the waveform and the play cursor,
 * and the helpers look for exactly that colour. The viewer holds a plain pointer to its clip,
 * which the tests own, so a test that sets a clip also clears it before the clip is destroyed.
 */
#include "../audio/AudioTestFiles.h"
#include "../model/DrawnFixture.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/IAnimationCommands.h"
#include "animation/WaveformDrawing.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "model/CLumevoraSettings.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct DocumentCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    CDrawn* animationDrawn() const override { return drawn; }
};

// Columns of a drawn strip: the rows that hold white, per column (-1 when none).
struct ColumnSpan
{
    int top = -1;
    int bottom = -1;
};

// Scans downwards, so the first white row becomes the top and the last one the bottom; gaps
// between them go unnoticed. The match is exact, alpha included, so a blended or gradient pixel
// does not count.
ColumnSpan whiteSpan(const QImage& image, int x)
{
    ColumnSpan span;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == qRgb(255, 255, 255)) {
            if (span.top < 0)
                span.top = y;
            span.bottom = y;
        }
    }
    return span;
}

int whitePixels(const QImage& image)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    return count;
}

class AudioSampleViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the viewer is built, because a new viewer takes its drawing mode from the
        // settings instance.
        CLumevoraSettings::createInstance();
        fixture.drawn->frameRate = 30;
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
        viewer = std::make_unique<CAudioSampleViewer>(nullptr);
        // 300 pixels per second at 30 fps, frame 0 at the left edge.
        viewer->resize(600, 25);
        viewer->setFrameWidthAndScrollOffset(1.0f, 0.0f);
    }
    void TearDown() override
    {
        viewer.reset();
        setAnimationCommands(nullptr);
    }

    // A one-second clip at 48000 Hz whose frames alternate between 0.5 and -0.25.
    std::unique_ptr<CAudioSample> alternatingClip()
    {
        const QString path = audiotest::tempPath("alternating.wav");
        audiotest::writeFloatWav(path, 48000, 2, 48000,
                                 [](int frame, int) { return frame % 2 ? -0.25f : 0.5f; });
        auto clip = std::make_unique<CAudioSample>(path, 48000);
        EXPECT_FALSE(clip->hasLoadFailed());
        return clip;
    }

    QImage painted()
    {
        QImage image(viewer->size(), QImage::Format_ARGB32);
        viewer->render(&image);
        return image;
    }

    DrawnFixture fixture;
    DocumentCommands commands;
    std::unique_ptr<CAudioSampleViewer> viewer;
};

} // namespace

TEST(WaveformDrawing, GeometryFollowsZoomRateScrollAndOffset)
{
    // At zoom 1 a timeline frame is 10 pixels wide, so 30 fps gives 300 pixels per second and 600
    // pixels show 2 seconds. An offset of -1 s puts the left edge 300 pixels before the clip's
    // start. A strip of no width has no valid geometry.
    const WaveformGeometry g = waveformGeometry(600, 1.0f, 0.0f, 30.0f, -1.0f);
    EXPECT_FLOAT_EQ(g.pixelsPerSecond, 300.0f);
    EXPECT_FLOAT_EQ(g.visibleSeconds, 2.0f);
    EXPECT_DOUBLE_EQ(g.startPx, -300.0);
    EXPECT_FALSE(waveformGeometry(0, 1.0f, 0.0f, 30.0f, 0.0f).isValid());
}

TEST(WaveformDrawing, ColumnsShowPeaksInEitherModeAndRecordTheFramesUnderTheStrip)
{
    // One column spans 160 frames at 48000 Hz and 300 px/s; each holds 0.5 and -0.25.
    std::vector<float> pcm(2 * 48000 * 3);
    // Only the left channel is filled and the right one stays 0, so averaging the two would halve
    // the peaks and miss the expected rows.
    for (size_t frame = 0; frame < pcm.size() / 2; ++frame)
        pcm[2 * frame] = frame % 2 ? -0.25f : 0.5f;
    const WaveformClip clip{pcm.data(), qint64(pcm.size()), 2, 48000};

    struct Case
    {
        EWaveformMode mode;
        int top;
        int bottom;
    };
    // In Default mode the wave swings about the middle of the 25 rows, near row 12: 0.5 reaches
    // about 6 rows up to row 6, and -0.25 about 3 down to row 15. In Phased mode it stands on the
    // last row, 24, and the larger peak, 0.5, fills half the height up to row 12.
    for (const Case& c :
         {Case{EWaveformMode::Default, 6, 15}, Case{EWaveformMode::Phased, 12, 24}}) {
        QImage image(600, 25, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setPen(Qt::white);
        // The clip starts one second late: its first column is x = 300.
        const WaveformDrawnRange range = drawWaveform(
            painter, clip, waveformGeometry(600, 1.0f, 0.0f, 30.0f, -1.0f), 600, 25, c.mode);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        EXPECT_EQ(range.timelineStartFrame, -48000);
        EXPECT_EQ(range.drawnFirstFrame, 0);
        EXPECT_EQ(whiteSpan(image, 299).top, -1);
        EXPECT_EQ(whiteSpan(image, 300).top, c.top);
        EXPECT_EQ(whiteSpan(image, 300).bottom, c.bottom);
        EXPECT_EQ(whiteSpan(image, 599).top, c.top);
    }
}

TEST(WaveformDrawing, AClipFarRightOfTheEdgeIsNotWalkedColumnByColumn)
{
    std::vector<float> pcm(2 * 4800, 0.5f);
    const WaveformClip clip{pcm.data(), qint64(pcm.size()), 2, 48000};
    QImage image(600, 25, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // A clip a million seconds to the right: nothing on the strip, answered at once.
    const WaveformDrawnRange range =
        drawWaveform(painter, clip, waveformGeometry(600, 1.0f, 0.0f, 30.0f, -1.0e6f), 600, 25,
                     EWaveformMode::Default);
    painter.end();
    EXPECT_EQ(whitePixels(image), 0);
    // A million seconds at 48000 Hz is 48,000,000,000 frames, more than 32 bits hold; the clip
    // lies to the right, so the strip starts before its first frame and the value is negative.
    EXPECT_LT(range.timelineStartFrame, 0);
}

TEST_F(AudioSampleViewerTest, ALeftClickGivesTimelineTimeWhateverTheOffset)
{
    QSignalSpy positions(viewer.get(), &CAudioSampleViewer::onNewPosition);
    // The click at x = 150 is 150 / 300 = 0.5 s; an offset that leaked into the result would shift
    // it by 2.5 s.
    viewer->setAudioOffset(2.5f);
    QTest::mouseClick(viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    ASSERT_EQ(positions.size(), 1);
    EXPECT_FLOAT_EQ(positions[0][0].toFloat(), 0.5f);
}

TEST_F(AudioSampleViewerTest, AMiddleDragMovesTheClipAndOnlyADragThatBeganAsOneDoes)
{
    QSignalSpy snapshots(viewer.get(), &CAudioSampleViewer::onNewSamplePosition);
    QTest::mousePress(viewer.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 10));
    // A move event names no changed button; the one held down travels in the buttons argument, so
    // both are spelled out here.
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 10), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewer.get(), &move);
    QTest::mouseRelease(viewer.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(130, 10));
    EXPECT_EQ(snapshots.size(), 1);
    // Dragging 30 pixels to the right is 30 / 300 = 0.1 s, and the offset falls by that much
    // because a larger offset moves the clip left. The whole drag announces one snapshot, not one
    // per event.
    EXPECT_NEAR(viewer->audioOffset(), -0.1f, 1e-6);

    // A plain left drag that meets Alt on the way keeps the offset: it never began as a drag.
    QTest::mousePress(viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTest::keyPress(viewer.get(), Qt::Key_Alt, Qt::AltModifier);
    // Were this taken for a drag, 200 pixels would move the offset by about 0.67 s and the check
    // below would fail.
    QMouseEvent altMove(QEvent::MouseMove, QPointF(300, 10), Qt::NoButton, Qt::LeftButton,
                        Qt::AltModifier);
    QApplication::sendEvent(viewer.get(), &altMove);
    QTest::keyRelease(viewer.get(), Qt::Key_Alt, Qt::NoModifier);
    QTest::mouseRelease(viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_NEAR(viewer->audioOffset(), -0.1f, 1e-6);
    EXPECT_EQ(snapshots.size(), 1);
}

TEST_F(AudioSampleViewerTest, WithoutAClipOnlyTheBackgroundShowsEvenDuringAnAlert)
{
    viewer->setAlert(true, QStringLiteral("out of sync"));
    // Ending the alert has to bring back the ordinary tooltip, not leave the alert's text or an
    // empty one.
    viewer->setAlert(false, QString());
    EXPECT_EQ(viewer->toolTip(), QStringLiteral("No audio loaded"));
    viewer->setAlert(true, QStringLiteral("out of sync"));
    const QImage image = painted();
    // The dark gradient's top row, untouched by cursor or overlay.
    EXPECT_EQ(image.pixel(300, 0), QColor(126, 162, 211).darker(240).rgb());
    // Column 0 is time 0 at this scroll position, where a cursor at the start would stand.
    EXPECT_EQ(whiteSpan(image, 0).top, -1);
}

TEST_F(AudioSampleViewerTest, AClipShowsItsWaveformCursorAndToolTip)
{
    auto clip = alternatingClip();
    viewer->setSample(clip.get());
    EXPECT_TRUE(viewer->toolTip().startsWith(QStringLiteral("Audio from: ")));
    // One second is x = 300, which is also where the clip ends; column 10 is well inside it and
    // column 590 well past it.
    viewer->setPosition(1.0f);
    const QImage image = painted();
    EXPECT_EQ(viewer->drawnFirstFrame(), 0);
    EXPECT_EQ(viewer->timelineStartFrame(), 0);
    EXPECT_EQ(whiteSpan(image, 10).top, 6);
    EXPECT_EQ(whiteSpan(image, 10).bottom, 15);
    // Past the clip's one second only the darker strip shows.
    EXPECT_EQ(whiteSpan(image, 590).top, -1);
    EXPECT_NE(image.pixel(590, 0), image.pixel(10, 0));
    // The waveform goes no lower than row 15, so white in the last row can only come from the
    // cursor.
    EXPECT_EQ(whiteSpan(image, 300).bottom, 24); // the play cursor at 1 s
    // The clip is a local and dies when the test body ends, before TearDown destroys the viewer,
    // which would otherwise be left with a dangling pointer.
    viewer->clearSample();
}

// An offset of months (as a drawing may give) puts the clip billions of pixels to the left: the
// strip is still painted, without an int conversion that overflows.
TEST_F(AudioSampleViewerTest, AClipFarLeftOfTheViewLeavesOnlyTheBackground)
{
    auto clip = alternatingClip();
    viewer->setSample(clip.get());
    // 1e7 s at 300 pixels per second is 3,000,000,000 pixels, beyond the 2,147,483,647 a 32-bit
    // int can hold.
    viewer->setAudioOffset(1e7f);
    const QImage image = painted();
    EXPECT_EQ(image.pixel(300, 0), QColor(126, 162, 211).darker(240).rgb());
    EXPECT_EQ(whiteSpan(image, 10).top, -1);
    viewer->clearSample();
}

TEST_F(AudioSampleViewerTest, PhasedModeIsKeptInTheSettingsForTheNextView)
{
    viewer->phasedModeAction()->trigger();
    EXPECT_EQ(viewer->viewerMode(), 1);
    EXPECT_FALSE(CLumevoraSettings::instance->isAudioViewerUsingDefaultMode());
    EXPECT_TRUE(viewer->phasedModeAction()->isChecked());
    EXPECT_FALSE(viewer->defaultModeAction()->isChecked());
    // Built while the first viewer still exists, so the mode can only have reached it through the
    // shared settings, which the last step puts back to the default mode.
    CAudioSampleViewer next(nullptr);
    EXPECT_EQ(next.viewerMode(), 1);
    next.defaultModeAction()->trigger();
    EXPECT_TRUE(CLumevoraSettings::instance->isAudioViewerUsingDefaultMode());
}

TEST_F(AudioSampleViewerTest, ClearingTheClipLetsTheDeviceGoAndZeroesTheOffset)
{
    CAudioDevice device(CAudioDevice::DefaultDevice, 48000);
    auto clip = alternatingClip();
    device.addSample(clip.get());
    viewer->setSample(clip.get());
    viewer->setAudioOffset(1.5f);
    viewer->startPlayback();
    EXPECT_TRUE(clip->isPlaying());
    viewer->clearSample();
    EXPECT_EQ(viewer->sample(), nullptr);
    EXPECT_EQ(viewer->audioOffset(), 0.0f);
    // The device no longer reads the clip: its output stays silent.
    std::vector<float> out(2 * 512, 1.0f);
    // The buffer starts out full of 1.0, so a device that wrote nothing would fail the check as
    // surely as one still playing the clip. The size is passed in bytes: 1024 floats make 4096.
    device.fillBuffer(reinterpret_cast<uint8_t*>(out.data()), int(out.size() * sizeof(float)));
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}
