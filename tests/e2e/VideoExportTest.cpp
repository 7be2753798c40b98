// The animation exported as a video with its sound, from the real program: the clip imported,
// the play range moved to start at frame 30 at 18 frames per second, Animation Render's video
// tab with each codec. ffmpeg decodes every file without complaint, to 71 frames, with a click
// placed at frame 45 heard 15 frames in.
#include "../audio/AudioTestFiles.h"
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "animation/CAnimationTabWidget.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "audio/CAudioSample.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kClipRate = 44100;
constexpr double kClickSeconds = 45.0 / 18.0; // timeline frame 45

QByteArray run(const QString& program, const QStringList& args, QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The first mono sample at 48000 Hz of the file's sound louder than half scale; -1 for none.
int firstLoudSample(const QString& file)
{
    const QByteArray pcm = run("ffmpeg", {"-v", "error", "-i", file, "-map", "0:a", "-f", "s16le",
                                          "-ac", "1", "-ar", "48000", "-"});
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    for (int i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(int(samples[i])) > 16384)
            return i;
    return -1;
}

DialogWatcher::Answer exportVideo(const QString& file, int codec)
{
    return [file, codec](QWidget* dialog) {
        dialog->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(2);
        dialog->findChild<QLineEdit*>("videoNameEdit")->setText(file);
        dialog->findChild<QComboBox*>("videoCodecComboBox")->setCurrentIndex(codec);
        dialog->findChild<QPushButton*>("exportButton")->click();
    };
}

} // namespace

TEST(VideoExport, EveryCodecGivesTheRangesFramesWithTheSoundInStep)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath("click.wav");
    // Six seconds of silence with a 10 ms click at frame 45's time.
    audiotest::writeFloatWav(clip, kClipRate, 1, 6 * kClipRate, [](int frame, int) {
        const double t = double(frame) / kClipRate;
        return t >= kClickSeconds && t < kClickSeconds + 0.01 ? 0.9f : 0.0f;
    });

    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(canvas->loadAudio(clip));
    CAudioSampleViewer* viewer = window->timelinePanel()->audioSampleViewer();
    ASSERT_NE(viewer->sample(), nullptr);
    EXPECT_EQ(viewer->sample()->fileName(), clip);

    g_animationTabWidget->frameStartSpinBox()->setValue(30);
    g_animationTabWidget->frameRateSpinBox()->setValue(18);
    ASSERT_EQ(canvas->drawn->frameStart, 30);
    ASSERT_EQ(canvas->drawn->frameRate, 18);

    for (int codec : {0, 1, 2}) {
        const QString file = folder.filePath(QString("movie%1.avi").arg(codec));
        watcher.expect("Animation Render", exportVideo(file, codec));
        window->onExportAnimationActionTriggered();
        ASSERT_TRUE(watcher.allAnswered()) << codec;
        EXPECT_TRUE(watcher.unexpected().isEmpty()) << codec;

        const QByteArray frames =
            run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0",
                            "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", file});
        EXPECT_EQ(frames.trimmed(), "71") << codec;
        QByteArray errors;
        run("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, &errors);
        EXPECT_TRUE(errors.isEmpty()) << codec << errors.constData();
        // 15 frames at 18 fps into the video: sample 40000 at 48000 Hz.
        EXPECT_NEAR(firstLoudSample(file), 40000, 48) << codec;
    }
    EXPECT_EQ(canvas->drawn->exportTab, 2);
}
