// Frame-range, show-and-hide, interpolation and bone commands of the Animation menu.
#include "CRenderWindow.h"

#include "FrameRangeOps.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/EmptyStepGuard.h"
#include "model/WholeShapeKeys.h"
#include "tools/bones/BoneInterpolation.h"
#include "tools/bones/CBonesMeshRender.h"
#include "tools/bones/SkeletonRecords.h"

#include <QInputDialog>
#include <QListView>
#include <QSet>

#include <functional>

namespace {

// Every vertex of the meshes: the points that a command on whole objects writes.
std::vector<C2DVertex*> verticesOf(const std::vector<C2DMesh*>& meshes)
{
    std::vector<C2DVertex*> points;
    for (const C2DMesh* mesh : meshes)
        points.insert(points.end(), mesh->vertices.begin(), mesh->vertices.end());
    return points;
}

} // namespace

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
// The joint the user picks among the selected ones, by the name of its skin group; null when
// none is selected or the choice is cancelled.
C2DVertex* CRenderWindow::chooseSelectedBone(const QString& title)
{
    const std::vector<C2DVertex*> joints = m_renderArea->selectedBones();
    if (joints.size() < 2)
        return joints.empty() ? nullptr : joints.front();
    auto* bones = static_cast<CBonesMeshRender*>(m_renderArea->bonesRender);
    QStringList names;
    for (C2DVertex* joint : joints) {
        const C2DMesh* skin = bones->skinGroupOf(joint);
        names << (skin ? skin->name : QString());
    }
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(names);
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().isEmpty())
        return nullptr;
    // Two skins may bear one name (groups can be renamed freely): the row chosen tells them
    // apart where the text cannot.
    const QListView* list = dialog.findChild<QListView*>();
    const int row = list ? list->currentIndex().row() : -1;
    const int index = row >= 0 && row < names.size() && names[row] == dialog.textValue()
                          ? row
                          : names.indexOf(dialog.textValue());
    return index < 0 ? nullptr : joints[size_t(index)];
}

void CRenderWindow::makeSelectBoneParentOfSelection()
{
    if (C2DVertex* joint = chooseSelectedBone(tr("Choose parent bone")))
        m_renderArea->makeBoneParentOfSelection(joint);
}

void CRenderWindow::unmakeSelectBoneParentOfSelection()
{
    if (C2DVertex* joint = chooseSelectedBone(tr("Choose a ex parent bone:")))
        m_renderArea->unmakeBoneParentOfSelection(joint);
}

void CRenderWindow::interpolateBones(std::vector<C2DVertex*> bones,
                                     CMathCommon::ENonLinearInterpolationTypes type)
{
    // Each span eases by its own key-frame entry.
    Q_UNUSED(type)
    interpolateSkeletons(static_cast<CBonesMeshRender*>(m_renderArea->bonesRender), bones);
}

void CRenderWindow::unselectAllSkinsFromSelectedBones()
{
    auto* bones = static_cast<CBonesMeshRender*>(m_renderArea->bonesRender);
    if (!bones)
        return;
    std::vector<CBoneChain*> chains;
    bones->collectSelectedChains(&chains);
    for (CBoneChain* chain : chains) {
        for (C2DVertex* joint : chain->bones)
            if (C2DMesh* skin = bones->skinGroupOf(joint))
                for (C2DVertex* v : skin->vertices)
                    if (!bones->isBone(v))
                        m_renderArea->unselectVertex(v, false);
        delete chain;
    }
}

bool CRenderWindow::markedRange(int* start, int* end) const
{
    if (frameInOut().first < 0 || frameInOut().second < 0)
        return false;
    *start = int(std::min(frameInOut().first, frameInOut().second));
    *end = int(std::max(frameInOut().first, frameInOut().second));
    return true;
}

bool CRenderWindow::takeMarkedRange(CDrawn* document)
{
    int start = 0, end = 0;
    const bool marked = markedRange(&start, &end);
    if (marked) {
        document->frameIn = start;
        document->frameOut = end;
    }
    if (document->frameOut < document->frameIn)
        std::swap(document->frameIn, document->frameOut);
    return marked;
}

namespace {

// Runs a key edit on each object with its handles, so that none is left partly shown.
void editObjectKeys(const std::vector<C2DMesh*>& meshes,
                    const std::function<void(C2DMesh& keyed)>& edit)
{
    for (const C2DMesh* mesh : meshes)
        editKeysKeepingShapesWhole(mesh->vertices, edit);
}

void saveFrameOf(const std::vector<C2DMesh*>& meshes, int frame)
{
    editObjectKeys(meshes, [frame](C2DMesh& keyed) { keyed.saveKeyFrame(frame); });
}

void loadFrameOf(const std::vector<C2DMesh*>& meshes, int frame)
{
    for (C2DMesh* mesh : meshes)
        mesh->loadKeyFrame(frame, false);
}

// A later frame repeats the last key when it is reached. Before a span that reaches the end of
// a key list is hidden, the frame after it takes the list's last key, so that the frames after
// the span keep showing the mesh as they did.
void keepFramesAfter(C2DMesh* mesh, int last)
{
    mesh->ensureKeyFrame(last + 1);
}

// Every frame from `first` to `last` of the mesh hidden, keys made where missing.
void hideFrames(C2DMesh* mesh, int first, int last)
{
    for (int f = first; f <= last; ++f)
        mesh->invalidateKeyFrame(f, -1, nullptr);
}

// Whole objects shown on the frames after the current one: they repeat it (showAll), or they
// store their live state into the frames before the last one reached.
void showObjectsToFront(const std::vector<C2DMesh*>& meshes, const CDrawn& document, bool showAll)
{
    const int cur = document.currentFrame;
    const int last = document.lastFrame;
    editKeysKeepingShapesWhole(verticesOf(meshes), [&](C2DMesh& keyed) {
        keyed.saveKeyFrame(cur);
        if (showAll) {
            for (C2DVertex* v : keyed.vertices)
                v->truncateKeyFramesAfter(cur);
        } else {
            for (int f = cur; f < last; ++f)
                keyed.saveKeyFrame(f);
        }
    });
}

// Whole objects store their live state into every frame from the current one down to 0.
void showObjectsToBack(const std::vector<C2DMesh*>& meshes, int cur)
{
    editKeysKeepingShapesWhole(verticesOf(meshes), [cur](C2DMesh& keyed) {
        for (int f = cur; f >= 0; --f)
            keyed.saveKeyFrame(f);
    });
}

// The points keyed at frame `from`, that key repeated on every frame up to `to`, walking away
// from `from`.
void repeatKeyOfPoints(const std::vector<C2DVertex*>& points, int from, int to)
{
    editKeysKeepingShapesWhole(points, [from, to](C2DMesh& keyed) {
        keyed.saveKeyFrame(from);
        const int step = to < from ? -1 : 1;
        for (int f = from + step; f != to + step; f += step)
            keyed.copyKeyFrame(from, f);
    });
}

void saveFrameOfPoints(const std::vector<C2DVertex*>& points, int frame)
{
    editKeysKeepingShapesWhole(points, [frame](C2DMesh& keyed) { keyed.saveKeyFrame(frame); });
}

} // namespace

C2DMesh* CRenderWindow::selectedPointsToShow(const QString& noneMessage)
{
    CDrawn* document = drawn();
    C2DMesh* selection = m_renderArea ? m_renderArea->selectionMesh.get() : nullptr;
    if (!document || !selection)
        return nullptr;
    if (selection->vertices.empty()) {
        showStatusMessage(noneMessage);
        return nullptr;
    }
    document->commitDrawn();
    return selection;
}

// The objects are the shapes whose points are all selected. A handle mesh is no object of its
// own: it is shown and hidden with its shape, never alone.
std::vector<C2DMesh*> CRenderWindow::selectedObjectsFor(const QString& noneMessage)
{
    std::vector<C2DMesh*> meshes = m_renderArea->selectedMeshes(true, true);
    if (meshes.empty())
        showStatusMessage(noneMessage);
    return meshes;
}

// Goes to frame `from`, keys the points there and repeats that key on every frame up to `to`,
// walking away from `from` (the move takes an undo step of its own).
void CRenderWindow::repeatPointsKey(const std::vector<C2DVertex*>& points, int from, int to)
{
    goToFrame(from, true, true, true, true);
    repeatKeyOfPoints(points, from, to);
}

void CRenderWindow::showPointsToFront(C2DMesh* selection, bool showAll)
{
    CDrawn* document = drawn();
    const int cur = document->currentFrame;
    const std::vector<C2DVertex*> points = selection->vertices;
    const qulonglong count = points.size();
    saveFrameOfPoints(points, cur);
    int start = 0, end = 0;
    if (showAll && markedRange(&start, &end)) {
        repeatPointsKey(points, start, end);
        goToFrame(cur, true, true, true, true);
        showStatusMessage(tr("Show objects to front: %1 points now are shown from frame %2 "
                             "to %3")
                              .arg(count)
                              .arg(start)
                              .arg(end));
    } else if (showAll) {
        editKeysKeepingShapesWhole(points, [cur](C2DMesh& keyed) {
            for (C2DVertex* v : keyed.vertices)
                v->truncateKeyFramesAfter(cur);
        });
        showStatusMessage(tr("Show objects to front: %1 points now are shown until frame %2")
                              .arg(count)
                              .arg(document->frameEnd));
    } else {
        const int last = document->lastFrame;
        editKeysKeepingShapesWhole(points, [cur, last](C2DMesh& keyed) {
            for (int f = cur; f <= last; ++f)
                keyed.saveKeyFrame(f);
        });
        showStatusMessage(tr("Show objects to front: %1 points now are shown from frame %2 "
                             "to %3")
                              .arg(count)
                              .arg(cur)
                              .arg(last));
    }
}

// Over a marked range the document stays on the range's end frame.
void CRenderWindow::showPointsToBack(C2DMesh* selection)
{
    const int cur = drawn()->currentFrame;
    const std::vector<C2DVertex*> points = selection->vertices;
    saveFrameOfPoints(points, cur);
    int start = 0, end = 0;
    const bool ranged = markedRange(&start, &end);
    if (ranged) {
        repeatPointsKey(points, end, start);
    } else {
        editKeysKeepingShapesWhole(points, [cur](C2DMesh& keyed) {
            for (int f = cur; f >= 0; --f)
                keyed.saveKeyFrame(f);
        });
    }
    showStatusMessage(tr("Show objects to back: %1 points now are shown from frame %2 to %3")
                          .arg(points.size())
                          .arg(ranged ? end : cur)
                          .arg(ranged ? start : 0));
}

// The show and hide commands take no step for shapes already shown or hidden where they ask.
void CRenderWindow::fixSelectedToFrontFrames(bool showAll, bool wholeObjects)
{
    const EmptyStepGuard step(drawn());
    C2DMesh* selection =
        selectedPointsToShow(tr("Show objects to front: There is no selected points to be show"));
    if (!selection)
        return;
    if (wholeObjects)
        showObjectsToFront(m_renderArea->selectedMeshes(true, true), *drawn(), showAll);
    else
        showPointsToFront(selection, showAll);
    m_renderArea->refresh(true);
    updateAnimationUI();
}

void CRenderWindow::fixSelectedToBackFrames(bool wholeObjects)
{
    const EmptyStepGuard step(drawn());
    C2DMesh* selection =
        selectedPointsToShow(tr("Show objects to back: There is no selected points to be show"));
    if (!selection)
        return;
    if (wholeObjects)
        showObjectsToBack(m_renderArea->selectedMeshes(true, true), drawn()->currentFrame);
    else
        showPointsToBack(selection);
    m_renderArea->refresh(true);
    updateAnimationUI();
}

namespace {

bool visibleAt(const C2DVertex* v, int frame)
{
    return frame >= 0 && frame < v->keyFrames.size() && !v->keyFrames[frame].hidden;
}

// The frame whose keys show a mesh on the marked range: the range's start, else the latest
// frame before it, else the earliest after it, in the range first; -1 when none.
int sourceFrameForRange(const C2DMesh* mesh, int start)
{
    for (const C2DVertex* v : mesh->vertices)
        if (visibleAt(v, start))
            return start;
    for (const C2DVertex* v : mesh->vertices)
        for (int f = start - 1; f >= 0; --f)
            if (visibleAt(v, f))
                return f;
    // Past the range too: a shape that first appears after it is shown there as it first
    // appears, rather than left hidden under a message that says it is shown.
    for (const C2DVertex* v : mesh->vertices)
        for (int f = start + 1; f < v->keyFrames.size(); ++f)
            if (visibleAt(v, f))
                return f;
    return -1;
}

// The latest frame before cur at which some vertex of the mesh is visible; -1 when none.
int lastVisibleFrameBefore(const C2DMesh* mesh, int cur)
{
    for (const C2DVertex* v : mesh->vertices)
        for (int f = cur - 1; f >= 0; --f)
            if (visibleAt(v, f))
                return f;
    return -1;
}

// The current frame of the mesh becomes a copy of its last visible frame before it, shown or
// not; false, with the mesh unchanged, when it was never visible before.
bool repeatLastVisibleFrame(C2DMesh* mesh, int cur)
{
    const int k = lastVisibleFrameBefore(mesh, cur);
    if (k < 0)
        return false;
    for (C2DVertex* v : mesh->vertices) {
        v->ensureKeyFrame(std::max(cur, k), false);
        v->keyFrames[cur] = v->keyFrames[k];
    }
    return true;
}

// Every hidden key of the range becomes a shown copy of the frame that shows the mesh there;
// false, with the mesh unchanged, when no frame does.
bool showHiddenFramesOfRange(C2DMesh* mesh, int start, int end)
{
    const int a = sourceFrameForRange(mesh, start);
    if (a < 0)
        return false;
    for (C2DVertex* v : mesh->vertices) {
        v->ensureKeyFrame(std::max(end, a), false);
        for (int f = start; f <= end; ++f) {
            if (!v->keyFrames[f].hidden)
                continue;
            v->keyFrames[f] = v->keyFrames[a];
            v->keyFrames[f].hidden = 0;
        }
    }
    return true;
}

} // namespace

void CRenderWindow::fixSelectedToCurrentFrame()
{
    CDrawn* document = drawn();
    if (!document || !m_renderArea)
        return;
    const EmptyStepGuard step(document);
    const std::vector<C2DMesh*> meshes =
        selectedObjectsFor(tr("Show on current frame: there is no selected objects to show"));
    if (meshes.empty())
        return;
    document->commitDrawn();
    const int cur = document->currentFrame;
    saveFrameOf(meshes, cur);
    int start = 0, end = 0;
    const bool ranged = markedRange(&start, &end);
    for (C2DMesh* mesh : meshes) {
        bool shown = false;
        editKeysKeepingShapesWhole(mesh->vertices, [&](C2DMesh& keyed) {
            shown = ranged ? showHiddenFramesOfRange(&keyed, start, end)
                           : repeatLastVisibleFrame(&keyed, cur);
        });
        if (shown)
            mesh->loadKeyFrame(cur, false);
    }
    if (ranged)
        showStatusMessage(tr("Show on current frame: %1 objects are now shown from frame %2 to %3")
                              .arg(meshes.size())
                              .arg(start)
                              .arg(end));
    else
        showStatusMessage(tr("Show on current frame: %1 objects are now shown on frame %2")
                              .arg(meshes.size())
                              .arg(cur));
    m_renderArea->refresh(true);
}

void CRenderWindow::invalidateSelectedAtCurrentFrame()
{
    CDrawn* document = drawn();
    if (!document || !m_renderArea)
        return;
    const EmptyStepGuard step(document);
    const std::vector<C2DMesh*> meshes =
        selectedObjectsFor(tr("Hide on current frame: there is no selected objects to hide"));
    if (meshes.empty())
        return;
    document->commitDrawn();
    const int cur = document->currentFrame;
    int start = cur, end = cur;
    const bool ranged = markedRange(&start, &end);
    editObjectKeys(meshes, [start, end](C2DMesh& keyed) {
        keepFramesAfter(&keyed, end);
        hideFrames(&keyed, start, end);
    });
    loadFrameOf(meshes, cur);
    if (ranged) {
        clearFrameInOut();
        showStatusMessage(tr("Hide on current frame: %1 objects was hided from frame %2 to %3")
                              .arg(meshes.size())
                              .arg(start)
                              .arg(end));
    } else {
        showStatusMessage(tr("Hide on current frame: %1 objects was hided on frame %2")
                              .arg(meshes.size())
                              .arg(cur));
    }
    m_renderArea->refresh(true);
}

void CRenderWindow::invalidateSelectedToFrontFrames()
{
    CDrawn* document = drawn();
    if (!document || !m_renderArea)
        return;
    const EmptyStepGuard step(document);
    const QString none = tr("Hide to front: there is no selected objects to hide");
    if (m_renderArea->selectionMesh->vertices.empty()) {
        showStatusMessage(none);
        return;
    }
    document->commitDrawn();
    const std::vector<C2DMesh*> meshes = selectedObjectsFor(none);
    if (meshes.empty())
        return;
    const int cur = document->currentFrame;
    saveFrameOf(meshes, cur);
    int start = 0, end = 0;
    const bool ranged = markedRange(&start, &end);
    editObjectKeys(meshes, [=](C2DMesh& keyed) {
        if (ranged) {
            keepFramesAfter(&keyed, end);
            hideFrames(&keyed, start, end);
        } else {
            // Up to the key count itself, so frames grown later from the last key stay hidden;
            // the longest list's, as the lists of a shape need not end together (a paste on
            // some of its points keys them further).
            hideFrames(&keyed, cur, longestKeyList(keyed.vertices));
        }
    });
    showStatusMessage(tr("Hide to front: %1 objects was hided from frame %2 to %3")
                          .arg(meshes.size())
                          .arg(ranged ? start : cur)
                          .arg(ranged ? end : document->frameEnd));
    loadFrameOf(meshes, cur);
    m_renderArea->update();
}

void CRenderWindow::invalidateSelectedToBackFrames()
{
    CDrawn* document = drawn();
    if (!document || !m_renderArea)
        return;
    const EmptyStepGuard step(document);
    const std::vector<C2DMesh*> meshes =
        selectedObjectsFor(tr("Hide to back: There was no selected objects to hide"));
    if (meshes.empty())
        return;
    document->commitDrawn();
    const int cur = document->currentFrame;
    saveFrameOf(meshes, cur);
    int start = 0, end = cur;
    const bool ranged = markedRange(&start, &end);
    editObjectKeys(meshes, [start, end](C2DMesh& keyed) {
        keepFramesAfter(&keyed, end);
        for (int f = end; f >= start; --f)
            keyed.invalidateKeyFrame(f, -1, nullptr);
    });
    showStatusMessage(tr("Hide to back: %1 objects was hided from frame %2 to %3")
                          .arg(meshes.size())
                          .arg(ranged ? end : cur)
                          .arg(ranged ? start : 0));
    loadFrameOf(meshes, cur);
    m_renderArea->update();
}

void CRenderWindow::fixSelectedToFront()
{
    fixSelectedToFrontFrames(true, false);
}

void CRenderWindow::fixSelectedToBack()
{
    fixSelectedToBackFrames(false);
}

// The copy range is not saved with the drawing: setting it leaves the title's mark as it is.
void CRenderWindow::defineSelectedToFrameIn()
{
    if (CDrawn* document = drawn()) {
        document->frameIn = document->currentFrame;
        if (m_timelinePanel)
            m_timelinePanel->timelineWidget()->setFrameIn(document->currentFrame);
        repaintTimeline();
    }
}

void CRenderWindow::defineSelectedToFrameOut()
{
    if (CDrawn* document = drawn()) {
        document->frameOut = document->currentFrame;
        if (m_timelinePanel)
            m_timelinePanel->timelineWidget()->setFrameOut(document->currentFrame);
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
    QSet<C2DMesh*> completed; // a shape is added once, however many of its points differ
    for (size_t i = 0; i < selection->vertices.size(); ++i) { // the list grows meanwhile
        C2DVertex* v = selection->vertices[i];
        if (!v->owner || completed.contains(v->owner))
            continue;
        // Read through const: the key lists stay shared with the undo snapshots.
        const QVector<C2DKeyFrame>& keys = std::as_const(v->keyFrames);
        for (int s = in; s <= out; ++s) {
            const int t = reverse ? cur + (out - s) : cur + (s - in);
            if (s >= keys.size() || t >= keys.size())
                continue;
            if (keys[s].hidden != keys[t].hidden) {
                completed.insert(v->owner);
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

// Whole objects take the keys of in..out onto the frames from cur on, reversed or in order; a
// move hides the frames it took them from.
void pasteRangeOfObjects(const std::vector<C2DMesh*>& selected, int in, int out, int cur,
                         bool reverse, bool move)
{
    saveFrameOf(selected, cur);
    editKeysKeepingShapesWhole(verticesOf(selected), [=](C2DMesh& keyed) {
        if (reverse) {
            for (int f = out; f >= in; --f)
                keyed.copyKeyFrame(f, out + cur - f);
        } else {
            for (int f = in; f <= out; ++f) {
                keyed.copyKeyFrame(f, f + cur - in);
                if (move)
                    keyed.invalidateKeyFrame(f, -1, nullptr);
            }
        }
    });
    loadFrameOf(selected, cur);
}

// The drawing's key-frame entries of in..out repeated on the frames they were copied to.
void copyRangeEntries(CDrawn* document, int in, int out, int cur)
{
    const int d = cur - in;
    for (const auto& entry : document->sortedKeyFrames()) {
        if (entry.first < in || entry.first > out)
            continue;
        if (QPair<int, int>* existing = document->keyFrame(entry.first + d))
            existing->second = entry.second;
        else
            document->keyFrames.append({entry.first + d, entry.second});
    }
}

} // namespace

void CRenderWindow::runRangeCommand(RangeCommand command, bool wholeObjects)
{
    CDrawn* document = drawn();
    if (!document)
        return;
    const EmptyStepGuard step(document); // nothing marked to copy or move
    document->commitDrawn();
    takeMarkedRange(document);
    if (!document->meshes())
        return;
    const int in = document->frameIn, out = document->frameOut;
    if (in < 0 || out < in) {
        clearKeyFrameSelection();
        return;
    }
    if (wholeObjects)
        pasteRangeOfObjects(m_renderArea->selectedMeshes(true, true), in, out,
                            document->currentFrame, command == RangeCommand::Reverse,
                            command == RangeCommand::Move);
    else
        pasteRangeOfPoints(command, in, out);
    m_renderArea->refresh(true);
    clearKeyFrameSelection();
}

void CRenderWindow::pasteRangeOfPoints(RangeCommand command, int in, int out)
{
    CDrawn* document = drawn();
    const int cur = document->currentFrame;
    const bool reverse = command == RangeCommand::Reverse;
    completeObjectsChangingVisibility(m_renderArea, in, out, cur, reverse);
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    const bool hideSource = command == RangeCommand::Move &&
                            settings->hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline();
    editKeysKeepingShapesWhole(m_renderArea->selectionMesh->vertices, [=](C2DMesh& keyed) {
        keyed.saveKeyFrame(cur);
        keyed.copyFrameRange(in, out, cur, false, reverse);
        if (hideSource)
            hideUncoveredSource(&keyed, in, out, cur);
    });
    for (C2DMesh* mesh : *document->meshes())
        mesh->loadKeyFrame(cur, false);
    if (command == RangeCommand::Copy && settings->alsoCopyDrawnKeyFramesWhenCopyFrames())
        copyRangeEntries(document, in, out, cur);
    else if (command == RangeCommand::Move && settings->alsoMoveDrawnKeyFramesWhenMoveFrames())
        moveEntriesForRangeMove(document->keyFrames, in, out, cur);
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
    const EmptyStepGuard step(document); // no point selected
    document->commitDrawn();
    const QPair<int, int> span =
        frameSpan(frameInOut().first, frameInOut().second, document->currentFrame);
    if (span.first < 0)
        return;
    editKeysKeepingShapesWhole(m_renderArea->selectionMesh->vertices, [=](C2DMesh& keyed) {
        for (C2DVertex* v : keyed.vertices) {
            if (insert)
                insertFramesIntoKeys(v->keyFrames, span.first, span.second);
            else
                removeFramesFromKeys(v->keyFrames, span.first, span.second);
        }
    });
    for (C2DMesh* mesh : *document->meshes())
        mesh->loadKeyFrame(document->currentFrame, false);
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
    takeMarkedRange(document);
    CMeshList* meshes = document->meshes();
    if (!meshes)
        return;
    // Without a range or a selection nothing is stretched: no undo step.
    const bool ranged = document->frameIn >= 0 && document->frameOut >= document->frameIn;
    if (ranged && m_renderArea->commitSelectionEdit()) {
        const int in = document->frameIn, out = document->frameOut, cur = document->currentFrame;
        editKeysKeepingShapesWhole(m_renderArea->selectionMesh->vertices, [=](C2DMesh& keyed) {
            keyed.saveKeyFrame(cur);
            keyed.stretchFrameRange(in, out, cur, 2);
        });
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
    m_renderArea->removeDuplicateSelectedPoints();
    C2DMesh* selection = m_renderArea->selectionMesh.get();
    if (!m_renderArea->commitSelectionEdit()) {
        showStatusMessage(tr("Iterpolation: There is no selected objects to interpolate"));
        return;
    }
    if (!takeMarkedRange(document)) {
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

    auto* bones = static_cast<CBonesMeshRender*>(m_renderArea->bonesRender);
    const CPulledInJoints pulledIn = pullInJointsForInterpolation(bones);
    CInterpolationResult result;
    CMeshList* meshes = document->meshes();
    if (first >= 0 && last >= first && meshes) {
        const int cur = document->currentFrame;
        bool counted = false; // a completing second run counts nothing more
        editKeysKeepingShapesWhole(selection->vertices, [&](C2DMesh& keyed) {
            keyed.saveKeyFrame(cur);
            const CInterpolationResult run =
                keyed.interpolateKeyFrames(first, last, pulledIn.followed, 0);
            if (!counted)
                result = run;
            counted = true;
        });
        for (C2DMesh* mesh : *meshes)
            mesh->loadKeyFrame(document->currentFrame, false);
        m_renderArea->refresh(true);
    }
    const int count = int(selection->vertices.size());
    interpolateBones(pulledIn.followed, CMathCommon::ENonLinearInterpolationTypes(0));
    if (CLumevoraSettings::instance->clearDrawnKeyFramesAfterTimelineOperations()) {
        document->keyFrames.clear();
        clearKeyFrameSelection();
    }
    if (result.count == 0) {
        showStatusMessage(tr("Iterpolation: No interpolation was made"));
    } else {
        const QString kind = result.keyframed
                                 ? tr("Iterpolation: Keyframed interpolation was made on ")
                                 : tr("Iterpolation: Free interpolation was made on ");
        showStatusMessage(kind + QString::number(count) + tr(" vertices from frame ") +
                          QString::number(first) + tr(" to ") + QString::number(last));
    }
    releasePulledInJoints(bones, pulledIn);
}
