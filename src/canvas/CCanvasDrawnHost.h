#pragma once

// The document's way back to its canvas: tools by id, the view, textures, title and the widgets
// that follow the document's state.

#include "model/IDrawnHost.h"

class C2DMeshRender;
class CRenderArea;

class CCanvasDrawnHost : public IDrawnHost
{
public:
    explicit CCanvasDrawnHost(CRenderArea* canvas) : m_canvas(canvas) {}

    IMeshTool* toolById(int id) override;
    CanvasView view() override;
    void texturesChanged(bool reset) override;
    void textureReplaced(CTexture* old, CTexture* replacement) override;
    void setTitle(const QString& title) override;
    void fileOpened(const QString& path, bool ok) override;
    void changed(Change change) override;
    DrawingInProgress drawingInProgress() override;
    void setPreviewsAside(bool aside) override;

private:
    CRenderArea* m_canvas;
    int m_asideDepth = 0;
    C2DMeshRender* m_previewTool = nullptr; // whose preview was set aside
};
