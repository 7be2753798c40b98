/*
 * Turns positions with y pointing down into angles with y pointing up and back again; the y flips
 * in directionAngle and unitDirection must stay matched for the round trip to hold.
 */
#include "tools/live/LiveShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
} // namespace

float directionAngle(const QPointF& a, const QPointF& b)
{
    const float dx = float(b.x() - a.x());
    const float dy = float(b.y() - a.y());
    const float length = std::sqrt(dx * dx + dy * dy);
    // Negated so that a NaN length also takes this exit.
    if (!(length > 0.0f))
        return 0.0f;
    // Rounding can push the cosine just past +-1, where acos has no value.
    const float cosine = std::clamp(dx / length, -1.0f, 1.0f);
    const float angle = float(std::acos(cosine) * kDegreesPerRadian);
    // acos gives 0 to 180, so a downward target is mirrored: from (0,0) to (0,10) the 90 becomes
    // 270.
    return b.y() > a.y() ? 360.0f - angle : angle;
}

QPointF unitDirection(float degrees)
{
    const float t = float(degrees * kRadiansPerDegree);
    return QPointF(std::cos(t), -std::sin(t));
}

int sideOfChord(const QPointF& s, const QPointF& e, const QPointF& p, bool headGrowth)
{
    // For s (0,0), e (100,0) and p (50,30) this is 3000, so side 1, below the chord.
    const double cross = (e.x() - s.x()) * (p.y() - s.y()) - (e.y() - s.y()) * (p.x() - s.x());
    if (cross > 0.0)
        return 1;
    if (cross < 0.0)
        return 0;
    return headGrowth ? 1 : 0;
}

QPointF roundCornerPoint(const QPointF& p1, const QPointF& p2, bool side, double factor)
{
    const QPointF mid(float((p1.x() + p2.x()) * 0.5f), float((p1.y() + p2.y()) * 0.5f));
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0))
        return mid;
    // For (0,0) to (100,0) the normal is (0,1), so side true with factor 1 gives (50,50).
    const QPointF normal(-dy / length, dx / length);
    const double r = length * 0.5 * factor;
    return side ? mid + r * normal : mid - r * normal;
}

float distance(const QPointF& a, const QPointF& b)
{
    return float(std::hypot(b.x() - a.x(), b.y() - a.y()));
}
