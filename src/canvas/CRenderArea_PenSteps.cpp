// The pen-step keys: spacing, angle, transparency and width of the selected points' pens and of
// the current tool's pen; and the tablet's pressure applied to a pen.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CanvasSettings.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/SkinHandles.h"

#include <algorithm>

namespace {
// Every spacing step is clamped to these limits, which also pulls in a value from outside: a
// spacing of 3 stepped by +1 becomes 5.
constexpr float kMinSpacing = 5.0f;
constexpr float kMaxSpacing = 1400.0f;
constexpr int kKeyFrameRangeMode = 3;
} // namespace

bool CRenderArea::isKeyFrameRangeMode() const
{
    return selectionOps && selectionOps->workingMode() == kKeyFrameRangeMode;
}

// Gives the first and last frame to edit for one point, and may lengthen its key list on the way,
// so callers must ask for the range before they read the size of keyFrames. A range marked
// backwards is put in order: marks 8 and 3 ask for a key at frame 9 and return 3 and 8. With no
// marked range, or no keys, the host decides from the key count.
std::pair<qint64, qint64> CRenderArea::editRangeOf(C2DVertex* v) const
{
    const auto [a, b] = mainWindow->frameInOut();
    if (a < 0 || b < 0 || v->keyFrames.isEmpty())
        return mainWindow->frameInOutFor(qint64(v->keyFrames.size()));
    // A marked range is edited to its marked end, also where the keys end inside it, and one
    // key past it keeps the frames after the range as they were: a key list that ended in the
    // range would repeat its edited last key there. Edited handles keep keys of their own.
    const qint64 out = std::max(a, b);
    v->ensureKeyFrame(int(out + 1), false);
    if (const C2DMesh* handles = editedHandleMesh(v))
        for (C2DVertex* h : handles->vertices)
            h->ensureKeyFrame(int(out + 1), false);
    return {std::min(a, b), out};
}

void CRenderArea::stepSelectedPenValue(float delta)
{
    for (C2DVertex* v : selectionMesh->vertices)
        if (v->pen)
            v->pen->spacement = std::clamp(v->pen->spacement + delta, kMinSpacing, kMaxSpacing);
    if (activeTool && activeTool->pen) {
        CPen* pen = activeTool->pen.get();
        pen->spacement = std::clamp(pen->spacement + delta, kMinSpacing, kMaxSpacing);
        activeTool->refreshSettingsPanel();
    }
    update();
}

void CRenderArea::stepSelectedPenAngle(float delta)
{
    if (editionMode && !selectionMesh->vertices.empty()) {
        for (C2DVertex* v : selectionMesh->vertices) {
            if (!v->pen)
                continue;
            v->pen->angle += delta;
            if (!isKeyFrameRangeMode())
                continue;
            const auto [in, out] = editRangeOf(v);
            if (in >= 0 && out >= 0 && in < out)
                for (qint64 f = in; f < out; ++f)
                    v->keyFrames[int(f)].angle += delta;
        }
    }
    if (activeTool && activeTool->pen) {
        activeTool->pen->angle += delta;
        activeTool->refreshSettingsPanel();
    }
    update();
}

bool CRenderArea::stepSelectedPenAlpha(float delta)
{
    bool changed = false;
    for (C2DVertex* v : selectionMesh->vertices) {
        if (!v->pen)
            continue;
        // The keys move by what the pen really changed, not by delta: from 0.995 a step of 0.01
        // stops at 1, so each key in the range gains only 0.005.
        const float before = float(v->pen->color.alphaF());
        const float after = std::clamp(before + delta, 0.0f, 1.0f);
        v->pen->color.setAlphaF(after);
        v->color.setAlphaF(after);
        if (isKeyFrameRangeMode()) {
            const auto [in, out] = editRangeOf(v);
            if (in >= 0 && out >= 0 && in <= out)
                for (qint64 f = in; f <= out && f < v->keyFrames.size(); ++f)
                    v->keyFrames[int(f)].alpha -= before - after;
        }
        // Set for any point with a pen, even one already at the limit. handleKeyPress() relies on
        // this: Ctrl+Plus on an opaque selection still counts as handled and does not reach the
        // tool.
        changed = true;
    }
    if (changed && activeTool)
        mainWindow->stepToolAlphaSlider(activeTool, delta);
    update();
    return changed;
}

void CRenderArea::stepSelectedPenWidth(float delta)
{
    if (editionMode && !selectionMesh->vertices.empty()) {
        for (C2DVertex* v : selectionMesh->vertices) {
            // A point is skipped when its mesh has no tool or the tool does not let that mesh's
            // pen be edited.
            C2DMeshRender* owner = v->owner ? toolOf(v->owner) : nullptr;
            if (!v->pen || !owner || !owner->isPenEditable(v->owner))
                continue;
            // Brush shapes take a quarter of the step: the key's 0.4 becomes 0.1. The current
            // tool's own pen, further down, takes the full step even for the brush.
            const float d = owner->toolId == toInt(ToolId::Brush) ? delta * 0.25f : delta;
            v->pen->width += d;
            if (!isKeyFrameRangeMode())
                continue;
            // The range may reach past the point's last key, so the loop is also bounded by the
            // size of the list.
            const auto [in, out] = editRangeOf(v);
            if (in >= 0 && out >= 0 && in <= out)
                for (qint64 f = in; f <= out && f < v->keyFrames.size(); ++f)
                    v->keyFrames[int(f)].width += d;
        }
    }
    if (activeTool && activeTool->pen) {
        CPen* pen = activeTool->pen.get();
        pen->width += delta;
        pen->minWidth += delta;
        pen->maxWidth += delta;
        pen->widthInc += delta;
        activeTool->refreshSettingsPanel();
    }
    update();
}

// Returns a new pen that the caller owns and must delete; the pen passed in is not changed. With
// tablet support off it is a plain copy.
CPen* CRenderArea::penWithPressure(const CPen* pen) const
{
    auto* shaped = new CPen();
    pen->copyTo(shaped);
    if (!canvasSettings::enableTabletPen())
        return shaped;
    // Pressure either scales the pen down or adds to it. At 0.5 a width of 4 becomes 2, or 6 when
    // the pen's width counts as the minimum. Alpha follows the same rule but is clamped: 0.8 would
    // reach 1.2 and stops at 1.
    const double p = tabletPressure;
    const bool asMinimum = canvasSettings::considerPenWidthAsMinimum();
    if (canvasSettings::enableTabletPenOnWidth())
        shaped->width = float(shaped->width * (asMinimum ? 1.0 + p : p));
    if (canvasSettings::enableTabletPenOnAlpha()) {
        const double a = std::clamp(shaped->color.alphaF() * (asMinimum ? 1.0 + p : p), 0.0, 1.0);
        shaped->color.setAlphaF(a);
        shaped->alphaV *= float(a);
    }
    return shaped;
}
