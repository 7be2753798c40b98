// A document's sound file moved beside the document: reopening names the missing file, offers
// the one beside it, and "Accept This" brings back the waveform with the saved offset.
#include "../audio/AudioTestFiles.h"
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "audio/CAudioSample.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DocumentAudio, AMovedClipFoundBesideTheDocumentComesBackWithItsOffset)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("sounds"));
    const QString original = folder.filePath("sounds/song.wav");
    const QString beside = folder.filePath("song.wav");
    const QString document = folder.filePath("scene.lmv");
    audiotest::writeCountingWav(original, 48000, 48000);

    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    CAudioSampleViewer* viewer = window->timelinePanel()->audioSampleViewer();
    ASSERT_TRUE(canvas->loadAudio(original));
    viewer->setAudioOffset(0.75f);
    canvas->drawn->filePath = document;
    ASSERT_TRUE(canvas->drawn->save());
    ASSERT_TRUE(QFile::rename(original, beside));

    watcher.expect("Audio File Not Found", DialogWatcher::press("Accept This"));
    canvas->loadDrawn(document);
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty());
    ASSERT_NE(viewer->sample(), nullptr);
    EXPECT_EQ(viewer->sample()->fileName(), beside);
    EXPECT_EQ(canvas->drawn->audioSample, viewer->sample());
    EXPECT_FLOAT_EQ(viewer->audioOffset(), 0.75f);
}
