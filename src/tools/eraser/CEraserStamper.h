// Stamps one eraser stroke into a render target: the pen texture along the stroke's curve under
// an erasing blend, so that what is already drawn there becomes transparent, or, over an opaque
// exported page, painted in the page colour. Width, angle and opacity run from vertex to vertex;
// rotation noise accumulates from stamp to stamp.
#pragma once

#include "tools/CStrokeStamper.h"

#include <QColor>
#include <QPointF>

class CMeshCurve;

struct CEraserStampSettings
{
    bool exporting = false;   // no viewport culling: tiles are not the widget
    bool painting = false;    // paint paintColor instead of erasing
    QColor paintColor;        // the page colour when painting
    C2DMesh* shape = nullptr; // the shape whose fill masks the stroke, null for a free stroke
};

class CEraserStamper : private CStrokeStamper
{
public:
    CEraserStamper(CRenderArea* canvas, CGLPrimitives* target,
                   const CEraserStampSettings& settings);

    void draw(C2DMesh* stroke);

private:
    void drawSingleStamp(const C2DVertex* v);
    void drawSegment(C2DMesh* stroke, const CMeshCurve& curve, int segment);
    void stampPiece(const CPen* penA, const CPen* penB, int steps, double t, const QPointF& q);
    void finishFill(C2DMesh* stroke);
    QColor stampColour(double alpha) const;

    CEraserStampSettings m_settings;
    // Running values carried from sample to sample.
    double m_runningAngle = 0.0;
    double m_alpha = 0.0;
    bool m_started = false;
};
