// The free-hand pen: the pen with its points sampled while the mouse is dragged; the release
// ends the shape. Its meshes are ordinary pen meshes.
#pragma once

#include "tools/pen/CCubicMeshRender.h"

class CFreeHandCubicMeshRender : public CCubicMeshRender
{
    Q_OBJECT

public:
    explicit CFreeHandCubicMeshRender(CRenderArea* canvas);

    QImage* iconImage() override;
};
