/*
 * Converts between points and screen angles and tests outlines and segments, keeping no state.
 * Because y grows downwards, directionAngleDegrees and pointAtAngle flip the vertical sense alike,
 * so rotatedAbout can measure an angle, add to it and turn the sum back into a point.
 */
#include "tools/selection/SelectionGeometry.h"

#include <QLineF>
#include <QtMath>

#include <cmath>

namespace selectionGeometry {

double directionAngleDegrees(const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        return 0.0;
    // The bound keeps rounding from pushing the ratio outside the domain of acos. From (0, 0) to
    // (0, 10) acos gives 90, and b lies below, so the result is 270.
    const double angle = qRadiansToDegrees(std::acos(qBound(-1.0, dx / length, 1.0)));
    return a.y() < b.y() ? 360.0 - angle : angle;
}

QPointF pointAtAngle(const QPointF& centre, double degrees, double r)
{
    const double radians = qDegreesToRadians(degrees);
    return QPointF(centre.x() + r * std::cos(radians), centre.y() - r * std::sin(radians));
}

QPointF rotatedAbout(const QPointF& p, const QPointF& centre, double degrees)
{
    const double r = QLineF(centre, p).length();
    return pointAtAngle(centre, directionAngleDegrees(centre, p) + degrees, r);
}

bool outlineContains(const QPolygonF& outline, const QPointF& p)
{
    const int n = outline.size();
    if (n < 2)
        return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[j];
        // An endpoint level with p counts as below it, so a corner shared by two edges is not
        // miscounted. Horizontal edges fail the test, which keeps the division below from being by
        // zero.
        if ((a.y() >= p.y()) != (b.y() >= p.y())) {
            const double atY = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() <= atY)
                inside = !inside;
        }
    }
    return inside;
}

bool segmentsCross(const QPointF& a, const QPointF& b, const QPointF& p, const QPointF& q,
                   double* u)
{
    const double w = (q.x() - p.x()) * (b.y() - a.y()) - (b.x() - a.x()) * (q.y() - p.y());
    if (w == 0.0)
        return false;
    // With a (0, 0), b (10, 0), p (4, -2) and q (4, 6), w is -80, t is 0.4 and s is 0.25.
    const double t = ((q.x() - p.x()) * (p.y() - a.y()) - (q.y() - p.y()) * (p.x() - a.x())) / w;
    const double s = ((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) / w;
    if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0)
        return false;
    if (u)
        *u = s;
    return true;
}

} // namespace selectionGeometry
