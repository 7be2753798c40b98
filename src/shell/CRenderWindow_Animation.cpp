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
namespace {

QString notYet(const char* command)
{
    return CRenderWindow::tr("%1: not available in this build").arg(CRenderWindow::tr(command));
}

} // namespace

void CRenderWindow::insertKeyFrame()
{
    showStatusMessage(notYet("Insert key frame"));
}

void CRenderWindow::makeSelectBoneParentOfSelection()
{
    showStatusMessage(notYet("Bone as parent"));
}

void CRenderWindow::unmakeSelectBoneParentOfSelection()
{
    showStatusMessage(notYet("Bone as parent"));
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
    showStatusMessage(notYet("Show on front frames"));
}

void CRenderWindow::fixSelectedToFront()
{
    fixSelectedToFrontFrames(true, false);
}

void CRenderWindow::fixSelectedToBackFrames(bool flag)
{
    Q_UNUSED(flag)
    showStatusMessage(notYet("Show on back frames"));
}

void CRenderWindow::fixSelectedToBack()
{
    fixSelectedToBackFrames(false);
}

void CRenderWindow::fixSelectedToCurrentFrame()
{
    showStatusMessage(notYet("Show on current frame"));
}

void CRenderWindow::invalidateSelectedAtCurrentFrame()
{
    showStatusMessage(notYet("Hide on current frame"));
}

void CRenderWindow::invalidateSelectedToFrontFrames()
{
    showStatusMessage(notYet("Hide on front frames"));
}

void CRenderWindow::invalidateSelectedToBackFrames()
{
    showStatusMessage(notYet("Hide on back frames"));
}

void CRenderWindow::defineSelectedToFrameIn()
{
    showStatusMessage(notYet("Set copy start"));
}

void CRenderWindow::defineSelectedToFrameOut()
{
    showStatusMessage(notYet("Set copy stop"));
}

void CRenderWindow::clearKeyFrameSelection()
{
    clearFrameInOut();
}

void CRenderWindow::copyFrameInAndFrameOutToCurrentFrame(bool)
{
    showStatusMessage(notYet("Past animation"));
}

void CRenderWindow::reverseCopyFrameInAndFrameOutToCurrentFrame(bool)
{
    showStatusMessage(notYet("Past animation in reverse"));
}

void CRenderWindow::moveFrameInAndFrameOutToCurrentFrame(bool)
{
    showStatusMessage(notYet("Move animation frames"));
}

void CRenderWindow::insertFrameOnCurrentFrameIndex()
{
    showStatusMessage(notYet("Insert frame"));
}

void CRenderWindow::removeFrameOnCurrentFrameIndex()
{
    showStatusMessage(notYet("Remove frame"));
}

void CRenderWindow::strechInterpolateToCurrentFrame()
{
    showStatusMessage(notYet("Stretch interpolation"));
}

void CRenderWindow::interpolateToCurrentFrame()
{
    showStatusMessage(notYet("Iterpolation"));
}
