// Canvas members whose commands are not built yet, and the context-menu slots that only forward.
// TODO: every stand-in below marked TODO goes when the real command lands in the file of its
// concern (CRenderArea_ContextMenu.cpp, _ShapeEdit, _Selection).
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"

// ---- context menu -----------------------------------------------------------------------------

// TODO: the context menu.
void CRenderArea::showContextMenu(QPoint pos)
{
    Q_UNUSED(pos)
}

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
    const CColorHarmonyChoice choice = mainWindow->askColorHarmony();
    if (choice.accepted &&
        !mainWindow->applyColorHarmony(choice.scheme, choice.colorRule, choice.lumaVariant))
        qDebug("No colour harmony was applied");
}

// ---- shape editing and selection commands -----------------------------------------------------

// TODO: the handle editing command.
void CRenderArea::editSelectedControlPoints() {}

// TODO: the shape editing commands behind these slots.
void CRenderArea::onJoinActionTriggered() {}
void CRenderArea::onTurnIntoLineActionTriggered() {}
void CRenderArea::onLinefyActionTriggered() {}
void CRenderArea::onDeleteActionTriggered() {}
void CRenderArea::onSmoothActionTriggered() {}
void CRenderArea::onEditControlPointsActionTriggered() {}

// TODO: the selection commands behind these slots.
void CRenderArea::onInvertSelectionActionTriggered() {}
void CRenderArea::onSelectAllActionTriggered() {}
void CRenderArea::onSelectAllEvenHidedActionTriggered() {}
void CRenderArea::onSelectEntireObjectActionTriggered() {}
void CRenderArea::onSelectEntireObjectAndAllItsBrushesActionTriggered() {}
void CRenderArea::onSelectAllBrushesFromThisPointActionnTriggered() {}
void CRenderArea::onSelectEntireObjectBehindActionTriggered() {}
void CRenderArea::onSelectEntireObjectBehindAndAllItsBrusheActionTriggered() {}
void CRenderArea::onSelectEntireSkinFromThisBoneActionTriggered() {}
