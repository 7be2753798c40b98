// What the selection tool draws: highlighted points, rubber band and transform marks (GL), the
// preview under the mouse (GL), and the painter overlay of scale axes, guides and the follow-
// segment preview.
#include "tools/selection/CSelectionMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "canvas/SmoothPointState.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"

#include <QLineF>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace {
// Feedback is drawn by two routes that read the same tool state: GL calls on the canvas's current
// target, and a QPainter overlay. The flags for moving, scaling, rotating and the rubber band
// decide what appears: the mouse preview stays off while one of them is set, and the overlay
// paints at most one of its three pictures per call. Document vertices are converted to screen
// pixels before they are drawn, so marks keep their size at every zoom, while the vertices of the
// selection shape are used as screen positions directly. None of these methods changes the
// document.
constexpr float kHighlightPointSize = 6.0f;
constexpr float kMarkerDiscDiameter = 10.0f;
// Measured on screen, so the reach covers fewer document units as the user zooms in.
constexpr double kGuideReach = 15.0; // screen pixels between the cursor and a guide's vertex
constexpr int kGuideLabelPixels = 11;
constexpr int kAxisLabelPixels = 25;

// The two candidates of one guide direction nearest to the cursor's document point.
struct GuideCandidates
{
    // Sorted by ascending distance and never longer than two after an offer. The vertices are
    // borrowed, not owned.
    std::vector<std::pair<double, const C2DVertex*>> nearest;

    // Inserts in order, then drops the farthest. Offers of 8, 3, 8 and 5 leave 3 and 8 after the
    // third and 3 and 5 after the fourth. On a tie the earlier offer stays in front, so a later
    // equal one is the first to fall off.
    void offer(double distance, const C2DVertex* v)
    {
        auto at = nearest.begin();
        while (at != nearest.end() && at->first <= distance)
            ++at;
        nearest.insert(at, {distance, v});
        if (nearest.size() > 2)
            nearest.resize(2);
    }
};
} // namespace

// ---- GL: the selection mesh's pass -----------------------------------------------------------

void CSelectionMeshRender::drawMesh(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
    CGLPrimitives* target = canvas->currentTarget;
    if (!target)
        return;
    const C2DMesh* shape = canvas->selectionShapeMesh.get();
    if (rubberBandActive)
        target->drawStippledRect(float(bandStartX), float(bandStartY), float(bandEndX),
                                 float(bandEndY), 2.0f, Qt::blue);
    // An empty shape has no pivot at index 0, so the size is tested before it is read. The line to
    // the cursor waits until the rotation has really started.
    if (rotating && !shape->vertices.empty()) {
        const C2DVertex* pivot = shape->vertices[0];
        target->drawCircle(pivot->x, pivot->y, 15.0f, 2.0f, Qt::blue, 16);
        if (rotationStarted)
            target->drawStippledLine(pivot->x, pivot->y, float(cursorX), float(cursorY), 1.0f,
                                     Qt::blue);
    } else if (scaling && shape->vertices.size() >= 3) {
        // Pivot mode 1 anchors at vertex 1 and every other mode at vertex 2, which is why the
        // branch asks for at least three vertices.
        const C2DVertex* anchor = shape->vertices[toolSettings().selectionPivotMode() == 1 ? 1 : 2];
        const float ax = anchor->x;
        const float ay = anchor->y;
        target->drawStippledLine(ax, ay, float(cursorX), float(cursorY), 1.0f, Qt::blue);
        target->beginSmoothDrawing();
        target->drawLine(ax - 10, ay - 10, ax + 10, ay + 10, 1.0f, Qt::blue);
        target->drawLine(ax + 10, ay - 10, ax - 10, ay + 10, 1.0f, Qt::blue);
        CGLPrimitives::endSmoothDrawing();
    }
    if (m_highlightedVertices.empty())
        return;
    applySmoothPointState();
    // Point size and matrix changes have to come before glBegin, as GL rejects them between
    // glBegin and glEnd.
    glPointSize(kHighlightPointSize);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    glBegin(GL_POINTS);
    // With the identity matrix loaded, zoom and pan are applied by hand and the result cut to a
    // whole pixel: zoom 2, x 10.3 and pan 5 give 25.6, drawn at 25.
    for (const C2DVertex* v : m_highlightedVertices)
        glVertex2f(std::trunc(canvas->zoom * v->x + canvas->panX),
                   std::trunc(canvas->zoom * v->y + canvas->panY));
    glEnd();
    glPopMatrix();
    // Switched off again so that points drawn later are not smoothed by accident.
    glDisable(GL_POINT_SMOOTH);
}

// ---- GL: the preview under the mouse ---------------------------------------------------------

void CSelectionMeshRender::drawMarkerDisc(const QPointF& centre, float diameter, float alpha)
{
    // Must not be null here; drawCursorPreview checks it before calling. Only the matrix is
    // restored on return, while the texture, blend and colour settings stay as set below.
    CGLPrimitives* target = canvas->currentTarget;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(float(centre.x()), float(centre.y()), 0.0f);
    glScalef(diameter, diameter, 1.0f);
    glColor4f(0.2f, 0.3f, 0.4f, alpha);
    glCallList(target->discList());
    glPopMatrix();
}

void CSelectionMeshRender::drawCursorPreview(int x, int y)
{
    if (!canvas->editionMode || moving || scaling || rotating || rubberBandActive ||
        !canvas->currentTarget)
        return;
    switch (m_workingMode) {
    case SelectionWorkingMode::Selector:
    case SelectionWorkingMode::KeyFrameRange:
        if (m_selectionMode == SelectionMode::CircularArea ||
            m_selectionMode == SelectionMode::CircularAreaWithMove) {
            // Despite its name the value serves as a diameter: the disc takes it whole and the
            // ring takes half as its radius, so 80 gives a ring of radius 40.
            drawMarkerDisc(QPointF(x, y), m_circularAreaRadius, 0.2f);
            canvas->currentTarget->drawCircle(float(x), float(y), m_circularAreaRadius / 2, 2.0f,
                                              Qt::yellow, 32);
        } else {
            drawHoverOutline(x, y);
            drawSkinOfBoneAt(x, y);
        }
        break;
    case SelectionWorkingMode::Scissor: {
        // The same search that scissorPress starts with. The press then moves the cut to the
        // nearest sampled place on the curve, so the new vertex can land slightly off this disc.
        const CSegmentHit hit = segmentCrossingAt(x, y);
        if (hit.found)
            drawMarkerDisc(hit.point, kMarkerDiscDiameter, 1.0f);
        break;
    }
    case SelectionWorkingMode::Eraser: {
        // Uses the same lookup as eraserPress, so the disc marks the vertex a press at this
        // position would delete.
        const CVertexHit hit = vertexNear(x, y, nullptr);
        if (hit.found)
            drawMarkerDisc(screenPointOfVertex(hit.vertex), kMarkerDiscDiameter, 1.0f);
        break;
    }
    default:
        break;
    }
}

void CSelectionMeshRender::drawHoverOutline(int x, int y)
{
    const CObjectHit hit = hitTestObject(x, y, -1, false);
    if (!hit.found || hit.outline.isEmpty())
        return;
    CGLPrimitives* target = canvas->currentTarget;
    target->beginSmoothDrawing();
    // Joins each point to the one before it, so a single point draws nothing and the line closes
    // only if the outline repeats its first point.
    for (int i = 1; i < hit.outline.size(); ++i)
        target->drawLine(float(hit.outline[i - 1].x()), float(hit.outline[i - 1].y()),
                         float(hit.outline[i].x()), float(hit.outline[i].y()), 2.0f, Qt::green);
    CGLPrimitives::endSmoothDrawing();
}

void CSelectionMeshRender::drawSkinOfBoneAt(int x, int y)
{
    IBonesTool* bones = canvas->bonesTool();
    if (!bones || !toolSettings().highlightBonesSkin())
        return;
    C2DVertex* joint = boneJointAt(x, y);
    // No joint under the mouse leaves the skin null, and the check below ends both cases.
    C2DMesh* skin = joint ? bones->skinGroupOf(joint) : nullptr;
    if (!skin)
        return;
    const QColor halfYellow(255, 255, 0, 128);
    for (const C2DVertex* v : skin->vertices) {
        // A vertex without an owner is still drawn; only a hidden owner suppresses it.
        if (v->owner && v->owner->isHidden)
            continue;
        const QPointF s = screenPointOfVertex(v);
        canvas->currentTarget->drawCircle(float(s.x()), float(s.y()), 6.0f, 2.0f, halfYellow, 16);
    }
}

// ---- painter overlay -------------------------------------------------------------------------

void CSelectionMeshRender::paintOverlay(C2DMesh* mesh, QPainter* painter)
{
    // Paints only on the call made without a mesh; a call for a particular mesh leaves the painter
    // untouched.
    if (mesh || !painter || !canvas->editionMode)
        return;
    // True when exactly one axis is scaled. Scaling both has no single axis to show, so control
    // goes on to the later branches.
    const bool oneAxis = scaleHorizontally != scaleVertically;
    if (scaling && oneAxis && canvas->selectionShapeMesh->vertices.size() >= 3)
        paintScaleAxis(painter);
    else if (moving && canvas->drawn && canvas->drawn->gridEnabled)
        paintAlignmentGuides(painter);
    else if (hoverPreview)
        paintFollowSegmentPreview(painter);
}

void CSelectionMeshRender::paintScaleAxis(QPainter* painter)
{
    // The axis runs through vertex 1 whatever the pivot mode, unlike the anchor cross in drawMesh.
    // paintOverlay has already made sure that the vertex exists.
    const C2DVertex* centre = canvas->selectionShapeMesh->vertices[1];
    const double cx = centre->x;
    const double cy = centre->y;
    QFont font = painter->font();
    font.setPixelSize(kAxisLabelPixels);
    painter->setFont(font);
    const QPen saved = painter->pen();
    painter->setPen(QPen(Qt::darkGreen, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // Filled before the axis is drawn, so the dashed line stays visible across the square. A
    // centre at 100 covers 90 to 110.
    painter->fillRect(QRect(int(cx - 10), int(cy - 10), 20, 20), Qt::black);
    const CRenderBackSize& render = canvas->renderBackSize;
    if (scaleHorizontally) {
        painter->drawLine(QPointF(0, cy), QPointF(render.width, cy));
        painter->setPen(Qt::yellow);
        painter->drawText(QPointF(canvas->width() - 30, cy - 10), QStringLiteral("X"));
    } else {
        painter->drawLine(QPointF(cx, 0), QPointF(cx, render.height));
        painter->setPen(Qt::yellow);
        painter->drawText(QPointF(cx - 30, canvas->height() - 30), QStringLiteral("Y"));
    }
    // Restores the pen only; the larger font stays set on the painter.
    painter->setPen(saved);
}

void CSelectionMeshRender::paintAlignmentGuides(QPainter* painter)
{
    QFont font = painter->font();
    if (font.pixelSize() != kGuideLabelPixels) {
        font.setPixelSize(kGuideLabelPixels);
        painter->setFont(font);
    }
    const QPen labelPen(Qt::blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen linePen(QColor::fromRgbF(0, 0, 1, 0.8), 1, Qt::DotLine, Qt::SquareCap,
                       Qt::BevelJoin);
    painter->setPen(Qt::blue);
    const QPointF c = documentPoint(float(cursorX), float(cursorY));
    const C2DMesh* selection = canvas->selectionMesh.get();
    // The selected points are left out below, since they would otherwise offer guides to
    // themselves while being moved. A set keeps that test cheap for each vertex.
    const QSet<const C2DVertex*> selected(selection->vertices.begin(), selection->vertices.end());
    GuideCandidates vertical;
    GuideCandidates horizontal;
    if (CMeshList* meshes = canvas->drawnMeshes()) {
        for (const C2DMesh* m : *meshes) {
            if (m->locked || m->isHidden)
                continue;
            for (const C2DVertex* v : m->vertices) {
                if (selected.contains(v))
                    continue;
                const QPointF s = screenPointOfVertex(v);
                // Ranking uses document distance while the reach test uses screen pixels; the even
                // zoom keeps the order the same in both.
                const double distance = QLineF(v->pos(), c).length();
                // A vertex within reach both ways counts as vertical only. With the cursor at
                // (100, 100), one at (110, 105) gives a vertical guide and one at (300, 108) a
                // horizontal one.
                if (std::abs(s.x() - cursorX) <= kGuideReach)
                    vertical.offer(distance, v);
                else if (std::abs(s.y() - cursorY) <= kGuideReach)
                    horizontal.offer(distance, v);
            }
        }
    }
    const CRenderBackSize& render = canvas->renderBackSize;
    // Leaves the dotted line pen set, so it has to run before the guide's line is drawn. The text
    // shows document coordinates, such as 12.50x40.00, although it is placed by screen position.
    const auto label = [&](const C2DVertex* v, const QPointF& s) {
        painter->setPen(labelPen);
        painter->drawText(QPoint(int(s.x() + 3), int(s.y() + 3)),
                          QString::asprintf("%3.2fx%3.2f", double(v->x), double(v->y)));
        painter->setPen(linePen);
    };
    for (const auto& entry : vertical.nearest) {
        const QPointF s = screenPointOfVertex(entry.second);
        label(entry.second, s);
        painter->drawLine(QPointF(s.x(), 0), QPointF(s.x(), render.height));
    }
    for (const auto& entry : horizontal.nearest) {
        const QPointF s = screenPointOfVertex(entry.second);
        label(entry.second, s);
        painter->drawLine(QPointF(0, s.y()), QPointF(render.width, s.y()));
    }
}

void CSelectionMeshRender::paintFollowSegmentPreview(QPainter* painter)
{
    const std::vector<C2DVertex*> ends = lastTwoSelectedVertices();
    if (ends.size() != 2)
        return;
    const QPen saved = painter->pen();
    painter->setPen(Qt::darkGreen);
    // Every other selected vertex is linked to the first of the two ends; the second gets a circle
    // but no lines.
    const QPointF p = screenPointOfVertex(ends[0]);
    for (const C2DVertex* v : ends) {
        const QPointF s = screenPointOfVertex(v);
        painter->drawEllipse(QRect(int(s.x() - 10), int(s.y() - 10), 20, 20));
    }
    painter->setPen(QPen(Qt::blue, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    for (const C2DVertex* v : canvas->selectionMesh->vertices)
        if (v != ends[0] && v != ends[1])
            painter->drawLine(screenPointOfVertex(v), p);
    painter->setPen(saved);
}
