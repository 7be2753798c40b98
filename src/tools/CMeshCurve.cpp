/*
 * Turns a mesh's vertices into cubic segments once, in the constructor, and evaluates them on
 * request. The curve is held in one of two forms, told apart by m_bezier: four control points per
 * segment in m_control, or cubics for x and y in m_xs and m_ys. With fewer than two vertices
 * neither form is filled and the segment count stays 0, so pointAt, which takes its index as
 * given, must not be called then. The mesh pointer is kept and read again by the handle queries,
 * so the mesh has to outlive the curve.
 */
#include "tools/CMeshCurve.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CCubicArray.h"
#include "model/CSplineCubicInterpolation.h"

#include <QLineF>

namespace {

constexpr double kLongHandle = 100.0; // document units

double longestHandle(const C2DVertex* v)
{
    const QPointF at(v->x, v->y);
    return std::max(QLineF(at, QPointF(v->cp1.x, v->cp1.y)).length(),
                    QLineF(at, QPointF(v->cp2.x, v->cp2.y)).length());
}

} // namespace

CMeshCurve::CMeshCurve(C2DMesh* mesh, const CanvasView& view, bool closeHandleCurve)
    : m_mesh(mesh), m_view(view)
{
    const int n = mesh->vertexCount();
    if (n < 2)
        return;
    m_bezier = mesh->hasEditableControlPoints;
    // closeHandleCurve matters for handle-shaped meshes alone: a closed mesh of 5 vertices gives 4
    // segments when it has handles and the flag is false, otherwise 5.
    const bool closed = mesh->isClosed && (closeHandleCurve || !m_bezier);
    m_segments = closed ? n : n - 1;
    if (m_bezier) {
        const CSplineCubicInterpolation spline(mesh, closed, view);
        m_control.resize(size_t(m_segments) * 4);
        for (int i = 0; i < m_segments; ++i) {
            const C2DVertex* from = mesh->vertices[size_t(i)];
            const C2DVertex* to = mesh->vertices[size_t((i + 1) % n)];
            for (int k = 0; k < 4; ++k) {
                const int index = i * 4 + k;
                // Where the spline has no such point, the first two controls fall on the start
                // vertex and the last two on the end vertex, which makes a straight segment.
                m_control[size_t(index)] =
                    index < spline.controlPointCount()
                        ? spline.controlPoint(index)
                        : toScreen(k < 2 ? from->x : to->x, k < 2 ? from->y : to->y);
            }
            // An editable vertex overrides the spline: its cp2 shapes the segment leaving it, its
            // cp1 the one arriving.
            if (from->isControlPointsEditables)
                m_control[size_t(i * 4 + 1)] = toScreen(from->cp2.x, from->cp2.y);
            if (to->isControlPointsEditables)
                m_control[size_t(i * 4 + 2)] = toScreen(to->cp1.x, to->cp1.y);
        }
        return;
    }
    m_xs = std::make_unique<CCubicArray>(n);
    m_ys = std::make_unique<CCubicArray>(n);
    if (closed) {
        mesh->calcClosedNaturalCubicX(n - 1, m_xs.get());
        mesh->calcClosedNaturalCubicY(n - 1, m_ys.get());
    } else {
        calcNaturalCubic(mesh, n - 1, m_xs.get(), m_ys.get(), view);
    }
}

CMeshCurve::~CMeshCurve() = default;

QPointF CMeshCurve::toScreen(float x, float y) const
{
    return QPointF(x * m_view.zoom + m_view.panX, y * m_view.zoom + m_view.panY);
}

QPointF CMeshCurve::pointAt(int segment, double t) const
{
    if (m_bezier) {
        const QPointF* p = &m_control[size_t(segment) * 4];
        const double u = 1.0 - t;
        return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
    }
    const float ft = float(t);
    return QPointF((*m_xs)[segment].eval(ft), (*m_ys)[segment].eval(ft));
}

bool CMeshCurve::bezierControls(int segment, QPointF controls[4]) const
{
    if (!m_bezier || segment < 0 || segment >= m_segments)
        return false;
    for (int k = 0; k < 4; ++k)
        controls[k] = m_control[size_t(segment) * 4 + size_t(k)];
    return true;
}

int CMeshCurve::sampleSteps(int segment, int plainSteps) const
{
    return hasLongHandle(segment) ? 2 * plainSteps : plainSteps;
}

bool CMeshCurve::hasLongHandle(int segment) const
{
    const int n = m_mesh->vertexCount();
    const C2DVertex* from = m_mesh->vertices[size_t(segment)];
    const C2DVertex* to = m_mesh->vertices[size_t((segment + 1) % n)];
    const bool curved = m_mesh->hasEditableControlPoints &&
                        (from->isControlPointsEditables || to->isControlPointsEditables);
    // The length is in document units, so zooming does not change the sampling; a handle of
    // exactly 100 is not long.
    return curved && longestHandle(from) > kLongHandle;
}
