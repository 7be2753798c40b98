// The inert tool that owns the two-vertex handle meshes through which vertices show and edit
// their Bezier handles. It has no button, is never made current, and draws nothing: handle
// points appear only in edition mode, through the edit overlay.
#pragma once

#include "canvas/C2DMeshRender.h"

class CDummyMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CDummyMeshRender(CRenderArea* canvas);
};
