// The bucket: a click gives the shape under the cursor the fill colour and makes it filled, or,
// on the empty page, makes that colour the page background. The shape it would fill shows a
// green outline while hovered.
#pragma once

#include "canvas/C2DMeshRender.h"

struct CObjectHit;

class CBucketFillMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CBucketFillMeshRender(CRenderArea* canvas);

    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void drawCursorPreview(int x, int y) override;

    // The colour a click pours: the fill colour chosen in the tool's options.
    QColor bucketColor() const;

private:
    // The shape under the screen point; only selected points and wholly selected shapes count
    // while some shape is wholly selected.
    CObjectHit shapeAt(int x, int y) const;
};
