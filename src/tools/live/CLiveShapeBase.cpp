#include "tools/live/CLiveShapeBase.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/IToolPanel.h"
#include "canvas/ToolSettings.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "tools/live/LiveShapeGeometry.h"

#include <QCoreApplication>
#include <qgl.h>

namespace {
constexpr float kAutoCloseDistance = 15.0f; // document units, inclusive
constexpr float kMarkerDiameter = 15.0f;    // canvas pixels
} // namespace

QPointF toPoint(const C2DVertex* v)
{
    return QPointF(v->x, v->y);
}

QPointF toPoint(const C2DPoint& p)
{
    return QPointF(p.x, p.y);
}

void setPosition(C2DVertex* v, const QPointF& p)
{
    v->x = float(p.x());
    v->y = float(p.y());
}

void setPoint(C2DPoint& handle, const QPointF& p)
{
    handle.x = float(p.x());
    handle.y = float(p.y());
}

CLiveShapeBase::CLiveShapeBase(C2DMeshRender* owner, const LiveShapeStates& kindStates,
                               const QString& iconPath, const char* toolTip)
    : CLiveShapeManager(owner), states(kindStates), m_toolTip(toolTip)
{
    iconPixmap = QPixmap(iconPath);
}

QString CLiveShapeBase::toolTip()
{
    return QCoreApplication::translate("CLiveShapeManager", m_toolTip);
}

CRenderArea* CLiveShapeBase::canvas() const
{
    return tool->canvas;
}

QPointF CLiveShapeBase::documentPoint(float x, float y) const
{
    const C2DVertex p = canvas()->screenToWorld(x, y);
    return QPointF(p.x, p.y);
}

// ---- start and commit ------------------------------------------------------------------------

bool CLiveShapeBase::start(bool fromShortcut)
{
    // S and the rubber band that becomes the piece's next vertex.
    if (!tool->supportsLiveShapes() || tool->drawingState() != DrawingState::Drawing ||
        !tool->currentMesh || tool->currentMesh->vertexCount() < 2)
        return false;
    // Synthetic input does not move the system cursor: the canvas's last mouse position does.
    const QPoint cursor = canvas()->previewPos;
    // An armed dropper would take the creating press for a colour pick.
    if (IToolPanel* panel = tool->settingsPanel())
        panel->disarmDroppers();
    // The whole piece is one undo step, taken before it touches the shape; the tool is still
    // drawing point by point, so an undo resumes drawing from the piece's start.
    canvas()->commitDrawn();
    onStart(fromShortcut);
    tool->setDrawingState(states.creation);
    tool->onMousePress(cursor.x(), cursor.y(), ToolButton::Left);
    tool->setDrawingState(states.firstPhase);
    tool->onMouseMove(cursor.x(), cursor.y(), ToolButton::Left);
    tool->hideLiveShapeChooser();
    return true;
}

bool CLiveShapeBase::finish(C2DMesh* mesh)
{
    if (tool->drawingState() <= states.commitThreshold)
        return false;
    if (!mesh || mesh->vertices.empty() || mesh->isClosed) {
        // The close completed the shape: like a shape closed on its first point, what this
        // drawing added stays out of the earlier frames.
        if (mesh && mesh->isClosed)
            tool->hideAddedVerticesBeforeCurrentFrame(mesh);
        tool->setDrawingState(DrawingState::Idle);
        canvas()->refresh(false);
        return true;
    }
    tool->setDrawingState(DrawingState::Drawing);
    tool->showLiveShapeChooser();
    const bool tail = growsAtTail(mesh);
    const QPointF p = documentPoint(pressX, pressY);
    if (collapsesEndHandleOnCommit()) {
        C2DVertex* end = fromEnd(mesh, 0);
        if (tail)
            end->setHandlesToPosition(false, true);
        else
            end->setHandlesToPosition(true, false);
        end->syncHandleVertices();
    }
    CPen* pen = tool->pen.get();
    C2DVertex* band = tail ? mesh->addVertexBesideLast(float(p.x()), float(p.y()), pen)
                           : mesh->insertVertex(0, int(p.x()), int(p.y()), pen, false);
    giveEditableHandles(band);
    mesh->hasEditableControlPoints = true;
    canvas()->refresh(false);
    return true;
}

// ---- presses and moves -----------------------------------------------------------------------

bool CLiveShapeBase::acceptPress(float x, float y, int button)
{
    if (button != ToolButton::Left)
        return false;
    pressX = x;
    pressY = y;
    pressDocumentY = float(documentPoint(x, y).y());
    return true;
}

float CLiveShapeBase::verticalDrag(float y) const
{
    return pressDocumentY - float(documentPoint(0.0f, y).y());
}

C2DVertex* CLiveShapeBase::fromEnd(C2DMesh* mesh, int back)
{
    if (!mesh || back < 0 || back >= mesh->vertexCount())
        return nullptr;
    const auto& list = mesh->vertices;
    return growsAtTail(mesh) ? list[list.size() - 1 - size_t(back)] : list[size_t(back)];
}

bool CLiveShapeBase::growsAtTail(const C2DMesh* mesh)
{
    return mesh->growingEnd() == 0;
}

C2DPoint& CLiveShapeBase::handleTowardEnd(C2DVertex* v, bool tail)
{
    return tail ? v->cp2 : v->cp1;
}

C2DPoint& CLiveShapeBase::handleTowardStart(C2DVertex* v, bool tail)
{
    return tail ? v->cp1 : v->cp2;
}

void CLiveShapeBase::giveEditableHandles(C2DVertex* v)
{
    if (v && !v->isControlPointsEditables)
        v->setControlPointsEditables(true);
}

void CLiveShapeBase::autoCloseAt(C2DMesh* mesh, float x, float y, const C2DVertex* start)
{
    if (!toolSettings().useAutoCloseWhileDrawing() || !mesh || mesh->vertexCount() < 2)
        return;
    const bool tail = growsAtTail(mesh);
    // The vertex that goes is the shape's other end; it merges into the piece's end.
    C2DVertex* gone = tail ? mesh->vertices.front() : mesh->vertices.back();
    C2DVertex* kept = tail ? mesh->vertices.back() : mesh->vertices.front();
    // With no point before the piece the close would take the piece's own start away.
    if (gone == start || gone == kept)
        return;
    if (distance(toPoint(gone), documentPoint(x, y)) > kAutoCloseDistance)
        return;
    if (!gone->isControlPointsEditables) {
        gone->setControlPointsEditables(true);
        gone->syncHandleVertices();
    }
    if (tail)
        kept->cp2 = gone->cp2;
    else
        kept->cp1 = gone->cp1;
    kept->syncHandleVertices();
    // Groups and the selection may list the vertex of a continued shape.
    canvas()->deleteVertexEverywhere(gone);
    mesh->isClosed = true;
    canvas()->update();
}

void CLiveShapeBase::endMove(C2DMesh* mesh)
{
    if (mesh && toolSettings().isLayerCacheEnabled())
        canvas()->setCacheSplitIndex(mesh->drawOrderIndex());
    canvas()->refresh(false);
}

// ---- preview primitives ----------------------------------------------------------------------

bool CLiveShapeBase::hasPreviewTarget() const
{
    return canvas()->currentTarget != nullptr;
}

void CLiveShapeBase::drawDashedLine(const QPointF& a, const QPointF& b) const
{
    const C2DVertex sa = canvas()->worldToScreen(float(a.x()), float(a.y()));
    const C2DVertex sb = canvas()->worldToScreen(float(b.x()), float(b.y()));
    canvas()->currentTarget->drawStippledLine(sa.x, sa.y, sb.x, sb.y, 1.0f, Qt::blue);
}

void CLiveShapeBase::drawDisc(const QPointF& at) const
{
    const C2DVertex s = canvas()->worldToScreen(float(at.x()), float(at.y()));
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslatef(s.x, s.y, 0.0f);
    glScalef(kMarkerDiameter, kMarkerDiameter, 1.0f);
    glCallList(canvas()->currentTarget->discList());
    glPopMatrix();
}

void CLiveShapeBase::drawSideArrow(const QPointF& mid, float chordAngle, float length) const
{
    if (side != 0 && side != 1)
        return;
    const float t = side == 0 ? 1.0f : -1.0f;
    const QPointF tip = mid + t * length * unitDirection(chordAngle + 90.0f);
    drawDashedLine(mid, tip);
    drawDashedLine(tip, mid + 0.8f * t * length * unitDirection(chordAngle + 95.0f));
    drawDashedLine(tip, mid + 0.8f * t * length * unitDirection(chordAngle + 85.0f));
}
