/*
 * Fills the export form from the drawing and the application settings, checks the fields of the
 * open tab and hands the work to the canvas. An export click runs validation, stops playback,
 * commits the drawing and then calls the canvas routine for the tab with the dialog itself as the
 * form. The routine reads codec, quality and audio options back through the getters at the end,
 * which look at the widgets directly. While it runs, m_exporting turns closing into a cancel
 * request held in m_cancelRequested, and the dialog closes once the routine has returned.
 */
#include "animation/CAnimationExportDialog.h"

#include "ui_CAnimationExportDialog.h"

#include "animation/IAnimationCommands.h"
#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/EmptyStepGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// One combo row: the untranslated text, and the number kept as the item's data. That number, not
// the row, is what the drawing stores and the getters return.
struct ComboItem
{
    const char* text;
    int data;
};

// QT_TRANSLATE_NOOP only marks the texts for the translators; addItems() looks the translation up
// when the dialog is built.
constexpr ComboItem kCodecItems[] = {
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "RAW (nv12 YUV 4:2:0)"), 0},
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "RAW (YVYU 4:2:2)"), 1},
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "MJpeg Lossless"), 2}};
constexpr ComboItem kSampleRateItems[] = {
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "44100 hz"), 44100},
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "48000 hz"), 48000}};
constexpr ComboItem kBitDepthItems[] = {
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "16 bit"), 16},
    {QT_TRANSLATE_NOOP("CAnimationExportDialog", "32 bit"), 32}};

// A row position in kCodecItems, compared with currentIndex() and not with the item's data. Both
// are 2 for this codec now; reordering the table means changing this too.
constexpr int kMjpgIndex = 2;

template <size_t N>
void addItems(QComboBox* combo, const ComboItem (&items)[N])
{
    for (const ComboItem& item : items)
        combo->addItem(QCoreApplication::translate("CAnimationExportDialog", item.text), item.data);
}

// Only the text is lowered, so the suffix must be given in lower case. "Clip.AVI" then counts as
// ending in ".avi".
bool endsWithSuffix(const QString& text, const char* suffix)
{
    return text.toLower().endsWith(QLatin1String(suffix));
}

} // namespace

CAnimationExportDialog::CAnimationExportDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::CAnimationExportDialog)
{
    // Also connects the on_<object>_<signal> slots by name, so renaming a widget in the form or a
    // slot here silently breaks the link. It must run before the widgets are touched.
    ui->setupUi(this);
    ui->cancelButton2->hide();
    ui->progressBar->hide();
    m_cancelRequested = false;
    loadFromDocument();
}

CAnimationExportDialog::~CAnimationExportDialog()
{
    delete ui;
}

// Works without a drawing too: the combos are still filled and the fields that come from the
// drawing keep their defaults.
void CAnimationExportDialog::loadFromDocument()
{
    const CDrawn* drawn = animationCommands()->animationDrawn();
    if (drawn) {
        ui->nameEdit->setText(drawn->pngSequenceName);
        ui->pathEdit->setText(drawn->pngSequencePath);
        ui->spriteSheetPath->setText(drawn->spriteSheetPath);
        ui->spriteSheetColumnCountSpinbox->setValue(drawn->spriteSheetColumnCount);
    }
    ui->tabWidget->setTabIcon(PngSequenceTab, QIcon(QStringLiteral(":images/btnExport.png")));
    ui->tabWidget->setTabIcon(SpriteSheetTab, QIcon(QStringLiteral(":images/spriteIco.png")));
    ui->tabWidget->setTabIcon(VideoTab, QIcon(QStringLiteral(":images/videoExportIcon.png")));
    ui->exportButton->setFocus();
    // Return typed in a field exports; otherwise it would press a chooser's "..." button.
    ui->exportButton->setDefault(true);

    {
        // Adding the first item to an empty combo selects it and emits a change; the blocker keeps
        // the codec slot from running on a half-filled form.
        const QSignalBlocker blocker(ui->videoCodecComboBox);
        addItems(ui->videoCodecComboBox, kCodecItems);
        ui->videoCodecComboBox->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quality(ui->videoQualitySpin);
        const QSignalBlocker rate(ui->audioSampleRateComboBox);
        const QSignalBlocker depth(ui->audioBitDepthComboBox);
        ui->videoQualitySpin->setValue(100);
        addItems(ui->audioSampleRateComboBox, kSampleRateItems);
        addItems(ui->audioBitDepthComboBox, kBitDepthItems);
    }
    // findData() gives -1 for a stored codec that is not in the table, which leaves the combo with
    // no selection.
    if (drawn) {
        ui->videoNameEdit->setText(drawn->videoFileName);
        ui->videoCodecComboBox->setCurrentIndex(
            ui->videoCodecComboBox->findData(drawn->videoCodec));
    }
    // Set here by hand because a stored codec of 0 changes nothing in the combo, so the slot that
    // normally does this would not run.
    ui->videoQualitySpin->setEnabled(ui->videoCodecComboBox->currentIndex() == kMjpgIndex);
    // The frame count given to the previewer includes both ends, so 0 to 100 makes 101 frames. It
    // is worked out in 64 bits because an end of 2147483647 plus one would overflow an int.
    if (drawn) {
        ui->videoQualitySpin->setValue(drawn->videoQuality);
        ui->audioSampleRateComboBox->setCurrentIndex(
            ui->audioSampleRateComboBox->findData(drawn->audioSampleRate));
        ui->audioBitDepthComboBox->setCurrentIndex(
            ui->audioBitDepthComboBox->findData(drawn->audioBitDepth));
        ui->videoSSAACheckBox->setChecked(drawn->videoSSAA);
        // The sheet holds every frame of the play range.
        ui->spriteSheetPreviewer->setParameters(
            float(drawn->width), float(drawn->height),
            float(qint64(drawn->frameEnd) - drawn->frameStart + 1),
            float(drawn->spriteSheetColumnCount));
        // A stored tab outside the known range is ignored and the form's own current tab stays.
        if (drawn->exportTab >= PngSequenceTab && drawn->exportTab <= VideoTab)
            ui->tabWidget->setCurrentIndex(drawn->exportTab);
    }
    // The sequence's supersampling choice is an application setting, while the video's comes from
    // the drawing.
    if (CLumevoraSettings::instance)
        ui->SSAACheckBox->setChecked(CLumevoraSettings::instance->useSSAAWhenExportingAnimation());
}

// ---- validation ----------------------------------------------------------------------------

bool CAnimationExportDialog::refuse(QWidget* field, const QString& title, const QString& text)
{
    // The box blocks until it is closed, so the focus is set afterwards and stays on the field.
    // The fixed result lets a check end with "return refuse(...)".
    QMessageBox::critical(this, title, text, QMessageBox::Ok);
    field->setFocus();
    return false;
}

// Stops at the first problem, so the user sees one box at a time. The name "walk" passes, while
// "walk.png" and "out/walk" are refused; the folder must already exist, as nothing here creates
// it.
bool CAnimationExportDialog::validatePngSequence()
{
    const QString name = ui->nameEdit->text();
    if (name.isEmpty())
        return refuse(ui->nameEdit, tr("Name it's missing"), tr("A name must providade"));
    if (isBlankName(name))
        return refuse(ui->nameEdit, tr("Name it's missing"), blankNameText(name));
    // A name holding a folder part would write outside the chosen folder.
    if (endsWithSuffix(name, ".png") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return refuse(ui->nameEdit, tr("Name it's wrong"),
                      tr("A name should be just a simple name without .png extension"));
    const QString folder = ui->pathEdit->text();
    if (folder.trimmed().isEmpty())
        return refuse(ui->pathEdit, tr("Path it's missing"), tr("A target path must providade"));
    if (!QDir(folder).exists())
        return refuse(ui->pathEdit, tr("Path it's wrong"), tr("A target path must exists on disk"));
    return true;
}

bool CAnimationExportDialog::validateSpriteSheet()
{
    const QString path = ui->spriteSheetPath->text();
    if (path.trimmed().isEmpty())
        return refuse(ui->spriteSheetPath, tr("Path it's missing"),
                      tr("A target path must providade"));
    if (isBlankFileName(path, QStringLiteral(".png")))
        return refuse(ui->spriteSheetPath, tr("Name it's missing"),
                      blankFileNameText(path, QStringLiteral(".png")));
    // A path without a folder is taken relative to the working directory, so a bare "hero" is
    // checked against that.
    if (!QFileInfo(path).absoluteDir().exists())
        return refuse(ui->spriteSheetPath, tr("Path it's wrong"),
                      tr("A target path must exists on disk"));
    // The field itself is changed, because runExportRoutine() reads it again later: "sheets/hero"
    // is exported as "sheets/hero.png".
    if (!endsWithSuffix(path, ".png"))
        ui->spriteSheetPath->setText(path + QStringLiteral(".png"));
    return true;
}

bool CAnimationExportDialog::validateVideo()
{
    const QString path = ui->videoNameEdit->text();
    if (path.trimmed().isEmpty())
        return refuse(ui->videoNameEdit, tr("Video file name it's missing"),
                      tr("A video file name must providade for output AVI"));
    if (isBlankFileName(path, QStringLiteral(".avi")))
        return refuse(ui->videoNameEdit, tr("Video file name it's missing"),
                      blankFileNameText(path, QStringLiteral(".avi")));
    return true;
}

// The cases rely on the form's tabs standing in the order of ETab. Any other index passes, and
// runExportRoutine() does nothing for it.
bool CAnimationExportDialog::validate()
{
    switch (ui->tabWidget->currentIndex()) {
    case PngSequenceTab:
        return validatePngSequence();
    case SpriteSheetTab:
        return validateSpriteSheet();
    case VideoTab:
        return validateVideo();
    default:
        return true;
    }
}

// ---- export --------------------------------------------------------------------------------

void CAnimationExportDialog::on_exportButton_clicked()
{
    // The flag is tested first, so a second click during an export neither starts another nor
    // shows a validation box.
    if (m_exporting || !validate())
        return;
    // Playback ticking between the export's tiles would mix frames into one picture.
    animationCommands()->stop();
    // An export that leaves the drawing as it found it (same fields, same frame) takes no step.
    const EmptyStepGuard step(animationCommands()->animationDrawn());
    // The guard above must exist before this call and lives until the slot returns, so it compares
    // the drawing across the whole export.
    animationCommands()->commitDrawn();
    // Keeps the tab and its fields from changing while the routine reads them. They are not
    // enabled again, since the dialog closes at the end.
    ui->tabWidget->setEnabled(false);
    ui->cancelButton2->show();
    runExport();
    // The choice is saved whichever tab was exported, and after a cancelled export too.
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setUseSSAAWhenExportingAnimation(ui->SSAACheckBox->isChecked());
        settings->save();
    }
    accept();
}

// The flag is raised exactly for the time of the routine; reject() depends on it if the user
// closes the dialog meanwhile. It is kept here, outside the virtual method, so an override need
// not handle it.
void CAnimationExportDialog::runExport()
{
    m_exporting = true;
    runExportRoutine(ui->tabWidget->currentIndex());
    m_exporting = false;
}

void CAnimationExportDialog::runExportRoutine(int tab)
{
    // Without a canvas there is nothing to run, and the caller goes on to close the dialog.
    if (!g_renderArea)
        return;
    switch (tab) {
    case PngSequenceTab:
        g_renderArea->exportPngSequence(ui->nameEdit->text(), ui->pathEdit->text(), this);
        break;
    case SpriteSheetTab:
        g_renderArea->exportSpriteSheet(ui->spriteSheetColumnCountSpinbox->value(),
                                        ui->spriteSheetPath->text(), this);
        break;
    case VideoTab:
        g_renderArea->exportAviVideo(ui->videoNameEdit->text(), this);
        break;
    default:
        break;
    }
}

void CAnimationExportDialog::reject()
{
    // Returning without closing leaves the dialog visible, which makes Qt ignore the close event
    // as well. The routine sees the request through isCancelRequested(), and accept() closes the
    // dialog after it returns.
    if (m_exporting) {
        m_cancelRequested = true;
        return;
    }
    QDialog::reject();
}

void CAnimationExportDialog::on_cancelButton_clicked()
{
    reject();
}

void CAnimationExportDialog::on_cancelButton2_clicked()
{
    m_cancelRequested = true;
}

// The two main buttons are hidden as well as disabled, so during an export the second cancel
// button can stand in for the first.
void CAnimationExportDialog::setControlsEnabled(bool on)
{
    ui->cancelButton->setEnabled(on);
    ui->cancelButton->setVisible(on);
    ui->exportButton->setEnabled(on);
    ui->exportButton->setVisible(on);
    ui->findTargetFolderForPng->setEnabled(on);
    ui->nameEdit->setEnabled(on);
    ui->pathEdit->setEnabled(on);
}

// ---- choosers ------------------------------------------------------------------------------

void CAnimationExportDialog::on_findTargetFolderForPng_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Output Folder"), CDataFolders::nearestExistingFolder(ui->pathEdit->text()),
        QFileDialog::ShowDirsOnly);
    // An empty result means the user cancelled; the field then keeps its text.
    if (!folder.isEmpty())
        ui->pathEdit->setText(folder);
}

void CAnimationExportDialog::on_findTargetPathForSpriteSheetButton_clicked()
{
    QString path = QFileDialog::getSaveFileName(
        this, tr("Select Output File Name"),
        CDataFolders::nearestExistingFolder(ui->pathEdit->text()), "Png Images(*.png)");
    if (path.isEmpty())
        return;
    // A save dialog may return the name as typed, so "hero" becomes "hero.png" while "HERO.PNG" is
    // left alone.
    if (!endsWithSuffix(path, ".png"))
        path += QStringLiteral(".png");
    ui->spriteSheetPath->setText(path);
}

void CAnimationExportDialog::on_findTargetFolderForVideo_clicked()
{
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save Video File"), CDataFolders::nearestExistingStart(ui->videoNameEdit->text()),
        tr("AVI Video Files (*.avi)"));
    if (path.isEmpty())
        return;
    if (!endsWithSuffix(path, ".avi"))
        path += QStringLiteral(".avi");
    ui->videoNameEdit->setText(path);
}

void CAnimationExportDialog::on_spriteSheetColumnCountSpinbox_valueChanged(int columns)
{
    ui->spriteSheetPreviewer->setColumns(float(columns));
}

// Runs for the user's choice and also while the form is loaded, when the stored codec differs from
// the first row.
void CAnimationExportDialog::on_videoCodecComboBox_currentIndexChanged(int index)
{
    ui->videoQualitySpin->setEnabled(index == kMjpgIndex);
}

// ---- the export routines' view of the form -------------------------------------------------

QProgressBar* CAnimationExportDialog::exportProgressBar()
{
    return ui->progressBar;
}

bool CAnimationExportDialog::isSequenceSuperSampling() const
{
    return ui->SSAACheckBox->isChecked();
}

bool CAnimationExportDialog::isVideoSuperSampling() const
{
    return ui->videoSSAACheckBox->isChecked();
}

QString CAnimationExportDialog::videoFileName() const
{
    return ui->videoNameEdit->text();
}

// Returns the number from kCodecItems. With no row selected the data is an invalid variant, which
// reads as 0.
int CAnimationExportDialog::videoCodec() const
{
    return ui->videoCodecComboBox->currentData().toInt();
}

// The spin box keeps its value while disabled, so a number comes back for the raw codecs too.
int CAnimationExportDialog::videoQuality() const
{
    return ui->videoQualitySpin->value();
}

int CAnimationExportDialog::audioSampleRate() const
{
    return ui->audioSampleRateComboBox->currentData().toInt();
}

int CAnimationExportDialog::audioBitDepth() const
{
    return ui->audioBitDepthComboBox->currentData().toInt();
}
