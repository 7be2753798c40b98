/*
 * Resolves a stroke's texture and converts its widths and positions to screen units. takeTexture
 * must have returned true before singleStampWidth runs, because that reads the texture's width.
 */
#include "tools/CStrokeStamper.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"

namespace {

constexpr float kNormalTexture = 64.0f;

} // namespace

// QRect's corners are inclusive, hence the minus one.
CStrokeStamper::CStrokeStamper(CRenderArea* canvas, CGLPrimitives* target)
    : m_canvas(canvas), m_target(target), m_zoom(canvas->zoom),
      m_viewport(QPoint(0, 0), QPoint(canvas->width() - 1, canvas->height() - 1))
{}

bool CStrokeStamper::takeTexture(const C2DMesh* stroke)
{
    // The stroke must have at least one vertex.
    const CPen* firstPen = stroke->vertices[0]->pen;
    m_texture = firstPen ? firstPen->texture : nullptr;
    if (!m_texture || m_texture->width() <= 0)
        return false;
    // A texture 128 wide gets 0.5, one 32 wide gets 2.
    m_correction = stroke->brushCorrection ? kNormalTexture / m_texture->width() : 1.0f;
    return true;
}

float CStrokeStamper::singleStampWidth(const CPen* pen) const
{
    const float s = pen->width * m_zoom;
    // A 64-wide texture at s = 0.01 would cover 0.64 pixels and gives 0.
    if (s <= 0.0f || m_texture->width() * s * m_correction < 1.0f)
        return 0.0f;
    return s;
}

QPointF CStrokeStamper::toScreen(const C2DVertex* v) const
{
    return QPointF(v->x * m_zoom + m_canvas->panX, v->y * m_zoom + m_canvas->panY);
}
