// The owner tool of placed pictures: an image mesh is four corner vertices whose first pen carries
// the picture. The tool makes nothing and ignores the mouse; it draws each image mesh as one
// textured quadrilateral through its corners, so moving a corner deforms the picture.
#pragma once

#include "canvas/C2DMeshRender.h"

class CImageMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CImageMeshRender(CRenderArea* canvas);

    void finishDrawing() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void drawMesh(C2DMesh* mesh) override;
    IToolPanel* settingsPanel() override { return nullptr; }
    void applyMeshWideProperty(C2DMesh* mesh, int property) override;
};
