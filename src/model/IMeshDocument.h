// What meshes and vertices need of the document they belong to: its frame-0 mesh list, its
// current frame, its groups, the selection and its tools. The document implements it and
// registers itself as the current one; meshes outside any document (tests, working copies) see
// no document and skip those steps.
#pragma once

#include "model/IDrawnHost.h"

#include <QPair>
#include <QVector>

#include <vector>

class C2DMesh;
class C2DVertex;
class CMeshList;
class IMeshTool;

class IMeshDocument
{
public:
    virtual ~IMeshDocument();

    static IMeshDocument* current();
    static void setCurrent(IMeshDocument* document);

    // Frame 0's mesh list, or null.
    virtual CMeshList* documentMeshList() = 0;
    virtual int documentCurrentFrame() = 0;
    virtual const std::vector<C2DMesh*>& documentGroups() = 0;
    // Drops the mesh's vertices from every group.
    virtual void removeMeshFromGroups(C2DMesh* mesh) = 0;
    // The key-frame markers of the current track, by frame, repeated frames dropped.
    virtual QVector<QPair<int, int>> sortedKeyFrames() = 0;
    virtual bool hasKeyFrame(int frame) = 0;
    // The canvas's tool of that id (1001: handle meshes), or null.
    virtual IMeshTool* documentToolById(int id) = 0;
    virtual CanvasView documentView() = 0;

    // The selection: an ordered list of vertices of the document's meshes, never owned.
    virtual C2DMesh* selectionMesh() = 0;
    virtual void selectVertex(C2DVertex* vertex, bool repaint) = 0;
    virtual void unselectVertex(C2DVertex* vertex, bool repaint) = 0;
    virtual void selectMeshPoints(C2DMesh* mesh, bool repaint, bool withHandleMeshes,
                                  bool withBrushes) = 0;
    virtual void unselectMeshPoints(C2DMesh* mesh, bool repaint) = 0;
    // Removes the vertex from every mesh list, group and the selection before it is deleted.
    virtual void removeVertexReferences(C2DVertex* vertex) = 0;
};
