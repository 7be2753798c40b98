// The context-menu slots that forward to a command of the canvas or of the selection tool.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"

// ---- context-menu slots
// -----------------------------------------------------------------------------

void CRenderArea::onStartMoveActionTriggered()
{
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
    commitDrawn(); // a reorder is a change that undo and the exit question must see
    if (selectionOps)
        selectionOps->bringToFrontOfAllOthers();
}

void CRenderArea::onBringToFrontOfLastActionTriggered()
{
    commitDrawn(); // a reorder is a change that undo and the exit question must see
    if (selectionOps)
        selectionOps->bringToFrontOfLast();
}

void CRenderArea::onSendToBackOfLastActionTriggered()
{
    commitDrawn(); // a reorder is a change that undo and the exit question must see
    if (selectionOps)
        selectionOps->sendToBackOfLast();
}

void CRenderArea::onColorHarmoizeActionTriggered()
{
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
    commitDrawn();
    deleteSelection();
}

void CRenderArea::onSmoothActionTriggered()
{
    commitDrawn();
    smoothSelection(0);
}

void CRenderArea::onEditControlPointsActionTriggered()
{
    commitDrawn();
    editSelectedControlPoints();
}
