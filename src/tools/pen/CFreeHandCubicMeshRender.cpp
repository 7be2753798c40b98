/*
 * Configures the pen for drawing by dragging, through fields of the base tool.
 */
#include "tools/pen/CFreeHandCubicMeshRender.h"

CFreeHandCubicMeshRender::CFreeHandCubicMeshRender(CRenderArea* canvas)
    : CCubicMeshRender(canvas, ToolKind::FreeHandPen)
{
    samplingPeriod = 2;
    finishOnRelease = 1;
    setCursorImage(QStringLiteral(":images/freeHandCubicRenderIcon.png"));
}

QImage* CFreeHandCubicMeshRender::iconImage()
{
    // The cache is the pen's own m_icon, which keeps ownership.
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/freeHandCubicRenderIcon.png"));
    return m_icon.get();
}
