// The pen: shapes through the points the user places, smoothed by cubic splines or shaped by
// Bezier handles, filled when opaque, stroked with each vertex's own pen, with the brush
// strokes attached to the shape drawn inside it.
#pragma once

#include "canvas/C2DMeshRender.h"

class CMeshCurve;
class QPolygonF;

class CCubicMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CCubicMeshRender(CRenderArea* canvas);
    ~CCubicMeshRender() override;

    QImage* iconImage() override;
    C2DMesh* createMesh() override;
    void onMouseMove(int x, int y, int buttons) override;
    void onKeyPress(int key) override;
    void drawMesh(C2DMesh* mesh) override;
    void onDocumentLoaded() override;
    void drawCursorPreview(int x, int y) override;
    void saveToolSettings(QJsonObject* json) override;
    void loadToolSettings(const QJsonObject& json) override;
    bool canBeEditedBy(C2DMeshRender* tool) override;

protected:
    CCubicMeshRender(CRenderArea* canvas, ToolKind kind);

    std::unique_ptr<QImage> m_icon; // loaded on first request

private:
    void drawFill(C2DMesh* mesh, const QPolygonF& outline);
    // False when the shape lies off the render target: then neither brushes nor stroke show.
    bool drawFillWithBrushes(C2DMesh* mesh, const QPolygonF& outline);
    void drawStroke(C2DMesh* mesh, const CMeshCurve& curve);
};
