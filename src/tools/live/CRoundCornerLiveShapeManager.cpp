/*
 * Bends the existing rubber-band segment into a curve by moving the two handles that face each
 * other; no vertex is added here. A press moves the state on and, unless it finishes the piece, is
 * replayed as a move in the new state. The side phase leaves both handles on Q, the press that
 * ends it stores them, and the roundness phase lengthens from those stored copies, so the phases
 * have to run in that order.
 */
#include "tools/live/CRoundCornerLiveShapeManager.h"

#include "canvas/C2DMeshRender.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "tools/live/LiveShapeGeometry.h"

namespace {

// Drawing states of the round corner.
namespace Phase {
constexpr int Start = 18;
constexpr int EndPoint = 19;
constexpr int Side = 20;
constexpr int Roundness = 21;
} // namespace Phase

// The handle from `from` through `through`, lengthened by `extra`.
QPointF lengthenedHandle(const QPointF& from, const QPointF& through, float extra)
{
    // From (0,0) through (50,-50) with extra 10, the length grows from 70.7 to 80.7 and the result
    // is about (57.1,-57.1). A negative extra shortens the handle, which reaches `from` at minus
    // the full length.
    return from + (distance(from, through) + extra) * unitDirection(directionAngle(from, through));
}

} // namespace

CRoundCornerLiveShapeManager::CRoundCornerLiveShapeManager(C2DMeshRender* owner)
    : CLiveShapeBase(
          owner, {Phase::Start, Phase::EndPoint, 17}, QStringLiteral(":images/roundShape.png"),
          QT_TRANSLATE_NOOP("CLiveShapeManager", "Adds a round corner to your current shape"))
{}

bool CRoundCornerLiveShapeManager::readRoles(C2DMesh* mesh)
{
    startVertex = fromEnd(mesh, 1);
    endVertex = fromEnd(mesh, 0);
    return startVertex != nullptr;
}

void CRoundCornerLiveShapeManager::onMousePress(float x, float y, int button, int drawingState,
                                                C2DMesh* mesh)
{
    Q_UNUSED(drawingState)
    if (!acceptPress(x, y, button))
        return;
    switch (tool->drawingState()) {
    // S and the rubber band E are already in the mesh, so this state creates nothing and leads
    // straight to the end point.
    case Phase::Start:
        tool->setDrawingState(Phase::EndPoint);
        break;
    case Phase::EndPoint:
        tool->setDrawingState(Phase::Side);
        readRoles(mesh);
        autoCloseAt(mesh, x, y, startVertex);
        break;
    case Phase::Side:
        if (readRoles(mesh)) {
            const bool tail = growsAtTail(mesh);
            // These copies are the fixed base of the roundness drag. Measuring from the live
            // handles instead would add the drag again on every move.
            storedStartHandle = handleTowardEnd(startVertex, tail);
            storedEndHandle = handleTowardStart(endVertex, tail);
        }
        tool->setDrawingState(Phase::Roundness);
        break;
    case Phase::Roundness:
        finish(mesh);
        return;
    default:
        break;
    }
    onMouseMove(x, y, ToolButton::Left, tool->drawingState(), mesh);
}

void CRoundCornerLiveShapeManager::putHandlesAt(const QPointF& corner, bool tail)
{
    setPoint(handleTowardEnd(startVertex, tail), corner);
    setPoint(handleTowardStart(endVertex, tail), corner);
    startVertex->syncHandleVertices();
    endVertex->syncHandleVertices();
}

void CRoundCornerLiveShapeManager::onMouseMove(float x, float y, int buttons, int drawingState,
                                               C2DMesh* mesh)
{
    Q_UNUSED(buttons)
    if (drawingState >= Phase::EndPoint && drawingState <= Phase::Roundness && readRoles(mesh)) {
        const bool tail = growsAtTail(mesh);
        switch (drawingState) {
        case Phase::EndPoint:
            setPosition(endVertex, documentPoint(x, y));
            giveEditableHandles(startVertex);
            giveEditableHandles(endVertex);
            startVertex->syncHandleVertices();
            endVertex->syncHandleVertices();
            // Passing !tail matches the tie rule of sideOfChord, so a cursor still resting exactly
            // on E in the side phase leaves the corner where it was.
            putHandlesAt(roundCornerPoint(toPoint(startVertex), toPoint(endVertex), !tail, 1.0),
                         tail);
            break;
        case Phase::Side:
            side =
                sideOfChord(toPoint(startVertex), toPoint(endVertex), documentPoint(x, y), !tail);
            putHandlesAt(roundCornerPoint(toPoint(startVertex), toPoint(endVertex), side == 1, 1.0),
                         tail);
            break;
        default: { // the roundness
            const float drag = verticalDrag(y);
            // Both stored handles hold Q; with head growth S takes the end's copy.
            const C2DPoint& startCorner = tail ? storedStartHandle : storedEndHandle;
            const C2DPoint& endCorner = tail ? storedEndHandle : storedStartHandle;
            const QPointF s = toPoint(startVertex);
            const QPointF e = toPoint(endVertex);
            // Both handles gain the same length along their own lines through Q, so the curve
            // stays symmetrical; zero drag leaves them on Q.
            const QPointF toS = lengthenedHandle(s, toPoint(startCorner), drag);
            const QPointF toE = lengthenedHandle(e, toPoint(endCorner), drag);
            setPoint(handleTowardEnd(startVertex, tail), toS);
            setPoint(handleTowardStart(endVertex, tail), toE);
            setPoint(previewStartHandle, toS);
            setPoint(previewEndHandle, toE);
            startVertex->syncHandleVertices();
            endVertex->syncHandleVertices();
            break;
        }
        }
    }
    endMove(mesh);
}

void CRoundCornerLiveShapeManager::drawPreview(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    const int state = tool->drawingState();
    // The roundness preview draws handles that onMouseMove fills, which the replayed press does on
    // entering that phase.
    if (!hasPreviewTarget() || (state != Phase::Side && state != Phase::Roundness) ||
        !readRoles(tool->currentMesh))
        return;
    const QPointF s = toPoint(startVertex);
    const QPointF e = toPoint(endVertex);
    if (state == Phase::Side) {
        const QPointF mid = s + (e - s) * 0.5;
        // Half the chord is also the distance from its middle to Q, so a chord of 100 passes a
        // length of 50.
        drawSideArrow(mid, directionAngle(s, e), distance(e, mid));
        return;
    }
    drawDashedLine(s, toPoint(previewStartHandle));
    drawDashedLine(e, toPoint(previewEndHandle));
    drawDisc(toPoint(previewStartHandle));
    drawDisc(toPoint(previewEndHandle));
}
