// When a bone carries a skin point (or a merge fits one onto another bone), the point's Bezier
// handles go with it: each keeps its place relative to the point, turned and scaled as the
// point's neighbourhood was. Left behind, they would make a spike in the curve through it.
#pragma once

#include "model/C2DPoint.h"

#include <QPointF>
#include <QSet>

#include <vector>

class C2DMesh;
class C2DVertex;

// How the neighbourhood of a point was changed: scaled about the point, then turned (degrees,
// counter-clockwise as seen, the angle convention of the bones).
struct CHandleCarry
{
    float degrees = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// A handle that sat at `handle` beside a point at `from`, beside the point now at `to`.
C2DPoint carriedHandle(C2DPoint handle, QPointF from, QPointF to, const CHandleCarry& how);

// The handle vertices of v while its handles are edited; null otherwise.
C2DMesh* editedHandleMesh(const C2DVertex* v);

// The handle vertices of those of `points` whose handles are edited: carrying a point carries
// them, so carried again as points of their own they would move twice.
QSet<const C2DVertex*> handlesCarriedWith(const std::vector<C2DVertex*>& points);

// v has just been taken from `from` to its live position: its live handles, and the handle
// vertices while its handles are edited, follow it.
void carryHandles(C2DVertex* v, QPointF from, const CHandleCarry& how);

// The handle vertices of v, while its handles are edited, keyed through `frame` as v is. A list
// that stopped short would give the frame its last key when entered, and store that into the
// handle v's key holds there.
void keyHandlesThrough(C2DVertex* v, int frame);

// v's key `frame` has just been taken from `from` to where it now is: the handles stored in that
// key, and the same key of its handle vertices, follow it. A list of v's that does not reach the
// frame is left alone; its handle vertices' lists are keyed through it first.
void carryKeyHandles(C2DVertex* v, int frame, QPointF from, const CHandleCarry& how);
