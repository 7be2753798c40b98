// Frame-range, show-and-hide, interpolation and bone commands of the Animation menu.
#include "CRenderWindow.h"

#include "FrameRangeOps.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"

#include <QSet>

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

// TODO: the show-and-hide, interpolation and bone commands below are the next step of the
// Animation menu; until then each says so in the status bar.

void CRenderWindow::insertKeyFrame()
{
    CDrawn* document = drawn();
    if (!document)
        return;
    const int frame = document->currentFrame;
    if (document->hasKeyFrame(frame)) {
        while (document->removeKeyFrame(frame)) {
        }
    } else {
        document->keyFrames.append({frame, 0});
    }
    // No undo step, but the list is saved with the drawing.
    markDocumentModified();
    repaintTimeline();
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

void CRenderWindow::clearFrameInOut()
{
    m_frameInMark = m_frameOutMark = -1;
    repaintTimeline();
}

void CRenderWindow::defineSelectedToFrameIn()
{
    if (CDrawn* document = drawn()) {
        document->frameIn = document->currentFrame;
        m_frameInMark = document->currentFrame;
        markDocumentModified();
        repaintTimeline();
    }
}

void CRenderWindow::defineSelectedToFrameOut()
{
    if (CDrawn* document = drawn()) {
        document->frameOut = document->currentFrame;
        m_frameOutMark = document->currentFrame;
        markDocumentModified();
        repaintTimeline();
    }
}

void CRenderWindow::clearKeyFrameSelection()
{
    if (CDrawn* document = drawn())
        document->frameIn = document->frameOut = -1;
    clearFrameInOut();
}

void CRenderWindow::copyFrameInAndFrameOutToCurrentFrame(bool wholeObjects)
{
    runRangeCommand(RangeCommand::Copy, wholeObjects);
}

void CRenderWindow::reverseCopyFrameInAndFrameOutToCurrentFrame(bool wholeObjects)
{
    runRangeCommand(RangeCommand::Reverse, wholeObjects);
}

void CRenderWindow::moveFrameInAndFrameOutToCurrentFrame(bool wholeObjects)
{
    runRangeCommand(RangeCommand::Move, wholeObjects);
}

namespace {

// Shapes whose visibility the paste changes take part whole.
void completeObjectsChangingVisibility(CRenderArea* canvas, int in, int out, int cur, bool reverse)
{
    C2DMesh* selection = canvas->selectionMesh.get();
    for (size_t i = 0; i < selection->vertices.size(); ++i) { // the list grows meanwhile
        C2DVertex* v = selection->vertices[i];
        for (int s = in; s <= out; ++s) {
            const int t = reverse ? cur + (out - s) : cur + (s - in);
            if (s >= v->keyFrames.size() || t >= v->keyFrames.size())
                continue;
            if (v->keyFrames[s].hidden != v->keyFrames[t].hidden && v->owner) {
                canvas->selectMeshPoints(v->owner, false, false, false);
                break;
            }
        }
    }
}

void hideUncoveredSource(C2DMesh* selection, int in, int out, int cur)
{
    const int n = out - in + 1;
    const int te = cur + n - 1;
    if (cur > out + 1 || te + 1 < in)
        selection->invalidateKeyFrameRange(in, out, -1, nullptr);
    else if (cur < in)
        selection->invalidateKeyFrameRange(te + 1, out, -1, nullptr);
    else if (cur > in)
        selection->invalidateKeyFrameRange(in, cur - 1, -1, nullptr);
}

} // namespace

void CRenderWindow::runRangeCommand(RangeCommand command, bool wholeObjects)
{
    CDrawn* document = drawn();
    if (!document)
        return;
    document->commitDrawn();
    if (m_frameInMark >= 0 && m_frameOutMark >= 0) {
        document->frameIn = int(std::min(m_frameInMark, m_frameOutMark));
        document->frameOut = int(std::max(m_frameInMark, m_frameOutMark));
    }
    if (document->frameOut < document->frameIn)
        std::swap(document->frameIn, document->frameOut);
    CMeshList* meshes = document->meshes();
    if (!meshes)
        return;
    const int in = document->frameIn, out = document->frameOut, cur = document->currentFrame;
    if (in < 0 || out < in) {
        clearKeyFrameSelection();
        return;
    }
    const int d = cur - in;
    if (wholeObjects) {
        const std::vector<C2DMesh*> selected = m_renderArea->selectedMeshes(true, false);
        for (C2DMesh* mesh : selected)
            mesh->saveKeyFrame(cur);
        if (command == RangeCommand::Reverse) {
            for (int f = out; f >= in; --f)
                for (C2DMesh* mesh : selected)
                    mesh->copyKeyFrame(f, out + cur - f);
        } else {
            for (int f = in; f <= out; ++f) {
                for (C2DMesh* mesh : selected) {
                    mesh->copyKeyFrame(f, f + d);
                    if (command == RangeCommand::Move)
                        mesh->invalidateKeyFrame(f, -1, nullptr);
                }
            }
        }
        for (C2DMesh* mesh : selected)
            mesh->loadKeyFrame(cur, false);
    } else {
        C2DMesh* selection = m_renderArea->selectionMesh.get();
        completeObjectsChangingVisibility(m_renderArea, in, out, cur,
                                          command == RangeCommand::Reverse);
        selection->saveKeyFrame(cur);
        selection->copyFrameRange(in, out, cur, false, command == RangeCommand::Reverse);
        const CLumevoraSettings* settings = CLumevoraSettings::instance;
        if (command == RangeCommand::Move &&
            settings->hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline())
            hideUncoveredSource(selection, in, out, cur);
        for (C2DMesh* mesh : *meshes)
            mesh->loadKeyFrame(cur, false);
        const auto sorted = document->sortedKeyFrames();
        if (command == RangeCommand::Copy && settings->alsoCopyDrawnKeyFramesWhenCopyFrames()) {
            for (const auto& entry : sorted) {
                if (entry.first < in || entry.first > out)
                    continue;
                if (QPair<int, int>* existing = document->keyFrame(entry.first + d))
                    existing->second = entry.second;
                else
                    document->keyFrames.append({entry.first + d, entry.second});
            }
        } else if (command == RangeCommand::Move &&
                   settings->alsoMoveDrawnKeyFramesWhenMoveFrames()) {
            document->removeKeyFramesInRange(cur, cur + (out - in));
            for (const auto& entry : sorted) {
                if (entry.first < in || entry.first > out)
                    continue;
                document->keyFrames.append({entry.first + d, entry.second});
                (void)document->removeKeyFrame(entry.first);
            }
        }
    }
    m_renderArea->refresh(true);
    clearKeyFrameSelection();
}

void CRenderWindow::insertFrameOnCurrentFrameIndex()
{
    insertOrRemoveFrames(true);
}

void CRenderWindow::removeFrameOnCurrentFrameIndex()
{
    insertOrRemoveFrames(false);
}

void CRenderWindow::insertOrRemoveFrames(bool insert)
{
    CDrawn* document = drawn();
    if (!document || !document->meshes())
        return;
    document->commitDrawn();
    const QPair<int, int> span = frameSpan(m_frameInMark, m_frameOutMark, document->currentFrame);
    if (span.first < 0)
        return;
    // A vertex listed twice, or a point with its handles, still moves its own keys once.
    QSet<C2DVertex*> done;
    for (C2DVertex* v : m_renderArea->selectionMesh->vertices) {
        if (done.contains(v))
            continue;
        done.insert(v);
        if (insert)
            insertFramesIntoKeys(v->keyFrames, span.first, span.second);
        else
            removeFramesFromKeys(v->keyFrames, span.first, span.second);
        v->loadKeyFrame(document->currentFrame);
    }
    if (insert)
        shiftEntriesForInsert(document->keyFrames, span.first, span.second);
    else
        shiftEntriesForRemove(document->keyFrames, span.first, span.second);
    clearFrameInOut();
    m_renderArea->refresh(true);
}

void CRenderWindow::strechInterpolateToCurrentFrame()
{
    CDrawn* document = drawn();
    if (!document)
        return;
    document->commitDrawn();
    if (m_frameInMark >= 0 && m_frameOutMark >= 0) {
        document->frameIn = int(std::min(m_frameInMark, m_frameOutMark));
        document->frameOut = int(std::max(m_frameInMark, m_frameOutMark));
    }
    if (document->frameOut < document->frameIn)
        std::swap(document->frameIn, document->frameOut);
    CMeshList* meshes = document->meshes();
    if (!meshes)
        return;
    if (document->frameIn >= 0 && document->frameOut >= document->frameIn) {
        C2DMesh* selection = m_renderArea->selectionMesh.get();
        selection->saveKeyFrame(document->currentFrame);
        selection->stretchFrameRange(document->frameIn, document->frameOut, document->currentFrame,
                                     2);
        for (C2DMesh* mesh : *meshes)
            mesh->loadKeyFrame(document->currentFrame, false);
        m_renderArea->refresh(true);
    }
    clearKeyFrameSelection();
}

void CRenderWindow::interpolateToCurrentFrame()
{
    CDrawn* document = drawn();
    if (!document)
        return;
    document->commitDrawn();
    m_renderArea->removeDuplicateSelectedPoints();
    C2DMesh* selection = m_renderArea->selectionMesh.get();
    if (selection->vertices.empty()) {
        showStatusMessage(tr("Iterpolation: There is no selected objects to interpolate"));
        return;
    }
    const bool marked = m_frameInMark >= 0 && m_frameOutMark >= 0;
    if (marked) {
        document->frameIn = int(std::min(m_frameInMark, m_frameOutMark));
        document->frameOut = int(std::max(m_frameInMark, m_frameOutMark));
    } else {
        if (document->frameOut < document->frameIn)
            std::swap(document->frameIn, document->frameOut);
        if (document->frameIn < 0 && document->frameOut < 0) {
            document->frameIn = 0;
            document->frameOut = document->frameEnd;
        }
        const auto sorted = document->sortedKeyFrames();
        if (sorted.size() >= 2) {
            document->frameIn = sorted.front().first;
            document->frameOut = sorted.back().first;
        }
    }
    const int first = document->frameIn, last = document->frameOut;

    // TODO: the bones that skin points follow join the interpolation (pulled-in joints left
    // out of the key interpolation, then interpolateBones), once the bones tool offers its
    // chains through the canvas.
    std::vector<C2DVertex*> pulledInJoints;
    CInterpolationResult result;
    CMeshList* meshes = document->meshes();
    if (first >= 0 && last >= first && meshes) {
        selection->saveKeyFrame(document->currentFrame);
        result = selection->interpolateKeyFrames(first, last, pulledInJoints, 0);
        for (C2DMesh* mesh : *meshes)
            mesh->loadKeyFrame(document->currentFrame, false);
        m_renderArea->refresh(true);
    }
    const int count = int(selection->vertices.size());
    interpolateBones(pulledInJoints, CMathCommon::ENonLinearInterpolationTypes(0));
    if (CLumevoraSettings::instance->clearDrawnKeyFramesAfterTimelineOperations()) {
        document->keyFrames.clear();
        clearKeyFrameSelection();
    }
    if (result.count == 0) {
        showStatusMessage(tr("Iterpolation: No interpolation was made"));
        return;
    }
    const QString kind = result.keyframed ? tr("Iterpolation: Keyframed interpolation was made on ")
                                          : tr("Iterpolation: Free interpolation was made on ");
    showStatusMessage(kind + QString::number(count) + tr(" vertices from frame ") +
                      QString::number(first) + tr(" to ") + QString::number(last));
}
