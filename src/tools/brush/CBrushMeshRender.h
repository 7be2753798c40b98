// The brush: textured strokes stamped along a smooth curve through the points the user places,
// width, angle and transparency running from point to point, with optional rotation and
// position noise. A stroke started while whole shapes are selected is drawn inside them.
#pragma once

#include "canvas/C2DMeshRender.h"

class CMeshCurve;
class CTexture;

class CBrushMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CBrushMeshRender(CRenderArea* canvas);
    ~CBrushMeshRender() override;

    QImage* iconImage() override;
    C2DMesh* createMesh() override;
    void onMeshDeleted(C2DMesh* mesh) override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onKeyPress(int key) override;
    void drawMesh(C2DMesh* mesh) override;
    void drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                         C2DMesh* shape) override;
    void onDocumentLoaded() override;
    void drawCursorPreview(int x, int y) override;
    bool canBeEditedBy(C2DMeshRender* tool) override;

    bool isDrawingOwnMesh = false; // the tool's own drawMesh is stamping

protected:
    CBrushMeshRender(CRenderArea* canvas, ToolKind kind);

    std::unique_ptr<QImage> m_icon;
};
