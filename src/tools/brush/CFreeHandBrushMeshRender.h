// The free-hand brush: the brush with its points sampled while the mouse is dragged; the
// release ends the stroke. Its strokes are ordinary brush strokes.
#pragma once

#include "tools/brush/CBrushMeshRender.h"

class CFreeHandBrushMeshRender : public CBrushMeshRender
{
    Q_OBJECT

public:
    explicit CFreeHandBrushMeshRender(CRenderArea* canvas);

    QImage* iconImage() override;
};
