// Canvas members whose commands are not built yet, and the context-menu slots that only forward.
// TODO: every stand-in below marked TODO goes when the real command lands in the file of its
// concern (CRenderArea_ContextMenu.cpp, _ShapeEdit, _Clipboard, _Animation, CImportMerger,
// CSvgImporter).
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

// TODO: the select-entire-object commands behind these slots.
void CRenderArea::onSelectEntireObjectActionTriggered() {}
void CRenderArea::onSelectEntireObjectAndAllItsBrushesActionTriggered() {}
void CRenderArea::onSelectAllBrushesFromThisPointActionnTriggered() {}
void CRenderArea::onSelectEntireObjectBehindActionTriggered() {}
void CRenderArea::onSelectEntireObjectBehindAndAllItsBrusheActionTriggered() {}
void CRenderArea::onSelectEntireSkinFromThisBoneActionTriggered() {}

// TODO: the clipboard (copy keeps texture copies so a paste can re-add what New or Open freed).
void CRenderArea::copySelection() {}
void CRenderArea::cutSelection() {}
void CRenderArea::pasteSelection() {}

// TODO: the joining, straightening and dividing commands.
bool CRenderArea::joinMeshes(C2DMesh* target, C2DMesh* other)
{
    Q_UNUSED(target)
    Q_UNUSED(other)
    return false;
}
void CRenderArea::joinSelectedMeshes() {}
void CRenderArea::unjoinSelectedMeshes() {}
void CRenderArea::linefySelection(float percent)
{
    Q_UNUSED(percent)
}
void CRenderArea::linefySegment(C2DVertex* a, C2DVertex* b, float percent)
{
    Q_UNUSED(a)
    Q_UNUSED(b)
    Q_UNUSED(percent)
}
void CRenderArea::turnSelectionIntoLine() {}
void CRenderArea::divideSelectedSegment() {}

// TODO: the animation commands on the selection and bone parenting.
void CRenderArea::hookSelectedObjectsToAnimatedSegment() {}
void CRenderArea::makeSelectedBrushesFollowParentObjects() {}
void CRenderArea::makeBoneParentOfSelection(C2DVertex* bone)
{
    Q_UNUSED(bone)
}
void CRenderArea::unmakeBoneParentOfSelection(const C2DVertex* bone)
{
    Q_UNUSED(bone)
}

// TODO: the SVG import into meshes.
bool CRenderArea::importSvg(const QString& file, bool* hasGradients)
{
    Q_UNUSED(file)
    if (hasGradients)
        *hasGradients = false;
    return false;
}

// TODO: the context menu's Selection and Color Harmonization submenus.
void CRenderArea::buildSelectionMenu(C2DVertex* vertex)
{
    Q_UNUSED(vertex)
}
void CRenderArea::buildColorHarmonizationMenu() {}
