/*
 * Changes the canvas zoom on a left click and corrects the pan to match. The keyboard handlers
 * only set isZoomOutMode and the cursor; the click asks for the Alt state itself, so a key event
 * that went elsewhere cannot make it zoom the wrong way.
 */
#include "tools/view/CZoomMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/KeyboardState.h"

#include <QPixmap>

#include <algorithm>

namespace {

// The factors are not inverses: one step in and one step out leave 1.2 * 0.8 = 0.96 of the zoom.
constexpr float kZoomIn = 1.2f;
constexpr float kZoomOut = 0.8f;
constexpr int kModeSwitchKey = 0x10000E1; // with Alt and AltGr, the key that selects zooming out

} // namespace

CZoomMeshRender::CZoomMeshRender(CRenderArea* canvas)
    : C2DMeshRender(canvas, ToolKind::Zoom),
      m_zoomInCursor(QPixmap(QStringLiteral(":/images/zoomIco.png")), 0, 0),
      m_zoomOutCursor(QPixmap(QStringLiteral(":/images/zoomOutIco.png")), 0, 5)
{
    setCursorImage(QStringLiteral(":images/zoomIco.png"));
}

CZoomMeshRender::~CZoomMeshRender() = default;

QImage* CZoomMeshRender::iconImage()
{
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/zoomHighIco.png"));
    return m_icon.get();
}

void CZoomMeshRender::onMousePress(int x, int y, int button)
{
    if (button != ToolButton::Left)
        return;
    // The click decides by the modifiers held now, whatever the cursor shows.
    const bool out = isAltKeyPressed();
    zoomAbout(x, y, out ? kZoomOut : kZoomIn);
}

void CZoomMeshRender::zoomAbout(int x, int y, float factor)
{
    // Must be read before the zoom changes, as the pan correction is the drift of this point.
    const QPointF before = documentPoint(float(x), float(y));
    canvas->setZoomValue(std::min(canvas->zoom * factor, CRenderArea::maxZoom), true);
    const QPointF after = documentPoint(float(x), float(y));
    // Uses the zoom now in force, so the upper limit is taken into account. If the point's x went
    // from 120 to 100 and the zoom is 1.2, panX changes by -24.
    canvas->panX += float((after.x() - before.x()) * canvas->zoom);
    canvas->panY += float((after.y() - before.y()) * canvas->zoom);
    repaintCanvas();
}

void CZoomMeshRender::onMouseMove(int x, int y, int buttons)
{
    Q_UNUSED(buttons)
    lastMouseX = x;
    lastMouseY = y;
}

void CZoomMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CZoomMeshRender::onKeyPress(int key)
{
    // Pressing a key other than these switches the cursor back to zooming in.
    isZoomOutMode = key == Qt::Key_Alt || key == Qt::Key_AltGr || key == kModeSwitchKey;
    updateCursor();
}

void CZoomMeshRender::onKeyRelease(int key)
{
    Q_UNUSED(key)
    isZoomOutMode = false;
    updateCursor();
}

void CZoomMeshRender::updateCursor()
{
    if (!cursor)
        cursor = std::make_unique<QCursor>(Qt::ArrowCursor);
    canvas->setCursor(isZoomOutMode ? m_zoomOutCursor : m_zoomInCursor);
}

void CZoomMeshRender::activate(bool ignored)
{
    C2DMeshRender::activate(ignored);
    // While cursor is null, the canvas keeps the cursor that the base activation left.
    if (cursor)
        canvas->setCursor(m_zoomInCursor);
}
