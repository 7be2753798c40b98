/*
 * Fills in the tool interface with handlers that do nothing, apart from finishDrawing, which
 * returns the drawing state to Idle, and onMouseMove, which records the pointer position.
 */
#include "tools/CStandInMeshRender.h"

CStandInMeshRender::CStandInMeshRender(CRenderArea* canvas, ToolKind kind)
    : C2DMeshRender(canvas, kind)
{}

void CStandInMeshRender::finishDrawing()
{
    setDrawingState(DrawingState::Idle);
}

void CStandInMeshRender::onMousePress(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CStandInMeshRender::onMouseMove(int x, int y, int buttons)
{
    // Kept up to date even here, so that a reader of the last position does not get a stale one.
    lastMouseX = x;
    lastMouseY = y;
    Q_UNUSED(buttons)
}

void CStandInMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CStandInMeshRender::onKeyPress(int key)
{
    Q_UNUSED(key)
}

void CStandInMeshRender::drawCursorPreview(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
}
