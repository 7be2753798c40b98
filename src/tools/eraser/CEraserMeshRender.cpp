/*
 * Turns mouse presses into eraser strokes and passes each stroke to a CEraserStamper for drawing.
 * The last vertex of a growing stroke is provisional: the next left press moves it to the clicked
 * point and appends a new one on the same spot. drawMesh decides between erasing and painting the
 * page colour, and hands that choice to drawBrushStroke through isPaintingBackground and
 * paintColor, so both must be set before the call. The edit overlay and the cursor preview draw
 * straight into the current target and change no stroke.
 */
#include "tools/eraser/CEraserMeshRender.h"

#include "base/CNoiseRandom.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/BrushStrokeSupport.h"
#include "tools/eraser/CEraserStamper.h"

#include <QSet>

namespace {

constexpr float kPreviewStampFactor = 64.0f;
constexpr unsigned kNoiseSeed = 120;
constexpr float kNormalTexture = 64.0f;

} // namespace

CEraserMeshRender::CEraserMeshRender(CRenderArea* canvas) : C2DMeshRender(canvas, ToolKind::Eraser)
{
    toolHint = ToolHint::Eraser;
    pen->width = 1.0f;
    pen->minWidth = 0.5f;
    pen->maxWidth = 1.5f;
    pen->widthInc = 0.1f;
    setCursorImage(QStringLiteral(":images/eraserRenderIcon.png"));
    // The cursor texture needs a render target, which may not exist yet when the tool is built.
    if (canvas && canvas->currentTarget)
        updateCursorTexture();
    // Virtual calls in a constructor do not reach a subclass, and the qualified name makes plain
    // that this version runs.
    CEraserMeshRender::onDocumentLoaded();
}

void CEraserMeshRender::onDocumentLoaded()
{
    takeDefaultBrush(this);
}

void CEraserMeshRender::onMeshDeleted(C2DMesh* mesh)
{
    // A stroke started over selected shapes was attached to them in startStroke, so it must be
    // detached before the mesh goes away.
    detachStrokeFromShapes(mesh);
}

// ---- input -----------------------------------------------------------------------------------

void CEraserMeshRender::onMousePress(int x, int y, int button)
{
    // Each press snapshots before its change, so one undo takes back one press and the first
    // press's snapshot holds the drawing without the stroke; finishing takes no step.
    if (button == ToolButton::Right)
        finishDrawing();
    // The right button has done its work above and leaves here without an undo snapshot.
    if (button != ToolButton::Left)
        return;
    const int state = drawingState();
    canvas->commitDrawn();
    if (state == DrawingState::Idle)
        startStroke(x, y);
    else if (state == DrawingState::Drawing)
        addStrokePoint(x, y);
    pen->applyDynamics(nullptr, false, true);
}

void CEraserMeshRender::startStroke(int x, int y)
{
    // Reset before the first vertex is added, so that the stroke does not begin with dynamics left
    // over from the previous one.
    pen->resetDynamics();
    setDrawingState(DrawingState::Drawing);
    C2DMesh* stroke = createMesh();
    currentMesh = stroke;
    stroke->setGrowingEnd(0);
    pen->texture = defaultBrushTexture;
    const QPointF p = documentPoint(float(x), float(y));
    stroke->addVertex(float(p.x()), float(p.y()), pen.get(), -1);
    pen->applyDynamics(nullptr, false, true);
    // The second vertex lies on the first and is the provisional end. A press at A gives A, A; a
    // press at B then gives A, B, B; a press at C gives A, B, C, C.
    stroke->addVertex(float(p.x()), float(p.y()), pen.get(), -1);
    canvas->drawnMeshes()->append(stroke);
    attachStrokeToSelectedShapes(canvas, stroke);
    repaintCanvas();
}

void CEraserMeshRender::addStrokePoint(int x, int y)
{
    C2DMesh* stroke = currentMesh;
    if (!stroke || stroke->vertices.empty())
        return;
    pen->texture = defaultBrushTexture;
    const QPointF p = documentPoint(float(x), float(y));
    C2DVertex* last = stroke->vertices.back();
    // The provisional end becomes the clicked point. Its bound position has to be synchronised
    // after x and y are written directly.
    last->x = float(p.x());
    last->y = float(p.y());
    last->syncBoundPosition();
    pen->applyDynamics(stroke, false, true);
    // Keyed as the point before it, so a stroke resumed at another frame stays whole.
    stroke->addVertexBesideLast(float(p.x()), float(p.y()), pen.get());
    repaintCanvas();
}

void CEraserMeshRender::onMouseMove(int x, int y, int buttons)
{
    C2DMeshRender::onMouseMove(x, y, buttons);
    if (pen->texture)
        repaintCanvas(); // the hole preview follows the mouse
}

void CEraserMeshRender::onKeyPress(int key)
{
    // Every other key, Escape included, leaves the stroke alone: it ends with the right button,
    // a tool change or the edition-mode toggle.
    stepAngleIncrement(pen.get(), key);
}

// ---- drawing ---------------------------------------------------------------------------------

void CEraserMeshRender::drawMesh(C2DMesh* mesh)
{
    // A stroke owned by shapes is not drawn on its own here; drawBrushStroke accepts the shape as
    // a separate argument for that case.
    if (mesh->vertices.empty() || !mesh->brushOwners.empty())
        return;
    isPaintingBackground = false;
    if (canvas->exportMode) {
        // Over an opaque page the stroke paints the page colour: erasing would punch a hole
        // through the page itself.
        const QColor page = canvas->exportBackgroundColor();
        // Only a fully opaque page is painted over. With an alpha of 0.5 the stroke erases as it
        // does on screen.
        if (page.alphaF() == 1.0) {
            isPaintingBackground = true;
            paintColor = page;
        }
    } else if (isStrokeOutsideCanvas(canvas, mesh)) {
        return;
    }
    drawBrushStroke(mesh, 0, canvas->currentTarget, mesh);
    // Cleared again because drawBrushStroke can also be called without drawMesh, and must then
    // erase.
    isPaintingBackground = false;
}

void CEraserMeshRender::drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                                        C2DMesh* shape)
{
    Q_UNUSED(variant)
    CEraserStampSettings settings;
    settings.exporting = canvas->exportMode;
    settings.painting = isPaintingBackground;
    settings.paintColor = paintColor;
    // drawMesh passes the stroke itself as its shape. That means a free stroke, so the stamper
    // gets null and restores no mask after a fill.
    settings.shape = shape != stroke ? shape : nullptr;
    CEraserStamper(canvas, target, settings).draw(stroke);
}

void CEraserMeshRender::drawEditOverlay(C2DMesh* mesh)
{
    if (!mesh || mesh->vertices.empty())
        return;
    C2DMeshRender::drawEditOverlay(mesh);
    if (!canvas->editionMode)
        return;
    const CPen* firstPen = mesh->vertices[0]->pen;
    CTexture* texture = firstPen ? firstPen->texture : nullptr;
    if (!texture || texture->width() <= 0)
        return;
    QSet<const C2DVertex*> selected;
    for (const C2DVertex* v : canvas->selectionMesh->vertices)
        selected.insert(v);
    // Scales the texture to a common width: one 128 pixels wide gets 64 / 128 = 0.5, one 32 pixels
    // wide gets 2.
    const float correction = mesh->brushCorrection ? kNormalTexture / texture->width() : 1.0f;
    CGLPrimitives* target = canvas->currentTarget;
    // The same seed on each repaint keeps the noisy stamps from jumping about while the selection
    // and the pens stay unchanged.
    CNoiseRandom::seed(kNoiseSeed);
    bool started = false;
    for (const C2DVertex* v : mesh->vertices) {
        if (!selected.contains(v) || !v->pen)
            continue;
        // Stamping begins at the first selected vertex that has a pen, so an overlay without one
        // never touches the stamping state, and endStamping runs only after a matching begin.
        if (!started) {
            target->beginStampingSecondTexture(texture);
            started = true;
        }
        const CPen* vertexPen = v->pen;
        QPointF at = screenPoint(v->x, v->y);
        // Zero noise skips the block, which also keeps the modulo from dividing by zero. The
        // offset is in document units, hence the zoom factor.
        if (const int noise = wholeNoise(vertexPen->positionNoise)) {
            const double ox = (CNoiseRandom::next() % noise) - (vertexPen->positionNoise + 1) * 0.5;
            const double oy = (CNoiseRandom::next() % noise) - (vertexPen->positionNoise + 1) * 0.5;
            at += QPointF(ox, oy) * double(canvas->zoom);
        }
        float angle = vertexPen->angle;
        if (const int noise = wholeNoise(vertexPen->noise))
            angle += float(CNoiseRandom::next() % noise);
        target->stamp(float(at.x()), float(at.y()), Qt::white,
                      canvas->zoom * vertexPen->width * correction, angle, true);
    }
    if (started)
        target->endStamping();
}

void CEraserMeshRender::drawCursorPreview(int x, int y)
{
    CTexture* texture = pen->texture;
    if (!isColorDropperArmed() && texture && texture->width() > 0) {
        const float size = canvas->zoom * pen->width;
        if (size <= 0.0f)
            return;
        // The hole the eraser would make.
        canvas->currentTarget->eraseStamp(float(x), float(y), texture->glTextureId, Qt::white,
                                          kPreviewStampFactor / texture->width() * size,
                                          pen->angle);
    }
    if (isCurving)
        drawCurvingGuide();
}
