// What the brush and the eraser stampers share: the canvas view a stroke is stamped in, the
// texture of its first pen and that texture's size correction, the stamps gathered for one
// batch, and the running values carried along the stroke's curve.
#pragma once

#include "tools/CStampBatch.h"

#include <QPointF>
#include <QPolygonF>
#include <QRect>

class C2DMesh;
class C2DVertex;
class CGLPrimitives;
class CPen;
class CRenderArea;
class CTexture;

class CStrokeStamper
{
protected:
    CStrokeStamper(CRenderArea* canvas, CGLPrimitives* target);
    ~CStrokeStamper() = default;

    // Takes the texture of the stroke's first pen; false when the stroke has none that the
    // document knows, and then draws nothing.
    [[nodiscard]] bool takeTexture(const C2DMesh* stroke);
    // The zoomed width of a stroke's only stamp, or 0 when that stamp would be under a pixel.
    float singleStampWidth(const CPen* pen) const;
    QPointF toScreen(const C2DVertex* v) const;

    CRenderArea* m_canvas;
    CGLPrimitives* m_target;
    CTexture* m_texture = nullptr;
    float m_correction = 1.0f;
    float m_zoom = 1.0f;
    QRect m_viewport;
    QPolygonF m_fill;
    CStampBatch m_stamps; // drawn in one batch per stroke
    // Running values carried from piece to piece.
    QPointF m_p; // where the next piece starts
    float m_previousWidth = 0.0f;
};
