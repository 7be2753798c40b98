/*
 * Turns mouse and key input into brush strokes and paints them. A left press acts by drawing
 * state: it starts or continues a stroke, adds a point or closes the stroke, or goes to the live
 * shape manager. Painting is handed to a CBrushStamper made for each drawBrushStroke() call.
 * drawMesh() takes that path for free strokes only and marks it with isDrawingOwnMesh, which the
 * stamper needs to tell it from a stroke drawn for a shape.
 */
#include "tools/brush/CBrushMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CLiveShapeManager.h"
#include "canvas/CRenderArea.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/BrushStrokeSupport.h"
#include "tools/brush/CBrushStamper.h"
#include "tools/live/LiveShapeManagers.h"

namespace {

// Divided by the texture's width in drawCursorPreview(), so wide and narrow textures preview at a
// like size: at size 1 a texture 64 wide gets scale 1, one 128 wide gets 0.5.
constexpr float kPreviewStampFactor = 64.0f;

// Minimum distance between drawn stamps, by viewport quality.
float minStampDistance(bool exporting)
{
    // Exports ignore the viewport quality and use the finest distance.
    if (exporting)
        return 0.1f;
    switch (toolSettings().viewPortQuality()) {
    case 0:
        return 0.5f;
    case 1:
        return 2.0f;
    default:
        return 0.1f;
    }
}

} // namespace

CBrushMeshRender::CBrushMeshRender(CRenderArea* canvas) : CBrushMeshRender(canvas, ToolKind::Brush)
{}

CBrushMeshRender::CBrushMeshRender(CRenderArea* canvas, ToolKind kind) : C2DMeshRender(canvas, kind)
{
    toolHint = ToolHint::Brush;
    opaque = false;
    pen->width = 1.0f;
    pen->minWidth = 0.5f;
    pen->maxWidth = 1.5f;
    pen->widthInc = 0.1f;
    pen->color = QColor(0, 0, 0, 255);
    contourColor = QColor(0, 0, 0, 255);
    setCursorImage(QStringLiteral(":images/brushRenderIcon.png"));
    // The textures are made through the current target, so a tool built without a canvas or target
    // goes without them.
    if (canvas && canvas->currentTarget) {
        updateCursorTexture();
        const QImage marker(QStringLiteral(":images/brushRenderFreezedIcon.png"));
        if (!marker.isNull())
            frozenMarkerTexture = canvas->currentTarget->createTexture(marker);
    }
    addLiveShapeManagers(this);
    // Qualified because a derived tool's override cannot run while this constructor does.
    CBrushMeshRender::onDocumentLoaded();
}

CBrushMeshRender::~CBrushMeshRender() = default;

QImage* CBrushMeshRender::iconImage()
{
    // Loaded at the first request and kept; the tool owns the image, so callers must not delete
    // it.
    if (!m_icon)
        m_icon = std::make_unique<QImage>(QStringLiteral(":images/brushRenderHighIcon.png"));
    return m_icon.get();
}

C2DMesh* CBrushMeshRender::createMesh()
{
    C2DMesh* mesh = C2DMeshRender::createMesh();
    // The flag is copied when the stroke is made, so toggling it later leaves existing strokes as
    // they are.
    mesh->isOpaque = opaque;
    return mesh;
}

bool CBrushMeshRender::canBeEditedBy(C2DMeshRender* tool)
{
    return tool == this || tool->toolId == toInt(ToolId::Brush);
}

void CBrushMeshRender::onDocumentLoaded()
{
    samplingPeriod = 3;
    takeDefaultBrush(this);
}

void CBrushMeshRender::onMeshDeleted(C2DMesh* mesh)
{
    detachStrokeFromShapes(mesh);
}

// ---- input -----------------------------------------------------------------------------------

void CBrushMeshRender::onMousePress(int x, int y, int button)
{
    if (pickColorWithDropper(x, y))
        return;
    // This runs before the button is looked at, so in free-hand mode a right press takes a
    // snapshot as well.
    if (isFreeHand()) {
        // Free-hand strokes snapshot before they change anything, and start a new stroke list.
        canvas->commitDrawn();
        strokeVertices.clear();
    }
    // As with the other point-by-point tools: finishing takes no step of its own.
    if (button != ToolButton::Left) {
        if (button == ToolButton::Right)
            finishDrawing();
        return;
    }

    // Read once, before startDrawing() or addPoint() can change it, so one press takes one branch
    // only.
    const int state = drawingState();
    // Free-hand mode is left out because it has already taken its snapshot above; a second would
    // add an extra undo step.
    if (!isFreeHand() && pressTakesStep(state))
        canvas->commitDrawn();
    if (state == DrawingState::Idle) {
        // Set before startDrawing(), and again for each later point, so the pen carries the
        // current default brush when the point is made.
        pen->texture = defaultBrushTexture;
        if (startDrawing(x, y))
            return; // continued an existing stroke
        attachStrokeToSelectedShapes(canvas, currentMesh);
        repaintCanvas();
    } else if (state == DrawingState::Drawing) {
        // A press that closes the shape adds no point of its own.
        if (closeShapeAt(x, y, true))
            return;
        pen->texture = defaultBrushTexture;
        addPoint(x, y, false);
    } else if (state > DrawingState::Unused && supportsLiveShapes() && liveShapeManager) {
        liveShapeManager->onMousePress(float(x), float(y), ToolButton::Left, state, currentMesh);
    }
}

void CBrushMeshRender::onMouseMove(int x, int y, int buttons)
{
    C2DMeshRender::onMouseMove(x, y, buttons);
    // Only the idle state shows the stamp under the mouse, and without a texture there is nothing
    // to follow.
    if (drawingState() == DrawingState::Idle && pen->texture)
        repaintCanvas(); // the stamp preview follows the mouse
}

void CBrushMeshRender::onKeyPress(int key)
{
    // A key that steps the pen's angle is used up here and does not reach the base class.
    if (stepAngleIncrement(pen.get(), key))
        return;
    if (key == Qt::Key_T && isCtrlHeld()) {
        opaque = !opaque;
        return;
    }
    C2DMeshRender::onKeyPress(key);
}

// ---- drawing ---------------------------------------------------------------------------------

void CBrushMeshRender::drawMesh(C2DMesh* mesh)
{
    // A culled stroke must not keep the outline of an earlier drawing: it stays pickable.
    mesh->clearRenderPoints();
    // A stroke with brush owners is drawn by its shapes through drawBrushStroke(); drawing it here
    // too would paint it twice, the second time unclipped.
    if (mesh->vertices.empty() || !mesh->brushOwners.empty())
        return;
    // The test is left out for exports, which draw strokes lying outside the canvas too.
    if (!canvas->exportMode && isStrokeOutsideCanvas(canvas, mesh))
        return;
    // The flag must be down again before a shape draws its strokes, or the stamper would take them
    // for free ones and drop the depth mask.
    isDrawingOwnMesh = true;
    drawBrushStroke(mesh, 0, canvas->currentTarget, mesh);
    isDrawingOwnMesh = false;
}

void CBrushMeshRender::drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                                       C2DMesh* shape)
{
    Q_UNUSED(variant)
    CBrushStampSettings stampSettings;
    stampSettings.exporting = canvas->exportMode;
    stampSettings.freezing = canvas->freezeTexturesPass;
    stampSettings.minDistance = minStampDistance(canvas->exportMode);
    stampSettings.viewportMode = toolSettings().viewPortBrushOtimization();
    stampSettings.ownDrawing = isDrawingOwnMesh;
    // A shape keeps its area as a depth mask only for opaque strokes; the others are clipped by
    // the stencil of its fill alone.
    stampSettings.maskKept = shape && shape != stroke && shape->hasOpaqueBrush();
    // A new stamper for each stroke, so no running width, angle or alpha passes from one stroke to
    // the next.
    CBrushStamper(canvas, target, stampSettings).draw(stroke);
}

void CBrushMeshRender::drawCursorPreview(int x, int y)
{
    const int state = drawingState();
    // States past Drawing belong to live shapes, which draw their own preview in place of the
    // stamp and the markers.
    if (state > DrawingState::Drawing) {
        if (supportsLiveShapes() && liveShapeManager)
            liveShapeManager->drawPreview(x, y);
    } else if (state == DrawingState::Idle) {
        CTexture* texture = pen->texture;
        if (!isColorDropperArmed() && texture && texture->width() > 0) {
            const float size = canvas->zoom * pen->width;
            if (size <= 0.0f)
                return;
            canvas->currentTarget->drawStamp(float(x), float(y), texture->glTextureId,
                                             texture->width(), texture->height(), pen->color,
                                             kPreviewStampFactor / texture->width() * size,
                                             pen->angle, false, false);
        }
        drawContinueMarker(x, y);
    } else {
        drawCloseMarker(x, y);
    }
    if (isCurving)
        drawCurvingGuide();
}
