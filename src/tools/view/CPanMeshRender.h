// Moves the view by dragging with the left button; the document never changes.
#pragma once

#include "canvas/C2DMeshRender.h"

class CPanMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CPanMeshRender(CRenderArea* canvas);
    ~CPanMeshRender() override;

    QImage* iconImage() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    IToolPanel* settingsPanel() override { return nullptr; }

private:
    QPoint m_last; // screen pixels
    std::unique_ptr<QImage> m_icon;
};
