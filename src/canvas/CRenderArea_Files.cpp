// Document file commands: save, save as, open and import, with their dialogs, the ".lmv"
// extension, the overwrite question, the last folder used, and what the window shows after.
#include "CRenderArea.h"

#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "base/CLastOpenedProjects.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CImportMerger.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/IToolPanel.h"

#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IDrawnAudio.h"
#include "widgets/UiHelpers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

QString documentFilter()
{
    return CRenderArea::tr("Lumevora drawn (*.lmv)");
}

QString documentExtension()
{
    return CRenderArea::tr(".lmv");
}

QString withExtension(const QString& path)
{
    const QString extension = documentExtension();
    return path.toLower().endsWith(extension) ? path : path + extension;
}

// The dialog gives a whole path: a name of only spaces still comes with its folder, and may
// come with the extension typed too. Such a name is refused in words.
bool refusedAsBlank(QWidget* parent, const QString& path)
{
    if (!isBlankFileName(path, documentExtension()))
        return false;
    tellBlankName(parent, blankFileNameText(path, documentExtension()));
    return true;
}

QString lastDocumentFolder()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    return settings ? CDataFolders::nearestExistingFolder(settings->lastDocumentFolder())
                    : QString();
}

// Remembers the folder of a file that exists, and stores the settings.
void rememberDocumentFolder(const QString& path)
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    if (!settings || !QFileInfo::exists(path))
        return;
    settings->setLastDocumentFolder(QFileInfo(path).absolutePath());
    settings->persist();
}

// Yes when nothing is there to replace.
bool confirmOverwrite(QWidget* parent, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    QMessageBox box(QMessageBox::Question, CRenderArea::tr("Confirm"),
                    CRenderArea::tr("The file ") + path +
                        CRenderArea::tr(" already exists. Do you want to override it?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void showSaveFailure(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, CRenderArea::tr("Nooooo!"), text, QMessageBox::Ok);
    box.exec();
}

// The box names the file and the reader's reason (a newer format, an unknown kind of shape, a
// file cut short), as the log does.
void showOpenFailure(QWidget* parent, const QString& path, const QString& reason)
{
    QMessageBox::warning(parent, CRenderArea::tr("This is not my day!"),
                         CDrawn::openFailureText(path, reason), QMessageBox::Ok);
}

// A drawing opened with parts that could not be read as stored says so once.
void showOpenNotice(QWidget* parent, const QString& notice)
{
    if (!notice.isEmpty())
        QMessageBox::warning(parent, CRenderArea::tr("Part of the drawing was damaged"), notice,
                             QMessageBox::Ok);
}

void repaintWindow(ICanvasHost* host)
{
    if (QWidget* window = host->dialogParent())
        window->repaint();
}

void showStatus(ICanvasHost* host, const QString& text)
{
    host->showStatusMessage(text, 0, false);
    repaintWindow(host);
}

} // namespace

bool CRenderArea::saveDrawn()
{
    const QString folder = lastDocumentFolder();
    const bool firstSave = drawn->filePath.isEmpty();
    if (firstSave) {
        const QString chosen =
            QFileDialog::getSaveFileName(this, tr("Save drawn"), folder, documentFilter(), nullptr,
                                         QFileDialog::DontUseNativeDialog);
        if (chosen.isNull() || refusedAsBlank(this, chosen))
            return false;
        const QString path = withExtension(chosen);
        if (!confirmOverwrite(this, path))
            return false;
        drawn->filePath = path;
    }
    const bool saved = drawn->save();
    // A first save names a recent project, unless it left no file there: an entry that opens
    // nothing would push out one that opens a drawing.
    if (firstSave && (saved || QFileInfo::exists(drawn->filePath))) {
        recentProjects->addProject(drawn->filePath);
        mainWindow->updateRecentFilesMenu();
    }
    if (!saved) {
        drawn->refreshTitle(); // the path stays: the title names where Ctrl+S writes next
        showSaveFailure(drawn->lastError());
        return false;
    }
    rememberDocumentFolder(drawn->filePath);
    return true;
}

bool CRenderArea::saveDrawnAs()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Save drawn as"), CDataFolders::nearestExistingStart(drawn->filePath),
        documentFilter(), nullptr, QFileDialog::DontUseNativeDialog);
    if (chosen.isNull() || refusedAsBlank(this, chosen))
        return false;
    const QString path = withExtension(chosen);
    if (!confirmOverwrite(this, path))
        return false;
    drawn->filePath = path;
    if (!drawn->saveAs()) {
        drawn->refreshTitle(); // the new path stays: the title names where Ctrl+S writes next
        showSaveFailure(drawn->lastError());
        return false;
    }
    rememberDocumentFolder(path);
    recentProjects->addProject(path);
    mainWindow->updateRecentFilesMenu();
    return true;
}

void CRenderArea::loadDrawn()
{
    mainWindow->stopPlayback();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open drawn"), lastDocumentFolder(), documentFilter(),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    loadDrawn(path);
    if (mainWindow->isFirstRun()) {
        ICanvasHost* host = mainWindow;
        QTimer::singleShot(0, this, [host] { host->showLesson(firstRunLesson, false); });
    }
}

// After an open: a clip that exists but did not load is reported; a missing one may be found
// beside the document or picked by the user.
static void offerMissingAudio(CRenderArea& canvas, const QString& documentPath)
{
    CDrawn* drawn = canvas.drawn;
    ICanvasHost* mainWindow = canvas.mainWindow;
    if (!drawn->isAudioMissing())
        return;
    const QString audioPath = drawn->audioFilePath();
    if (QFileInfo::exists(audioPath)) {
        QMessageBox box(QMessageBox::Critical, CRenderArea::tr("Audio error while loading"),
                        drawn->audioErrorMessage(), QMessageBox::Ok);
        box.exec();
        return;
    }
    QString candidate =
        QFileInfo(documentPath).absolutePath() + "/" + QFileInfo(audioPath).fileName();
    if (QFileInfo(audioPath).fileName().isEmpty() || !QFileInfo::exists(candidate))
        candidate.clear();
    const CMissingAudioChoice answer = mainWindow->askMissingAudio(audioPath, candidate);
    if (!answer.accepted)
        return;
    bool loaded = false;
    QString chosen;
    if (answer.choice == 1)
        chosen = candidate;
    else if (answer.choice == 2)
        chosen = answer.selectedPath;
    if (!chosen.isEmpty())
        loaded = canvas.loadAudio(chosen);
    if (loaded) {
        mainWindow->seekAudio(drawn->audioOffset());
        return;
    }
    // A replacement that is no sound leaves the drawing without one; a sound too long to be
    // held is said so, as it is at the import.
    const QString failure = drawn->audio() ? drawn->audio()->loadFailure() : QString();
    if (!chosen.isEmpty() && !failure.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, CRenderArea::tr("Audio error while loading"),
                        CDrawn::audioErrorMessageFor(chosen, failure), QMessageBox::Ok);
        box.exec();
    }
}

// Leaves edition mode the way a file command does: back to the first editing tool.
static void leaveEditionModeForFile(CRenderArea& canvas)
{
    if (!canvas.editionMode)
        return;
    canvas.toggleEditionMode();
    if (!canvas.editListeningTools.empty())
        canvas.editListeningTools.front()->activate();
}

void CRenderArea::loadDrawn(QString path)
{
    // Playback would run on into the new drawing at the old one's rate, the canvas disabled.
    mainWindow->stopPlayback();
    if (activeTool)
        activeTool->finishUntilIdle();
    if (path.isEmpty())
        return;
    clearSelection();
    leaveEditionModeForFile(*this);
    showStatus(mainWindow, tr("Loading lmv..."));

    if (!drawn->open(path, true)) {
        showStatus(mainWindow, tr("Error while openning"));
        showOpenFailure(this, path, drawn->lastError());
        return;
    }
    for (C2DMeshRender* tool : editListeningTools)
        tool->onDocumentLoaded();
    selectToolTexturesInPanels();
    fitToWindow();
    refresh(true);
    rememberDocumentFolder(path);
    if (activeTool && activeTool->panel && activeTool->panel->widget())
        activeTool->panel->widget()->repaint();
    mainWindow->resetAnimationUI();
    mainWindow->updateAnimationUI();
    mainWindow->rebuildTrackTabs();
    mainWindow->updateRecentFilesMenu();
    repaintWindow(mainWindow);
    mainWindow->showStatusMessage(tr("Done :)"), 0, false);
    showOpenNotice(this, drawn->openNotice());
    offerMissingAudio(*this, path);
}

void CRenderArea::importDrawnWithDialog()
{
    mainWindow->stopPlayback();
    const QString path = QFileDialog::getOpenFileName(this, tr("Import drawn"),
                                                      lastDocumentFolder(), documentFilter());
    (void)importDrawn(path, false, -1, false, false, true);
}

// The merge target: with something selected the user picks the selection or the whole scene,
// and is warned about bones whose skeleton is only partly selected. False ends the import.
static bool chooseMergeTarget(CRenderArea& canvas, std::vector<C2DVertex*>& bones,
                              std::vector<C2DVertex*>& selection)
{
    if (selection.empty() && bones.empty())
        return true;
    const int target = canvas.mainWindow->askMergeTarget();
    if (target < 0)
        return false;
    if (target == 0) {
        bones.clear();
        selection.clear();
    }
    for (C2DVertex* bone : bones) {
        if (!bone->owner || bone->owner->isFullySelected())
            continue;
        QMessageBox box(QMessageBox::Question, CRenderArea::tr("Confirm"),
                        CRenderArea::tr("You selected some bones that doesn't have their entire "
                                        "skeletons selected to be source of this merge. <b>Are "
                                        "you sure you doing right thing and not forgot to select "
                                        "the entire skeleton?</b>"),
                        QMessageBox::Yes | QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return false;
        break;
    }
    return true;
}

bool CRenderArea::importDrawn(const QString& path, bool merge, qint64 frameIndex, bool skinOption,
                              bool groupOption, bool morph)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    mainWindow->stopPlayback(); // no tick may move the frame while the import lands
    if (activeTool)
        activeTool->finishUntilIdle();
    leaveEditionModeForFile(*this);
    const size_t meshCountBefore = drawn->meshes()->size();
    const size_t groupCountBefore = drawn->groups.size();
    std::vector<C2DVertex*> bonesBefore =
        bonesOps ? bonesOps->selectedBones() : std::vector<C2DVertex*>();
    std::vector<C2DVertex*> selectionBefore = selectionMesh->vertices;
    if (merge && !chooseMergeTarget(*this, bonesBefore, selectionBefore))
        return false;
    commitDrawn();

    showStatus(mainWindow, tr("Importing lmv..."));
    if (!drawn->open(path, false)) {
        // A file that cannot be read leaves the document as it was: no undo step for it.
        drawn->dropLastCommit();
        showStatus(mainWindow, tr("Fail on lmv importing"));
        showOpenFailure(this, path, drawn->lastError());
        return false;
    }
    for (C2DMeshRender* tool : editListeningTools)
        tool->onDocumentLoaded();
    selectToolTexturesInPanels();
    update();
    showStatus(mainWindow, tr("Lmv was imported"));
    showOpenNotice(this, drawn->openNotice());

    clearSelection();
    CMeshList* meshes = drawn->meshes();
    for (size_t i = meshCountBefore; i < meshes->size(); ++i)
        for (C2DVertex* vertex : (*meshes)[i]->vertices)
            selectVertex(vertex, false);
    if (merge)
        mergeImported(unsigned(meshCountBefore), unsigned(groupCountBefore), frameIndex, skinOption,
                      bonesBefore, selectionBefore, groupOption, morph);
    toggleEditionMode();
    update();
    // The snapshot taken before the read is the import's one undo step; the keys of the current
    // frame still take the imported pose.
    drawn->saveCurrentFrame();
    return true;
}

void CRenderArea::mergeImported(unsigned int meshCountBefore, unsigned int groupCountBefore,
                                qint64 frameIndex, bool skinOption,
                                const std::vector<C2DVertex*>& targetBones,
                                const std::vector<C2DVertex*>& targetVertices, bool groupOption,
                                bool morph)
{
    CImportMerger merger(*drawn, bonesOps, bonesRender, mainWindow->frameInOut());
    merger.merge({meshCountBefore, groupCountBefore, frameIndex, skinOption, targetBones,
                  targetVertices, groupOption, morph});
    clearSelection();
    drawn->saveCurrentFrame();
    CMeshList* meshes = drawn->meshes();
    for (size_t i = meshCountBefore; i < meshes->size(); ++i)
        selectMeshPoints((*meshes)[i], false, false, false);
    refresh(true);
}

void CRenderArea::showEvent(QShowEvent* event)
{
    QGLWidget::showEvent(event);
    if (activeTool)
        activeTool->refreshSettingsPanel();
}

void CRenderArea::selectToolTexturesInPanels()
{
    // A load gives the stamping tools a fresh texture; their panels' selectors follow it.
    for (C2DMeshRender* tool : editListeningTools) {
        if (tool->panel && tool->defaultBrushTexture && tool->pen)
            mainWindow->selectBrushTexture(tool, tool->pen->texture);
    }
}
