// Commands that add, remove or rebuild shapes of the selection.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

void CRenderArea::deleteMesh(C2DMesh* mesh, bool repaint)
{
    CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return;
    // A mesh outside frame 0 (an undo snapshot's copy) belongs to someone else.
    if (meshes->contains(mesh)) {
        // Its points leave the selection with it, so no handle dangles there.
        unselectMeshPoints(mesh, false);
        if (C2DMeshRender* owner = toolOf(mesh))
            owner->onMeshDeleted(mesh);
        meshes->deleteMesh(mesh);
    }
    if (repaint)
        update();
}
