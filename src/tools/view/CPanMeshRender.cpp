/*
 * Turns a left drag into a change of the canvas's pan: the press records the pointer position, and
 * each move adds the distance from the last one and repaints.
 */
#include "tools/view/CPanMeshRender.h"

#include "canvas/CRenderArea.h"

CPanMeshRender::CPanMeshRender(CRenderArea* canvas) : C2DMeshRender(canvas, ToolKind::Pan)
{
    setCursorImage(QStringLiteral(":images/panIco.png"));
}

CPanMeshRender::~CPanMeshRender() = default;

QImage* CPanMeshRender::iconImage()
{
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/panHighIco.png"));
    return m_icon.get();
}

void CPanMeshRender::onMousePress(int x, int y, int button)
{
    if (button == ToolButton::Left)
        m_last = QPoint(x, y);
}

void CPanMeshRender::onMouseMove(int x, int y, int buttons)
{
    lastMouseX = x;
    lastMouseY = y;
    // Requires the left button alone; with a second button held, the view stays put.
    if (buttons != ToolButton::Left)
        return;
    // From (100, 50) to (103, 48), panX grows by 3 and panY shrinks by 2.
    canvas->panX += float(x - m_last.x());
    canvas->panY += float(y - m_last.y());
    m_last = QPoint(x, y);
    repaintCanvas();
}

void CPanMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}
