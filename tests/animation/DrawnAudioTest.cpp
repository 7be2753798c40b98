/*
 * Follows a sound track through the document's life: loading, failing to load, saving, reopening,
 * undoing and removing, and then the dialog shown when the file is gone. Loading reaches the
 * document and the viewer through the installed commands, so one call changes the document's clip,
 * the viewer's clip and offset, and the status text, and the tests check these against each other.
 * Clips are counting WAV files, whose samples tell which frame is being played. The dialog tests
 * need no document and work on the dialog's text, buttons and resulting choice.
 */
#include "../audio/AudioTestFiles.h"
#include "../model/DrawnFixture.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/CDrawnAudioTrack.h"
#include "animation/CMissingAudioDialog.h"
#include "animation/DrawnAudio.h"
#include "animation/IAnimationCommands.h"
#include "audio/CAudioDevice.h"
#include "audio/CAudioSample.h"
#include "model/CDrawnCommit.h"
#include "model/CLumevoraSettings.h"

#include "support/ButtonNamed.h"
#include "support/WholeText.h"
#include "widgets/LineBreaks.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct AudioCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    CAudioSampleViewer* viewer = nullptr;
    QStringList statusTexts;

    CDrawn* animationDrawn() const override { return drawn; }
    CAudioSampleViewer* audioSampleViewer() const override { return viewer; }
    void showStatusMessage(const QString& text) override { statusTexts << text; }
};

class DrawnAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLumevoraSettings::createInstance();
        commands.drawn = fixture.drawn.get();
        commands.viewer = &viewer;
        setAnimationCommands(&commands);
        fixture.drawn->setAudio(CDrawnAudioTrack::instance());
        // 4800 frames at 48000 Hz last 0.1 s, and the second clip is twice as long.
        audiotest::writeCountingWav(first, 48000, 4800);
        audiotest::writeCountingWav(second, 48000, 9600);
        QFile damaged(broken);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The length is given because the literal contains zero bytes, at which a plain C string
        // would end. The header starts like a WAV file but holds no usable format.
        damaged.write("RIFF\x10\0\0\0WAVEfmt not really", 24);
    }
    // The clip is unloaded first, while the commands can still lead to the document and the
    // viewer; only then are the track and the commands taken away.
    void TearDown() override
    {
        (void)unloadDrawnAudio();
        fixture.drawn->setAudio(nullptr);
        setAnimationCommands(nullptr);
    }

    DrawnFixture fixture;
    CAudioSampleViewer viewer{nullptr};
    AudioCommands commands;
    CAudioDevice device{CAudioDevice::DefaultDevice, 48000};
    QString first = audiotest::tempPath("first.wav");
    QString second = audiotest::tempPath("second.wav");
    QString broken = audiotest::tempPath("broken.wav");
};

} // namespace

TEST_F(DrawnAudioTest, ALoadedFileBecomesTheDocumentsPlayingClipAtOffsetZero)
{
    // Set to something other than 0, so that the reset by the load can be seen.
    viewer.setAudioOffset(2.0f);
    ASSERT_EQ(loadDrawnAudio(first), 1);
    CAudioSample* clip = fixture.drawn->audioSample;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(viewer.sample(), clip);
    EXPECT_EQ(viewer.audioOffset(), 0.0f);
    // The length shown is the document's, 100 frames at 30 fps or about 3.33 s, not the clip's 0.1
    // s.
    EXPECT_NEAR(viewer.duration(), 100.0f / 30.0f, 1e-5);
    EXPECT_EQ(commands.statusTexts, (QStringList{"Loading audio...", QString()}));
    EXPECT_TRUE(fixture.drawn->hasAudio());
    EXPECT_EQ(fixture.drawn->audio()->fileName(), first);

    // The device plays it: the first frame of the counting clip comes out.
    clip->play(0.0f);
    std::vector<float> out(2 * 512);
    device.fillBuffer(reinterpret_cast<uint8_t*>(out.data()), int(out.size() * sizeof(float)));
    EXPECT_EQ(audiotest::countedFrame(out[0]), 0);
}

TEST_F(DrawnAudioTest, AFileThatCannotBeDecodedKeepsTheTrackAndClearsTheStatus)
{
    ASSERT_EQ(loadDrawnAudio(first), 1);
    viewer.setAudioOffset(0.5f);
    CAudioSample* kept = fixture.drawn->audioSample;
    commands.statusTexts.clear();
    EXPECT_EQ(loadDrawnAudio(broken), 0);
    EXPECT_EQ(fixture.drawn->audioSample, kept);
    EXPECT_EQ(viewer.sample(), kept);
    // A successful load sets the offset to 0, so the 0.5 shows that the failed one left the viewer
    // alone.
    EXPECT_EQ(viewer.audioOffset(), 0.5f);
    EXPECT_EQ(commands.statusTexts.last(), QString());
}

// Whatever keeps the clip from loading, the drawing keeps its sound track: saves write the
// reference and offset back, undo keeps them, and the sound is there again once the file is.
TEST_F(DrawnAudioTest, ASoundTrackWhoseClipCannotBeLoadedIsSavedBackUnchanged)
{
    const QString clip = audiotest::tempPath("track.wav");
    const QString document = audiotest::tempPath("track.lmv");
    const struct
    {
        const char* what;
        std::function<void()> spoil;
    } causes[] = {
        {"a file that cannot be decoded",
         [&] {
             // QFile::copy does not overwrite an existing file, so the good clip has to be removed
             // first.
             QFile::remove(clip), QFile::copy(broken, clip);
         }},
        {"a missing file",
         [&] {
             QFile::remove(clip);
         }},
    };
    CDrawn& d = *fixture.drawn;
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.what);
        audiotest::writeCountingWav(clip, 48000, 4800);
        ASSERT_EQ(loadDrawnAudio(clip), 1);
        viewer.setAudioOffset(1.25f);
        d.filePath = document;
        ASSERT_TRUE(d.save());

        cause.spoil();
        // The document itself opens even though its sound does not: there is no clip to play, but
        // the reference to the file is kept.
        ASSERT_TRUE(d.open(document, true));
        EXPECT_TRUE(d.isAudioMissing());
        EXPECT_FALSE(d.hasAudio());
        EXPECT_EQ(d.audioReference(), clip);
        // This snapshot holds only the kept reference and offset. A different clip is then loaded
        // and the kept ones dropped, so the undo can get them from nowhere but the snapshot.
        d.commitDrawn();
        ASSERT_EQ(loadDrawnAudio(second), 1); // as an import does
        d.dropKeptAudio();
        d.undo();
        EXPECT_EQ(d.audioReference(), clip);
        EXPECT_EQ(d.audioReferenceOffset(), 1.25f);
        // The added shape tells the two saves apart: without it, reopening the file from the first
        // save would satisfy the sound checks just as well.
        const int shapes = fixture.meshCount() + 1;
        fixture.addShape({{1, 1}, {2, 2}});
        d.commitDrawn();
        ASSERT_TRUE(d.save());

        audiotest::writeCountingWav(clip, 48000, 4800);
        ASSERT_TRUE(d.open(document, true));
        EXPECT_FALSE(d.isAudioMissing());
        EXPECT_EQ(d.audio()->fileName(), clip);
        EXPECT_EQ(viewer.audioOffset(), 1.25f);
        EXPECT_EQ(fixture.meshCount(), shapes) << "the save after the failed load was this one";
        // Removing the sound on purpose, unlike failing to load it, also forgets the reference.
        d.removeAudio();
        EXPECT_TRUE(d.audioReference().isEmpty());
    }
}

TEST_F(DrawnAudioTest, UndoPutsBackTheClipAndOffsetOfTheSnapshot)
{
    ASSERT_EQ(loadDrawnAudio(first), 1);
    viewer.setAudioOffset(-0.25f);
    fixture.drawn->commitDrawn();
    ASSERT_EQ(loadDrawnAudio(second), 1);
    EXPECT_EQ(fixture.drawn->audio()->fileName(), second);
    // Loading the second clip had set the offset to 0, so both the first file and the -0.25 must
    // come from the snapshot.
    fixture.drawn->undo();
    EXPECT_EQ(fixture.drawn->audio()->fileName(), first);
    EXPECT_EQ(viewer.audioOffset(), -0.25f);
    fixture.drawn->removeAudio();
    EXPECT_EQ(fixture.drawn->audioSample, nullptr);
    EXPECT_EQ(viewer.sample(), nullptr);
    EXPECT_FALSE(fixture.drawn->hasAudio());
}

namespace {

// Replaces the file chooser with a prepared answer, so Browse can be clicked without a second
// window. An empty answer counts as a cancelled choice.
class ScriptedMissingAudioDialog : public CMissingAudioDialog
{
public:
    using CMissingAudioDialog::CMissingAudioDialog;
    QString answer;

protected:
    QString chooseReplacement() override { return answer; }
};

} // namespace

TEST(MissingAudioDialog, OffersTheFileBesideTheDocumentAndShowsPathsLiterally)
{
    CMissingAudioDialog dialog("/gone/a<b>&c.wav", "/doc/a<b>&c.wav", nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Audio File Not Found"));
    const QString text = dialog.messageText();
    // The message is rich text, so the path's own <, > and & have to be escaped, or they would be
    // read as markup. The selected path below is a file name and stays unescaped.
    EXPECT_TRUE(text.contains(QStringLiteral("<b>/gone/a&lt;b&gt;&amp;c.wav</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Would you like to use it?")));
    ASSERT_NE(buttonNamed(dialog, "Accept This"), nullptr);
    buttonNamed(dialog, "Accept This")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(), CMissingAudioDialog::UseCandidate);
    EXPECT_EQ(dialog.selectedPath(), QStringLiteral("/doc/a<b>&c.wav"));
}

// A path with a folder wider than the dialog breaks inside the dialog: the text is whole and the
// buttons stay on the screen.
TEST(MissingAudioDialog, APathWiderThanTheDialogIsShownWholeWithinIt)
{
    // 31 times 8 letters gives one word of 248 characters, with no space or slash at which
    // ordinary wrapping could break it.
    const QString folder = QStringLiteral("Moonrise").repeated(31);
    const QString missing = "/home/someone/" + folder + "/song.wav";
    CMissingAudioDialog dialog(missing, "/doc/" + folder + ".wav", nullptr);
    dialog.show();
    // The geometry checks need a window that has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_LE(dialog.width(), 700);
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_TRUE(showsWholeText(*label));
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_TRUE(dialog.rect().contains(button->geometry())) << button->text().toStdString();
    // The shown text may hold breaks inside the long path, so they are taken out before it is
    // compared.
    EXPECT_TRUE(withoutLineBreaks(dialog.messageText()).contains("<b>" + missing + "</b>"));
}

TEST(MissingAudioDialog, WithoutACandidateOkGoesOnAndACancelledBrowseStaysOpen)
{
    ScriptedMissingAudioDialog dialog("/gone/song.mp3", QString(), nullptr);
    EXPECT_EQ(buttonNamed(dialog, "Accept This"), nullptr);
    EXPECT_TRUE(dialog.messageText().contains("You may continue without this audio"));
    dialog.show();
    // The answer is still empty here, so the dialog must stay open; the second click has a path
    // and settles the choice.
    buttonNamed(dialog, "Browse...")->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.answer = "/picked/other.flac";
    buttonNamed(dialog, "Browse...")->click();
    EXPECT_EQ(dialog.choice(), CMissingAudioDialog::UseBrowsedFile);
    EXPECT_EQ(dialog.selectedPath(), QStringLiteral("/picked/other.flac"));

    CMissingAudioDialog plain("/gone/song.mp3", QString(), nullptr);
    buttonNamed(plain, "OK")->click();
    EXPECT_EQ(plain.result(), QDialog::Accepted);
    // The dialog result is Accepted here just as it is for an accepted candidate, so callers have
    // to read the choice to tell the two apart.
    EXPECT_EQ(plain.choice(), CMissingAudioDialog::ContinueWithoutAudio);
}
