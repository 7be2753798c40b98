/*
 * Draws pen shapes as sampled curves: an optional fill, the brush strokes that belong to it, then
 * the outline. drawMesh culls and decides what is needed, the fill helpers paint through the
 * canvas's current target, and drawStroke walks the segments with the pen of each start vertex.
 * Along the way the mesh's render points are rebuilt, by the fill loop or by the stroke but not by
 * both. The class also keeps the tool defaults, shared by the constructor and onDocumentLoaded,
 * and draws the pen's preview under the idle mouse.
 */
#include "tools/pen/CCubicMeshRender.h"

#include "base/CNoiseRandom.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/SmoothPointState.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/CMeshCurve.h"
#include "tools/live/LiveShapeManagers.h"

#include <QJsonObject>
#include <QPolygonF>
#include <qgl.h>

namespace {

const QColor kNewShapeFill(255, 255, 127, 255);
constexpr int kFillSteps = 20; // 21 points per segment
constexpr int kStrokeSteps = 20;
constexpr unsigned kNoiseSeed = 120; // every repaint jitters the stamps alike
constexpr float kPreviewStampFactor = 1.5f;

// Qt's rectangle from a box whose right and bottom are left + whole span - 1. A box of zero
// height (a horizontal line) is not null, so such shapes are never culled.
QRect wholePixelBox(double minX, double minY, double maxX, double maxY)
{
    const int left = int(minX);
    const int top = int(minY);
    // A box from 10.7 to 20.2 has left 10 and a whole span of 9, so right is 18 and Qt reports a
    // width of 9.
    return QRect(QPoint(left, top),
                 QPoint(left + int(maxX - minX) - 1, top + int(maxY - minY) - 1));
}

QRect wholePixelBox(const QPolygonF& polygon)
{
    const QRectF box = polygon.boundingRect();
    return wholePixelBox(box.left(), box.top(), box.right(), box.bottom());
}

} // namespace

CCubicMeshRender::CCubicMeshRender(CRenderArea* canvas) : CCubicMeshRender(canvas, ToolKind::Pen) {}

CCubicMeshRender::CCubicMeshRender(CRenderArea* canvas, ToolKind kind) : C2DMeshRender(canvas, kind)
{
    opaque = false;
    setCursorImage(QStringLiteral(":images/cubicRenderIcon.png"));
    if (canvas && canvas->currentTarget) {
        const QImage marker(QStringLiteral(":images/cubicRenderFreezedIcon.png"));
        if (!marker.isNull())
            frozenMarkerTexture = canvas->currentTarget->createTexture(marker);
    }
    addLiveShapeManagers(this);
    // A derived class's own version does not run from here, as its part of the object is not built
    // yet; the pen must already exist.
    CCubicMeshRender::onDocumentLoaded();
}

CCubicMeshRender::~CCubicMeshRender() = default;

QImage* CCubicMeshRender::iconImage()
{
    // Loaded on the first request and kept by the tool, so the caller must not delete the returned
    // image.
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/cubicRenderHighIcon.png"));
    return m_icon.get();
}

C2DMesh* CCubicMeshRender::createMesh()
{
    C2DMesh* mesh = C2DMeshRender::createMesh();
    // The mesh gets its own copy of the flag; toggling opaque afterwards does not alter that copy.
    mesh->isOpaque = opaque;
    return mesh;
}

void CCubicMeshRender::onMouseMove(int x, int y, int buttons)
{
    C2DMeshRender::onMouseMove(x, y, buttons);
    if (drawingState() == DrawingState::Idle)
        repaintCanvas(); // the preview follows the mouse
}

void CCubicMeshRender::onKeyPress(int key)
{
    C2DMeshRender::onKeyPress(key);
    if (key == Qt::Key_T && isCtrlHeld())
        opaque = !opaque;
}

void CCubicMeshRender::onDocumentLoaded()
{
    samplingPeriod = 2;
    // Pointer and name are cleared together so that both say the same thing: no texture.
    pen->texture = nullptr;
    pen->textureName.clear();
    contourColor = QColor(0, 0, 0, 255);
    fillColor = kNewShapeFill;
    pen->color = kNewShapeFill;
}

void CCubicMeshRender::saveToolSettings(QJsonObject* json)
{
    (*json)[QStringLiteral("isOpaque")] = opaque;
}

void CCubicMeshRender::loadToolSettings(const QJsonObject& json)
{
    // A missing or non-boolean value loads as true, although a new tool starts with false.
    opaque = json.value(QStringLiteral("isOpaque")).toBool(true);
}

bool CCubicMeshRender::canBeEditedBy(C2DMeshRender* tool)
{
    return tool == this || tool->toolId == toInt(ToolId::Pen) ||
           tool->toolId == kFreeHandPenSettingId;
}

// ---- drawing ---------------------------------------------------------------------------------

void CCubicMeshRender::drawMesh(C2DMesh* mesh)
{
    // Cleared before any early return, so a short or culled mesh keeps no render points from an
    // earlier view.
    mesh->clearRenderPoints();
    const int n = mesh->vertexCount();
    if (n < 2)
        return;

    if (!canvas->exportMode) {
        double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
        for (const C2DVertex* v : mesh->vertices) {
            const QPointF p = screenPoint(v->x, v->y);
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
        const QRect view(QPoint(0, 0), QPoint(canvas->width() - 1, canvas->height() - 1));
        if (wholePixelBox(minX, minY, maxX, maxY).intersected(view).isNull())
            return;
    }

    const CMeshCurve curve(mesh, CanvasView{canvas->zoom, canvas->panX, canvas->panY});
    const int segments = curve.segmentCount();
    bool stroked = false;
    for (int i = 0; i < segments; ++i) {
        const CPen* vertexPen = mesh->vertices[size_t(i)]->pen;
        // Only vertices that start a segment count, and one pen with a width is enough.
        stroked = stroked || (vertexPen && vertexPen->width > 0.0f);
    }
    const QPointF first = screenPoint(mesh->vertices[0]->x, mesh->vertices[0]->y);
    mesh->addRenderPoint(float(first.x()), float(first.y()), nullptr);

    if (mesh->isOpaque || !mesh->brushes.empty()) {
        QPolygonF outline;
        outline.reserve(segments * (kFillSteps + 1));
        for (int i = 0; i < segments; ++i) {
            for (int j = 0; j <= kFillSteps; ++j) {
                const QPointF q = curve.pointAt(i, double(j) / kFillSteps);
                outline << q;
                // drawStroke adds the points itself when there is an outline; adding them here too
                // would list the curve twice.
                if (!stroked)
                    mesh->addRenderPoint(float(q.x()), float(q.y()), mesh->vertices[size_t(i)]);
            }
        }
        if (mesh->brushes.empty()) {
            drawFill(mesh, outline);
        } else if (!drawFillWithBrushes(mesh, outline)) {
            return;
        }
    }
    if (stroked)
        drawStroke(mesh, curve);
}

void CCubicMeshRender::drawFill(C2DMesh* mesh, const QPolygonF& outline)
{
    const QRect back(QPoint(0, 0),
                     QPoint(canvas->renderBackSize.width - 1, canvas->renderBackSize.height - 1));
    if (wholePixelBox(outline).intersected(back).isNull())
        return;
    canvas->currentTarget->fillPolygonMasked(outline, mesh->fillColor, false);
}

// Returns false only when the shape is culled, which tells drawMesh to drop the outline too;
// export mode never culls here.
bool CCubicMeshRender::drawFillWithBrushes(C2DMesh* mesh, const QPolygonF& outline)
{
    CGLPrimitives* const target = canvas->currentTarget;
    const bool erased = mesh->hasEraserBrush();
    const QRect back(QPoint(0, 0),
                     QPoint(canvas->renderBackSize.width - 1, canvas->renderBackSize.height - 1));
    const QRect box = wholePixelBox(outline);
    if (!canvas->exportMode && box.intersected(back).isNull())
        return false;

    // Eraser strokes remove only the shape's own pixels: shape and brushes are drawn apart,
    // then pasted over what lies below.
    CGLPrimitives* draw = target;
    if (erased && canvas->auxTarget) {
        target->release(false, QRect());
        draw = canvas->auxTarget;
        draw->bind(true, true); // transparent black: the paste adds premultiplied colour
        // Code that draws through the canvas's current target must also land in the auxiliary one;
        // the real target is put back before the paste.
        canvas->currentTarget = draw;
    }
    draw->fillPolygon(outline, mesh->isOpaque ? mesh->fillColor : QColor(0, 0, 0, 0),
                      mesh->hasOpaqueBrush());
    // List order is paint order, and a brush whose tool is not found is skipped.
    for (C2DMesh* brush : mesh->brushes)
        if (C2DMeshRender* tool = toolOf(brush))
            tool->drawBrushStroke(brush, 0, draw, mesh);
    draw->endPolygonFill();

    if (draw != target) {
        // The margin widens the pasted area past the whole-pixel box: edges 10 and 100 become 5
        // and 109.
        QRect region = box.adjusted(-5, -5, 9, 9);
        if (!canvas->exportMode)
            region = region.intersected(back);
        region.setLeft(std::max(0, region.left()));
        region.setTop(std::max(0, region.top()));
        // The auxiliary target is released before the real one is bound again, and only then is
        // its texture pasted.
        draw->release(true, region);
        canvas->currentTarget = target;
        target->bind(false, false);
        if (!canvas->exportMode) {
            region.setRight(std::min(region.right(), canvas->width()));
            region.setBottom(std::min(region.bottom(), canvas->height()));
        }
        draw->drawTextureRegion(region);
    }
    return true;
}

void CCubicMeshRender::drawStroke(C2DMesh* mesh, const CMeshCurve& curve)
{
    CGLPrimitives* target = canvas->currentTarget;
    const int n = mesh->vertexCount();
    bool translucent = false;
    for (const C2DVertex* v : mesh->vertices)
        translucent = translucent || v->color.alphaF() < 1.0;
    // The first vertex's pen decides for the whole shape; a missing pen counts as untextured.
    const bool smooth = !mesh->vertices[0]->pen || !mesh->vertices[0]->pen->texture;
    if (smooth)
        target->beginSmoothDrawing();
    // Seeded for each stroke, so a shape's jitter does not depend on how many shapes were drawn
    // before it.
    CNoiseRandom::seed(kNoiseSeed);

    const bool freezing = canvas->freezeTexturesPass;
    QPointF p = screenPoint(mesh->vertices[0]->x, mesh->vertices[0]->y);
    for (int i = 0; i < curve.segmentCount(); ++i) {
        C2DVertex* from = mesh->vertices[size_t(i)];
        // The modulo lets a closing segment end at vertex 0: with four vertices, segment 3 runs
        // from vertex 3 to vertex 0.
        C2DVertex* to = mesh->vertices[size_t((i + 1) % n)];
        const bool recording = freezing && from->brushFreezeRequested;
        if (recording)
            from->frozenStampValues.clear();
        const int steps = curve.sampleSteps(i, kStrokeSteps);
        for (int j = 0; j <= steps; ++j) {
            const QPointF q = curve.pointAt(i, double(j) / steps);
            mesh->addRenderPoint(float(q.x()), float(q.y()), from);
            // A step past the end of the list has nothing to replay and passes 0. While recording,
            // the list was just cleared and holds j entries at step j, so an older recording is
            // not read back.
            const int recorded = from->brushFrozen && j < from->frozenStampValues.size()
                                     ? from->frozenStampValues[j]
                                     : 0;
            int stamps = 0;
            if (from->pen)
                stamps = from->pen->drawSegment(canvas, target, p.x(), p.y(), q.x(), q.y(),
                                                from->color, to->color, from->pen, to->pen,
                                                float(j) / steps, float(j + 1) / steps,
                                                mesh->fillColor, nullptr, translucent, 0, recorded);
            // A vertex without a pen still appends its 0, so that the index in the list stays the
            // sample number j.
            if (recording)
                from->frozenStampValues.append(stamps);
            // Kept across segments, so the next one's first piece starts where this one ended.
            p = q;
        }
        if (recording) {
            // The request is cleared so that a later freezing pass does not record again unless
            // asked.
            from->brushFrozen = true;
            from->brushFreezeRequested = false;
        }
    }
    if (smooth)
        CGLPrimitives::endSmoothDrawing();
}

void CCubicMeshRender::drawCursorPreview(int x, int y)
{
    CGLPrimitives* target = canvas->currentTarget;
    if (drawingState() == DrawingState::Idle && !isColorDropperArmed()) {
        if (CTexture* texture = pen->texture) {
            const float size = canvas->zoom * pen->width;
            if (size <= 0.0f || texture->width() <= 0)
                return;
            // The scale compensates for the texture's width: 64 pixels at size 32 give 1.5 / 64 *
            // 32 = 0.75.
            target->drawStamp(float(x), float(y), texture->glTextureId, texture->width(),
                              texture->height(), contourColor,
                              kPreviewStampFactor / texture->width() * size, pen->angle, false,
                              false);
        } else if (pen->width > 0.0f) {
            const float diameter = pen->width * canvas->zoom;
            // Texturing is switched off so that the disc shows the plain contour colour; scaling
            // by the diameter relies on a disc one unit across.
            glDisable(GL_TEXTURE_2D);
            glPushMatrix();
            glTranslatef(float(x), float(y), 0.0f);
            glScalef(diameter, diameter, 1.0f);
            glColor4f(float(contourColor.redF()), float(contourColor.greenF()),
                      float(contourColor.blueF()), float(contourColor.alphaF()));
            glCallList(target->discList());
            glPopMatrix();
        }
        drawContinueMarker(x, y);
    } else if (drawingState() == DrawingState::Drawing) {
        drawCloseMarker(x, y);
    }
    if (isCurving)
        drawCurvingGuide();
    C2DMeshRender::drawCursorPreview(x, y);
}
