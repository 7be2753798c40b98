/*
 * Fills the shape under a left click or, where none is hit, sets the page background. Both paths
 * compare colours first and take the undo snapshot only when something will change. The click and
 * the hover outline share shapeAt, so the outlined shape is the one a click would fill.
 */
#include "tools/fill/CBucketFillMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "canvas/IToolPanel.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CPen.h"

namespace {

constexpr float kToolWidth = 6.0f;
const QColor kDefaultFill(255, 255, 127);

} // namespace

CBucketFillMeshRender::CBucketFillMeshRender(CRenderArea* canvas)
    : C2DMeshRender(canvas, ToolKind::BucketFill)
{
    finishOnRelease = 1;
    pen->width = kToolWidth;
    // The options panel shows and sets the pen colour and the fill colour together.
    pen->color = kDefaultFill;
    fillColor = kDefaultFill;
    setStatusText(tr("Bucket fill: click a shape to fill it, or the empty page to set its "
                     "background colour"));
    setCursorImage(QStringLiteral(":images/bucketFillIco.png"));
    if (canvas && canvas->currentTarget)
        updateCursorTexture();
}

QColor CBucketFillMeshRender::bucketColor() const
{
    // The colour shown in the panel's fill chooser; without a panel, the tool's own.
    if (IToolPanel* options = panel)
        return options->fillChooserColor();
    // An invalid fill colour falls back to the pen colour, which the constructor sets to the same
    // default.
    return fillColor.isValid() ? fillColor : pen->color;
}

CObjectHit CBucketFillMeshRender::shapeAt(int x, int y) const
{
    ISelectionTool* selection = canvas->selectionTool();
    // The empty result counts as no hit: the preview draws nothing, and a press goes on to the
    // page background.
    if (!canvas->drawnMeshes() || !selection)
        return {};
    const bool onlySelected = !canvas->selectedMeshes(true, true).empty();
    return selection->hitTestObject(x, y, -1, onlySelected);
}

void CBucketFillMeshRender::onMousePress(int x, int y, int button)
{
    // The dropper is asked only for left presses, and a press it takes must not also pour colour.
    if (button != ToolButton::Left || pickColorWithDropper(x, y))
        return;
    const CObjectHit hit = shapeAt(x, y);
    QColor colour = bucketColor();
    if (hit.found && hit.mesh) {
        // A second click with the same colour changes nothing: no undo step.
        if (hit.mesh->isOpaque && hit.mesh->fillColor == colour)
            return;
        // The snapshot must come before the two assignments, or undo would bring back the shape
        // already filled.
        canvas->commitDrawn();
        hit.mesh->fillColor = colour;
        hit.mesh->isOpaque = true;
        canvas->setCacheSplitIndex(hit.mesh->drawOrderIndex());
        canvas->refresh(false);
        return;
    }
    // A page that is not fully opaque is fully transparent.
    if (colour.alphaF() < 1.0)
        colour = QColor(0, 0, 0, 0);
    // Compared after the replacement above, so half-transparent red and half-transparent blue both
    // become (0, 0, 0, 0), and pouring one after the other adds no undo step.
    if (!canvas->drawn || canvas->drawn->backgroundColor == colour)
        return;
    canvas->commitDrawn();
    canvas->drawn->backgroundColor = colour;
    canvas->drawn->updateBackgroundColorSelector();
    canvas->refresh(true);
}

void CBucketFillMeshRender::onMouseMove(int x, int y, int buttons)
{
    C2DMeshRender::onMouseMove(x, y, buttons);
    // The outline depends on the cursor position, so each move needs a repaint.
    repaintCanvas();
}

void CBucketFillMeshRender::onMouseRelease(int x, int y, int button)
{
    // A click has nothing to finish.
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CBucketFillMeshRender::drawCursorPreview(int x, int y)
{
    const CObjectHit hit = shapeAt(x, y);
    // A single point gives no line to draw.
    if (!hit.found || hit.outline.size() < 2)
        return;
    CGLPrimitives* target = canvas->currentTarget;
    target->beginSmoothDrawing();
    // Joins neighbouring points only: 4 points give 3 lines, and the outline closes only if its
    // last point repeats the first.
    for (int i = 1; i < hit.outline.size(); ++i) {
        const QPointF& a = hit.outline[i - 1];
        const QPointF& b = hit.outline[i];
        target->drawLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()), 2.0f, Qt::green);
    }
    CGLPrimitives::endSmoothDrawing();
}
