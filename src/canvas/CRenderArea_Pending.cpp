// Canvas members whose commands are not built yet, and the context-menu slots that only forward.
// TODO: every stand-in below marked TODO goes when the real command lands in the file of its
// concern (CRenderArea_Animation.cpp).
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"

// ---- context-menu slots
// -----------------------------------------------------------------------------

void CRenderArea::onStartMoveActionTriggered()
{
    // commitDrawn runs ahead of the null test, so it happens even when selectionOps is null, and
    // it works on the drawing as it stands before the command starts to change it.
    commitDrawn();
    if (selectionOps)
        selectionOps->startMove(false);
}

void CRenderArea::onStartRotateActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->startRotate();
}

void CRenderArea::onStartScaleActionTriggered()
{
    // The three scale slots differ only in the first two flags: both are true here, the first is
    // false in the H slot and the second is false in the V slot. The third stays true.
    commitDrawn();
    if (selectionOps)
        selectionOps->startScale(true, true, true);
}

void CRenderArea::onStartScaleHActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->startScale(false, true, true);
}

void CRenderArea::onStartScaleVActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->startScale(true, false, true);
}

void CRenderArea::onSendToBackActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->sendToBack();
}

void CRenderArea::onSendToBackOfAllOthersActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->sendToBackOfAllOthers();
}

void CRenderArea::onBringToFrontActionTriggered()
{
    commitDrawn();
    if (selectionOps)
        selectionOps->bringToFront();
}

void CRenderArea::onBringToFrontOfAllOthersActionTriggered()
{
    if (selectionOps)
        selectionOps->bringToFrontOfAllOthers();
}

void CRenderArea::onBringToFrontOfLastActionTriggered()
{
    if (selectionOps)
        selectionOps->bringToFrontOfLast();
}

void CRenderArea::onSendToBackOfLastActionTriggered()
{
    if (selectionOps)
        selectionOps->sendToBackOfLast();
}

void CRenderArea::onColorHarmoizeActionTriggered()
{
    // A choice that was not accepted changes nothing, because && then skips applyColorHarmony. A
    // false result from applyColorHarmony ends in a debug line only, so the user gets no message
    // from this slot.
    const CColorHarmonyChoice choice = mainWindow->askColorHarmony();
    if (choice.accepted &&
        !mainWindow->applyColorHarmony(choice.scheme, choice.colorRule, choice.lumaVariant))
        qDebug("No colour harmony was applied");
}

// ---- shape editing and selection commands -----------------------------------------------------

void CRenderArea::onJoinActionTriggered()
{
    joinSelectedMeshes();
}

void CRenderArea::onTurnIntoLineActionTriggered()
{
    turnSelectionIntoLine();
}

void CRenderArea::onLinefyActionTriggered()
{
    // The argument is fixed at 2.0f; the menu command does not ask for a value.
    linefySelection(2.0f);
}

void CRenderArea::onInvertSelectionActionTriggered()
{
    commitDrawn();
    invertSelection(true);
}

void CRenderArea::onSelectAllActionTriggered()
{
    selectAll(false);
}

void CRenderArea::onSelectAllEvenHidedActionTriggered()
{
    selectAll(true);
}

void CRenderArea::onDeleteActionTriggered()
{
    // The commit has to come first, while the selected vertices are still part of the drawing.
    commitDrawn();
    deleteSelection();
}

void CRenderArea::onSmoothActionTriggered()
{
    commitDrawn();
    // The argument has no effect, as smoothSelection ignores its mode. One trigger is one light
    // pass that moves a vertex 2 % of the way to the average of itself and its neighbours, so a
    // stronger effect comes from repeating the command.
    smoothSelection(0);
}

void CRenderArea::onEditControlPointsActionTriggered()
{
    commitDrawn();
    editSelectedControlPoints();
}

// TODO: bone parenting.
void CRenderArea::makeBoneParentOfSelection(C2DVertex* bone)
{
    Q_UNUSED(bone)
}
void CRenderArea::unmakeBoneParentOfSelection(const C2DVertex* bone)
{
    Q_UNUSED(bone)
}
