// The semicircle live shape: from the last placed point S through a middle vertex M at the top of
// the arc to an end point E. Clicks set the end point, the side of the bulge, its height, the
// middle handles, the end handles and their tilt; the next click commits.
#pragma once

#include "tools/live/CLiveShapeBase.h"

class C2DVertex;
struct C2DPoint;

class CCircleLiveShapeManager : public CLiveShapeBase
{
public:
    explicit CCircleLiveShapeManager(C2DMeshRender* tool);

    void onMousePress(float x, float y, int button, int drawingState, C2DMesh* mesh) override;
    void onMouseMove(float x, float y, int buttons, int drawingState, C2DMesh* mesh) override;
    void drawPreview(int x, int y) override;

    bool startedFromShortcut = false;
    C2DVertex* startVertex = nullptr; // S, M and E, stored by the side and height phases
    C2DVertex* middleVertex = nullptr;
    C2DVertex* endVertex = nullptr;
    C2DPoint* previewHandle1 = nullptr; // the handles the later phases show
    C2DPoint* previewHandle2 = nullptr;
    C2DPoint* previewHandle3 = nullptr;
    float endHandleLength = 0.0f; // S's handle toward M, taken at the end of the end-handle phase

protected:
    void onStart(bool fromShortcut) override;

private:
    // The piece's three vertices from the growing end; false when the mesh is too short.
    struct Roles
    {
        C2DVertex* s = nullptr;
        C2DVertex* m = nullptr;
        C2DVertex* e = nullptr;
        bool tail = true;
    };
    bool readRoles(C2DMesh* mesh, Roles* roles) const;
    void create(C2DMesh* mesh, const QPointF& cursor);
    void layOutDefault(const Roles& r);
    void layOutBulge(const Roles& r, float height, float middleHandleRadius);
    void storeRoles(const Roles& r);
    bool isPieceAlive() const;
};
