/*
 * Keeps meshes and frames in vectors that own their elements, so leaving a vector and being
 * deleted are separate steps. append writes the back link and position into a mesh; erasing and
 * swapping here leave that stored position as it was. Deletion takes a mesh out of the list before
 * its destructor runs.
 */
#include "model/CMeshList.h"

#include "model/C2DMesh.h"
#include "model/IMeshTool.h"

#include <algorithm>

CMeshList::~CMeshList()
{
    deleteAll();
}

void CMeshList::append(C2DMesh* mesh)
{
    mesh->documentMeshes = this;
    mesh->listIndex = int(size());
    push_back(mesh);
}

bool CMeshList::contains(C2DMesh* mesh) const
{
    return std::find(begin(), end(), mesh) != end();
}

bool CMeshList::removeMesh(C2DMesh* mesh)
{
    auto it = std::find(begin(), end(), mesh);
    if (it == end())
        return false;
    erase(it);
    return true;
}

bool CMeshList::deleteMesh(C2DMesh* mesh)
{
    if (!removeMesh(mesh))
        return false;
    // Already unlisted by removeMesh, so the destructor cannot meet this mesh in the list.
    delete mesh;
    return true;
}

void CMeshList::deleteAll()
{
    // Taken from the back, so a dying mesh is no longer listed and no erase shifts the rest; a
    // mesh's vertices may delete their handle meshes from this list meanwhile.
    m_tearingDown = true;
    while (!empty()) {
        C2DMesh* mesh = back();
        pop_back();
        delete mesh;
    }
    m_tearingDown = false;
}

void CMeshList::reparentMeshes()
{
    for (C2DMesh* mesh : *this)
        mesh->documentMeshes = this;
}

void CMeshList::swap(int a, int b)
{
    std::swap((*this)[size_t(a)], (*this)[size_t(b)]);
}

C2DMesh* CMeshList::lastEditableMesh() const
{
    for (auto it = rbegin(); it != rend(); ++it) {
        C2DMesh* mesh = *it;
        if (mesh && mesh->tool && !mesh->tool->isControlPointTool())
            return mesh;
    }
    return nullptr;
}

CFrameList::~CFrameList()
{
    clear();
}

CMeshList* CFrameList::addFrame()
{
    push_back(new CMeshList());
    return back();
}

void CFrameList::clear()
{
    for (CMeshList* frame : *this)
        delete frame;
    // The qualified name is needed: a plain clear() would call this method again without end.
    std::vector<CMeshList*>::clear();
}
