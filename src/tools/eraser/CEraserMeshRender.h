// The eraser: strokes placed point by point like brush strokes and drawn with an erasing blend,
// so everything drawn before them in the drawing order turns transparent under their stamps.
// Nothing is cut from the document; the stroke stays editable and animatable. A stroke started
// while whole shapes are selected erases only inside them.
#pragma once

#include "canvas/C2DMeshRender.h"

class CEraserMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CEraserMeshRender(CRenderArea* canvas);

    void onMeshDeleted(C2DMesh* mesh) override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onKeyPress(int key) override;
    void drawMesh(C2DMesh* mesh) override;
    void drawEditOverlay(C2DMesh* mesh) override;
    void drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                         C2DMesh* shape) override;
    void onDocumentLoaded() override;
    void drawCursorPreview(int x, int y) override;

    QColor paintColor;                 // the page colour while painting it
    bool isPaintingBackground = false; // one exported stroke over an opaque page

private:
    void startStroke(int x, int y);
    void addStrokePoint(int x, int y);
};
