/*
 * Builds the half quad around the rubber band already in the mesh and reshapes it on each mouse
 * move. A press advances the drawing state and, unless it finishes the piece, is replayed as a
 * move, so the geometry is set in onMouseMove alone. Each phase reads its vertices back from the
 * mesh, while side, height and the recorded press carry earlier choices forward. The height phase
 * has to run before the top width, which reuses its height.
 */
#include "tools/live/CQuadLiveShapeManager.h"

#include "canvas/C2DMeshRender.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "tools/live/LiveShapeGeometry.h"

namespace {

// Drawing states of the half quad.
namespace Phase {
constexpr int Creation = 12;
constexpr int EndPoint = 13;
constexpr int Side = 14;
constexpr int Height = 15;
constexpr int TopWidth = 16;
} // namespace Phase

} // namespace

// The threshold 11 lies just below Creation at 12, so every state of this piece counts as running.
CQuadLiveShapeManager::CQuadLiveShapeManager(C2DMeshRender* owner)
    : CLiveShapeBase(owner, {Phase::Creation, Phase::EndPoint, 11},
                     QStringLiteral(":images/shapeQuad.png"),
                     QT_TRANSLATE_NOOP("CLiveShapeManager", "Adds half quad to your current shape"))
{}

bool CQuadLiveShapeManager::readRoles(C2DMesh* mesh)
{
    startVertex = fromEnd(mesh, 3);
    firstCornerVertex = fromEnd(mesh, 2);
    secondCornerVertex = fromEnd(mesh, 1);
    endVertex = fromEnd(mesh, 0);
    // Testing S is enough: it is the farthest from the growing end, so when it exists the other
    // three do too.
    return startVertex != nullptr;
}

void CQuadLiveShapeManager::onMousePress(float x, float y, int button, int drawingState,
                                         C2DMesh* mesh)
{
    Q_UNUSED(drawingState)
    if (!acceptPress(x, y, button))
        return;
    switch (tool->drawingState()) {
    case Phase::EndPoint:
        tool->setDrawingState(Phase::Side);
        readRoles(mesh);
        autoCloseAt(mesh, x, y, startVertex);
        tool->hideLiveShapeChooser();
        break;
    case Phase::Side:
    case Phase::Height:
        tool->hideLiveShapeChooser();
        tool->setDrawingState(tool->drawingState() + 1);
        break;
    case Phase::TopWidth:
        finish(mesh);
        return;
    default:
        break;
    }
    // With the press just recorded the drag is zero, so a new drag phase first shows its neutral
    // shape: a height of d, or a top as wide as the chord.
    onMouseMove(x, y, ToolButton::Left, tool->drawingState(), mesh);
}

void CQuadLiveShapeManager::create(C2DMesh* mesh, const QPointF& cursor)
{
    const bool tail = growsAtTail(mesh);
    // Before the insertion S is one place from the growing end; after two more vertices it is
    // three places away, where readRoles finds it.
    C2DVertex* s = fromEnd(mesh, 1);
    if (!s)
        return;
    for (int i = 0; i < 2; ++i) {
        if (tail)
            mesh->addVertexBesideLast(float(cursor.x()), float(cursor.y()), tool->pen.get());
        else
            mesh->insertVertex(0, int(cursor.x()), int(cursor.y()), tool->pen.get(), false);
    }
    // This must be read before giveEditableHandles runs on S below, or it would no longer tell how
    // S was before the piece.
    startHadEditableHandles = tail && s->isControlPointsEditables;
    readRoles(mesh);
    for (C2DVertex* v : {startVertex, firstCornerVertex, secondCornerVertex, endVertex}) {
        giveEditableHandles(v);
        v->syncHandleVertices();
    }
    mesh->hasEditableControlPoints = true;
    tool->setDrawingState(Phase::EndPoint);
}

// With head growth the flag is false, so both handles of S collapse.
void CQuadLiveShapeManager::straighten(bool tail)
{
    // S keeps its handle toward the earlier segment only when it had one before the piece.
    if (startHadEditableHandles)
        startVertex->setHandlesToPosition(!tail, tail);
    else
        startVertex->setHandlesToPosition(true, true);
    for (C2DVertex* v : {firstCornerVertex, secondCornerVertex, endVertex})
        v->setHandlesToPosition(true, true);
    for (C2DVertex* v : {startVertex, firstCornerVertex, secondCornerVertex, endVertex})
        v->syncHandleVertices();
}

void CQuadLiveShapeManager::onMouseMove(float x, float y, int buttons, int drawingState,
                                        C2DMesh* mesh)
{
    Q_UNUSED(buttons)
    const QPointF cursor = documentPoint(x, y);
    if (drawingState == Phase::Creation) {
        if (mesh)
            create(mesh, cursor);
    } else if (drawingState >= Phase::EndPoint && drawingState <= Phase::TopWidth &&
               readRoles(mesh)) {
        const bool tail = growsAtTail(mesh);
        if (drawingState == Phase::EndPoint)
            setPosition(endVertex, cursor);
        const QPointF s = toPoint(startVertex);
        const QPointF e = toPoint(endVertex);
        const float d = distance(s, e);
        const float alpha = directionAngle(s, e);
        // Uses the side chosen in an earlier move; the side phase works its direction out again
        // after updating side.
        const float perpendicular = alpha + (side == 0 ? 90.0f : -90.0f);
        const float drag = verticalDrag(y);
        QPointF a;
        QPointF b;
        switch (drawingState) {
        case Phase::EndPoint:
            // For S (0,0) and E (100,0), d is 100 and alpha 0, so A is (0,-100) and B (100,-100):
            // a square above the chord.
            a = s + d * unitDirection(alpha + 90.0f);
            b = a + d * unitDirection(alpha);
            break;
        case Phase::Side:
            side = sideOfChord(s, e, cursor, !tail);
            a = s + d * unitDirection(alpha + (side == 0 ? 90.0f : -90.0f));
            b = a + d * unitDirection(alpha);
            break;
        case Phase::Height:
            // With S (0,0) and E (100,0) on side 0, an upward drag of 20 gives a height of 120 and
            // A at (0,-120); on side 1 it gives 80 and A at (0,80).
            height = side == 0 ? d + drag : d - drag;
            a = s + height * unitDirection(perpendicular);
            b = a + d * unitDirection(alpha);
            break;
        default: { // the top width
            const QPointF top = s + (e - s) * 0.5 + height * unitDirection(perpendicular);
            // The drag moves both corners, so 10 units widen a top of 100 to 120, still centred
            // over the chord.
            const float halfWidth = d / 2.0f + drag;
            a = top + halfWidth * unitDirection(alpha + 180.0f);
            b = top + halfWidth * unitDirection(alpha);
            break;
        }
        }
        setPosition(firstCornerVertex, a);
        setPosition(secondCornerVertex, b);
        straighten(tail);
    }
    endMove(mesh);
}

void CQuadLiveShapeManager::drawPreview(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    const int state = tool->drawingState();
    if (!hasPreviewTarget() || state < Phase::Side || state > Phase::TopWidth ||
        !readRoles(tool->currentMesh))
        return;
    const QPointF s = toPoint(startVertex);
    const QPointF e = toPoint(endVertex);
    const QPointF a = toPoint(firstCornerVertex);
    const QPointF b = toPoint(secondCornerVertex);
    const QPointF mid = s + (e - s) * 0.5;
    switch (state) {
    case Phase::Side:
        drawSideArrow(mid, directionAngle(s, e), distance(a, mid));
        break;
    case Phase::Height: {
        const QPointF topMiddle = a + (b - a) * 0.5;
        drawDashedLine(mid, topMiddle);
        drawDisc(mid);
        drawDisc(topMiddle);
        break;
    }
    default:
        drawDashedLine(a, b);
        drawDisc(a);
        drawDisc(b);
        break;
    }
}
