// Selection-wide commands the window's menus call: select all, invert, delete, toggle closed or
// filled, the spotlight, and the picture import.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>
#include <unordered_set>

namespace {
// The points of the meshes that go together, and of their handle meshes, leave the groups in one
// pass; each mesh dying alone would scan every group again.
void releaseFromGroups(CDrawn& drawn, const CMeshList& meshes, const std::vector<C2DMesh*>& doomed)
{
    if (drawn.groups.empty())
        return;
    // A hash set of the frame's meshes, so that each membership test in leave does not walk the
    // list.
    const std::unordered_set<const C2DMesh*> listed(meshes.begin(), meshes.end());
    std::vector<C2DMesh*> leaving;
    const auto leave = [&](C2DMesh* mesh) {
        // The list test comes before the mesh is read, so a handle pointer that is not in the
        // frame's list is not followed. The keepGroups test also stops a handle mesh from being
        // entered twice, once for itself and once through its shape.
        if (!mesh || !listed.count(mesh) || !mesh->tool || mesh->keepGroups)
            return;
        leaving.push_back(mesh);
        mesh->setKeepGroups(1);
    };
    for (C2DMesh* mesh : doomed) {
        leave(mesh);
        for (C2DMesh* handle : mesh->handleMeshes)
            leave(handle);
    }
    drawn.removeMeshesFromGroups(leaving);
}

// Both bounds are inclusive and are cut to the keys that exist: with 10 keys, a range of -1 to 20
// looks at frames 0 to 9. A range wholly past the last key counts as not visible.
bool hasVisibleKeyIn(const C2DVertex* v, qint64 first, qint64 last)
{
    for (qint64 f = std::max<qint64>(first, 0); f <= last && f < v->keyFrames.size(); ++f)
        if (!v->keyFrames[int(f)].hidden)
            return true;
    return false;
}
} // namespace

// Replaces the selection with the unlocked points. Without the range flag, visibility is judged by
// each mesh at the current frame; with it, by each point's keys, so a shape hidden now is still
// taken if it shows somewhere in the range.
void CRenderArea::selectAll(bool acrossTimelineRange)
{
    clearSelection();
    CMeshList* meshes = drawnMeshes();
    if (!meshes) {
        update();
        return;
    }
    std::vector<C2DVertex*>& selection = selectionMesh->vertices;
    if (!acrossTimelineRange) {
        for (C2DMesh* mesh : *meshes)
            if (!mesh->isHidden)
                for (C2DVertex* v : mesh->vertices)
                    if (!v->locked)
                        selection.push_back(v);
        mainWindow->showStatusMessage(
            selection.empty()
                ? tr("There is no selected object")
                : tr("All objects are select (except hided objects at current frame)"),
            0, false);
    } else {
        // Here last is itself part of the range, and hasVisibleKeyIn is given it unchanged.
        const auto [first, last] = frameInOutOrAll();
        qDebug("Selecionando tudo de %lld - %lld", first, last + 1);
        for (C2DMesh* mesh : *meshes)
            for (C2DVertex* v : mesh->vertices)
                if (!v->locked && hasVisibleKeyIn(v, first, last))
                    selection.push_back(v);
    }
    update();
}

// Locked points never enter the result, even though they were not selected. The new selection
// follows the order of the mesh list, not the order in which points were picked. Callers that
// change the selection further pass false to put off the repaint.
void CRenderArea::invertSelection(bool repaint)
{
    CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return;
    // The set is a copy for quick lookup; the old selection stays untouched until the finished
    // result is moved over it.
    const QSet<const C2DVertex*> selected(selectionMesh->vertices.begin(),
                                          selectionMesh->vertices.end());
    std::vector<C2DVertex*> inverted;
    for (C2DMesh* mesh : *meshes)
        for (C2DVertex* v : mesh->vertices)
            if (!v->locked && !selected.contains(v))
                inverted.push_back(v);
    selectionMesh->vertices = std::move(inverted);
    if (repaint)
        update();
}

// Finds neighbouring selected points of the same mesh and returns them as start and end. Each
// point taken from the working copy yields at most one segment. With points 0, 1, 2 of an open
// shape selected in that order, 0 gives (0, 1), 1 gives (1, 2), and 2 finds no partner left.
std::vector<std::pair<C2DVertex*, C2DVertex*>> CRenderArea::selectedSegments() const
{
    std::vector<std::pair<C2DVertex*, C2DVertex*>> result;
    std::vector<C2DVertex*> work = selectionMesh->vertices;
    size_t i = 0;
    while (i < work.size()) {
        C2DVertex* v = work[i];
        C2DMesh* mesh = v->owner;
        C2DMeshRender* owner = toolOf(mesh);
        bool paired = false;
        if (owner && owner->hasControlPoints() && mesh->vertexCount() >= 2) {
            const int iv = v->indexInMesh();
            const int n = mesh->vertexCount();
            for (C2DVertex* w : work) {
                if (w == v || w->owner != mesh)
                    continue;
                const int iw = w->indexInMesh();
                // The closing segment runs from the last point to the first, so with 4 points it
                // is (3, 0). It is tested before plain adjacency, which decides the case of a
                // closed mesh with two points: starting from point 1 it gives (1, 0).
                if (iv == n - 1 && iw == 0 && mesh->isClosed)
                    result.emplace_back(v, w);
                else if (iv == iw + 1)
                    result.emplace_back(w, v);
                else if (iv + 1 == iw)
                    result.emplace_back(v, w);
                else
                    continue;
                paired = true;
                break;
            }
        }
        // A paired point is removed so that its partner does not report the same segment again.
        // The index stays put then, because the next point has slid into this slot.
        if (paired)
            work.erase(work.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    return result;
}

// Unlike animationRange, the second frame is the last one included, and without a complete in/out
// pair the whole drawing is meant, not the part from the current frame on. In 12 and out 5 give 5
// and 12. It reads drawn unchecked.
std::pair<qint64, qint64> CRenderArea::frameInOutOrAll() const
{
    auto [in, out] = mainWindow->frameInOut();
    if (in < 0 || out < 0)
        return {drawn->frameStart, drawn->frameEnd};
    if (in > out)
        std::swap(in, out);
    return {in, out};
}

std::vector<C2DVertex*> CRenderArea::selectedBones() const
{
    return bonesOps ? bonesOps->selectedBones() : std::vector<C2DVertex*>();
}

void CRenderArea::deleteSelection()
{
    CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return;
    // The meshes go from the top of the list down and are looked for from the top, so that
    // neither the search nor the erase walks the meshes that stay below them.
    const auto listed = [meshes](const C2DMesh* mesh) {
        return std::find(meshes->rbegin(), meshes->rend(), mesh);
    };
    // The tool is told while the mesh is still alive and listed. The position is looked up only
    // after that call, so nothing the tool does to the list can make the iterator stale.
    const auto deleteListed = [&](C2DMesh* mesh) {
        if (C2DMeshRender* owner = toolOf(mesh))
            owner->onMeshDeleted(mesh);
        const auto at = listed(mesh);
        // A reverse iterator's base lies one place after its element, hence the extra step. For
        // the mesh at index 3, at.base() points to index 4 and std::next(at).base() to index 3,
        // the one to erase.
        if (at != meshes->rend())
            meshes->erase(std::next(at).base());
        delete mesh;
    };
    // A handle mesh goes with its shape, never alone: a point would be left without handles.
    const std::vector<C2DMesh*> doomed = selectedMeshes(true, true);
    // Must come before the first delete, because it reads the doomed meshes and their handle
    // lists.
    releaseFromGroups(*drawn, *meshes, doomed);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        C2DMesh* mesh = *it;
        // A handle mesh may have gone with its shape already.
        if (listed(mesh) == meshes->rend())
            continue;
        // The handle meshes go first: dying, they let go of their shape's vertices.
        const std::vector<C2DMesh*> handles = mesh->handleMeshes;
        for (C2DMesh* handle : handles)
            if (handle && listed(handle) != meshes->rend())
                deleteListed(handle);
        deleteListed(mesh);
    }
    // The selection still points at vertices of the deleted meshes, so it has to be emptied before
    // the repaint.
    clearSelection();
    update();
}

// Each mesh flips its own state, so a mixed selection stays mixed: one open and one closed shape
// swap. The empty case returns before commitDrawn, so it makes no undo step.
void CRenderArea::toggleSelectedMeshesClosed()
{
    const std::vector<C2DMesh*> meshes = selectedMeshes(true, false);
    if (meshes.empty())
        return;
    commitDrawn();
    for (C2DMesh* mesh : meshes)
        mesh->isClosed = !mesh->isClosed;
    update();
}

// Flips each mesh separately, as toggleSelectedMeshesClosed does, and likewise leaves before the
// snapshot when nothing is selected.
void CRenderArea::toggleSelectedMeshesOpaque()
{
    const std::vector<C2DMesh*> meshes = selectedMeshes(true, false);
    if (meshes.empty())
        return;
    commitDrawn();
    for (C2DMesh* mesh : meshes)
        mesh->isOpaque = !mesh->isOpaque;
    update();
}

// The spotlight is on exactly while a group with its name exists; no other flag records it.
// Turning it on locks what is not selected, or everything unlocked and visible when nothing is.
void CRenderArea::toggleSpotlight(bool repaint)
{
    if (!drawn)
        return;
    commitDrawn();
    if (C2DMesh* spotlight = drawn->groupByName(spotlightGroupName())) {
        // The lock is lifted through the group, so this has to happen before the group is deleted;
        // afterwards its members could no longer be reached this way.
        spotlight->locked = false;
        spotlight->applyGroupLock();
        drawn->deleteGroup(spotlight);
        if (repaint)
            update();
        return;
    }
    if (selectionMesh->vertices.empty())
        selectAll(false);
    else
        invertSelection(false);
    C2DMesh* group = drawn->createGroup(selectionMesh.get(), spotlightGroupName(), true);
    // createGroup can return null, in which case nothing is locked and the button is left alone,
    // but the selection is still cleared.
    if (group) {
        group->locked = true;
        group->applyGroupLock();
    }
    clearSelection();
    if (repaint)
        update();
    if (group)
        mainWindow->checkGroupLockButton(group);
}

bool CRenderArea::importImage(const QString& file, QString* refusal)
{
    // A missing file is refused without filling in the refusal text; only a picture that was tried
    // and not read sets it.
    if (!QFile::exists(file) || !drawn)
        return false;
    // Read before the snapshot: a picture that adds nothing is no undo step.
    PictureRead read = readPicture(file, largestPictureSide());
    if (read.status != PictureStatus::Read) {
        if (refusal)
            *refusal = read.status == PictureStatus::TooLarge
                           ? tooLargePictureMessage(file, read.size, largestPictureSide())
                           : unreadablePictureMessage(file);
        return false;
    }
    // Named after the process clock; a name already used would replace that picture.
    long stamp = long(std::clock());
    while (drawn->hasTexture(QString::number(stamp)))
        ++stamp;
    auto texture = std::make_unique<CTexture>(QString::number(stamp));
    // Assigns just the QImage part of the texture, so the name given to the constructor is kept.
    static_cast<QImage&>(*texture) = std::move(read.image);
    commitDrawn();
    makeCurrent();
    // Ownership passes to the drawing here. From now on only the returned pointer is used, as the
    // drawing decides which texture it stands for. The call sits between makeCurrent and
    // doneCurrent so that it runs with the widget's GL context current.
    CTexture* registered = drawn->addTexture(texture.release());
    doneCurrent();
    registered->setColorTexture(true);
    if (!imageRender)
        return false;
    // The image tool makes the mesh without becoming current: in edition mode it would take
    // the place of the tool that Tab returns to.
    C2DMesh* mesh = imageRender->createMesh();
    // One picture pixel becomes one canvas unit, with the top left corner at the origin. A 640 by
    // 480 picture gets the corners (0, 0), (640, 0), (640, 480) and (0, 480), in order around the
    // rectangle.
    const float w = float(registered->width());
    const float h = float(registered->height());
    CPen pen;
    pen.width = 1.0f;
    pen.alphaV = 1.0f;
    pen.texture = registered;
    pen.textureName = registered->textureName;
    for (const QPointF corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        C2DVertex* v = mesh->addVertex(float(corner.x()), float(corner.y()), &pen, -1);
        v->pen->width = 1.0f;
        v->pen->alphaV = 1.0f;
        v->pen->texture = registered;
        v->pen->textureName = registered->textureName;
    }
    drawnMeshes()->append(mesh);
    // The mesh was just appended, so the last index names it alone and the older meshes are not
    // keyed again.
    enterAtCurrentFrame(drawnMeshes()->count() - 1);
    refresh(true);
    return true;
}

// Keys every mesh from firstNew to the end of the list, so new meshes must have been appended in
// one run. A negative index starts at 0, and one past the end does nothing.
void CRenderArea::enterAtCurrentFrame(qint64 firstNew)
{
    CMeshList* meshes = drawnMeshes();
    if (!meshes || !drawn)
        return;
    // Handle meshes are keyed with the point they belong to.
    for (qint64 i = std::max<qint64>(firstNew, 0); i < meshes->count(); ++i) {
        C2DMesh* mesh = meshes->at(int(i));
        if (mesh && !(mesh->tool && mesh->tool->isControlPointTool()))
            mesh->enterAtFrame(drawn->currentFrame);
    }
}

void CRenderArea::cloneMeshes(const std::vector<C2DMesh*>& source, std::vector<C2DMesh*>& target)
{
    CDrawn::cloneMeshes(source, target);
}
