// The context-menu slots that forward to a command of the canvas or of the selection tool.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/EmptyStepGuard.h"

// ---- context-menu slots
// -----------------------------------------------------------------------------

void CRenderArea::onStartMoveActionTriggered()
{
    // Comes first so that whatever it stores predates the move. When it returns false the command
    // ends with nothing started.
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->startMove(false);
}

void CRenderArea::onStartRotateActionTriggered()
{
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->startRotate();
}

void CRenderArea::onStartScaleActionTriggered()
{
    if (!commitSelectionEdit())
        return;
    // The first two flags set this slot apart from the next two: the H slot clears the first, the
    // V slot the second. Swapping them would exchange those two commands.
    if (selectionOps)
        selectionOps->startScale(true, true, true);
}

void CRenderArea::onStartScaleHActionTriggered()
{
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->startScale(false, true, true);
}

void CRenderArea::onStartScaleVActionTriggered()
{
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->startScale(true, false, true);
}

// Layer commands: a shape already where the command would put it takes no step.
void CRenderArea::onSendToBackActionTriggered()
{
    // Built before the commit so that it sees the state without the new step, and destroyed after
    // the command, on the early return too. It needs its name: an unnamed temporary would be gone
    // before the commit.
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->sendToBack();
}

void CRenderArea::onSendToBackOfAllOthersActionTriggered()
{
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->sendToBackOfAllOthers();
}

void CRenderArea::onBringToFrontActionTriggered()
{
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->bringToFront();
}

void CRenderArea::onBringToFrontOfAllOthersActionTriggered()
{
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->bringToFrontOfAllOthers();
}

void CRenderArea::onBringToFrontOfLastActionTriggered()
{
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->bringToFrontOfLast();
}

void CRenderArea::onSendToBackOfLastActionTriggered()
{
    const EmptyStepGuard step(drawn);
    if (!commitSelectionEdit())
        return;
    if (selectionOps)
        selectionOps->sendToBackOfLast();
}

void CRenderArea::onColorHarmoizeActionTriggered()
{
    // A dialog that was not accepted skips applyColorHarmony() altogether, and a false result from
    // it is only logged.
    const CColorHarmonyChoice choice = mainWindow->askColorHarmony();
    if (choice.accepted &&
        !mainWindow->applyColorHarmony(choice.scheme, choice.colorRule, choice.lumaVariant))
        qDebug("No colour harmony was applied");
}

// ---- shape editing and selection commands -----------------------------------------------------

void CRenderArea::onJoinActionTriggered()
{
    // No commitSelectionEdit() here, nor in the two slots below: an undo step for these commands
    // has to come from the methods they call.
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
    // The selection is not part of the document: no undo step.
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
    // The guard stands before the commit, as in the layer commands, so a deletion that changes
    // nothing can give its step back.
    const EmptyStepGuard step(drawn); // only some of a shape's points selected
    if (!commitSelectionEdit())
        return;
    deleteSelection();
}

void CRenderArea::onSmoothActionTriggered()
{
    if (!commitSelectionEdit())
        return;
    smoothSelection(0);
}

void CRenderArea::onEditControlPointsActionTriggered()
{
    // Ctrl+K in handleKeyPress() leads to the same method but calls commitDrawn(), with no result
    // to stop it. Here a false result leaves the control points alone.
    if (!commitSelectionEdit())
        return;
    editSelectedControlPoints();
}
