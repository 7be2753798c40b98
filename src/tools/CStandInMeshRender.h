// A tool whose behaviour is not built yet: it carries the id and traits of its kind, so its
// meshes load, save and answer every trait, but it draws nothing and ignores all input.
// TODO: each stand-in gives way to its real tool class as that tool is built.
#pragma once

#include "canvas/C2DMeshRender.h"

class CStandInMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    CStandInMeshRender(CRenderArea* canvas, ToolKind kind);

    void finishDrawing() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void onKeyPress(int key) override;
    void drawCursorPreview(int x, int y) override;
};
