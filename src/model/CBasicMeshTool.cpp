/*
 * Turns a tool id into a fixed set of traits and makes meshes stamped with that id; the traits
 * handed to the constructor decide what the tool answers and whether its meshes are opaque.
 */
#include "model/CBasicMeshTool.h"

#include "model/C2DMesh.h"

CBasicMeshTool::CBasicMeshTool(int id, const Traits& traits) : m_traits(traits)
{
    toolId = id;
}

CBasicMeshTool::Traits CBasicMeshTool::traitsOf(int id)
{
    Traits traits;
    switch (id) {
    case 100:
        traits.shape = true;
        traits.controlPoints = true;
        break;
    case 101:
    case 102:
        traits.brushStroke = true;
        traits.controlPoints = true;
        break;
    case 1001:
        traits.controlPoint = true;
        break;
    case 8899:
    case 0:
        traits.shape = true;
        break;
    // Id -1 is the one case whose tool answers false to isSavedInDocument.
    case -1:
        traits.saved = false;
        break;
    default: // 8798 images, 8799 staples
        break;
    }
    return traits;
}

C2DMesh* CBasicMeshTool::createMesh()
{
    C2DMesh* mesh = new C2DMesh(this);
    mesh->isOpaque = m_traits.shape;
    mesh->kind = toolId;
    mesh->brushCorrection = true;
    return mesh;
}
