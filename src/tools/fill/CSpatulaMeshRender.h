// The spatula: dragging pushes the selected points that lie inside a circle around the cursor
// along the drag, the nearer the cursor the further, to deform shapes by hand. Each drag that
// moves something is one undo step.
#pragma once

#include "canvas/C2DMeshRender.h"
#include "canvas/ICanvasTools.h"

class CSpatulaMeshRender : public C2DMeshRender, public ISpatulaTool
{
    Q_OBJECT

public:
    explicit CSpatulaMeshRender(CRenderArea* canvas);
    ~CSpatulaMeshRender() override;

    QImage* iconImage() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void drawCursorPreview(int x, int y) override;

    // The size is the pen width; the circle's radius is 15 times it, in screen pixels.
    float brushSize() const override;
    void setBrushSize(float size, bool updateSlider) override;
    float radius() const;

    bool isDragging = false;

private:
    // Pushes the selected points within the circle at (x, y) along the unit direction.
    void pushPoints(int x, int y, const QPointF& direction);

    std::unique_ptr<QImage> m_icon;
    int m_lastX = 0; // screen pixels
    int m_lastY = 0;
    bool m_snapshotTaken = false; // this drag has saved the undo step
};
