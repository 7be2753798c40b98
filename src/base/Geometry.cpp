/*
 * Evaluates Bezier points and measures point distances, treating nearly zero lengths separately to
 * avoid dividing by them.
 */
#include "base/Geometry.h"

#include <cmath>

namespace geometry {

QPointF bezierPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                    double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

float distanceToSegment(float px, float py, float sx, float sy, float ex, float ey)
{
    const float dx = ex - sx;
    const float dy = ey - sy;
    const float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared < 1e-10f)
        return std::hypot(px - sx, py - sy);
    float t = ((px - sx) * dx + (py - sy) * dy) / lengthSquared;
    // Holds the nearest point between the ends: for (13, 4) and the segment (0, 0) to (10, 0), t
    // drops from 1.3 to 1 and the distance is 5.
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(px - (sx + t * dx), py - (sy + t * dy));
}

float distanceFromLine(float px, float py, float ax, float ay, float bx, float by)
{
    const float length = std::hypot(bx - ax, by - ay);
    if (length < 1e-6f)
        return 0.0f;
    // The cross product is a parallelogram's area; divided by its base it gives the height.
    return std::fabs((py - ay) * (bx - ax) - (px - ax) * (by - ay)) / length;
}

} // namespace geometry
