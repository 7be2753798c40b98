// The round-corner live shape: the segment from the last placed point S to the rubber band E
// becomes one curve whose two handles meet at the apex Q of the right isosceles triangle over the
// chord. Clicks set the end point, the side of the corner and its roundness; the next commits.
#pragma once

#include "model/C2DPoint.h"
#include "tools/live/CLiveShapeBase.h"

class C2DVertex;

class CRoundCornerLiveShapeManager : public CLiveShapeBase
{
public:
    explicit CRoundCornerLiveShapeManager(C2DMeshRender* tool);

    void onMousePress(float x, float y, int button, int drawingState, C2DMesh* mesh) override;
    void onMouseMove(float x, float y, int buttons, int drawingState, C2DMesh* mesh) override;
    void drawPreview(int x, int y) override;

    C2DPoint storedStartHandle; // both at Q when the side phase ends
    C2DPoint storedEndHandle;
    C2DPoint previewStartHandle; // as last set by the roundness phase
    C2DPoint previewEndHandle;
    C2DVertex* startVertex = nullptr;
    C2DVertex* endVertex = nullptr;

private:
    bool readRoles(C2DMesh* mesh);
    void putHandlesAt(const QPointF& corner, bool tail);
};
