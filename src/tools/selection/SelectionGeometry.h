// Plane geometry of the selection tool in screen pixels (y down, angles in degrees counted
// counter-clockwise on the screen), kept free of widgets so that it can be checked directly.
#pragma once

#include <QPointF>
#include <QPolygonF>

namespace selectionGeometry {

// The direction from a to b: the arc cosine of dx / length, 360 minus it when b lies below a,
// 0 when the two coincide.
double directionAngleDegrees(const QPointF& a, const QPointF& b);

// The point at angle degrees and distance r from the centre.
QPointF pointAtAngle(const QPointF& centre, double degrees, double r);

// p turned by degrees about the centre; a point on the centre stays.
QPointF rotatedAbout(const QPointF& p, const QPointF& centre, double degrees);

// Even-odd test of p against the closed outline (the closing edge runs from point 0 to the last).
bool outlineContains(const QPolygonF& outline, const QPointF& p);

// Where the segments a-b and p-q cross, ends included; false for parallel segments. u is the
// parameter along p-q.
bool segmentsCross(const QPointF& a, const QPointF& b, const QPointF& p, const QPointF& q,
                   double* u);

} // namespace selectionGeometry
