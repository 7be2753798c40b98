// The selection: an ordered list of the document's vertices kept in selectionMesh.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QAction>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <climits>

// Keeps the selection, held as the vertices of selectionMesh, and answers questions about it.
// Edits to single vertices or whole meshes are passed on to drawn, with the repaint left to the
// caller's flag so that several edits can share one update(). The queries read selectionMesh
// directly, mostly through a hash set or per-mesh counts, to find which meshes are partly or
// wholly selected and where the selection lies on screen. The context menu commands start from the
// vertex stored in the triggering action, turn it into a screen point or a mesh, and select the
// object found there.
void CRenderArea::selectVertex(C2DVertex* v, bool repaint)
{
    if (drawn)
        drawn->selectVertex(v, false);
    if (repaint)
        update();
}

void CRenderArea::unselectVertex(C2DVertex* v, bool repaint)
{
    // A null vertex ends the call before the repaint, so no update() follows even when repaint is
    // true.
    if (!v)
        return;
    if (drawn)
        drawn->unselectVertex(v, false);
    if (repaint)
        update();
}

void CRenderArea::selectMeshPoints(C2DMesh* mesh, bool repaint, bool withHandleMeshes,
                                   bool withBrushes)
{
    if (drawn)
        drawn->selectMeshPoints(mesh, false, withHandleMeshes, withBrushes);
    if (repaint)
        update();
}

void CRenderArea::unselectMeshPoints(C2DMesh* mesh, bool repaint)
{
    if (drawn)
        drawn->unselectMeshPoints(mesh, false);
    if (repaint)
        update();
}

void CRenderArea::clearSelection()
{
    // An already empty selection returns here, so no status bar refresh is queued for it.
    if (!selectionMesh || selectionMesh->vertices.empty())
        return;
    selectionMesh->clearVertexList();
    // A count in the status bar is told again once the command that emptied the selection
    // (Group and Lock, Delete, Cut, a new selection) has run to its end.
    if (mainWindow->showsSelectionCount())
        QTimer::singleShot(0, this, [this] { retellSelectionCount(); });
}

// The number is the length of the list, so a vertex held twice counts twice. selectionMesh must
// exist; retellSelectionCount tests that before calling.
QString CRenderArea::selectionCountText() const
{
    return tr("Selection: you have ") + QString::number(selectionMesh->vertices.size()) +
           tr(" points selected. To unselect them just press ESC");
}

void CRenderArea::retellSelectionCount()
{
    // The status bar is asked again because this runs from the event loop after clearSelection has
    // returned, and another message may have replaced the count by then.
    if (!mainWindow->showsSelectionCount() || !selectionMesh)
        return;
    if (!selectionMesh->vertices.empty())
        mainWindow->showSelectionCount(selectionCountText());
    else if (editionMode)
        mainWindow->showToolHint(ToolHint::Selection);
    else
        mainWindow->showToolHint(activeTool ? activeTool->toolHint : ToolHint::Drawing);
}

void CRenderArea::removeDuplicateSelectedPoints()
{
    selectionMesh->removeDuplicateVertices();
}

void CRenderArea::removeVertexReferences(C2DVertex* v)
{
    if (drawn)
        drawn->removeVertexReferences(v);
}

void CRenderArea::deleteVertexEverywhere(C2DVertex* v)
{
    // Dropping the references takes the vertex out of its own mesh's list as well.
    removeVertexReferences(v);
    if (v->owner)
        v->owner->removeVertex(v);
    // v is freed here, after its references are gone; callers must not use the pointer afterwards.
    delete v;
}

// Each call builds a new set from the whole selection, so code testing several meshes should build
// it once and pass it to areVerticesIn, as entirelySelectedOwnerMeshes does.
QSet<const C2DVertex*> CRenderArea::selectedVertexSet() const
{
    return QSet<const C2DVertex*>(selectionMesh->vertices.begin(), selectionMesh->vertices.end());
}

// For an empty list the answer is true with all set and false without it, as std::all_of and
// std::any_of define.
bool CRenderArea::areVerticesIn(const std::vector<C2DVertex*>& vertices,
                                const QSet<const C2DVertex*>& selected, bool all)
{
    const auto isSelected = [&](const C2DVertex* v) {
        return selected.contains(v);
    };
    return all ? std::all_of(vertices.begin(), vertices.end(), isSelected)
               : std::any_of(vertices.begin(), vertices.end(), isSelected);
}

bool CRenderArea::isMeshEntirelySelected(C2DMesh* mesh) const
{
    return areVerticesIn(mesh->vertices, selectedVertexSet(), true);
}

bool CRenderArea::areVerticesSelected(const std::vector<C2DVertex*>& vertices, bool all) const
{
    // Without this test an empty list would count as selected when all is true.
    if (vertices.empty())
        return false;
    return areVerticesIn(vertices, selectedVertexSet(), all);
}

// The result follows the order of the document's mesh list, not the order of selection.
// joinSelectedMeshes depends on it: when two meshes of the same tool are joined, the earlier one
// in the list is the target and the later one is merged into it.
std::vector<C2DMesh*> CRenderArea::selectedMeshes(bool entirelySelected,
                                                  bool skipHandleMeshes) const
{
    std::vector<C2DMesh*> result;
    const CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return result;
    // Selected vertices counted per owner mesh: one pass over the selection, one over the meshes.
    QHash<const C2DMesh*, int> selectedPerMesh;
    // Guards the counts against a vertex listed twice: with three of a mesh's four points
    // selected, one of them twice, the count would reach 4 and the mesh would pass as entirely
    // selected.
    QSet<const C2DVertex*> seen;
    for (const C2DVertex* v : selectionMesh->vertices)
        if (v->owner && !seen.contains(v)) {
            seen.insert(v);
            ++selectedPerMesh[v->owner];
        }
    for (C2DMesh* mesh : *meshes) {
        // A mesh without vertices counts as entirely selected.
        const int count = selectedPerMesh.value(mesh, 0);
        // With entirelySelected, 3 of 4 points is too few and the mesh is skipped; without it, a
        // single selected point is enough, and a mesh without vertices is left out.
        if (entirelySelected ? count < mesh->vertexCount() : count == 0)
            continue;
        if (skipHandleMeshes) {
            C2DMeshRender* owner = toolOf(mesh);
            if (owner && owner->isControlPointTool())
                continue;
        }
        result.push_back(mesh);
    }
    return result;
}

// Unlike selectedMeshes, this starts from the selected vertices, so the meshes come in the order
// their first point was selected, handle meshes are kept, and no check is made that a mesh is in
// the document's list.
std::vector<C2DMesh*> CRenderArea::entirelySelectedOwnerMeshes() const
{
    std::vector<C2DMesh*> result;
    QSet<const C2DMesh*> taken;
    const QSet<const C2DVertex*> selected = selectedVertexSet();
    for (const C2DVertex* v : selectionMesh->vertices) {
        C2DMesh* owner = v->owner;
        if (!owner || taken.contains(owner))
            continue;
        // Marked before the test, so a partly selected mesh is examined once and not again for
        // each of its points.
        taken.insert(owner);
        if (areVerticesIn(owner->vertices, selected, true))
            result.push_back(owner);
    }
    return result;
}

QRect CRenderArea::selectionScreenRect(bool skipHidden) const
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const C2DVertex* v : selectionMesh->vertices) {
        if (skipHidden && v->owner && v->owner->isHidden)
            continue;
        const float x = v->x * zoom + panX;
        const float y = v->y * zoom + panY;
        // The first counted point sets both corners; starting from the zeros would stretch the
        // rectangle to the screen origin.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            continue;
        }
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // The empty rectangle's corners are stated directly: computing them would overflow.
    if (!any)
        return QRect(QPoint(INT_MAX, INT_MAX), QPoint(-2, -2));
    // The size is truncated separately from the corner: x from 10.7 to 20.2 gives left 10 and
    // width int(9.5) = 9.
    return QRect(int(minX), int(minY), int(maxX - minX), int(maxY - minY));
}

QPoint CRenderArea::selectionCenter(bool skipHidden) const
{
    QRect r = selectionScreenRect(skipHidden);
    // Nothing (visible) selected: the marker rectangle has no centre, so the whole selection's
    // or else the canvas's own centre stands in.
    if (r.left() > r.right() && skipHidden)
        r = selectionScreenRect(false);
    if (r.left() > r.right())
        return QPoint(width() / 2, height() / 2);
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

// ---- select-entire-object commands of the context menu's Selection submenu -------------------

C2DVertex* CRenderArea::contextMenuVertex() const
{
    // sender() is set only while a slot runs because of a signal, so a direct call to one of the
    // menu handlers gets nullptr here and does nothing.
    const auto* action = qobject_cast<const QAction*>(sender());
    // Testing selectionOps here lets the callers use it without a check of their own once they
    // hold a vertex.
    if (!action || !selectionOps || !drawn)
        return nullptr;
    // The menu stays open while shortcuts still reach the window: an undo or a delete may have
    // freed its point since it was shown.
    auto* vertex = static_cast<C2DVertex*>(action->data().value<void*>());
    for (const C2DMesh* mesh : *drawn->meshes())
        if (mesh->hasVertex(vertex))
            return vertex;
    return nullptr;
}

QPoint CRenderArea::screenPointOf(const C2DVertex* v) const
{
    return QPoint(int(v->x * zoom + panX), int(v->y * zoom + panY));
}

void CRenderArea::selectEntireObjectFromMenu(bool withBrushes, bool brushesOnly)
{
    C2DVertex* vertex = contextMenuVertex();
    if (!vertex)
        return;
    const QPoint p = screenPointOf(vertex);
    selectionOps->selectEntireObjectAt(p.x(), p.y(), withBrushes, false, -1, brushesOnly);
    // The clicked point is not a result of a brushes-only choice, so it is dropped unless
    // contextVertexWasSelected says to keep it.
    if (brushesOnly) {
        if (!contextVertexWasSelected)
            unselectVertex(vertex, false);
        update();
    }
}

void CRenderArea::selectEntireObjectBehind(bool withBrushes)
{
    C2DVertex* vertex = contextMenuVertex();
    if (!vertex || !vertex->owner)
        return;
    const QPoint p = screenPointOf(vertex);
    C2DMesh* mesh = vertex->owner;
    C2DMeshRender* owner = toolOf(mesh);
    // A handle mesh is searched from the shape it hangs on: the limit is the index of its
    // joinParent, or -1 if it has none.
    if (owner && owner->isControlPointTool()) {
        const C2DMesh* parent = mesh->joinParent();
        const qint64 limit = parent ? parent->indexInDocument() : -1;
        const CObjectHit hit = selectionOps->hitTestObject(p.x(), p.y(), limit, false);
        C2DMesh* chosen = hit.found ? hit.mesh : nullptr;
        // If the hit is itself a handle mesh, one more search is made with that mesh's index as
        // the limit, and its result is taken whatever its tool.
        if (chosen && toolOf(chosen) && toolOf(chosen)->isControlPointTool()) {
            const CObjectHit behind =
                selectionOps->hitTestObject(p.x(), p.y(), chosen->indexInDocument(), false);
            chosen = behind.found ? behind.mesh : nullptr;
        }
        if (chosen)
            selectMeshPoints(chosen, true, true, withBrushes);
    } else {
        selectionOps->selectEntireObjectAt(p.x(), p.y(), withBrushes, false,
                                           mesh->indexInDocument(), false);
    }
    // Reached by both branches, even when no object was found, so the clicked point may be
    // unselected with nothing selected in its place.
    if (!contextVertexWasSelected) {
        unselectVertex(vertex, false);
        update();
    }
}

void CRenderArea::onSelectEntireObjectActionTriggered()
{
    selectEntireObjectFromMenu(false, false);
}

void CRenderArea::onSelectEntireObjectAndAllItsBrushesActionTriggered()
{
    selectEntireObjectFromMenu(true, false);
}

void CRenderArea::onSelectAllBrushesFromThisPointActionnTriggered()
{
    selectEntireObjectFromMenu(true, true);
}

void CRenderArea::onSelectEntireObjectBehindActionTriggered()
{
    selectEntireObjectBehind(false);
}

void CRenderArea::onSelectEntireObjectBehindAndAllItsBrusheActionTriggered()
{
    selectEntireObjectBehind(true);
}

void CRenderArea::onSelectEntireSkinFromThisBoneActionTriggered()
{
    C2DVertex* vertex = contextMenuVertex();
    if (!vertex || !bonesOps)
        return;
    if (C2DMesh* skin = bonesOps->skinGroupOf(vertex)) {
        selectMeshPoints(skin, true, false, false);
        // Leaves each point in the list once, since selectionCountText would count a repeated one
        // twice.
        selectionMesh->removeDuplicateVertices();
    }
}
