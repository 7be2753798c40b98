// Mapping between widget pixels and document pixels, zoom and pan.
#include "canvas/CRenderArea.h"

#include "canvas/CanvasSettings.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"

namespace {
// The canvas divides by the zoom through this reciprocal, everywhere.
float reciprocal(float zoom)
{
    return 100.0f / (zoom * 100.0f);
}
} // namespace

C2DVertex CRenderArea::worldToScreen(float x, float y) const
{
    C2DVertex v(x * zoom + panX, y * zoom + panY);
    v.k = false;
    return v;
}

C2DVertex CRenderArea::vertexToScreen(const C2DVertex* v) const
{
    C2DVertex out(v->x * zoom + panX, v->y * zoom + panY);
    out.k = v->k;
    // The handles are copied unmapped, so code that needs them in widget pixels must convert them
    // itself.
    out.cp1 = v->cp1;
    out.cp2 = v->cp2;
    out.isControlPointsEditables = v->isControlPointsEditables;
    return out;
}

C2DVertex CRenderArea::screenToWorld(float x, float y) const
{
    // The pan comes off before the scaling, the reverse of worldToScreen: with zoom 2 and panX
    // 100, screen x 300 gives (300 - 100) * 0.5 = 100. The zoom must not be zero.
    const float f = reciprocal(zoom);
    return C2DVertex((x - panX) * f, (y - panY) * f);
}

C2DVertex CRenderArea::vertexToWorld(const C2DVertex& v) const
{
    return screenToWorld(v.x, v.y);
}

C2DVertex CRenderArea::screenToWorldVector(float dx, float dy) const
{
    // A difference between two points does not depend on the pan, so the zoom alone applies.
    const float f = reciprocal(zoom);
    return C2DVertex(dx * f, dy * f);
}

C2DVertex CRenderArea::worldToScreenVector(float dx, float dy) const
{
    return C2DVertex(dx * zoom, dy * zoom);
}

float CRenderArea::screenToWorldLength(float length) const
{
    return length * reciprocal(zoom);
}

void CRenderArea::setZoomValue(float newZoom, bool syncSpinBox)
{
    zoom = newZoom;
    if (syncSpinBox)
        syncZoomSpinBox();
}

void CRenderArea::zoomTo(float newZoom, bool aroundViewCentre)
{
    QPoint anchor(width() / 2, height() / 2);
    if (!aroundViewCentre && canvasSettings::zoomMethod() == 1)
        anchor = previewPos;
    const C2DVertex before = screenToWorld(float(anchor.x()), float(anchor.y()));
    zoom = newZoom;
    syncZoomSpinBox();
    const C2DVertex after = screenToWorld(float(anchor.x()), float(anchor.y()));
    // Shifts the pan so that the document point under the anchor stays there. Going from zoom 1 to
    // 2 with panX 0 and anchor x 100, before is 100 and after is 50, so panX becomes -100 and 100
    // * 2 - 100 is 100 again.
    panX += (after.x - before.x) * newZoom;
    panY += (after.y - before.y) * newZoom;
    update();
}

void CRenderArea::fitToWindow()
{
    if (!drawn)
        return;
    const float w = float(width());
    const float h = float(height());
    const float dw = float(drawn->width);
    const float dh = float(drawn->height);
    if (dw <= 0 || dh <= 0)
        return;
    // The width sets the zoom unless the height then overflows: a 1000 by 1000 page in a 1000 by
    // 500 view drops from 0.9 to 0.45, and pans of 275 and 25 centre it.
    zoom = 0.9f * w / dw;
    syncZoomSpinBox();
    if (zoom > 0.9f * h / dh) {
        zoom = 0.9f * h / dh;
        syncZoomSpinBox();
    }
    panX = (w - dw * zoom) * 0.5f;
    panY = (h - dh * zoom) * 0.5f;
}

void CRenderArea::syncZoomSpinBox()
{
    // The percentage is cut, not rounded: a zoom of 0.456 shows as 45.
    mainWindow->setZoomSpinBoxValue(int(100.0f * zoom));
}

void CRenderArea::markLayerCacheStale()
{
    cacheSplitIndex = 0;
    layerCacheZoomKey += 0.001f;
}

void CRenderArea::refresh(bool invalidateLayerCache)
{
    if (invalidateLayerCache)
        markLayerCacheStale();
    update();
}
