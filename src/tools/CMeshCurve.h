// The curve through a mesh's vertices in screen coordinates, as the pen, brush and eraser sample
// it: Bezier segments shaped by the vertices' handles when the mesh has editable handles,
// natural cubic splines otherwise. Segment i runs from vertex i to vertex i + 1 (the last one of
// a closed mesh back to vertex 0).
#pragma once

#include "model/IDrawnHost.h"

#include <QPointF>
#include <memory>
#include <vector>

class C2DMesh;
class CCubicArray;

class CMeshCurve
{
public:
    // closeHandleCurve false: a closed mesh shaped by handles is sampled open, without its
    // closing segment (the eraser's curve).
    CMeshCurve(C2DMesh* mesh, const CanvasView& view, bool closeHandleCurve = true);
    ~CMeshCurve();
    CMeshCurve(const CMeshCurve&) = delete;
    CMeshCurve& operator=(const CMeshCurve&) = delete;

    int segmentCount() const { return m_segments; }
    // The point at t (0 to 1) of segment i.
    QPointF pointAt(int segment, double t) const;
    // The four Bezier control points of segment i; false for a curve of natural splines.
    bool bezierControls(int segment, QPointF controls[4]) const;
    // The screen position of a document point.
    QPointF toScreen(float x, float y) const;

    // Samples per segment: plainSteps, or twice as many when the segment is shaped by handles
    // and its start vertex has one reaching further than 100 document units.
    int sampleSteps(int segment, int plainSteps) const;
    // The segment is shaped by handles and its start vertex has one longer than 100 units.
    bool hasLongHandle(int segment) const;

private:
    C2DMesh* m_mesh;
    CanvasView m_view;
    int m_segments = 0;
    bool m_bezier = false;
    std::vector<QPointF> m_control; // four per segment
    std::unique_ptr<CCubicArray> m_xs;
    std::unique_ptr<CCubicArray> m_ys;
};
