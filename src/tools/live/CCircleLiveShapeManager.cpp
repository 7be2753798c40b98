/*
 * Builds a three-vertex arc at the growing end of the mesh, one parameter per phase. A press
 * stores its position, advances the tool's phase and replays itself as a move, so the new phase
 * lays out at once. A move reads the three vertices back from the mesh and recomputes what its
 * phase controls from the chord, so drags do not accumulate. The chosen side and the measured end
 * handle length carry over to later phases, while the stored vertex and handle pointers serve the
 * preview.
 */
#include "tools/live/CCircleLiveShapeManager.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "tools/live/LiveShapeGeometry.h"

namespace {

// Drawing states of the semicircle.
namespace Phase {
// The values must stay consecutive and in this order: a press advances with + 1, and moves and the
// preview test ranges of them.
constexpr int Creation = 3;
constexpr int EndPoint = 4;
constexpr int Side = 5;
constexpr int Height = 6;
constexpr int MiddleHandles = 7;
constexpr int EndHandles = 8;
constexpr int EndTilt = 9;
} // namespace Phase

constexpr float kMiddleHandleFactor = 0.63f; // of the radius: a close quarter-circle handle
constexpr float kEndHandleFactor = 0.5f;

struct Chord
{
    QPointF mid;
    float r;     // half the chord
    float theta; // direction S -> E
};

// For a chord 100 long r is 50. When S and E coincide r is 0 and the laid-out points fall
// together.
Chord chordOf(const C2DVertex* s, const C2DVertex* e)
{
    const QPointF a = toPoint(s);
    const QPointF b = toPoint(e);
    return {a + (b - a) * 0.5, distance(a, b) / 2.0f, directionAngle(a, b)};
}

void syncAll(std::initializer_list<C2DVertex*> vertices)
{
    for (C2DVertex* v : vertices)
        v->syncHandleVertices();
}

} // namespace

CCircleLiveShapeManager::CCircleLiveShapeManager(C2DMeshRender* owner)
    : CLiveShapeBase(
          owner, {Phase::Creation, Phase::EndPoint, 2}, QStringLiteral(":images/shapeCircle.png"),
          QT_TRANSLATE_NOOP("CLiveShapeManager", "Adds a semicircle to your current shape"))
{}

// Runs before the creating press, so create can read startedFromShortcut and no pointer from an
// earlier piece reaches the preview.
void CCircleLiveShapeManager::onStart(bool fromShortcut)
{
    startedFromShortcut = fromShortcut;
    startVertex = middleVertex = endVertex = nullptr;
    previewHandle1 = previewHandle2 = previewHandle3 = nullptr;
}

// Testing S alone is enough, because it lies furthest from the growing end. In a mesh of five
// vertices, tail growth gives S, M, E the indexes 2, 3, 4 and head growth 2, 1, 0.
bool CCircleLiveShapeManager::readRoles(C2DMesh* mesh, Roles* roles) const
{
    roles->s = fromEnd(mesh, 2);
    roles->m = fromEnd(mesh, 1);
    roles->e = fromEnd(mesh, 0);
    roles->tail = mesh && growsAtTail(mesh);
    return roles->s != nullptr;
}

void CCircleLiveShapeManager::onMousePress(float x, float y, int button, int drawingState,
                                           C2DMesh* mesh)
{
    Q_UNUSED(drawingState)
    if (!acceptPress(x, y, button))
        return;
    // Switches on the tool's own state, which is also what the cases below change.
    switch (tool->drawingState()) {
    case Phase::EndPoint: {
        Roles r;
        readRoles(mesh, &r);
        // S is passed so that the close can refuse to remove the piece's own start. The vertex it
        // may delete is at the other end of the mesh, so positions counted from the growing end
        // stay the same.
        autoCloseAt(mesh, x, y, r.s);
        tool->setDrawingState(Phase::Side);
        break;
    }
    case Phase::Side:
    case Phase::Height:
    case Phase::MiddleHandles:
        tool->setDrawingState(tool->drawingState() + 1);
        break;
    case Phase::EndHandles: {
        Roles r;
        // Measured before the phase changes, since the tilt phase rebuilds both end handles from
        // this length.
        if (readRoles(mesh, &r))
            endHandleLength = distance(toPoint(r.s), toPoint(handleTowardEnd(r.s, r.tail)));
        tool->setDrawingState(Phase::EndTilt);
        break;
    }
    case Phase::EndTilt:
        finish(mesh);
        break;
    default:
        break;
    }
    // Replays the press in the new phase; in the creation phase this is the call that creates the
    // piece. The drag is measured from the press just stored.
    onMouseMove(x, y, ToolButton::Left, tool->drawingState(), mesh);
}

void CCircleLiveShapeManager::create(C2DMesh* mesh, const QPointF& cursor)
{
    Roles r;
    r.tail = growsAtTail(mesh);
    // Before the end exists, S is the last placed point and M the rubber band.
    r.s = fromEnd(mesh, 1);
    // S and the rubber band are read before E is inserted, because the insertion shifts positions
    // counted from the growing end by one.
    r.m = fromEnd(mesh, 0);
    if (!r.s)
        return;
    // Head growth truncates the cursor to whole units here; the next end-point move puts E on the
    // exact position.
    r.e = r.tail ? mesh->addVertexBesideLast(float(cursor.x()), float(cursor.y()), tool->pen.get())
                 : mesh->insertVertex(0, int(cursor.x()), int(cursor.y()), tool->pen.get(), false);
    // Read before the loop below, which turns the handles on and would make this true.
    const bool startHadHandles = r.s->isControlPointsEditables;
    for (C2DVertex* v : {r.s, r.m, r.e})
        giveEditableHandles(v);
    mesh->hasEditableControlPoints = true;
    // From the chooser, S's handle toward the earlier segment starts collapsed.
    if (!startedFromShortcut && r.tail && !startHadHandles) {
        r.s->setHandlesToPosition(true, false);
        r.s->syncHandleVertices();
    }
    layOutDefault(r);
    syncAll({r.s, r.m, r.e});
    tool->setDrawingState(Phase::EndPoint);
}

// With a chord of 100, M sits 50 from its middle at a right angle, M's handles reach 31.5 to
// either side along the chord, and the end handles are 25 long.
void CCircleLiveShapeManager::layOutDefault(const Roles& r)
{
    const Chord c = chordOf(r.s, r.e);
    // The bulge starts on side 0 with tail growth and on side 1 with head growth.
    const float beta = (r.tail ? c.theta : c.theta + 180.0f) + 90.0f;
    const QPointF m = c.mid + c.r * unitDirection(beta);
    setPosition(r.m, m);
    setPoint(handleTowardEnd(r.m, r.tail), m + kMiddleHandleFactor * c.r * unitDirection(c.theta));
    setPoint(handleTowardStart(r.m, r.tail),
             m - kMiddleHandleFactor * c.r * unitDirection(c.theta));
    const QPointF lift = kEndHandleFactor * c.r * unitDirection(beta);
    setPoint(handleTowardEnd(r.s, r.tail), toPoint(r.s) + lift);
    setPoint(handleTowardStart(r.e, r.tail), toPoint(r.e) + lift);
}

// Height moves M and scales the end handles, while the middle handles follow their own radius. For
// a chord of 100 and a height of 70, M is 70 out, the end handles are 35 long and the middle
// handles stay at 31.5. A negative height puts the bulge across the chord.
void CCircleLiveShapeManager::layOutBulge(const Roles& r, float height, float middleHandleRadius)
{
    const Chord c = chordOf(r.s, r.e);
    const float beta = c.theta + (side == 0 ? 90.0f : 270.0f);
    const QPointF m = c.mid + height * unitDirection(beta);
    setPosition(r.m, m);
    const QPointF lift = kEndHandleFactor * height * unitDirection(beta);
    setPoint(handleTowardEnd(r.s, r.tail), toPoint(r.s) + lift);
    setPoint(handleTowardStart(r.e, r.tail), toPoint(r.e) + lift);
    const QPointF along = kMiddleHandleFactor * middleHandleRadius * unitDirection(c.theta);
    setPoint(handleTowardEnd(r.m, r.tail), m + along);
    setPoint(handleTowardStart(r.m, r.tail), m - along);
}

void CCircleLiveShapeManager::storeRoles(const Roles& r)
{
    startVertex = r.s;
    middleVertex = r.m;
    endVertex = r.e;
}

void CCircleLiveShapeManager::onMouseMove(float x, float y, int buttons, int drawingState,
                                          C2DMesh* mesh)
{
    Q_UNUSED(buttons)
    const QPointF cursor = documentPoint(x, y);
    // Positive when the document y has dropped below that of the last press; later phases add it
    // to a length.
    const float drag = verticalDrag(y);
    Roles r;
    if (drawingState == Phase::Creation) {
        if (mesh)
            create(mesh, cursor);
    } else if (drawingState >= Phase::EndPoint && drawingState <= Phase::EndTilt &&
               readRoles(mesh, &r)) {
        const Chord c = chordOf(r.s, r.e);
        switch (drawingState) {
        case Phase::EndPoint:
            setPosition(r.e, cursor);
            layOutDefault(r);
            // With head growth cp2 is S's handle away from the piece; it is collapsed again on
            // each end-point move.
            if (!r.tail)
                r.s->setHandlesToPosition(false, true);
            break;
        case Phase::Side:
            storeRoles(r);
            // Later phases only read side, so the last move before the click decides it.
            side = sideOfChord(toPoint(r.s), toPoint(r.e), cursor, !r.tail);
            layOutBulge(r, c.r, c.r);
            break;
        case Phase::Height:
            layOutBulge(r, c.r + drag, c.r);
            storeRoles(r);
            break;
        case Phase::MiddleHandles: {
            // M keeps the height already set and only its handles change: with r = 50 and a drag
            // of 10 they reach 37.8 to either side.
            const QPointF along = kMiddleHandleFactor * (c.r + drag) * unitDirection(c.theta);
            setPoint(handleTowardEnd(r.m, r.tail), toPoint(r.m) + along);
            setPoint(handleTowardStart(r.m, r.tail), toPoint(r.m) - along);
            // These point at the handle fields inside the vertices, so the preview follows changes
            // without copies, but they are valid only while the vertices exist.
            previewHandle1 = &handleTowardStart(r.m, r.tail);
            previewHandle2 = &handleTowardEnd(r.m, r.tail);
            break;
        }
        case Phase::EndHandles: {
            // The length starts from half the radius, not half the height; t turns the handles to
            // the chosen side.
            const float t = side == 0 ? 1.0f : -1.0f;
            const QPointF lift =
                kEndHandleFactor * (c.r + drag) * t * unitDirection(c.theta + 90.0f);
            setPoint(handleTowardEnd(r.s, r.tail), toPoint(r.s) + lift);
            setPoint(handleTowardStart(r.e, r.tail), toPoint(r.e) + lift);
            previewHandle1 = &handleTowardEnd(r.s, r.tail);
            previewHandle3 = &handleTowardStart(r.e, r.tail);
            break;
        }
        case Phase::EndTilt: {
            // The part across the chord stays fixed and the drag shifts the tips along it in
            // opposite directions. With a length of 25 and a drag of 10, both tips are 25 off the
            // chord and 10 outward, and a negative drag leans them inward.
            const float beta = c.theta + (side == 0 ? 90.0f : 270.0f);
            const QPointF lift = endHandleLength * unitDirection(beta);
            setPoint(handleTowardEnd(r.s, r.tail),
                     toPoint(r.s) + lift + drag * unitDirection(c.theta + 180.0f));
            setPoint(handleTowardStart(r.e, r.tail),
                     toPoint(r.e) + lift + drag * unitDirection(c.theta));
            previewHandle1 = &handleTowardEnd(r.s, r.tail);
            previewHandle3 = &handleTowardStart(r.e, r.tail);
            break;
        }
        default:
            break;
        }
        syncAll({r.s, r.m, r.e});
    }
    // Runs for a null mesh or an unmatched phase too, so the canvas is refreshed on each move.
    endMove(mesh);
}

bool CCircleLiveShapeManager::isPieceAlive() const
{
    // The stored vertices are only trusted while they still belong to the mesh being drawn.
    C2DMesh* mesh = tool->currentMesh;
    return mesh && startVertex && middleVertex && endVertex && mesh->hasVertex(startVertex) &&
           mesh->hasVertex(middleVertex) && mesh->hasVertex(endVertex);
}

void CCircleLiveShapeManager::drawPreview(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    const int state = tool->drawingState();
    // The preview starts at the side phase, the first to store the vertices, and isPieceAlive must
    // pass before any stored pointer is followed.
    if (!hasPreviewTarget() || state < Phase::Side || state > Phase::EndTilt || !isPieceAlive())
        return;
    const QPointF s = toPoint(startVertex);
    const QPointF e = toPoint(endVertex);
    const QPointF mid = s + (e - s) * 0.5;
    const QPointF m = toPoint(middleVertex);
    switch (state) {
    case Phase::Side:
        drawSideArrow(mid, directionAngle(s, e), distance(m, mid));
        break;
    case Phase::Height:
        drawDashedLine(mid, m);
        drawDisc(mid);
        drawDisc(m);
        break;
    case Phase::MiddleHandles:
        if (previewHandle1 && previewHandle2) {
            drawDashedLine(toPoint(*previewHandle1), toPoint(*previewHandle2));
            drawDisc(toPoint(*previewHandle1));
            drawDisc(toPoint(*previewHandle2));
        }
        break;
    default: // the end handles and their tilt
        // previewHandle1 is shared: the middle phase points it at M's handle, the end phases at
        // S's. The replayed move of the press resets it on the change of phase.
        if (previewHandle1 && previewHandle3) {
            drawDashedLine(s, toPoint(*previewHandle1));
            drawDashedLine(e, toPoint(*previewHandle3));
            for (const QPointF& p : {s, toPoint(*previewHandle1), e, toPoint(*previewHandle3)})
                drawDisc(p);
        }
        break;
    }
}
