// File menu commands of the main window: new, open, recent files, save, imports, shape export,
// export dialogs, preferences, resize and the ways out of the program.
#include "CRenderWindow.h"

#include "animation/CAudioSampleViewer.h"
#include "animation/CMissingAudioDialog.h"
#include "animation/CTimelinePanel.h"
#include "animation/DrawnAudio.h"
#include "audio/CAudioSample.h"
#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "base/CResolution.h"
#include "base/ImageHelpers.h"
#include "base/WriteFailure.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/IDrawnHost.h"
#include "panels/CRendererSettingsPanelForImporter.h"
#include "services/CPreferencesDialog.h"
#include "widgets/CBuffer.h"
#include "widgets/CNewProjectDialog.h"
#include "widgets/CResizeDialog.h"
#include "widgets/UiHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace {

// The literal is only marked for translation here; tr(kFileFilter) looks it up when the export
// dialog opens, in the language installed then. The context has to stay "CRenderWindow", because
// that is where this class's tr() searches.
const char* const kFileFilter = QT_TRANSLATE_NOOP("CRenderWindow", "Lumevora drawn (*.lmv)");

// No and Dismissed are kept apart because saveUnlessDeclined goes on after the first and stops at
// the second.
enum class Reply
{
    Yes,
    No,
    Dismissed
};

// Escape and the title bar's close leave the question unanswered; a plain Yes/No box would
// take them for No, which drops an unsaved drawing when the question is whether to save it.
Reply askQuestion(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, CRenderWindow::tr("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // The hidden Cancel exists only to be the escape button: Escape and the title bar's close then
    // click a button that is neither Yes nor No.
    QPushButton* dismiss = box.addButton(QMessageBox::Cancel);
    dismiss->hide();
    box.setEscapeButton(dismiss);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Reply::Yes;
    return box.clickedButton() == box.button(QMessageBox::No) ? Reply::No : Reply::Dismissed;
}

// Folds a dismissed box into No, so it suits only questions where doing nothing is the harmless
// answer, such as overwriting a file or clearing the audio.
bool askYesNo(QWidget* parent, const QString& text)
{
    return askQuestion(parent, text) == Reply::Yes;
}

// Whether to save before the drawing is dropped: true when the command may go on.
bool saveUnlessDeclined(QWidget* parent, const QString& question, const std::function<bool()>& save)
{
    switch (askQuestion(parent, question)) {
    case Reply::Yes:
        return save(); // going on after a cancelled or failed save would lose the drawing
    case Reply::No:
        return true;
    // A dismissed question abandons the whole command: nothing is saved and the drawing stays
    // open.
    case Reply::Dismissed:
        break;
    }
    return false;
}

// Ignoring case keeps a typed "fox.LMV" from becoming "fox.LMV.lmv".
bool endsWithLmv(const QString& path)
{
    return path.endsWith(QLatin1String(".lmv"), Qt::CaseInsensitive);
}

} // namespace

// Both halves have to hold: a save that reports success but leaves the document modified still
// counts as failed. drawn() is used unchecked, since both callers get here only after finding a
// modified document.
bool CRenderWindow::saveDrawnAndReport()
{
    // A successful save empties the undo stack; a cancelled or failed one leaves it.
    return m_renderArea->saveDrawn() && !drawn()->isModified();
}

// Returns true without asking when there is no document or nothing is unsaved. On false the caller
// must return at once and leave the current drawing alone.
bool CRenderWindow::offerToSaveBeforeReplacing(const QString& question)
{
    CDrawn* document = drawn();
    if (!document || !document->isModified())
        return true;
    return saveUnlessDeclined(nullptr, question, [this] { return saveDrawnAndReport(); });
}

void CRenderWindow::onNewDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    stop(); // before the save question: ticks would change the frame under it
    if (!offerToSaveBeforeReplacing(
            tr("It seems that your drawing was modified and not saved until this moment. Would "
               "you like to save it before create new drawing project?")))
        return;
    CNewProjectDialog dialog(g_renderWindow, false);
    dialog.exec();
    // Giving up here keeps the current drawing, whatever was answered about saving, since
    // newDrawing() below is the first step that replaces it.
    if (!dialog.hasChosenSize())
        return;
    const QSize size = dialog.chosenSize();
    m_renderArea->newDrawing(
        CResolution(QStringLiteral("NewResolution"), size.width(), size.height(), 0), Qt::white);
}

void CRenderWindow::onOpenDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    // The question runs its own event loop, so playback would go on behind it.
    stop();
    if (!offerToSaveBeforeReplacing(
            tr("It seems that your drawing was modified and not saved until this moment. Would "
               "you like to save it before create open another drawing project?")))
        return;
    m_renderArea->loadDrawn();
}

// One slot serves the recent file entries: sender() tells which was triggered and the entry's data
// holds its path. Called directly rather than through an action's signal, it finds no sender and
// does nothing.
void CRenderWindow::onRecentFilesActionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || !m_renderArea)
        return;
    const QString path = action->data().toString();
    // An entry without a path returns before stop(), so playback isn't interrupted for nothing.
    if (path.isEmpty())
        return;
    stop();
    if (!offerToSaveBeforeReplacing(
            tr("It seems that your drawing was modified and not saved until this moment. Would "
               "you like to save it before create open another drawing project?")))
        return;
    m_renderArea->loadDrawn(path);
}

void CRenderWindow::onSaveDrawingActionTriggered()
{
    if (m_renderArea)
        (void)m_renderArea->saveDrawn(); // the canvas reports failures itself
}

void CRenderWindow::onSaveAsDrawingActionTriggered()
{
    if (m_renderArea)
        (void)m_renderArea->saveDrawnAs(); // the canvas reports failures itself
}

void CRenderWindow::onImport()
{
    if (m_renderArea)
        m_renderArea->importDrawnWithDialog();
}

void CRenderWindow::onImportImage()
{
    if (!m_renderArea)
        return;
    stop();
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import image"), CDataFolders::nearestExistingFolder(settings->lastImageFolder()),
        tr("Image files (*.png *.jpg)"));
    // A cancelled dialog gives an empty path; the second test catches a file that vanished after
    // it was picked.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    // The folder is remembered before the import is tried, so after a refused picture the next
    // dialog still opens in the same place.
    settings->setLastImageFolder(QFileInfo(path).absolutePath());
    settings->persist();
    QString refusal;
    if (m_renderArea->importImage(path, &refusal))
        return;
    // A refused picture adds nothing; without a word the command would look ignored.
    QMessageBox failure(QMessageBox::Warning, tr("Import image"), refusal, QMessageBox::Ok);
    failure.exec();
}

void CRenderWindow::onImportSvgFile()
{
    if (!m_renderArea)
        return;
    stop();
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import Svg"),
        CDataFolders::nearestExistingFolder(CLumevoraSettings::instance->lastSvgFolder()),
        tr("Svg files (*.svg)"));
    if (path.isEmpty() || !QFile::exists(path))
        return;
    bool hasGradient = false;
    QString refusal;
    // The reason given by importSvg() is shown when there is one; the general sentence stands in
    // only for an empty reason.
    if (!m_renderArea->importSvg(path, &hasGradient, &refusal)) {
        // An unreadable file would otherwise end without a word, as if it held nothing.
        QMessageBox failure(
            QMessageBox::Warning, tr("Import Svg"),
            refusal.isEmpty()
                ? tr("%1 could not be read as an svg file.").arg(QDir::toNativeSeparators(path))
                : refusal,
            QMessageBox::Ok);
        failure.exec();
        return;
    }
    // The gradient flag matters only after a successful import. The warning below is information,
    // not a question: the import is already done when it appears.
    if (!hasGradient)
        return;
    QMessageBox box(QMessageBox::Warning, tr("Ouch!"),
                    tr("Your svg file has gradient color patterns. Until this version, Lumevora "
                       "get's a little bit crazy about it and dosen't deal as it should do, "
                       "loosing gradient fill information. This will be improved in future"),
                    QMessageBox::Ok);
    box.exec();
}

void CRenderWindow::onImportAudioFile()
{
    if (!m_renderArea)
        return;
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import Audio File"),
        CDataFolders::nearestExistingFolder(settings->lastAudioFolder()),
        tr("Audio files (*.wav *.mp3 *.flac)"));
    if (path.isEmpty() || !QFile::exists(path))
        return;
    // Stores the folder, not the file: "/music/take.wav" leaves "/music". This happens before
    // loading, so a file that fails to load still moves the starting folder.
    settings->setLastAudioFolder(QFileInfo(path).absoluteDir().absolutePath());
    settings->save();
    // A file that cannot be read is said so, in the words used when a document's audio fails.
    if (m_renderArea->loadAudio(path))
        return;
    // lastDrawnAudioFailure() isn't told which file is meant, so it has to be asked straight after
    // the failed load, before another load is tried.
    QMessageBox box(QMessageBox::Critical, tr("Audio error while loading"),
                    CDrawn::audioErrorMessageFor(path, lastDrawnAudioFailure()), QMessageBox::Ok,
                    this);
    box.exec();
}

void CRenderWindow::onUnloadAudioFile()
{
    if (!m_renderArea)
        return;
    CAudioSampleViewer* viewer = audioSampleViewer();
    CDrawn* document = drawn();
    // A sound track whose file could not be loaded is cleared the same way as a loaded one.
    const bool keptReference =
        document && !document->hasAudio() && !document->audioReference().isEmpty();
    // The viewer's sample decides when there is a viewer, otherwise the document's audio. With
    // neither a sample nor a kept reference there is nothing to lose, so the question is skipped
    // and the clearing below runs unasked.
    if ((viewer ? viewer->sample() != nullptr : hasDocumentAudio()) || keptReference) {
        if (!askYesNo(nullptr, tr("Are you sure you really want to clear current audio sample")))
            return;
        // Has to come before the unloading, while the document still has its audio and its
        // reference, and only once the user has agreed.
        m_renderArea->commitDrawn();
    }
    (void)::unloadDrawnAudio();
    if (document)
        document->dropKeptAudio();
}

// The shape's document is written first and its thumbnail second. A failed document ends the
// export with an error box, while a failed thumbnail only gives a status message, because the
// shape itself is already on disk.
void CRenderWindow::onExportShape()
{
    CDrawn* document = drawn();
    CMeshList* meshes = m_renderArea ? m_renderArea->drawnMeshes() : nullptr;
    if (!document || !meshes)
        return;
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Export drawn as shape"), CLumevoraSettings::instance->shapesFolder(),
        tr(kFileFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (chosen.isNull())
        return;
    // The chooser gives a whole path: a name of only spaces leaves the folder there to trim.
    if (isBlankFileName(chosen, QStringLiteral(".lmv"))) {
        tellBlankName(this, blankFileNameText(chosen, QStringLiteral(".lmv")));
        return;
    }
    const QString target = endsWithLmv(chosen) ? chosen : chosen + QStringLiteral(".lmv");
    // The file dialog asks about overwriting only the name as typed. For "fox" it never looked at
    // an existing "fox.lmv", so that is asked here; for a typed "fox.lmv" it has already asked,
    // and a second question would be a repeat.
    if (target != chosen && QFile::exists(target) &&
        !askYesNo(this, tr("The file %1 already exists. Do you want to override it?").arg(target)))
        return;

    QString failure;
    if (!writeShapeDocument(target, &failure)) {
        QMessageBox box(QMessageBox::Critical, tr("Nooooo!"), failure, QMessageBox::Ok);
        box.exec();
        return;
    }

    // Hidden meshes are left out of the thumbnail only; this list plays no part in what
    // writeShapeDocument() wrote.
    QList<C2DMesh*> visible;
    for (C2DMesh* mesh : *meshes) {
        if (!mesh->isHidden)
            visible.append(mesh);
    }
    // The 4 is the length of ".lmv", which target is sure to end with in some mix of case:
    // "shapes/fox.lmv" gives "shapes/fox.png".
    const QString thumbnail = target.left(target.size() - 4) + QStringLiteral(".png");
    const QImage image = cropImageToOpaqueArea(m_renderArea->renderMeshesToImage(visible));
    QString reason;
    if (image.isNull())
        showStatusMessage(tr("Export to shape library: the thumbnail could not be written"));
    else if (!savePngWithProgress(image, thumbnail, nullptr, &reason))
        showStatusMessage(
            tr("Export to shape library: %1").arg(writeFailureText(thumbnail, reason)));
    // Runs even when the thumbnail failed, since the new shape file is there to be listed.
    reloadShapeLibrary();
}

void CRenderWindow::onExportDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    stop(); // ticks during the export would change the frame inside one image
    m_renderArea->showExportDialog();
}

void CRenderWindow::onExportAnimationActionTriggered()
{
    if (!m_renderArea)
        return;
    stop();
    m_renderArea->showAnimationExportDialog();
}

// Asks up to two questions, and true means the program may end. Declining or dismissing the first
// stays; at the second, No leaves without saving, Yes leaves only if the save succeeded, and
// dismissing it stays.
bool CRenderWindow::confirmExit()
{
    if (!askYesNo(this, tr("Are you sure you want to exit Lumevora?")))
        return false;
    CDrawn* document = drawn();
    if (!document || !document->isModified())
        return true;
    return saveUnlessDeclined(this,
                              tr("It seems that your drawing was modified and not saved until "
                                 "this moment. Would you like to save it to a file before exit "
                                 "Lumevora?"),
                              [this] { return saveDrawnAndReport(); });
}

void CRenderWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmExit()) {
        // An ignored close event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

void CRenderWindow::onExitActionTriggered()
{
    // exit() ends the event loop without sending close events, so closeEvent() doesn't ask the
    // same questions again.
    if (confirmExit())
        QCoreApplication::exit(0);
}

void CRenderWindow::onCloseButtonClicked(bool)
{
    onExitActionTriggered();
}

void CRenderWindow::onPreferencesActionTriggered()
{
    AudioOutputHooks audio;
    audio.openAudioDevice = [this](const QString& name, unsigned rate) {
        openAudioDevice(name, rate);
    };
    CPreferencesDialog dialog(this, audio);
    dialog.exec();
    // The dialog's result is not looked at: the canvas is refreshed however the preferences were
    // closed.
    if (m_renderArea)
        m_renderArea->refresh(true);
}

void CRenderWindow::onTmpAddShape()
{
    if (CDrawn* document = drawn())
        document->addSquareShape();
}

void CRenderWindow::showResizeDialog()
{
    CDrawn* document = drawn();
    if (!document)
        return;
    CResizeDialog dialog(document->width, document->height, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSize size = dialog.newSize();
    m_renderArea->resizeResolution(size.width(), size.height(), dialog.resizeObjects());
}

// The writers take their target from filePath, so it is lent the shape's path and put back
// afterwards. The caller must make sure a document is open. The result speaks of the shape's file
// only, not of the drawing's own.
bool CRenderWindow::writeShapeDocument(const QString& path, QString* failure)
{
    CDrawn* document = drawn();
    const QString ownPath = document->filePath;
    if (ownPath.isEmpty()) {
        // An untitled drawing keeps its empty path, its title and its undo stack, so that it
        // is still offered for saving at exit.
        const PreviewsAside aside(document->host);
        document->saveCurrentFrame();
        document->storeCurrentTrackPoints();
        document->filePath = path;
        const bool written = document->writeToFile();
        *failure = document->lastError();
        // Put back on failure too, or a later save would go to the shape's file.
        document->filePath = ownPath;
        return written;
    }
    // For a drawing "cat.lmv" exported as "fox.lmv", the first saveAs() writes fox, the path is
    // put back and the second writes cat. Exporting a titled drawing therefore also saves its
    // pending changes to its own file.
    document->filePath = path;
    const bool written = document->saveAs();
    *failure = document->lastError();
    // The error text has been copied by now, so the second save can't replace the message about
    // the shape.
    document->filePath = ownPath;
    if (!document->saveAs()) {
        // The save under the shape's name emptied the undo stack, but the drawing's own file
        // lacks what it holds: it is still to be saved, and Ctrl+Q asks so.
        document->markModified();
        showStatusMessage(tr("Export to shape library: the drawing could not be saved again "
                             "under its own name"));
    }
    return written;
}

// Does nothing when there is no importer or its settings panel is of another type. m_renderArea
// must exist, which onExportShape() has checked by then.
void CRenderWindow::reloadShapeLibrary()
{
    C2DMeshRender* importer = m_renderArea->importerRender;
    if (auto* library =
            importer ? dynamic_cast<CRendererSettingsPanelForImporter*>(importer->settingsPanel())
                     : nullptr)
        library->reloadShapes();
}

bool CRenderWindow::hasDocumentAudio() const
{
    CDrawn* document = drawn();
    return document && document->hasAudio();
}

// Null while there is no timeline panel, so callers have to test the result.
CAudioSampleViewer* CRenderWindow::audioSampleViewer() const
{
    return m_timelinePanel ? m_timelinePanel->audioSampleViewer() : nullptr;
}

int CRenderWindow::loadDrawnAudio(const QString& path, const std::function<void()>& beforeReplace)
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::loadDrawnAudio(path, beforeReplace);
}

void CRenderWindow::stopAudioPlayback()
{
    if (CAudioSampleViewer* viewer = audioSampleViewer())
        viewer->stopPlayback();
}

void CRenderWindow::seekAudio(float seconds)
{
    // A re-linked clip takes the offset the document was saved with (loading reset it to 0).
    CAudioSampleViewer* viewer = audioSampleViewer();
    CDrawn* document = drawn();
    // The frame rate is the divisor below, so zero or less has to stop here.
    if (!viewer || !document || document->frameRate <= 0)
        return;
    viewer->setAudioOffset(seconds);
    // The argument is the clip's offset; the position comes from the current frame. Frame 36 at 24
    // frames per second seeks to 1.5 s, and the casts keep the half that integer division would
    // drop.
    viewer->seekTo(float(document->currentFrame) / float(document->frameRate), false);
}

float CRenderWindow::audioOffset() const
{
    const CAudioSampleViewer* viewer = audioSampleViewer();
    return viewer ? viewer->audioOffset() : 0.0f;
}

// Reads the document's sample, not the viewer's, so it needs no timeline panel. Without a document
// or a sample it returns false and leaves out untouched.
bool CRenderWindow::convertAudioTimeRangeForExport(QByteArray* out, int sampleRate, int channels,
                                                   int bits, double startSeconds, qint64 frames)
{
    CDrawn* document = drawn();
    if (!document || !document->audioSample)
        return false;
    return document->audioSample->convertTimeRangeForExport(out, sampleRate, channels, bits,
                                                            startSeconds, frames);
}

CMissingAudioChoice CRenderWindow::askMissingAudio(const QString& missingPath,
                                                   const QString& candidatePath)
{
    CMissingAudioDialog dialog(missingPath, candidatePath, this);
    CMissingAudioChoice answer;
    // exec() has to finish before the choice and path are read. Both are copied even after a
    // cancel, so the caller should look at accepted first.
    answer.accepted = dialog.exec() == QDialog::Accepted;
    answer.choice = dialog.choice();
    answer.selectedPath = dialog.selectedPath();
    return answer;
}

void CRenderWindow::markDocumentModified()
{
    if (CDrawn* document = drawn())
        document->markModified();
}
