// Commands on the document and the canvas's modes: new drawing, page size, undo, edition mode,
// colour drops, grouping, audio.
#include "canvas/CRenderArea.h"

#include "base/BlankName.h"
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/EmptyStepGuard.h"
#include "widgets/UiHelpers.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kKeyFrameRangeMode = 3;

bool isBrushStroke(const C2DMesh* mesh)
{
    C2DMeshRender* owner = toolOf(mesh);
    return owner && owner->isBrushStrokeTool();
}

// The effects panel's values for a new drawing (they differ from a fresh record's).
void resetPostEffectsForNewDrawing(CPostEffects& effects)
{
    effects.resetToDefaults();
    effects.setBrightThreshold(0.8f);
    effects.setBlurAmount(4.0f);
    effects.setGlareMix(0.5f);
}

void scaleVertex(C2DVertex* v, float f, bool isHandle)
{
    v->x *= f;
    v->y *= f;
    if (v->pen)
        v->pen->width *= f;
    if (isHandle)
        v->syncBoundPosition();
    for (C2DKeyFrame& key : v->keyFrames) {
        key.x *= f;
        key.y *= f;
        key.width *= f;
        key.cp1.x *= f;
        key.cp1.y *= f;
        key.cp2.x *= f;
        key.cp2.y *= f;
    }
}
} // namespace

void CRenderArea::commitDrawn()
{
    if (!drawn)
        return;
    drawn->commitDrawn(); // which notes the shape being drawn, as every snapshot does
}

bool CRenderArea::commitSelectionEdit()
{
    if (selectionOps)
        selectionOps->finishKeyFrameRangeScale();
    if (!drawn || selectionMesh->vertices.empty())
        return false;
    drawn->commitDrawn();
    return true;
}

void CRenderArea::undo(bool ignored)
{
    Q_UNUSED(ignored)
    if (!drawn)
        return;
    if (activeTool && activeTool->drawingState() >= DrawingState::Drawing) {
        activeTool->finishUntilIdle();
        activeTool->currentMesh = nullptr;
    }
    // A move, rotation or scale still running ends first: its step is the one taken back, and
    // what is selected afterwards must not go on following the mouse without a step. One that
    // moved nothing gives its step back as it ends: ending it is all this undo does.
    bool transformGaveBackItsStep = false;
    if (selectionOps && selectionRender && selectionOps->hasPendingTransform()) {
        const size_t steps = drawn->commitStack.size();
        selectionRender->finishDrawing();
        transformGaveBackItsStep = drawn->commitStack.size() < steps;
    }
    DrawingInProgress resumed;
    if (drawn->hasCommits() && !transformGaveBackItsStep) {
        resumed = drawn->commitStack.back()->drawing;
        const QStringList added = drawn->commitStack.back()->addedTextures;
        const std::function<void()> outside = drawn->commitStack.back()->restoreOutside;
        mainWindow->prepareGroupsBackTree();
        drawn->undo();
        mainWindow->swapGroupsTrees();
        if (outside)
            outside();
        dropUnusedTextures(added);
    }
    if (resumed.meshIndex >= 0)
        resumeDrawingAfterUndo(resumed);
    cacheSplitIndex = 0;
    update();
    setFocus();
}

void CRenderArea::dropUnusedTextures(const QStringList& names)
{
    bool dropped = false;
    for (const QString& name : names) {
        CTexture* texture = drawn->textureByName(name);
        if (!texture || drawn->textureUse(texture) != CDrawn::TextureUse::None)
            continue;
        // A tool's texture is a choice of the tool's, not part of the drawing's steps. The
        // selection tool's only mirrors the shape it picked, which the undo has taken away.
        const bool toolUses = std::any_of(tools.begin(), tools.end(), [&](const C2DMeshRender* t) {
            return t->kind() != ToolKind::Selection &&
                   (t->defaultBrushTexture == texture || (t->pen && t->pen->texture == texture));
        });
        // Kept for the tool, it is saved with the drawing though its step is gone.
        if (toolUses) {
            drawn->markModified();
            continue;
        }
        for (C2DMeshRender* tool : tools)
            if (tool->defaultBrushTexture == texture) {
                tool->defaultBrushTexture = nullptr;
                mainWindow->selectBrushTexture(tool, nullptr);
            }
        makeCurrent();
        drawn->deleteTexture(texture);
        doneCurrent();
        dropped = true;
    }
    if (!dropped)
        return;
    // The clipboard keeps its pictures by name: its pens let go of the deleted ones.
    drawn->host->texturesChanged(false);
    selectToolTexturesInPanels();
}

void CRenderArea::resumeDrawingAfterUndo(const DrawingInProgress& drawing)
{
    CMeshList* meshes = drawnMeshes();
    const int index = drawing.meshIndex;
    C2DMesh* mesh = meshes && index < meshes->count() ? meshes->at(index) : nullptr;
    if (!mesh || mesh->vertexCount() < 2)
        return;
    // The pen may have been continuing a free-hand stroke: the shape's own tool would end that
    // drawing as a free-hand stroke, keeping its rubber band as a point.
    C2DMeshRender* drawer =
        drawing.tool ? dynamic_cast<C2DMeshRender*>(drawing.tool) : toolOf(mesh);
    if (!drawer)
        return;
    // The copy is the shape being drawn: the drawing goes on knowing the points it found and the
    // name it was given, as the snapshot recorded them, whether the undo came while drawing or
    // once the drawing had ended (and another was started since).
    drawer->resumeDrawing(mesh, drawing);
    drawer->currentMesh = mesh;
    drawer->setDrawingState(DrawingState::Drawing);
    // Another tool is at work now: the shape is finished again, without its rubber band.
    if (drawer != activeTool || editionMode) {
        drawer->finishDrawing();
        return;
    }
    // The Ctrl of Ctrl+Z is no corner modifier: followed with it, the rubber band would make
    // the restored last point a corner the user never asked for.
    mainWindow->setCtrlPressed(false);
    drawer->onMouseMove(previewPos.x(), previewPos.y(), 0);
    // Drawing point by point again: the live shapes are on offer as after any point.
    drawer->showLiveShapeChooser();
}

void CRenderArea::newDrawing(const CResolution& size, const QColor& background)
{
    if (!drawn)
        return;
    mainWindow->stopPlayback(); // the new drawing starts stopped, with the canvas usable
    if (mainWindow->isFirstRun()) {
        ICanvasHost* host = mainWindow;
        QMetaObject::invokeMethod(
            this, [host] { host->showLesson(firstRunLesson, false); }, Qt::QueuedConnection);
    }
    if (activeTool)
        activeTool->finishUntilIdle();
    resetDocument(size, background);
}

void CRenderArea::startWithNewDrawing()
{
    const CResolution size =
        g_resolutions.empty() ? CResolution(QString(), float(drawn->width), float(drawn->height), 0)
                              : g_resolutions.front();
    resetDocument(size, Qt::white);
}

void CRenderArea::resetDocument(const CResolution& size, const QColor& background)
{
    selectionMesh->clearVertexList();
    resetPostEffectsForNewDrawing(drawn->postEffects);
    mainWindow->resetEffectsToDefaults();
    makeCurrent();
    drawn->newDrawing(QSizeF(size.width, size.height), background);
    fitToWindow();
    mainWindow->updateEffectsFromDrawn();
    mainWindow->resetAnimationUI();
    // The frame box and the timeline's cursor go back to frame 0 with the document.
    mainWindow->updateAnimationUI();
    update();
}

void CRenderArea::resizeResolution(int width, int height, bool scaleContent)
{
    if (!drawn)
        return;
    commitDrawn();
    const int oldWidth = drawn->width;
    const int oldHeight = drawn->height;
    drawn->width = width;
    drawn->height = height;
    const double oldDiagonal = std::hypot(double(oldWidth), double(oldHeight));
    if (scaleContent && oldDiagonal > 0) {
        const float f = float(std::hypot(double(width), double(height)) / oldDiagonal);
        if (CMeshList* meshes = drawnMeshes()) {
            for (C2DMesh* mesh : *meshes) {
                C2DMeshRender* owner = toolOf(mesh);
                const bool isHandle = owner && owner->isControlPointTool();
                for (C2DVertex* v : mesh->vertices)
                    scaleVertex(v, f, isHandle);
            }
        }
    }
    fitToWindow();
    markLayerCacheStale();
    update();
    mainWindow->syncResolutionBox(width, height, UserDefinedEntry::Rewrite);
}

void CRenderArea::toggleEditionMode()
{
    C2DMeshRender* left = activeTool;
    if (editionMode) {
        activeTool = toolBeforeEditionMode;
        left = activeTool;
    }
    toolBeforeEditionMode = left;
    editionMode = !editionMode;
    if (left)
        left->finishUntilIdle();
    if (editionMode && selectionRender)
        activeTool = selectionRender;
    if (activeTool)
        activeTool->updateCursor();
    if (editionMode) {
        mainWindow->showToolHint(1);
    } else {
        mainWindow->showToolHint(0);
        // Confirms a running transform; a band still open (its release went elsewhere) is dropped.
        if (selectionRender)
            selectionRender->commitEdit();
    }
    update();
}

void CRenderArea::setEditionMode(bool on)
{
    // Entering always goes through toggleEditionMode.
    if (on || !editionMode)
        return;
    editionMode = false;
    // Leaving by another tool's button confirms a running transform and drops an open band, as
    // Tab does.
    if (selectionRender)
        selectionRender->commitEdit();
    activeTool = toolBeforeEditionMode;
    if (activeTool)
        activeTool->finishUntilIdle();
    if (editionMode && selectionRender)
        activeTool = selectionRender;
    update();
}

void CRenderArea::onEnterEditModeActionTriggered()
{
    toggleEditionMode();
}

void CRenderArea::onExitEditModeActionTriggered()
{
    toggleEditionMode();
}

void CRenderArea::showCurrentToolSettingsPanel()
{
    if (!activeTool)
        return;
    mainWindow->showToolSettingsPanel(activeTool);
    activeTool->refreshSettingsPanel();
}

void CRenderArea::colourMesh(C2DMesh* mesh, const QColor& color, bool toStroke, int mode)
{
    const bool brushStroke = isBrushStroke(mesh);
    const auto colourPens = [&] {
        for (C2DVertex* v : mesh->vertices) {
            if (v->pen)
                v->pen->color = color;
            if (mode == kKeyFrameRangeMode)
                for (C2DKeyFrame& key : v->keyFrames)
                    key.alpha = float(color.alphaF());
        }
    };
    if (toStroke) {
        if (brushStroke) {
            colourPens();
        } else {
            for (C2DVertex* v : mesh->vertices) {
                v->color = color;
                if (mode == kKeyFrameRangeMode)
                    for (C2DKeyFrame& key : v->keyFrames)
                        key.alpha = float(color.alphaF());
            }
        }
        return;
    }
    mesh->fillColor = color;
    if (brushStroke)
        colourPens();
    else
        mesh->isOpaque = true;
}

void CRenderArea::dropColorAtMousePos(QPoint pos, const QColor& color, bool toStroke)
{
    if (!drawn)
        return;
    commitDrawn();
    qDebug("dropColorAtMousePos %d %d", pos.x(), pos.y());
    toStroke = toStroke || (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    const int mode = selectionOps ? selectionOps->workingMode() : 0;
    const std::vector<C2DMesh*> selected = selectedMeshes(true, true);
    const CObjectHit hit =
        selectionOps ? selectionOps->hitTestObject(pos.x(), pos.y(), -1, !selected.empty())
                     : CObjectHit{};
    if (hit.found && hit.mesh) {
        C2DMesh* mesh = hit.mesh;
        if (selected.empty()) {
            colourMesh(mesh, color, toStroke, mode);
            qint64 split = mesh->indexInDocument();
            if (isBrushStroke(mesh))
                for (const C2DMesh* shape : mesh->brushOwners)
                    split = std::min<qint64>(split, shape->indexInDocument());
            cacheSplitIndex = split;
            selectMeshPoints(mesh, false, false, false);
            selectionOps->takePenFromSelection();
            clearSelection();
            update();
        } else if (isMeshEntirelySelected(mesh)) {
            for (C2DMesh* each : selected)
                colourMesh(each, color, toStroke, mode);
            cacheSplitIndex = 0;
            update();
            selectionOps->takePenFromSelection();
        }
        return;
    }
    if (!toStroke) {
        drawn->backgroundColor = color;
        mainWindow->syncBackgroundColor(color);
        markLayerCacheStale();
        update();
    }
}

void CRenderArea::showGroupDialog(bool lockedByDefault)
{
    if (!drawn)
        return;
    // A group of no points would be an empty row of the groups panel that nothing can fill.
    if (selectionMesh->vertices.empty()) {
        QMessageBox box(QMessageBox::Information, tr("Groups"),
                        tr("Nothing is selected: select the points or shapes to group first."),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const QStringList names = drawn->groupNames();
    const CGroupDialogResult answer = mainWindow->askGroup(
        tr("Groups"), tr("Select or type a name for this group"), names, true, lockedByDefault);
    if (!answer.accepted)
        return;
    if (isBlankName(answer.name)) {
        tellBlankName(this, blankNameText(answer.name));
        return;
    }
    commitDrawn();
    C2DMesh* group = nullptr;
    if (names.contains(answer.name, Qt::CaseSensitive)) {
        group = drawn->addToGroup(selectionMesh.get(), answer.name);
        update();
    } else {
        group = drawn->createGroup(selectionMesh.get(), answer.name, true);
    }
    if (!group)
        return;
    C2DMesh* staple = nullptr;
    if (answer.staple && !groupHasStaple(group))
        staple = addStapleFor(group);
    if (answer.locked) {
        group->locked = true;
        group->applyGroupLock();
        clearSelection();
        if (staple) {
            for (C2DVertex* v : staple->vertices)
                v->locked = false;
            staple->locked = false;
        }
        update();
        mainWindow->checkGroupLockButton(group);
    }
}

bool CRenderArea::groupHasStaple(const C2DMesh* group) const
{
    return std::any_of(group->vertices.begin(), group->vertices.end(), [](const C2DVertex* v) {
        return v->owner && v->owner->kind == toInt(ToolId::Staple);
    });
}

C2DMesh* CRenderArea::addStapleFor(C2DMesh* group)
{
    CMeshList* meshes = drawnMeshes();
    if (!stapleRender || !meshes)
        return nullptr;
    C2DMesh* staple = stapleRender->createMesh();
    const QPoint centre = selectionCenter(true);
    const C2DVertex at = screenToWorld(float(centre.x()), float(centre.y()));
    CPen pen;
    if (C2DVertex* v = staple->addVertex(at.x, at.y, &pen, -1); v && v->pen)
        v->pen->width = 1.0f;
    meshes->append(staple);
    // Like a staple placed with its tool: it exists from this frame on, so it needs its key here
    // to be drawn and clicked before the next snapshot stores one.
    staple->saveKeyFrame(drawn->currentFrame);
    group->appendVerticesOf(staple, true);
    return staple;
}

void CRenderArea::onGroupActionTriggered()
{
    showGroupDialog(false);
}

void CRenderArea::onGroupAndLockAction()
{
    showGroupDialog(true);
}

bool CRenderArea::loadAudio(const QString& file)
{
    mainWindow->stopAudioPlayback();
    // The clip's own file again, at the offset it comes in at, changes nothing: no step.
    const EmptyStepGuard sameClip(drawn);
    // The snapshot waits for the file to decode: a file that is no sound is no undo step.
    if (mainWindow->loadDrawnAudio(file, [this] { commitDrawn(); }) == 0)
        return false;
    drawn->dropKeptAudio();
    return true;
}

bool CRenderArea::isSpotlightGroup(const C2DMesh* group)
{
    return group && group->name.compare(spotlightGroupName(), Qt::CaseInsensitive) == 0;
}

bool CRenderArea::hasSpotlight() const
{
    return drawn && drawn->groupByName(spotlightGroupName());
}

bool CRenderArea::hasLockedSpotlight() const
{
    const C2DMesh* group = drawn ? drawn->groupByName(spotlightGroupName()) : nullptr;
    return group && group->locked;
}
