// What the three live shapes share: the start and commit steps, the press record behind the
// vertical drag amount, the auto-close at the first click, the vertex roles counted from the
// growing end, and the dashed-line, disc and side-arrow preview primitives.
#pragma once

#include "canvas/CLiveShapeManager.h"

#include <QPointF>

class C2DVertex;
class CRenderArea;
struct C2DPoint;

// The drawing states that bound one kind's piece.
struct LiveShapeStates
{
    int creation;        // exists only inside start
    int firstPhase;      // the end point follows the cursor
    int commitThreshold; // a piece is running above it
};

class CLiveShapeBase : public CLiveShapeManager
{
public:
    // toolTip: untranslated, shown through the translation of this class.
    CLiveShapeBase(C2DMeshRender* owner, const LiveShapeStates& states, const QString& iconPath,
                   const char* toolTip);

    bool start(bool fromShortcut) override;
    bool finish(C2DMesh* mesh) override;
    QString toolTip() override;

    float pressX = 0.0f; // canvas pixels of the last left press
    float pressY = 0.0f;
    float pressDocumentY = 0.0f; // document y of that press: the reference of the drag amount
    int side = 0;                // the side of the chord the piece lies on, 0 or 1

protected:
    // The end vertex's outer handle collapses onto it before the next rubber band is added.
    virtual bool collapsesEndHandleOnCommit() const { return true; }
    virtual void onStart(bool fromShortcut) { Q_UNUSED(fromShortcut) }

    CRenderArea* canvas() const;
    QPointF documentPoint(float x, float y) const;
    // Every left press is recorded; false for the other buttons, which the piece ignores.
    bool acceptPress(float x, float y, int button);
    // Document units the mouse has moved up since the last press.
    float verticalDrag(float y) const;
    // The vertex `back` places from the growing end (0: the end itself); null when too short.
    static C2DVertex* fromEnd(C2DMesh* mesh, int back);
    static bool growsAtTail(const C2DMesh* mesh);
    // A vertex's handle toward the piece's end (away from S), and toward its start.
    static C2DPoint& handleTowardEnd(C2DVertex* v, bool tail);
    static C2DPoint& handleTowardStart(C2DVertex* v, bool tail);
    static void giveEditableHandles(C2DVertex* v);
    // First click only: a press near the shape's other end closes the shape there. `start` is
    // the piece's first vertex, which the close must not remove.
    void autoCloseAt(C2DMesh* mesh, float x, float y, const C2DVertex* start);
    // The end of every move: the layer cache splits at the mesh, the canvas repaints.
    void endMove(C2DMesh* mesh);

    bool hasPreviewTarget() const;
    void drawDashedLine(const QPointF& a, const QPointF& b) const; // document points
    void drawDisc(const QPointF& at) const;
    void drawSideArrow(const QPointF& mid, float chordAngle, float length) const;

    LiveShapeStates states;

private:
    const char* m_toolTip;
};

QPointF toPoint(const C2DVertex* v);
QPointF toPoint(const C2DPoint& p);
void setPosition(C2DVertex* v, const QPointF& p);
void setPoint(C2DPoint& handle, const QPointF& p);
