// Edit and Objects commands that the window hands on to the canvas, the current tool or the
// selection tool, with or without an undo snapshot first.
#include "CRenderWindow.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CLumevoraSettings.h"
#include "model/EmptyStepGuard.h"

#include <QShortcut>

namespace {

constexpr int kKeyT = 0x54;
constexpr float kLinefyPercent = 2.0f;

} // namespace

void CRenderWindow::onUnduDrawingActionTriggered()
{
    // Without a canvas the command ends here, so no success message appears for an undo that never
    // ran.
    if (!m_renderArea)
        return;
    m_renderArea->undo();
    showStatusMessage(tr("Undo: successfully"), 0, false);
}

void CRenderWindow::onCopyDrawingActionTriggered()
{
    if (m_renderArea)
        m_renderArea->copySelection();
}

void CRenderWindow::onPastDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    m_renderArea->pasteSelection();
}

// Cut, Delete, Smooth and Simplify with nothing to work on take no step.
void CRenderWindow::onCutDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    // The guard is built before commitDrawn and lives until the method returns, so its scope spans
    // both the snapshot and the cut. Moving it below commitDrawn would leave the snapshot outside
    // its reach.
    const EmptyStepGuard step(m_renderArea->drawn);
    m_renderArea->commitDrawn();
    m_renderArea->cutSelection();
}

void CRenderWindow::onDeleteDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    const EmptyStepGuard step(m_renderArea->drawn);
    // The snapshot must come before the deletion, or undo would have no state that still holds the
    // deleted objects.
    m_renderArea->commitDrawn();
    m_renderArea->deleteSelection();
}

void CRenderWindow::onOpenCloseObjectsActionTriggered()
{
    if (m_renderArea)
        m_renderArea->toggleSelectedMeshesClosed();
}

void CRenderWindow::onHorizontalInvertionActionTriggered()
{
    if (m_renderArea)
        m_renderArea->flipSelection(true, false);
}

void CRenderWindow::onVerticalInvertionActionTriggered()
{
    if (m_renderArea)
        m_renderArea->flipSelection(false, true);
}

void CRenderWindow::onFillUnfillObjectsActionTriggered()
{
    // The command is delivered as a key press, so the tool active at that moment decides what it
    // does. Without a current tool nothing happens.
    if (m_renderArea && m_renderArea->currentTool())
        m_renderArea->currentTool()->simulateKeyPress(kKeyT, true);
}

void CRenderWindow::onSmoothActionTriggered()
{
    if (!m_renderArea)
        return;
    const EmptyStepGuard step(m_renderArea->drawn);
    m_renderArea->commitDrawn();
    m_renderArea->smoothSelection(0);
}

void CRenderWindow::onSimpliflyActionTriggered()
{
    // Unlike Smooth, this command needs edition mode as well as a canvas; outside that mode it
    // returns before the guard is built.
    if (!m_renderArea || !m_renderArea->editionMode)
        return;
    const EmptyStepGuard step(m_renderArea->drawn);
    m_renderArea->simplifySelection(CLumevoraSettings::instance->shouldSmoothBeforeSimplify(), 1);
}

void CRenderWindow::onDivideActionTriggered()
{
    if (m_renderArea)
        m_renderArea->divideSelectedSegment();
}

void CRenderWindow::onSpotlightActionTriggered()
{
    if (m_renderArea)
        m_renderArea->toggleSpotlight(true);
}

void CRenderWindow::onSendToBackActionTriggered()
{
    if (m_renderArea)
        m_renderArea->onSendToBackActionTriggered();
}

void CRenderWindow::onSendToBackOfAllOthersActionTriggered()
{
    if (m_renderArea)
        m_renderArea->onSendToBackOfAllOthersActionTriggered();
}

void CRenderWindow::onBringToFrontActionTriggered()
{
    if (m_renderArea)
        m_renderArea->onBringToFrontActionTriggered();
}

void CRenderWindow::onBringToFrontOfAllOthersActionTriggered()
{
    if (!m_renderArea)
        return;
    m_renderArea->onBringToFrontOfAllOthersActionTriggered();
}

void CRenderWindow::onSendToBackOfLastActionTriggered()
{
    if (!m_renderArea)
        return;
    m_renderArea->onSendToBackOfLastActionTriggered();
}

void CRenderWindow::onSendToFrontOfLastActionTriggered()
{
    if (!m_renderArea)
        return;
    m_renderArea->onBringToFrontOfLastActionTriggered();
}

void CRenderWindow::onLinefy()
{
    if (m_renderArea)
        m_renderArea->linefySelection(kLinefyPercent);
}

void CRenderWindow::onJoin()
{
    if (m_renderArea)
        m_renderArea->joinSelectedMeshes();
}

void CRenderWindow::onUnjoin()
{
    if (m_renderArea)
        m_renderArea->unjoinSelectedMeshes();
}

void CRenderWindow::hookSelectedObjectsToAnimatedSegment()
{
    if (m_renderArea)
        m_renderArea->hookSelectedObjectsToAnimatedSegment();
}

void CRenderWindow::makeSelectedBrushesFollowParentObjects()
{
    if (m_renderArea)
        m_renderArea->makeSelectedBrushesFollowParentObjects();
}

void CRenderWindow::onLiveShapeActivatorShortCut()
{
    // The slot serves a whole list of shortcuts and finds out which one fired from sender(). When
    // called directly rather than through a signal, sender() is null and so is the cast result.
    auto* shortcut = qobject_cast<QShortcut*>(sender());
    C2DMeshRender* tool = m_renderArea ? m_renderArea->currentTool() : nullptr;
    const int index = m_liveShapeShortcuts.indexOf(shortcut);
    // The shortcut's position in m_liveShapeShortcuts doubles as the index into the tool's
    // managers, so both lists must keep the same order. The third shortcut gives index 2 and needs
    // a tool with at least three managers; with two, the key press is ignored. An unknown sender
    // gives -1 and is ignored too.
    if (!tool || index < 0 || !tool->supportsLiveShapes() ||
        size_t(index) >= tool->liveShapeManagers.size())
        return;
    tool->startLiveShape(tool->liveShapeManagers[size_t(index)].get(), true);
}

void CRenderWindow::onSwitchToEditDrawingActionTriggered()
{
    if (!m_renderArea)
        return;
    // This is a true toggle: triggering it again leaves edition mode. The commands that pick a
    // specific mode go through enterEditionMode instead, which never leaves it.
    m_renderArea->toggleEditionMode();
    m_renderArea->showCurrentToolSettingsPanel();
}

// Can be called repeatedly, since it toggles only when edition mode is off. The caller must
// already have checked m_renderArea, which is dereferenced here without a test.
void CRenderWindow::enterEditionMode()
{
    if (m_renderArea->editionMode)
        return;
    m_renderArea->toggleEditionMode();
    m_renderArea->showCurrentToolSettingsPanel();
}

// Enters edition mode if needed, then sets the mode on the selection tool. The slots below pass 0
// for the selector, 1 for the scissor, 2 for the eraser and 3 for the key-frame range. Without a
// selection tool, edition mode is still entered.
void CRenderWindow::switchToWorkingMode(int mode)
{
    if (!m_renderArea)
        return;
    enterEditionMode();
    if (ISelectionTool* selection = m_renderArea->selectionTool())
        selection->setWorkingMode(mode);
}

void CRenderWindow::switchToSelectionMode(int mode)
{
    if (!m_renderArea)
        return;
    // A selection mode belongs to the selector, so working mode 0 is restored first. Choosing the
    // circular selector while the eraser is active sets the working mode from 2 to 0, then the
    // selection mode to 1.
    switchToWorkingMode(0);
    if (ISelectionTool* selection = m_renderArea->selectionTool())
        selection->setSelectionMode(mode);
    m_renderArea->update();
}

void CRenderWindow::onSwitchToEditDrawingSelectorActionTriggered()
{
    switchToWorkingMode(0);
}

void CRenderWindow::onSwitchToEditDrawingScissorActionTriggered()
{
    switchToWorkingMode(1);
}

void CRenderWindow::onSwitchToEditDrawingEraserActionTriggered()
{
    switchToWorkingMode(2);
}

void CRenderWindow::onSwitchToEditDrawingKeyFrameRangeActionTriggered()
{
    switchToWorkingMode(3);
}

void CRenderWindow::onSwitchToEditDrawingSelectorWithPointerActionTriggered()
{
    switchToSelectionMode(0);
}

void CRenderWindow::onSwitchToEditDrawingSelectorWithCircularActionTriggered()
{
    switchToSelectionMode(1);
}

void CRenderWindow::onSwitchToEditDrawingSelectorWithCircularMoveActionTriggered()
{
    switchToSelectionMode(2);
}

void CRenderWindow::onFreezeTexturesActionTriggered()
{
    freezeSelectedMeshesBrushes();
}

void CRenderWindow::freezeSelectedMeshesBrushes()
{
    if (!m_renderArea)
        return;
    const std::vector<C2DMesh*> meshes = m_renderArea->selectedMeshes(true, true);
    // This returns before commitDrawn, so an empty selection leaves no undo step behind.
    if (meshes.empty()) {
        showStatusMessage(tr("Freeze/Unfreeze textures: There is no selected objects to freeze "
                             "line textures"));
        return;
    }
    // Frozen stamps are saved with their vertices: the freeze is undone like any edit.
    m_renderArea->commitDrawn();
    for (C2DMesh* mesh : meshes) {
        for (C2DVertex* v : mesh->vertices) {
            // The choice is made per vertex, not per mesh: in a mesh with one frozen and one
            // unfrozen vertex, the first is released and the second is asked to freeze.
            if (v->brushFrozen) {
                v->brushFrozen = false;
                v->brushFreezeRequested = false;
            } else {
                // Only a request is raised; brushFrozen is not set in this loop.
                v->brushFreezeRequested = true;
            }
            // Cleared in both cases, so no stamp values from an earlier freeze survive into the
            // pass below.
            v->frozenStampValues.clear();
        }
    }
    // The flag is up for just one paint. That needs repaint(), which paints before returning;
    // update() would only queue the paint, and it would run after the flag was lowered again.
    m_renderArea->freezeTexturesPass = true;
    m_renderArea->repaint();
    m_renderArea->freezeTexturesPass = false;
    m_renderArea->refresh(true);
    showStatusMessage(tr("Freeze/Unfreeze textures: %1 objects had textures freezed/unfreezed")
                          .arg(meshes.size()));
}

void CRenderWindow::updateSelectedMeshesPensColor()
{
    // Outside edition mode the selected meshes keep their pen colours. No undo snapshot is taken
    // here.
    if (!m_renderArea || !m_renderArea->editionMode)
        return;
    const std::vector<C2DMesh*> meshes = m_renderArea->selectedMeshes(false, true);
    if (meshes.empty())
        return;
    for (C2DMesh* mesh : meshes)
        mesh->setPensColor();
    m_renderArea->refresh(true);
    setFocus();
}

// Updates a single mesh without redrawing or checking the mode, so a caller that wants the change
// visible at once must refresh the canvas itself. A null mesh is ignored.
void CRenderWindow::updateMeshPensColor(C2DMesh* mesh)
{
    if (mesh)
        mesh->setPensColor();
}
