#include "tools/fill/CSpatulaMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"

#include <QLineF>

namespace {

constexpr float kDefaultSize = 6.0f;
constexpr float kMinimumMove = 0.001f; // screen pixels
constexpr int kCircleSegments = 32;

} // namespace

CSpatulaMeshRender::CSpatulaMeshRender(CRenderArea* canvas)
    : C2DMeshRender(canvas, ToolKind::Spatula)
{
    finishOnRelease = 1;
    toolHint = ToolHint::Spatula;
    pen->width = kDefaultSize;
    setCursorImage(QStringLiteral(":images/espatulaRenderIcon.png"));
    if (canvas && canvas->currentTarget)
        updateCursorTexture();
}

CSpatulaMeshRender::~CSpatulaMeshRender() = default;

QImage* CSpatulaMeshRender::iconImage()
{
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/espatulaRenderHighIcon.png"));
    return m_icon.get();
}

float CSpatulaMeshRender::brushSize() const
{
    return pen->width;
}

void CSpatulaMeshRender::setBrushSize(float size, bool updateSlider)
{
    // Alt and the wheel multiply the size a notch without end: it stays a width a pen can have.
    pen->width = heldToFloat(size, PenValueRange::width, pen->width);
    // The panel reloads its size from the pen width without emitting its own signals.
    if (updateSlider)
        refreshSettingsPanel();
}

float CSpatulaMeshRender::radius() const
{
    return pen->width * 30.0f * 0.5f;
}

void CSpatulaMeshRender::onMousePress(int x, int y, int button)
{
    if (button == ToolButton::None)
        return;
    isDragging = true;
    m_snapshotTaken = false;
    m_lastX = x;
    m_lastY = y;
}

void CSpatulaMeshRender::onMouseMove(int x, int y, int buttons)
{
    Q_UNUSED(buttons)
    lastMouseX = x;
    lastMouseY = y;
    if (isDragging) {
        const QPointF d(x - m_lastX, y - m_lastY);
        const double length = std::hypot(d.x(), d.y());
        if (length > kMinimumMove && !canvas->selectionMesh->vertices.empty())
            pushPoints(x, y, d / length);
        m_lastX = x;
        m_lastY = y;
    }
    repaintCanvas();
}

void CSpatulaMeshRender::pushPoints(int x, int y, const QPointF& direction)
{
    const float r = radius();
    const QPointF cursor(x, y);
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        const QPointF at = screenPoint(v->x, v->y);
        const double distance = QLineF(at, cursor).length();
        if (distance >= r)
            continue;
        if (!m_snapshotTaken) {
            // One undo step for the whole drag, saved before its first change.
            canvas->commitDrawn();
            m_snapshotTaken = true;
        }
        // Points near the cursor move almost the radius, points at the rim about a pixel.
        const QPointF pushed = at + direction * (r - distance + 1.0);
        const QPointF world = documentPoint(float(pushed.x()), float(pushed.y()));
        v->x = float(world.x());
        v->y = float(world.y());
        v->syncBoundPosition();
    }
}

void CSpatulaMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
    isDragging = false;
}

void CSpatulaMeshRender::drawCursorPreview(int x, int y)
{
    canvas->currentTarget->drawCircle(float(x), float(y), radius(), 2.0f, Qt::black,
                                      kCircleSegments);
}
