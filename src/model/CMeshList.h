// A frame's meshes in drawing order (position 0 drawn first). The list owns its meshes; a mesh
// appended here knows the list and the position it got.
#pragma once

#include <QtGlobal>

#include <vector>

class C2DMesh;

class CMeshList : public std::vector<C2DMesh*>
{
public:
    CMeshList() = default;
    CMeshList(const CMeshList&) = delete;
    CMeshList& operator=(const CMeshList&) = delete;
    ~CMeshList();

    qint64 count() const { return qint64(size()); }
    C2DMesh* at(int index) const { return std::vector<C2DMesh*>::at(size_t(index)); }
    void append(C2DMesh* mesh);
    bool contains(C2DMesh* mesh) const;
    // Erases the first occurrence without deleting the mesh.
    bool removeMesh(C2DMesh* mesh);
    // Erases the first occurrence and deletes the mesh; a mesh not listed here is left alone.
    bool deleteMesh(C2DMesh* mesh);
    void deleteAll();
    void reparentMeshes();
    void swap(int a, int b);
    // From the top down, the first mesh whose tool is not the handle tool; null when none.
    C2DMesh* lastEditableMesh() const;

    // True while deleteAll runs: dying meshes then skip the search for brush links to others.
    bool isTearingDown() const { return m_tearingDown; }

private:
    bool m_tearingDown = false;
};

// The document's frames; only the first is used.
class CFrameList : public std::vector<CMeshList*>
{
public:
    CFrameList() = default;
    CFrameList(const CFrameList&) = delete;
    CFrameList& operator=(const CFrameList&) = delete;
    ~CFrameList();

    CMeshList* addFrame();
    CMeshList* firstFrame() const { return empty() ? nullptr : front(); }
    void clear();
};
