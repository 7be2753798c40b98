// Angle and direction conventions shared by the live shapes. Angles are in degrees, measured
// with the y axis pointing up; positions are document points, whose y axis points down.
#pragma once

#include <QPointF>

// The direction angle from a to b in [0, 360); 0 when the points coincide.
float directionAngle(const QPointF& a, const QPointF& b);

// The document unit vector of an angle: (cos t, -sin t).
QPointF unitDirection(float degrees);

// The side of the line s-e on which p lies: 1 on the positive cross product, 0 on the negative;
// a point exactly on the line takes 1 when the shape grows at its head and 0 at its tail.
int sideOfChord(const QPointF& s, const QPointF& e, const QPointF& p, bool headGrowth);

// The apex of the right isosceles triangle over p1-p2, on the right of the direction p1->p2 as
// seen on screen when `side` is true, on its left otherwise; the distance from the chord's middle
// is half the chord times factor. Coinciding points give their common position.
QPointF roundCornerPoint(const QPointF& p1, const QPointF& p2, bool side, double factor);

float distance(const QPointF& a, const QPointF& b);
