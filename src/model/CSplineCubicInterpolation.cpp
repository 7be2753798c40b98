/*
 * Fits a smooth curve through a mesh's vertices, as Bezier control points or as cubic
 * coefficients. Vertices are first mapped by a view's zoom and pan, then naturalDerivatives solves
 * x and y separately for the slope at each point. The constructors build everything once, so later
 * changes to the mesh do not reach the stored points. controlPoint and handlesAt only read that
 * result, while calcNaturalCubic works straight from the mesh.
 */
#include "model/CSplineCubicInterpolation.h"

#include "model/C2DMesh.h"
#include "model/CCubicArray.h"
#include "model/IMeshDocument.h"

namespace {

// Derivatives of the open natural cubic spline through values 0..n (natural end conditions).
template <typename Real, typename Values>
std::vector<Real> naturalDerivatives(const Values& x, int n)
{
    // Solves 2d[0] + d[1] = 3(x[1] - x[0]), d[i-1] + 4d[i] + d[i+1] = 3(x[i+1] - x[i-1]) and
    // d[n-1] + 2d[n] = 3(x[n] - x[n-1]) in one forward and one backward pass. n must be at least
    // 1. For values 0 and 1, gamma is 1/2 and 2/3, delta is 1.5 and 1, and both slopes come out as
    // 1: a straight line.
    std::vector<Real> gamma(size_t(n) + 1), delta(size_t(n) + 1), d(size_t(n) + 1);
    gamma[0] = Real(1) / Real(2);
    for (int i = 1; i < n; ++i)
        gamma[size_t(i)] = Real(1) / (Real(4) - gamma[size_t(i - 1)]);
    gamma[size_t(n)] = Real(1) / (Real(2) - gamma[size_t(n - 1)]);
    delta[0] = Real(3) * (x[1] - x[0]) * gamma[0];
    for (int i = 1; i < n; ++i)
        delta[size_t(i)] =
            (Real(3) * (x[i + 1] - x[i - 1]) - delta[size_t(i - 1)]) * gamma[size_t(i)];
    delta[size_t(n)] = (Real(3) * (x[n] - x[n - 1]) - delta[size_t(n - 1)]) * gamma[size_t(n)];
    d[size_t(n)] = delta[size_t(n)];
    for (int i = n - 1; i >= 0; --i)
        d[size_t(i)] = delta[size_t(i)] - gamma[size_t(i)] * d[size_t(i + 1)];
    return d;
}

CanvasView currentView()
{
    IMeshDocument* document = IMeshDocument::current();
    return document ? document->documentView() : CanvasView();
}

QPointF mapped(const C2DVertex* v, const CanvasView& view)
{
    return QPointF(double(v->x) * double(view.zoom) + double(view.panX),
                   double(v->y) * double(view.zoom) + double(view.panY));
}

} // namespace

CSplineCubicInterpolation::CSplineCubicInterpolation(C2DMesh* mesh, bool closed, bool mapToCanvas)
    : isClosed(closed), mesh(mesh)
{
    build(mapToCanvas ? currentView() : CanvasView());
}

CSplineCubicInterpolation::CSplineCubicInterpolation(C2DMesh* mesh, bool closed,
                                                     const CanvasView& view)
    : isClosed(closed), mesh(mesh)
{
    build(view);
}

std::vector<QPointF> CSplineCubicInterpolation::naturalBezier(const std::vector<QPointF>& points)
{
    std::vector<QPointF> control;
    const int n = int(points.size()) - 1;
    if (n < 1)
        return control;
    std::vector<double> xs(points.size()), ys(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        xs[i] = points[i].x();
        ys[i] = points[i].y();
    }
    const std::vector<double> dx = naturalDerivatives<double>(xs, n);
    const std::vector<double> dy = naturalDerivatives<double>(ys, n);
    control.reserve(size_t(4 * n));
    // Each segment stores four points, so inner points appear twice and three points give eight
    // entries. Point i's outgoing handle is at 4i + 1 and its incoming one at 4i - 2; handlesAt
    // relies on this. Handles lie a third of the slope away, as a cubic Bezier's end slope is
    // three times that distance.
    for (int s = 0; s < n; ++s) {
        const size_t a = size_t(s), b = size_t(s + 1);
        control.push_back(points[a]);
        control.push_back(points[a] + QPointF(dx[a], dy[a]) / 3.0);
        control.push_back(points[b] - QPointF(dx[b], dy[b]) / 3.0);
        control.push_back(points[b]);
    }
    return control;
}

void CSplineCubicInterpolation::build(const CanvasView& view)
{
    const int n = mesh ? mesh->vertexCount() : 0;
    if (n < 2)
        isClosed = false;
    std::vector<QPointF> points;
    points.reserve(size_t(n) + 3);
    for (int i = 0; i < n; ++i)
        points.push_back(mapped(mesh->vertices[size_t(i)], view));
    if (isClosed) {
        // Running on past the seam lets the solver see the first point with neighbours on both
        // sides. Two vertices have only two points to repeat.
        const int repeated = n > 2 ? 3 : 2;
        for (int i = 0; i < repeated; ++i)
            points.push_back(points[size_t(i)]);
    }
    const std::vector<QPointF> control = naturalBezier(points);
    controlPoints.reserve(control.size() * 2);
    for (const QPointF& p : control) {
        controlPoints.push_back(p.x());
        controlPoints.push_back(p.y());
    }
    knots.resize(points.size());
    for (size_t i = 0; i < knots.size(); ++i)
        knots[i] = double(i);
    // The start handle where the repeated first point continues the closed curve.
    if (isClosed && controlPointCount() > 4 * n + 1) {
        // Point n is the first vertex again, so 4n + 1 is its outgoing handle. For n = 3, control
        // point 13 (entries 26 and 27) replaces control point 1 (entries 2 and 3).
        controlPoints[2] = controlPoints[size_t(2 * (4 * n + 1))];
        controlPoints[3] = controlPoints[size_t(2 * (4 * n + 1) + 1)];
    }
}

QPointF CSplineCubicInterpolation::controlPoint(int index) const
{
    if (index < 0 || index >= controlPointCount())
        return QPointF();
    return QPointF(controlPoints[size_t(2 * index)], controlPoints[size_t(2 * index + 1)]);
}

void CSplineCubicInterpolation::handlesAt(int index, int count, const QPointF& position,
                                          C2DPoint* cp1, C2DPoint* cp2) const
{
    // The first point has no incoming segment, so its handle is the outgoing one mirrored through
    // the position: 10 with a handle at 14 gives 6.
    const QPointF c1 = index > 0 ? controlPoint(4 * index - 2) : 2.0 * position - controlPoint(1);
    *cp1 = {float(c1.x()), float(c1.y())};
    // The last vertex likewise mirrors its incoming handle, on closed curves too.
    if (index == count - 1 || 4 * index + 1 >= controlPointCount()) {
        *cp2 = {float(2.0 * position.x() - c1.x()), float(2.0 * position.y() - c1.y())};
    } else {
        const QPointF c2 = controlPoint(4 * index + 1);
        *cp2 = {float(c2.x()), float(c2.y())};
    }
}

void calcNaturalCubic(C2DMesh* mesh, int n, CCubicArray* xs, CCubicArray* ys,
                      const CanvasView& view)
{
    // n segments need n + 1 vertices; otherwise xs and ys are left untouched.
    if (n < 1 || n > mesh->vertexCount() - 1)
        return;
    std::vector<float> x(size_t(n) + 1), y(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const QPointF p = mapped(mesh->vertices[size_t(i)], view);
        x[size_t(i)] = float(p.x());
        y[size_t(i)] = float(p.y());
    }
    const std::vector<float> dx = naturalDerivatives<float>(x, n);
    const std::vector<float> dy = naturalDerivatives<float>(y, n);
    auto fill = [n](CCubicArray* out, const std::vector<float>& v, const std::vector<float>& d) {
        // Coefficients of 1, t, t² and t³ for t in 0..1: t = 0 gives v[a], and at t = 1 the four
        // add up to v[b].
        for (int i = 0; i < n; ++i) {
            const size_t a = size_t(i), b = size_t(i + 1);
            (*out)[i] = {v[a], d[a], 3.0f * (v[b] - v[a]) - 2.0f * d[a] - d[b],
                         2.0f * (v[a] - v[b]) + d[a] + d[b]};
        }
    };
    fill(xs, x, dx);
    fill(ys, y, dy);
}
