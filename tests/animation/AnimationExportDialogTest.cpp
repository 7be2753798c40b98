/*
 * Drives the animation export dialog through its widgets and checks what it refuses, what it runs
 * and how it closes. A subclass replaces the export routine with a loop of at most ten frames, and
 * a counting set of animation commands stands behind the dialog, so the tests can compare counters
 * instead of reading files. The click on the export button returns only after the routine has
 * ended, which lets the results be checked right after it.
 */
#include "../model/DrawnFixture.h"

#include "animation/CAnimationExportDialog.h"
#include "animation/CSpriteSheetPreviewer.h"
#include "animation/IAnimationCommands.h"
#include "model/CLumevoraSettings.h"

#include "ui_CAnimationExportDialog.h"

#include "DialogWatcher.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hands out the fixture's document and counts the calls, so a test can tell a refused export, with
// no commit, from one that ran.
struct ExportCommands : IAnimationCommands
{
    CDrawn* drawn = nullptr;
    int commits = 0;
    int stops = 0;
    CDrawn* animationDrawn() const override { return drawn; }
    void commitDrawn() override { ++commits; }
    void stop() override { ++stops; }
};

// Stands for the canvas's routines: records the tab and, like them, processes events per frame
// while watching the cancel flag.
class RecordingExportDialog : public CAnimationExportDialog
{
public:
    using CAnimationExportDialog::CAnimationExportDialog;
    std::vector<int> tabs;
    int framesWritten = 0;
    std::function<void(RecordingExportDialog&)> duringExport;

protected:
    // The hook runs in frame 3, before that frame's events are processed and before it is counted,
    // so a cancel from it still lets frame 3 finish.
    void runExportRoutine(int tab) override
    {
        tabs.push_back(tab);
        setControlsEnabled(false);
        for (int frame = 0; frame < 10 && !isCancelRequested(); ++frame) {
            if (duringExport && frame == 3)
                duringExport(*this);
            QCoreApplication::processEvents();
            ++framesWritten;
        }
        setControlsEnabled(true);
    }
};

class AnimationExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLumevoraSettings::createInstance();
        commands.drawn = fixture.drawn.get();
        setAnimationCommands(&commands);
    }
    // The pointer handed over in SetUp() would otherwise outlive the member it points to.
    void TearDown() override { setAnimationCommands(nullptr); }

    DrawnFixture fixture;
    ExportCommands commands;
    QTemporaryDir folder;
};

} // namespace

// Each row gets a fresh dialog, and the export must end in a matching message, no routine, no
// commit and the focus in the field at fault.
TEST_F(AnimationExportDialogTest, EachTabRefusesMissingOrWrongFieldsAndFocusesThem)
{
    struct Case
    {
        int tab;
        QString name;
        QString path;
        const char* title;
        const char* field;
    };
    const QString existing = folder.path();
    // The name matters for tab 0 only. The path goes into the folder, sheet and video fields
    // alike, and the current tab decides which of them is checked.
    const Case cases[] = {
        {0, "  ", existing, "Name it's missing", "nameEdit"},
        {0, "walk.PNG", existing, "Name it's wrong", "nameEdit"},
        {0, "../walk", existing, "Name it's wrong", "nameEdit"},
        {0, "walk", " ", "Path it's missing", "pathEdit"},
        {0, "walk", existing + "/missing", "Path it's wrong", "pathEdit"},
        {1, "", "", "Path it's missing", "spriteSheetPath"},
        {1, "", existing + "/missing/sheet", "Path it's wrong", "spriteSheetPath"},
        {2, "", " ", "Video file name it's missing", "videoNameEdit"},
        // A path whose file name is only spaces, with or without the extension.
        {1, "", existing + "/   ", "names nothing", "spriteSheetPath"},
        {1, "", existing + "/   .PNG", "names nothing", "spriteSheetPath"},
        {2, "", existing + "/   ", "names nothing", "videoNameEdit"},
        {2, "", existing + "/  .avi", "names nothing", "videoNameEdit"},
        {1, "", existing + "/.png", "name is missing", "spriteSheetPath"},
        {2, "", existing + "/", "name is missing", "videoNameEdit"},
    };
    for (const Case& c : cases) {
        RecordingExportDialog dialog(nullptr);
        dialog.show();
        dialog.ui->tabWidget->setCurrentIndex(c.tab);
        dialog.ui->nameEdit->setText(c.name);
        dialog.ui->pathEdit->setText(c.path);
        dialog.ui->spriteSheetPath->setText(c.path);
        dialog.ui->videoNameEdit->setText(c.path);
        DialogWatcher watcher;
        // Set up before the click, because the message has to be answered while click() is still
        // running.
        watcher.expect(c.title, DialogWatcher::press("OK"));
        dialog.ui->exportButton->click();
        EXPECT_TRUE(watcher.allAnswered()) << c.title;
        EXPECT_TRUE(dialog.tabs.empty()) << c.title;
        EXPECT_EQ(commands.commits, 0) << c.title;
        EXPECT_EQ(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(),
                  QString(c.field))
            << c.title;
    }
}

TEST_F(AnimationExportDialogTest, AValidExportTakesASnapshotRunsTheTabsRoutineAndCloses)
{
    struct Case
    {
        int tab;
        QString field;
        QString after;
    };
    const QString sheet = folder.filePath("sheet");
    // The sheet tab completes its path in the field itself: "sheet" becomes "sheet.png". The
    // sequence name stays as typed.
    const Case cases[] = {{0, "walk", "walk"},
                          {1, sheet, sheet + ".png"},
                          {2, "movie", "movie"}}; // a typed video name keeps its form
    for (const Case& c : cases) {
        RecordingExportDialog dialog(nullptr);
        dialog.ui->tabWidget->setCurrentIndex(c.tab);
        dialog.ui->nameEdit->setText(c.field);
        dialog.ui->pathEdit->setText(folder.path());
        dialog.ui->spriteSheetPath->setText(c.field);
        dialog.ui->videoNameEdit->setText(c.field);
        // Checked for tab 0 and unchecked for the others, so the setting has to be written both
        // ways to pass.
        dialog.ui->SSAACheckBox->setChecked(c.tab == 0);
        dialog.ui->exportButton->click();
        EXPECT_EQ(dialog.tabs, std::vector<int>{c.tab});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const QLineEdit* edits[] = {dialog.ui->nameEdit, dialog.ui->spriteSheetPath,
                                    dialog.ui->videoNameEdit};
        EXPECT_EQ(edits[c.tab]->text(), c.after);
        EXPECT_EQ(CLumevoraSettings::instance->useSSAAWhenExportingAnimation(), c.tab == 0);
    }
    // The counters run on over the loop: three exports, with one commit and one stop each.
    EXPECT_EQ(commands.commits, 3);
    EXPECT_EQ(commands.stops, 3);
}

TEST_F(AnimationExportDialogTest, ReturnInAFieldExportsInsteadOfOpeningAChooser)
{
    for (int tab : {CAnimationExportDialog::PngSequenceTab, CAnimationExportDialog::VideoTab}) {
        // The dialog opens on the document's tab, so this has to be set before it is built.
        fixture.drawn->exportTab = tab;
        RecordingExportDialog dialog(nullptr);
        dialog.ui->nameEdit->setText("walk");
        dialog.ui->pathEdit->setText(folder.path());
        dialog.ui->videoNameEdit->setText("movie");
        dialog.show();
        QLineEdit* field = tab == CAnimationExportDialog::PngSequenceTab ? dialog.ui->pathEdit
                                                                         : dialog.ui->videoNameEdit;
        // Keyboard focus needs an active window; without the wait the key could arrive before the
        // field has the focus.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        field->setFocus(); // as a click into the field does, away from the focused Export
        // No dialog is announced to the watcher, so a chooser opened by Return would turn up in
        // unexpected().
        DialogWatcher watcher;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << watcher.unexpected().join(", ").toStdString();
        EXPECT_EQ(dialog.tabs, std::vector<int>{tab});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(AnimationExportDialogTest, CancelAndEscapeDuringAnExportOnlyStopItAtTheNextFrame)
{
    // Once through the cancel button and once through reject(), which is what Escape calls on a
    // dialog.
    for (bool escape : {false, true}) {
        RecordingExportDialog dialog(nullptr);
        dialog.show();
        dialog.ui->tabWidget->setCurrentIndex(CAnimationExportDialog::VideoTab);
        dialog.ui->videoNameEdit->setText("movie");
        dialog.duringExport = [escape](RecordingExportDialog& d) {
            EXPECT_TRUE(d.ui->cancelButton2->isVisible());
            EXPECT_FALSE(d.ui->exportButton->isVisible());
            EXPECT_FALSE(d.ui->tabWidget->isEnabled());
            if (escape)
                d.reject();
            else
                d.ui->cancelButton2->click();
            // Neither way may close the dialog while its export routine is still running.
            EXPECT_TRUE(d.isVisible());
        };
        dialog.ui->exportButton->click();
        // Frames 0 to 3 are counted: the cancel comes inside frame 3, and the loop sees it before
        // starting frame 4.
        EXPECT_EQ(dialog.framesWritten, 4);
        // A stopped export still ends the dialog as Accepted, not as Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(AnimationExportDialogTest, OpensWithTheDocumentsSettingsAndPreviewsTheWholeRange)
{
    CDrawn& d = *fixture.drawn;
    d.videoCodec = 0;
    d.videoQuality = 40;
    d.audioSampleRate = 22050; // not offered: no rate chosen
    d.audioBitDepth = 32;
    d.exportTab = 1;
    // Both ends count, so 30 to 100 is 71 frames.
    d.frameStart = 30;
    d.frameEnd = 100;
    d.width = 640;
    d.height = 480;
    d.spriteSheetColumnCount = 2;
    RecordingExportDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Animation Render"));
    EXPECT_EQ(dialog.ui->tabWidget->currentIndex(), 1);
    // Codecs 0 and 1 leave the quality box disabled and codec 2 enables it; while disabled it
    // still holds the document's value of 40.
    EXPECT_FALSE(dialog.ui->videoQualitySpin->isEnabled());
    EXPECT_EQ(dialog.videoQuality(), 40);
    EXPECT_EQ(dialog.audioSampleRate(), 0);
    EXPECT_EQ(dialog.audioBitDepth(), 32);
    // The dialog is not shown in this test, so isVisible() would be false for its children
    // whatever their state; isVisibleTo() asks whether they would appear along with it.
    EXPECT_FALSE(dialog.ui->progressBar->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.ui->cancelButton2->isVisibleTo(&dialog));

    dialog.ui->videoCodecComboBox->setCurrentIndex(2);
    EXPECT_TRUE(dialog.ui->videoQualitySpin->isEnabled());
    EXPECT_EQ(dialog.videoCodec(), 2);
    dialog.ui->videoCodecComboBox->setCurrentIndex(1);
    EXPECT_FALSE(dialog.ui->videoQualitySpin->isEnabled());

    // 71 frames in 2 columns make 36 rows; 5 columns make 15.
    QImage before(dialog.ui->spriteSheetPreviewer->size(), QImage::Format_ARGB32);
    dialog.ui->spriteSheetPreviewer->render(&before);
    dialog.ui->spriteSheetColumnCountSpinbox->setValue(5);
    QImage after(dialog.ui->spriteSheetPreviewer->size(), QImage::Format_ARGB32);
    dialog.ui->spriteSheetPreviewer->render(&after);
    // Checks only that the new column count changes the picture, not how the cells are laid out.
    EXPECT_NE(before, after);
}
