// A document for mesh tests: frame 0, the program's basic tools, groups, a selection and
// key-frame markers, registered as the current document while it lives.
#pragma once

#include "model/C2DMesh.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/IMeshDocument.h"

#include <algorithm>

class FakeMeshDocument : public IMeshDocument
{
public:
    // Registers the object as the current document before a test creates any mesh through it.
    FakeMeshDocument() : selection(nullptr) { setCurrent(this); }
    // The selection and the groups borrow points from the shapes in frame0, so their lists are
    // emptied before deleteAll destroys those shapes. Groups put into the list are deleted here,
    // so a test must not delete them itself.
    ~FakeMeshDocument() override
    {
        selection.clearVertexList();
        for (C2DMesh* group : groups) {
            group->clearVertexList();
            delete group;
        }
        groups.clear();
        frame0.deleteAll();
    }

    IMeshTool* tool(int id) { return host.toolById(id); }
    // The new mesh belongs to frame0 once appended; the caller gets a pointer to fill it and must
    // not delete it.
    C2DMesh* addShape(int toolId = 100)
    {
        C2DMesh* mesh = tool(toolId)->createMesh();
        frame0.append(mesh);
        return mesh;
    }

    CMeshList* documentMeshList() override { return &frame0; }
    int documentCurrentFrame() override { return currentFrame; }
    const std::vector<C2DMesh*>& documentGroups() override { return groups; }
    void removeMeshFromGroups(C2DMesh* mesh) override
    {
        for (C2DMesh* group : groups)
            for (C2DVertex* v : mesh->vertices)
                group->removeVertex(v);
    }
    // Hands the markers back as stored, so a test that relies on their order has to add them by
    // ascending frame.
    QVector<QPair<int, int>> sortedKeyFrames() override { return markers; }
    bool hasKeyFrame(int frame) override
    {
        return std::any_of(markers.begin(), markers.end(),
                           [frame](const QPair<int, int>& m) { return m.first == frame; });
    }
    IMeshTool* documentToolById(int id) override { return host.toolById(id); }
    CanvasView documentView() override { return host.view(); }
    C2DMesh* selectionMesh() override { return &selection; }
    // Keeps a point from being listed twice. The flag has no effect here.
    void selectVertex(C2DVertex* v, bool) override
    {
        if (!selection.hasVertex(v))
            selection.appendVertex(v);
    }
    void unselectVertex(C2DVertex* v, bool) override { selection.removeVertex(v); }
    // Adds to the selection without clearing it first, and ignores the three flags.
    void selectMeshPoints(C2DMesh* mesh, bool, bool, bool) override
    {
        for (C2DVertex* v : mesh->vertices)
            selectVertex(v, false);
    }
    void unselectMeshPoints(C2DMesh* mesh, bool) override
    {
        for (C2DVertex* v : mesh->vertices)
            selection.removeVertex(v);
    }
    // The counter rises on each call, even if neither the selection nor a group held the point, so
    // tests can count the calls themselves.
    void removeVertexReferences(C2DVertex* v) override
    {
        ++referencesRemoved;
        selection.removeVertex(v);
        for (C2DMesh* group : groups)
            group->removeVertex(v);
    }

    CHeadlessDrawnHost host;
    CMeshList frame0;
    std::vector<C2DMesh*> groups;
    C2DMesh selection;
    QVector<QPair<int, int>> markers;
    int currentFrame = 0;
    int referencesRemoved = 0;
};
