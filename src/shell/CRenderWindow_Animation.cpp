// Frame-range, show-and-hide, interpolation and bone commands of the Animation menu.
#include "CRenderWindow.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

void CRenderWindow::saveSelectedKeyFrame(long frame)
{
    CDrawn* document = drawn();
    if (!document || !document->meshes())
        return;
    for (C2DMesh* mesh : m_renderArea->selectedMeshes(true, false))
        mesh->saveKeyFrame(int(frame));
}

void CRenderWindow::loadSelectedKeyFrame(long frame)
{
    CDrawn* document = drawn();
    if (!document || !document->meshes())
        return;
    for (C2DMesh* mesh : m_renderArea->selectedMeshes(true, false)) {
        mesh->ensureKeyFrame(int(frame));
        mesh->loadKeyFrame(int(frame), false);
    }
}

// TODO: the frame-range, show-and-hide, interpolation and bone commands below are the next
// step of the Animation menu; until then each says so in the status bar.

void CRenderWindow::insertKeyFrame()
{
    reportPendingCommand(tr("Insert key frame"));
}

void CRenderWindow::makeSelectBoneParentOfSelection()
{
    reportPendingCommand(tr("Bone as parent"));
}

void CRenderWindow::unmakeSelectBoneParentOfSelection()
{
    reportPendingCommand(tr("Bone as parent"));
}

void CRenderWindow::interpolateBones(std::vector<C2DVertex*> bones,
                                     CMathCommon::ENonLinearInterpolationTypes type)
{
    Q_UNUSED(bones)
    Q_UNUSED(type)
}

void CRenderWindow::unselectAllSkinsFromSelectedBones() {}

void CRenderWindow::fixSelectedToFrontFrames(bool fromCurrentFrame, bool secondFlag)
{
    Q_UNUSED(fromCurrentFrame)
    Q_UNUSED(secondFlag)
    reportPendingCommand(tr("Show on front frames"));
}

void CRenderWindow::fixSelectedToFront()
{
    fixSelectedToFrontFrames(true, false);
}

void CRenderWindow::fixSelectedToBackFrames(bool flag)
{
    Q_UNUSED(flag)
    reportPendingCommand(tr("Show on back frames"));
}

void CRenderWindow::fixSelectedToBack()
{
    fixSelectedToBackFrames(false);
}

void CRenderWindow::fixSelectedToCurrentFrame()
{
    reportPendingCommand(tr("Show on current frame"));
}

void CRenderWindow::invalidateSelectedAtCurrentFrame()
{
    reportPendingCommand(tr("Hide on current frame"));
}

void CRenderWindow::invalidateSelectedToFrontFrames()
{
    reportPendingCommand(tr("Hide on front frames"));
}

void CRenderWindow::invalidateSelectedToBackFrames()
{
    reportPendingCommand(tr("Hide on back frames"));
}

void CRenderWindow::defineSelectedToFrameIn()
{
    reportPendingCommand(tr("Set copy start"));
}

void CRenderWindow::defineSelectedToFrameOut()
{
    reportPendingCommand(tr("Set copy stop"));
}

void CRenderWindow::clearKeyFrameSelection()
{
    clearFrameInOut();
}

void CRenderWindow::copyFrameInAndFrameOutToCurrentFrame(bool)
{
    reportPendingCommand(tr("Past animation"));
}

void CRenderWindow::reverseCopyFrameInAndFrameOutToCurrentFrame(bool)
{
    reportPendingCommand(tr("Past animation in reverse"));
}

void CRenderWindow::moveFrameInAndFrameOutToCurrentFrame(bool)
{
    reportPendingCommand(tr("Move animation frames"));
}

void CRenderWindow::insertFrameOnCurrentFrameIndex()
{
    reportPendingCommand(tr("Insert frame"));
}

void CRenderWindow::removeFrameOnCurrentFrameIndex()
{
    reportPendingCommand(tr("Remove frame"));
}

void CRenderWindow::strechInterpolateToCurrentFrame()
{
    reportPendingCommand(tr("Stretch interpolation"));
}

void CRenderWindow::interpolateToCurrentFrame()
{
    reportPendingCommand(tr("Iterpolation"));
}
