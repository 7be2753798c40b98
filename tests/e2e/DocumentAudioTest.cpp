// A document's sound file moved beside the document: reopening names the missing file, offers
// the one beside it, and "Accept This" brings back the waveform with the saved offset.
#include "../audio/AudioTestFiles.h"
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The device's next block of output, as its callback would get it.
float loudestOutput()
{
    // 1024 floats in all; fillBuffer() is given the length in bytes, 1024 * 4 = 4096.
    std::vector<float> block(2 * 512);
    g_audioDevice->fillBuffer(reinterpret_cast<uint8_t*>(block.data()),
                              int(block.size() * sizeof(float)));
    float loudest = 0;
    for (float v : block)
        loudest = std::max(loudest, std::abs(v));
    return loudest;
}

// Kept outside collectMessage() because a Qt message handler is a plain function pointer and
// cannot capture a list of its own.
QStringList s_messages;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_messages << message;
}

} // namespace

TEST(DocumentAudio, PlayingSoundsTheClipAndTheMuteToggleSilencesIt)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath("tone.wav");
    // A constant level makes the expected peak 0.5 wherever playback has got to, and 20 seconds
    // keep the clip from ending during the checks.
    audiotest::writeFloatWav(clip, 44100, 1, 20 * 44100, [](int, int) { return 0.5f; });
    DialogWatcher watcher;
    // Registered before the program starts; otherwise the watcher would close a modal window with
    // this title and list it as unexpected.
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    ASSERT_TRUE(window->renderArea()->loadAudio(clip));
    ASSERT_NE(g_audioDevice, nullptr);
    EXPECT_EQ(loudestOutput(), 0.0f); // stopped
    window->playOrStop();
    ASSERT_TRUE(window->isPlaying());
    EXPECT_NEAR(loudestOutput(), 0.5f, 0.1f); // resampled from 44.1 kHz
    // Playback keeps running through both toggles, so the silence comes from the check box and not
    // from a stop.
    window->timelinePanel()->audioOnOffCheckBox()->setChecked(false);
    EXPECT_EQ(loudestOutput(), 0.0f);
    window->timelinePanel()->audioOnOffCheckBox()->setChecked(true);
    EXPECT_NEAR(loudestOutput(), 0.5f, 0.1f); // resampled from 44.1 kHz
    window->playOrStop();
    EXPECT_EQ(loudestOutput(), 0.0f);
}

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
    // Not zero, so that a restored offset can be told from one that was merely reset.
    viewer->setAudioOffset(0.75f);
    canvas->drawn->filePath = document;
    // The save has to come before the rename: the document must name the sound at its old place
    // for the reopening to miss it.
    ASSERT_TRUE(canvas->drawn->save());
    ASSERT_TRUE(QFile::rename(original, beside));

    // Registered before loadDrawn(), which returns only after the dialog is answered; that is why
    // allAnswered() can be checked straight after it.
    watcher.expect("Audio File Not Found", DialogWatcher::press("Accept This"));
    canvas->loadDrawn(document);
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty());
    ASSERT_NE(viewer->sample(), nullptr);
    EXPECT_EQ(viewer->sample()->fileName(), beside);
    // Compares pointers: the document and the viewer must share one sample object, not hold two
    // copies of the same sound.
    EXPECT_EQ(canvas->drawn->audioSample, viewer->sample());
    EXPECT_FLOAT_EQ(viewer->audioOffset(), 0.75f);
}

// A drawing's sound that has become too long to hold, where it was or as the replacement found
// beside the drawing, is refused in words that tell its size; the drawing opens without it.
TEST(DocumentAudio, ASoundTooLongToHoldIsSaidSoWhenTheDrawingOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("sounds"));
    const QString original = folder.filePath("sounds/song.wav");
    const QString document = folder.filePath("scene.lmv");
    audiotest::writeCountingWav(original, 48000, 4800);
    // A WAV header telling 4 GB of 16-bit stereo, on a sparse file that takes no room.
    const auto makeTooLong = [](const QString& path) {
        QFile file(path);
        // A failed ASSERT_TRUE in here leaves only the lambda, and the test itself goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray header = file.read(44);
        // 4294967280 bytes are 2147483640 samples of 16 bits. At 4 bytes for each decoded float
        // that makes 8589934560 bytes, which rounds to the 8192 MB looked for in the message
        // below.
        const quint32 dataBytes = 0xFFFFFFF0u;
        const auto put32 = [&header](int at, quint32 v) {
            // WAV numbers are little-endian, so the lowest byte goes first.
            for (int i = 0; i < 4; ++i)
                header[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        header[20] = 1; // integer PCM, 16 bits
        header[34] = 16;
        // Bytes per second: 48000 frames of 4 bytes, two channels of 2 bytes each. The frame size
        // at byte 32 has to agree with it.
        put32(28, 48000 * 4);
        header[32] = 4;
        put32(40, dataBytes);
        file.seek(0);
        file.write(header);
        // Widened to 64 bits before adding: in 32 bits, 0xFFFFFFF0 + 44 would wrap round to 28 and
        // the file would shrink instead of grow.
        ASSERT_TRUE(file.resize(44 + qint64(dataBytes)));
    };

    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(canvas->loadAudio(original));
    canvas->drawn->filePath = document;
    ASSERT_TRUE(canvas->drawn->save());
    // Done after the save, since the sound had to load normally first for the drawing to refer to
    // it.
    makeTooLong(original);

    watcher.expect("8192 MB once decoded", DialogWatcher::press("OK"));
    canvas->loadDrawn(document);
    EXPECT_TRUE(watcher.allAnswered()) << "where it was";
    EXPECT_EQ(canvas->drawn->audioSample, nullptr);

    ASSERT_TRUE(QFile::rename(original, folder.filePath("song.wav")));
    // Two dialogs follow each other in one load: accepting the replacement leads to the refusal of
    // its size. The watcher compares only the front expectation, so this order matters.
    watcher.expect("Audio File Not Found", DialogWatcher::press("Accept This"));
    watcher.expect("8192 MB once decoded", DialogWatcher::press("OK"));
    canvas->loadDrawn(document);
    EXPECT_TRUE(watcher.allAnswered()) << "found beside the drawing";
    EXPECT_TRUE(watcher.unexpected().isEmpty());
    EXPECT_EQ(canvas->drawn->audioSample, nullptr);
}

// A sample rate in the settings that no device can play: the device starts at the default rate
// and a drawing's sound opens with it.
TEST(DocumentAudio, ASampleRateThatCannotBePlayedFallsBackAndTheDrawingKeepsItsSound)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath("voice.wav");
    const QString document = folder.filePath("voice.lmv");
    audiotest::writeCountingWav(clip, 48000, 4800);
    auto setSampleRate = [](int rate) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // The settings object is destroyed when the lambda returns, which writes the rate to the
        // file before the program is started again.
        QSettings settings(folder + "/Lumevora.ini", QSettings::IniFormat);
        settings.setValue("audioSampleRate", rate);
    };
    {
        // This run prepares the document with the settings as they are; its window and watcher are
        // gone before a bad rate is written.
        DialogWatcher watcher;
        watcher.ignore("Lumevora - draw, rig and animate");
        auto window = e2e::startProgram(false);
        ASSERT_TRUE(window->renderArea()->loadAudio(clip));
        window->renderArea()->drawn->filePath = document;
        ASSERT_TRUE(window->renderArea()->drawn->save());
    }
    // Zero and the largest int stand for the two ends of what the setting can wrongly hold.
    for (int rate : {0, 2147483647}) {
        SCOPED_TRACE(rate);
        setSampleRate(rate);
        DialogWatcher watcher;
        watcher.ignore("Lumevora - draw, rig and animate");
        s_messages.clear();
        // Installed only around the start, where the device logs its rate. The list is cleared on
        // each pass, so the second rate cannot pass on the first one's message.
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        auto window = e2e::startProgram(false);
        qInstallMessageHandler(previous);
        // contains() on a string list compares whole messages, so the two spaces have to match as
        // well.
        EXPECT_TRUE(s_messages.contains("Audio device:  48000 hz")) << "the rate played, logged";
        ASSERT_NE(g_audioDevice, nullptr);
        EXPECT_TRUE(g_audioDevice->isStarted());
        EXPECT_EQ(g_audioDevice->sampleRate(), 48000u);
        CRenderArea* canvas = window->renderArea();
        canvas->loadDrawn(document);
        EXPECT_TRUE(watcher.unexpected().isEmpty()) << "no audio error";
        ASSERT_NE(canvas->drawn->audioSample, nullptr);
        EXPECT_EQ(canvas->drawn->audioSample->sampleRate(), 48000);
    }
    // Leaves a playable rate behind, because the settings file outlives this test.
    setSampleRate(48000);
}
