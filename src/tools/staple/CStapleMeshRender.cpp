/*
 * Places one-vertex staple meshes on a click and draws them as markers while editing. A press
 * builds the mesh, appends it and stores its first key; drawEditOverlay paints it and rebuilds its
 * hit outline, while paintOverlay writes the group name. Ownership is not stored here:
 * groupBelongsTo derives it from the order and visibility of a group's members at the current
 * frame, and the label, the pen check and the group selection all rest on that answer.
 */
#include "tools/staple/CStapleMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <qgl.h>

namespace {

// A staple's pen width is this fraction of the document width over 1920 pixels.
constexpr float kWidthPer1920 = 0.5f;
constexpr float kReferenceWidth = 1920.0f;
constexpr float kHalfSizePerWidth = 100.0f; // canvas half-size per unit of pen width and zoom
constexpr float kLabelLift = 10.0f;         // pixels above the staple's centre
constexpr float kCentreRadius = 5.0f;
constexpr float kSelectedMarker = 5.0f; // diameter, pixels
constexpr float kOutlineWidth = 1.5f;

bool isStapleVertex(const C2DVertex* v)
{
    return v->owner && v->owner->kind == toInt(ToolId::Staple);
}

// The scale acts as a diameter: the veil passes 2 * h to fill a circle of radius h. Only the
// matrix is restored on return; texturing stays off and the current colour stays changed for
// whatever is drawn next.
void drawUnitDisc(CGLPrimitives* target, float x, float y, float scale, const QColor& colour)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, 1.0f);
    glCallList(target->discList());
    glPopMatrix();
}

} // namespace

CStapleMeshRender::CStapleMeshRender(CRenderArea* owner) : C2DMeshRender(owner, ToolKind::Staple)
{
    panel = nullptr;
    toolId = toInt(ToolId::Staple);
    // The tool column shows this picture as the button too: the tool has no icon of its own.
    setCursorImage(QStringLiteral(":images/stapleIco.png"));
    // The pen's texture is cleared after the base handler, so one set there does not remain.
    C2DMeshRender::onDocumentLoaded();
    pen->texture = nullptr;
    pen->textureName.clear();
}

IToolPanel* CStapleMeshRender::settingsPanel()
{
    panel = nullptr;
    return nullptr;
}

int CStapleMeshRender::currentFrame() const
{
    return canvas->drawn ? canvas->drawn->currentFrame : 0;
}

// ---- inserting -------------------------------------------------------------------------------

void CStapleMeshRender::onMousePress(int x, int y, int button)
{
    if (button != ToolButton::Left)
        return;
    CMeshList* meshes = canvas->drawnMeshes();
    // A press that picks a colour ends here and inserts no staple, and so does one made while a
    // drawing is under way.
    if (pickColorWithDropper(x, y) || drawingState() != DrawingState::Idle)
        return;
    if (pen)
        pen->resetDynamics();
    if (!meshes || !canvas->drawn)
        return;
    setDrawingState(DrawingState::Idle);
    canvas->commitDrawn();

    C2DMesh* mesh = createMesh();
    const QPointF p = documentPoint(float(x), float(y));
    C2DVertex* v = mesh->addVertex(float(p.x()), float(p.y()), pen.get(), -1);
    // The marker scales with the document: a width of 1920 gives 0.5, a width of 3840 gives 1.0.
    if (v && v->pen)
        v->pen->width = float(canvas->drawn->width) * kWidthPer1920 / kReferenceWidth;
    meshes->append(mesh);
    // The staple exists from this frame on; without a key here it would stay hidden (not drawn,
    // not clickable) until the next snapshot stored one.
    mesh->saveKeyFrame(currentFrame());
    finishDrawing();
    repaintCanvas();
}

// ---- drawing in edition mode -----------------------------------------------------------------

C2DVertex* CStapleMeshRender::stapleVertexOf(C2DMesh* staple) const
{
    // A non-null result also means that canvas->drawn is set; stapleGroupOf and selectStapleGroups
    // rely on this when they read its groups unchecked.
    if (!staple || !canvas->drawn || staple->vertexCount() != 1)
        return nullptr;
    return staple->vertices.front();
}

void CStapleMeshRender::drawEditOverlay(C2DMesh* mesh)
{
    if (!mesh)
        return;
    // Cleared before the early return below, so that a staple not drawn this time keeps no old
    // outline to be clicked.
    mesh->clearRenderPoints();
    C2DVertex* v = stapleVertexOf(mesh);
    CGLPrimitives* target = canvas->currentTarget;
    if (!v || !v->pen || !target || canvas->exportMode || !canvas->editionMode ||
        mesh->isHiddenAtFrame(currentFrame()))
        return;
    // Both the circle's radius and half the side of the hit square: pen width 0.5 at zoom 2 gives
    // 100 pixels.
    const float h = canvas->zoom * v->pen->width * kHalfSizePerWidth;
    const QPointF c = screenPoint(v->x, v->y);
    const float cx = float(c.x());
    const float cy = float(c.y());

    if (v->pen->color.alpha() > 0) {
        QColor veil = v->pen->color;
        veil.setAlphaF(veil.alphaF() / 6.0);
        drawUnitDisc(target, cx, cy, 2.0f * h, veil);
    }
    target->drawCircle(cx, cy, h, kOutlineWidth, v->color, 32);
    target->drawCircle(cx, cy, kCentreRadius, kOutlineWidth, Qt::black, 8);
    if (canvas->selectionMesh->hasVertex(v))
        drawUnitDisc(target, cx, cy, kSelectedMarker, QColor(255, 255, 0));

    // The selector picks a mesh by this outline: anywhere inside the square hits the staple.
    mesh->addRenderPoint(cx - h, cy - h, v);
    mesh->addRenderPoint(cx + h, cy - h, v);
    mesh->addRenderPoint(cx + h, cy + h, v);
    mesh->addRenderPoint(cx - h, cy + h, v);
    // Repeats the first corner, so that the five points close the square.
    mesh->addRenderPoint(cx - h, cy - h, v);
}

void CStapleMeshRender::paintOverlay(C2DMesh* mesh, QPainter* painter)
{
    // The canvas also asks every edit-listening tool once without a mesh.
    C2DVertex* v = stapleVertexOf(mesh);
    if (!v || !v->pen || !painter || !canvas->editionMode || canvas->exportMode)
        return;
    // A vertex hidden at the current frame owns no group, because groupBelongsTo skips it, so its
    // name comes back empty and no label is drawn.
    const QString name = stapleGroupName(mesh);
    if (name.isEmpty())
        return;
    const QPointF c = screenPoint(v->x, v->y);
    painter->drawText(int(c.x()), int(c.y() - kLabelLift), name);
}

// ---- properties ------------------------------------------------------------------------------

void CStapleMeshRender::applyMeshWideProperty(C2DMesh* mesh, int property)
{
    // A mesh with a single vertex has nothing to copy to; in a longer one the first vertex's
    // alphaV goes to the other vertices that have a pen.
    if (!mesh || property != MeshWideProperty::PenTransparency || mesh->vertexCount() < 2)
        return;
    const CPen* first = mesh->vertices.front()->pen;
    if (!first)
        return;
    for (size_t i = 1; i < mesh->vertices.size(); ++i)
        if (CPen* p = mesh->vertices[i]->pen)
            p->alphaV = first->alphaV;
}

// A staple that owns no group is editable. Otherwise its first group decides: another selected
// member there blocks the edit.
bool CStapleMeshRender::isPenEditable(C2DMesh* mesh)
{
    C2DMesh* group = stapleGroupOf(mesh);
    if (!mesh || !group)
        return true;
    return noOtherGroupMemberSelected(mesh, group);
}

bool CStapleMeshRender::noOtherGroupMemberSelected(C2DMesh* staple, C2DMesh* group) const
{
    if (staple->vertices.empty() || group->vertices.empty())
        return true;
    const C2DVertex* own = staple->vertices.front();
    QSet<const C2DVertex*> selected;
    for (const C2DVertex* v : canvas->selectionMesh->vertices)
        selected.insert(v);
    return std::none_of(group->vertices.begin(), group->vertices.end(),
                        [&](const C2DVertex* v) { return v != own && selected.contains(v); });
}

// ---- groups ----------------------------------------------------------------------------------

bool CStapleMeshRender::groupBelongsTo(const C2DMesh* group, const C2DVertex* stapleVertex) const
{
    if (CRenderArea::isSpotlightGroup(group))
        return false;
    const int frame = currentFrame();
    for (const C2DVertex* v : group->vertices) {
        // Vertices of other tools and hidden staples are passed over, so the first visible staple
        // alone decides. With members A, B, C and A hidden, the group belongs to B; at a frame
        // where A shows, it belongs to A.
        if (!isStapleVertex(v) || v->isHiddenAtFrame(frame))
            continue;
        return v == stapleVertex;
    }
    return false;
}

C2DMesh* CStapleMeshRender::stapleGroupOf(C2DMesh* staple) const
{
    const C2DVertex* own = stapleVertexOf(staple);
    if (!own)
        return nullptr;
    for (C2DMesh* group : canvas->drawn->groups)
        if (groupBelongsTo(group, own))
            return group;
    return nullptr;
}

QString CStapleMeshRender::stapleGroupName(C2DMesh* staple) const
{
    const C2DMesh* group = stapleGroupOf(staple);
    return group ? group->name : QString();
}

void CStapleMeshRender::onWholeMeshSelected(C2DMesh* mesh)
{
    std::vector<C2DMesh*> visited;
    selectStapleGroups(mesh, &visited);
}

// If A owns the group (A, B) and B owns the group (B, A), starting at A selects the first group,
// recurses into B, selects the second and stops, since A is already in visited.
void CStapleMeshRender::selectStapleGroups(C2DMesh* staple, std::vector<C2DMesh*>* visited)
{
    const C2DVertex* own = stapleVertexOf(staple);
    if (!own)
        return;
    // Recorded before descending, because groups whose staples lead back to each other would
    // otherwise recurse without end.
    visited->push_back(staple);
    // Both loops run over copies, so a change to either list during selection or recursion cannot
    // invalidate their iterators.
    const std::vector<C2DMesh*> groups = canvas->drawn->groups;
    for (C2DMesh* group : groups) {
        if (!groupBelongsTo(group, own))
            continue;
        canvas->selectMeshPoints(group, true, false, false);
        const std::vector<C2DVertex*> members = group->vertices;
        for (C2DVertex* v : members) {
            if (v == own || !isStapleVertex(v))
                continue;
            if (std::find(visited->begin(), visited->end(), v->owner) == visited->end())
                selectStapleGroups(v->owner, visited);
        }
    }
}
