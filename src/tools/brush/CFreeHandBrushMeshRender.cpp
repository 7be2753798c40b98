/*
 * Sets up the inherited brush for free-hand strokes in its constructor and loads its icon on first
 * request, leaving the drawing itself to the base class.
 */
#include "tools/brush/CFreeHandBrushMeshRender.h"

CFreeHandBrushMeshRender::CFreeHandBrushMeshRender(CRenderArea* canvas)
    : CBrushMeshRender(canvas, ToolKind::FreeHandBrush)
{
    samplingPeriod = 2;
    finishOnRelease = 1;
    setCursorImage(QStringLiteral(":images/freeHandBrushRenderIcon.png"));
    updateCursorTexture();
}

QImage* CFreeHandBrushMeshRender::iconImage()
{
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/freeHandBrushRenderIcon.png"));
    return m_icon.get();
}
