// Copy, cut and paste of the selected meshes. The clipboard holds clones that belong to no frame
// list, with copies of the pictures their pens use: New, Open and texture replacement delete the
// document's textures, and a paste must not draw with freed ones.
#include "canvas/CRenderArea.h"

#include "canvas/ICanvasHost.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IMeshTool.h"

#include <QHash>
#include <QSet>

namespace {
int toolIdOf(const C2DMesh* mesh)
{
    return mesh->tool ? mesh->tool->toolId : 0;
}

// The mesh and the brush strokes it carries, each with its handle meshes, handles first: a dying
// handle mesh lets go of its shape's vertex.
void collectOwned(C2DMesh* mesh, QSet<C2DMesh*>& seen, std::vector<C2DMesh*>& order)
{
    for (C2DMesh* brush : mesh->brushes)
        if (brush && !seen.contains(brush))
            collectOwned(brush, seen, order);
    if (seen.contains(mesh))
        return;
    seen.insert(mesh);
    for (C2DMesh* handle : mesh->handleMeshes)
        if (handle && !seen.contains(handle)) {
            seen.insert(handle);
            order.push_back(handle);
        }
    order.push_back(mesh);
}

template <typename Visit>
void forEachPen(const std::vector<C2DMesh*>& meshes, Visit visit)
{
    for (C2DMesh* mesh : meshes) {
        for (C2DVertex* v : mesh->vertices)
            if (v->pen)
                visit(v->pen);
        for (C2DMesh* brush : mesh->brushes)
            for (C2DVertex* v : brush->vertices)
                if (v->pen)
                    visit(v->pen);
    }
}
} // namespace

void CRenderArea::clearClipboard()
{
    QSet<C2DMesh*> seen;
    std::vector<C2DMesh*> order;
    for (C2DMesh* entry : clipboardMeshes)
        collectOwned(entry, seen, order);
    for (C2DMesh* mesh : order)
        delete mesh;
    clipboardMeshes.clear();
    clipboardTextures.clear();
}

void CRenderArea::copySelection()
{
    if (!drawn)
        return;
    mainWindow->saveSelectedKeyFrame(drawn->currentFrame);
    clearClipboard();
    // A clone takes the keys, and the paste shows the current frame's: each copied mesh stores
    // its live state first, handles and strokes that are not wholly selected too.
    const int frame = drawn->currentFrame;
    const auto cloneAsShown = [frame](C2DMesh* mesh) {
        mesh->saveKeyFrame(frame);
        return mesh->clone(false);
    };
    QHash<const C2DMesh*, C2DMesh*> cloned;
    const QSet<const C2DVertex*> selected = selectedVertexSet();
    const auto hasSelectedPoint = [&selected](const C2DMesh* mesh) {
        return areVerticesIn(mesh->vertices, selected, false);
    };
    for (C2DMesh* mesh : selectedMeshes(true, false)) {
        const int id = toolIdOf(mesh);
        if (id == toInt(ToolId::Handles))
            continue;
        if (id == toInt(ToolId::Pen)) {
            C2DMesh* copy = cloneAsShown(mesh);
            clipboardMeshes.push_back(copy);
            for (C2DMesh* brush : mesh->brushes) {
                if (!brush || !hasSelectedPoint(brush))
                    continue;
                C2DMesh*& brushCopy = cloned[brush];
                if (!brushCopy)
                    brushCopy = cloneAsShown(brush);
                copy->addBrush(brushCopy);
            }
            continue;
        }
        const bool heldBySelected =
            std::any_of(mesh->brushOwners.begin(), mesh->brushOwners.end(),
                        [&](const C2DMesh* o) { return o && hasSelectedPoint(o); });
        if (heldBySelected || cloned.contains(mesh))
            continue;
        C2DMesh* copy = cloneAsShown(mesh);
        cloned.insert(mesh, copy);
        clipboardMeshes.push_back(copy);
    }
    forEachPen(clipboardMeshes, [this](CPen* pen) {
        if (pen->textureName.isEmpty() || clipboardTextures.contains(pen->textureName))
            return;
        if (const CTexture* texture = drawn->textureByName(pen->textureName))
            clipboardTextures.insert(pen->textureName,
                                     {QImage(*texture), texture->isColorTexture()});
    });
}

void CRenderArea::cutSelection()
{
    if (!drawn)
        return;
    mainWindow->saveSelectedKeyFrame(drawn->currentFrame);
    copySelection();
    deleteSelection();
}

CTexture* CRenderArea::clipboardTexture(const QString& name)
{
    const auto it = clipboardTextures.constFind(name);
    if (it == clipboardTextures.constEnd())
        return drawn->textureByName(name);
    auto* texture = new CTexture(name);
    static_cast<QImage&>(*texture) = it->image;
    texture->setColorTexture(it->isColorTexture);
    makeCurrent();
    // The drawing's own when it holds that picture; else the copied one under a name of its own,
    // so that the drawing's strokes and the pasted ones both keep their look.
    return drawn->takeInTexture(texture);
}

void CRenderArea::rebindPastedPens(const std::vector<C2DMesh*>& meshes)
{
    QHash<QString, CTexture*> takenIn; // by the name the clipboard gives, once per paste
    forEachPen(meshes, [&](CPen* pen) {
        if (pen->textureName.isEmpty())
            return;
        auto found = takenIn.find(pen->textureName);
        if (found == takenIn.end())
            found = takenIn.insert(pen->textureName, clipboardTexture(pen->textureName));
        pen->texture = *found;
        if (*found)
            pen->textureName = (*found)->textureName;
    });
}

void CRenderArea::pasteSelection()
{
    // An empty clipboard pastes nothing: no undo step.
    CMeshList* frame = drawnMeshes();
    if (frame && clipboardMeshes.empty())
        return;
    commitDrawn();
    if (frame) {
        std::vector<C2DMesh*> added;
        QHash<const C2DMesh*, C2DMesh*> pastedStrokes;
        const auto appendWithHandles = [&](C2DMesh* mesh) {
            added.push_back(mesh);
            for (C2DMesh* handle : mesh->handleMeshes)
                if (handle) {
                    frame->append(handle);
                    added.push_back(handle);
                }
        };
        for (C2DMesh* entry : clipboardMeshes) {
            C2DMesh* copy = entry->clone(false);
            copy->isHidden = entry->isHidden;
            frame->append(copy);
            for (C2DMesh* stroke : entry->brushes) {
                C2DMesh*& strokeCopy = pastedStrokes[stroke];
                if (!strokeCopy) {
                    strokeCopy = stroke->clone(false);
                    for (C2DMesh* handle : strokeCopy->handleMeshes)
                        if (handle) {
                            frame->append(handle);
                            added.push_back(handle);
                        }
                    copy->addBrush(strokeCopy);
                    frame->append(strokeCopy);
                } else {
                    copy->addBrush(strokeCopy);
                }
            }
            appendWithHandles(copy);
        }
        rebindPastedPens(added);
        clearSelection();
        QSet<const C2DMesh*> strokesSelected;
        for (C2DMesh* mesh : added) {
            for (C2DVertex* v : mesh->vertices)
                selectionMesh->vertices.push_back(v);
            for (C2DMesh* stroke : mesh->brushes) {
                if (!stroke || strokesSelected.contains(stroke))
                    continue;
                strokesSelected.insert(stroke);
                for (C2DVertex* v : stroke->vertices)
                    selectionMesh->vertices.push_back(v);
            }
        }
    }
    if (drawn)
        mainWindow->loadSelectedKeyFrame(drawn->currentFrame);
    refresh(true);
}
