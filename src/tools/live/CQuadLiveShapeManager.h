// The half-quad live shape: three straight sides of a quadrilateral from the last placed point S
// up to a corner A, across to a corner B and down to an end point E, the chord S-E being the open
// fourth side. Clicks set the end point, the side, the height and the top width; the next commits.
#pragma once

#include "tools/live/CLiveShapeBase.h"

class C2DVertex;

class CQuadLiveShapeManager : public CLiveShapeBase
{
public:
    explicit CQuadLiveShapeManager(C2DMeshRender* tool);

    void onMousePress(float x, float y, int button, int drawingState, C2DMesh* mesh) override;
    void onMouseMove(float x, float y, int buttons, int drawingState, C2DMesh* mesh) override;
    void drawPreview(int x, int y) override;

    // Whether S's handles were editable before the piece (tail growth only).
    bool startHadEditableHandles = false;
    C2DVertex* startVertex = nullptr; // S, A, B, E, re-read from the mesh by every phase
    C2DVertex* firstCornerVertex = nullptr;
    C2DVertex* secondCornerVertex = nullptr;
    C2DVertex* endVertex = nullptr;
    float height = 0.0f; // chosen in the height phase

protected:
    bool collapsesEndHandleOnCommit() const override { return false; }

private:
    bool readRoles(C2DMesh* mesh);
    void create(C2DMesh* mesh, const QPointF& cursor);
    void straighten(bool tail);
};
