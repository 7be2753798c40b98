// The natural cubic spline through a mesh's vertices, handed out as Bezier control points: four
// per segment (start point, start handle, end handle, end point).
#pragma once

#include "model/C2DPoint.h"
#include "model/IDrawnHost.h"

#include <QPointF>

#include <vector>

class C2DMesh;
class CCubicArray;

class CSplineCubicInterpolation
{
public:
    // With mapToCanvas the points are taken in the screen coordinates of the current document's
    // canvas.
    CSplineCubicInterpolation(C2DMesh* mesh, bool closed, bool mapToCanvas);
    CSplineCubicInterpolation(C2DMesh* mesh, bool closed, const CanvasView& view);
    virtual ~CSplineCubicInterpolation() = default;

    bool isClosed = false;
    C2DMesh* mesh = nullptr;
    std::vector<double> controlPoints; // x, y per control point
    std::vector<double> knots;         // one per input point

    // Control point index, 0 .. 4(n - 1) - 1.
    QPointF controlPoint(int index) const;
    int controlPointCount() const { return int(controlPoints.size() / 2); }

    // The handles of the vertex at index (of count vertices) at position: cp1 is the end handle of
    // the segment that ends there (mirrored for the first vertex), cp2 the start handle of the
    // segment that starts there (mirrored for the last).
    void handlesAt(int index, int count, const QPointF& position, C2DPoint* cp1,
                   C2DPoint* cp2) const;

    // Bezier control points of the natural spline through points (open), 4 per segment.
    static std::vector<QPointF> naturalBezier(const std::vector<QPointF>& points);

private:
    void build(const CanvasView& view);
};

// Open natural cubic spline through the screen positions of vertices 0..n of mesh: records
// 0..n-1 of xs and ys. Each array holds at least n records.
void calcNaturalCubic(C2DMesh* mesh, int n, CCubicArray* xs, CCubicArray* ys,
                      const CanvasView& view);
