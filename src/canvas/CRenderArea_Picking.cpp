// Pointer queries: the vertex nearest to a screen point, the vertices around it, the drawing's
// screen box and grid snapping.
#include "canvas/CRenderArea.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace {
// Measures in screen pixels, so a pick radius covers the same area of the screen at any zoom. With
// zoom 2 and pan (5, 5), a vertex at (10, 20) lands on (25, 45), which is 5 away from a pointer at
// (28, 49).
float screenDistance(const C2DVertex* v, float x, float y, float zoom, float panX, float panY)
{
    const float dx = v->x * zoom + panX - x;
    const float dy = v->y * zoom + panY - y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

// Returns null when the drawing has no meshes, when meshLimit is 0 or when no vertex qualifies. A
// mesh in onlyVertices replaces the search through the drawing and makes a nonzero meshLimit
// irrelevant.
C2DVertex* CRenderArea::nearestVertex(float x, float y, bool skipLocked, C2DMesh* onlyVertices,
                                      qint64 meshLimit) const
{
    const CMeshList* meshes = drawnMeshes();
    const qint64 n = meshes ? meshes->count() : 0;
    if (n == 0 || meshLimit == 0)
        return nullptr;
    C2DVertex* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](C2DVertex* v) {
        if (skipLocked && v->locked)
            return;
        const float d = screenDistance(v, x, y, zoom, panX, panY);
        // The strict comparison keeps the first of several equally near vertices. Meshes are
        // visited from the highest index down, so the one drawn on top wins a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    };
    if (onlyVertices) {
        for (C2DVertex* v : onlyVertices->vertices)
            consider(v);
        return best;
    }
    // With 5 meshes a limit of 3 searches indices 2 to 0, while -1 or 9 searches them all from
    // index 4.
    const qint64 top = (meshLimit >= 0 && meshLimit <= n) ? meshLimit - 1 : n - 1;
    for (qint64 i = top; i >= 0; --i)
        for (C2DVertex* v : meshes->at(int(i))->vertices)
            consider(v);
    return best;
}

// With skipLocked false, a locked vertex that is nearest blocks the hit; the next nearest is not
// tried. The radius itself still counts as a hit here, but not in verticesNear.
C2DVertex* CRenderArea::vertexAt(float x, float y, bool skipLocked, float radius) const
{
    C2DVertex* v = nearestVertex(x, y, skipLocked, nullptr, -1);
    if (!v || v->locked)
        return nullptr;
    return screenDistance(v, x, y, zoom, panX, panY) <= radius ? v : nullptr;
}

std::vector<C2DVertex*> CRenderArea::verticesNear(float x, float y, float radius) const
{
    std::vector<C2DVertex*> result;
    if (const CMeshList* meshes = drawnMeshes())
        for (C2DMesh* mesh : *meshes)
            for (C2DVertex* v : mesh->vertices)
                if (screenDistance(v, x, y, zoom, panX, panY) < radius)
                    result.push_back(v);
    return result;
}

QRectF CRenderArea::drawnScreenRect() const
{
    // Without vertices these start values remain, and the result is a rectangle of negative width
    // and height that QRectF::isValid rejects.
    double minX = 2147483648.0, minY = 2147483648.0;
    double maxX = -2147483648.0, maxY = -2147483648.0;
    if (const CMeshList* meshes = drawnMeshes()) {
        for (const C2DMesh* mesh : *meshes) {
            for (const C2DVertex* v : mesh->vertices) {
                const double sx = double(v->x * zoom + panX);
                const double sy = double(v->y * zoom + panY);
                minX = std::min(minX, sx);
                minY = std::min(minY, sy);
                maxX = std::max(maxX, sx);
                maxY = std::max(maxY, sy);
            }
        }
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

C2DVertex CRenderArea::snapToGrid(float x, float y, float divisor) const
{
    const C2DVertex world = screenToWorld(x, y);
    if (!drawn || divisor == 0.0f || drawn->gridSize.width() <= 0 || drawn->gridSize.height() <= 0)
        return world; // a damaged grid snaps nothing
    // The divisor splits a cell into finer steps: a width of 20 with divisor 2 gives a step of 10,
    // so a world x of 47 rounds from 4.7 to 5 steps and becomes 50.
    const double sx = double(drawn->gridSize.width()) / double(divisor);
    const double sy = double(drawn->gridSize.height()) / double(divisor);
    return C2DVertex(float(qRound(double(world.x) / sx) * sx),
                     float(qRound(double(world.y) / sy) * sy));
}
