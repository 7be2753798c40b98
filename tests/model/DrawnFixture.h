// A document on a headless host with a selection, and helpers that draw shapes into it.
#pragma once

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IMeshTool.h"

#include <QPointF>

#include <initializer_list>
#include <memory>

struct DrawnFixture
{
    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    std::unique_ptr<CDrawn> drawn = std::make_unique<CDrawn>(&host, &selection);

    ~DrawnFixture()
    {
        selection.clearVertexList();
        drawn.reset();
    }

    // A shape of the tool with that id through the given points, appended to frame 0.
    C2DMesh* addShape(std::initializer_list<QPointF> points, int toolId = 100)
    {
        C2DMesh* mesh = host.toolById(toolId)->createMesh();
        drawn->meshes()->append(mesh);
        CPen pen;
        for (const QPointF& p : points)
            mesh->addVertex(float(p.x()), float(p.y()), &pen, -1);
        return mesh;
    }

    C2DMesh* mesh(int position) const { return drawn->meshes()->at(position); }
    int meshCount() const { return int(drawn->meshes()->count()); }
};
