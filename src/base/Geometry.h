// Small plane-geometry helpers shared by the model and the tools.
#pragma once

#include <QPointF>

namespace geometry {

// The point at t (0..1) of the cubic Bezier segment p0, p1, p2, p3, in double precision.
QPointF bezierPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                    double t);

// Distance from (px, py) to the segment from s to e; a segment whose squared length is below 1e-10
// counts as s.
float distanceToSegment(float px, float py, float sx, float sy, float ex, float ey);

// Distance from (px, py) to the infinite line through a and b; 0 when a and b nearly coincide.
float distanceFromLine(float px, float py, float ax, float ay, float bx, float by);

} // namespace geometry
