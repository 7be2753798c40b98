/*
 * Moves a point's two Bezier handles along after the point itself has moved: the offset from the
 * old position is scaled, turned and added to the new one. Live values and stored keys go through
 * the same arithmetic, so both come out alike. Callers move the point first and pass its old
 * position, because the new one is read from the point or its key.
 */
#include "model/SkinHandles.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"

#include <cmath>

namespace {

C2DPoint carried(float hx, float hy, QPointF from, float px, float py, const CHandleCarry& how)
{
    return carriedHandle(C2DPoint{hx, hy}, from, QPointF(px, py), how);
}

} // namespace

C2DPoint carriedHandle(C2DPoint handle, QPointF from, QPointF to, const CHandleCarry& how)
{
    // Scaling comes before the turn, so the factors act along the unturned axes. With 90 degrees,
    // from and to at (0, 0) and a handle at (10, 0), dx is 10 and the result is about (0, -10),
    // straight up on screen.
    const float dx = (handle.x - float(from.x())) * how.scaleX;
    const float dy = (handle.y - float(from.y())) * how.scaleY;
    const float px = float(to.x());
    const float py = float(to.y());
    if (how.degrees == 0.0f)
        return {px + dx, py + dy};
    // Counter-clockwise as seen: y grows downward.
    const float t = float(double(how.degrees) * 0.017453292519943295);
    const float c = std::cos(t);
    const float s = std::sin(t);
    return {px + dx * c + dy * s, py - dx * s + dy * c};
}

C2DMesh* editedHandleMesh(const C2DVertex* v)
{
    C2DMesh* handles = v ? v->handleMesh : nullptr;
    // Two vertices are required because carryKeyHandles indexes 0 and 1 of the result.
    return v && v->isControlPointsEditables && handles && handles->vertexCount() >= 2 ? handles
                                                                                      : nullptr;
}

QSet<const C2DVertex*> handlesCarriedWith(const std::vector<C2DVertex*>& points)
{
    QSet<const C2DVertex*> handles;
    for (const C2DVertex* v : points)
        if (const C2DMesh* edited = editedHandleMesh(v))
            for (const C2DVertex* h : edited->vertices)
                handles.insert(h);
    return handles;
}

void carryHandles(C2DVertex* v, QPointF from, const CHandleCarry& how)
{
    if (!v)
        return;
    v->cp1 = carried(v->cp1.x, v->cp1.y, from, v->x, v->y, how);
    v->cp2 = carried(v->cp2.x, v->cp2.y, from, v->x, v->y, how);
    if (editedHandleMesh(v))
        v->syncHandleVertices();
}

void keyHandlesThrough(C2DVertex* v, int frame)
{
    if (const C2DMesh* handles = editedHandleMesh(v))
        for (C2DVertex* h : handles->vertices)
            h->ensureKeyFrame(frame, false);
}

void carryKeyHandles(C2DVertex* v, int frame, QPointF from, const CHandleCarry& how)
{
    if (!v || frame < 0 || frame >= v->keyFrames.size())
        return;
    // This reference stays valid below: the lists that grow are the handle vertices', not v's.
    C2DKeyFrame& key = v->keyFrames[frame];
    key.cp1 = carried(key.cp1.x, key.cp1.y, from, key.x, key.y, how);
    key.cp2 = carried(key.cp2.x, key.cp2.y, from, key.x, key.y, how);
    C2DMesh* handles = editedHandleMesh(v);
    if (!handles)
        return;
    keyHandlesThrough(v, frame);
    for (int i = 0; i < 2; ++i) {
        C2DVertex* h = handles->vertices[size_t(i)];
        C2DKeyFrame& hk = h->keyFrames[frame];
        const C2DPoint p = carried(hk.x, hk.y, from, key.x, key.y, how);
        hk.x = p.x;
        hk.y = p.y;
    }
}
