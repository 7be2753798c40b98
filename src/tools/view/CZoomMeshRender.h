// Zooms in by a left click (out with Alt), keeping the document point under the cursor in place.
#pragma once

#include "canvas/C2DMeshRender.h"

#include <QCursor>

class CZoomMeshRender : public C2DMeshRender
{
    Q_OBJECT

public:
    explicit CZoomMeshRender(CRenderArea* canvas);
    ~CZoomMeshRender() override;

    QImage* iconImage() override;
    void onMousePress(int x, int y, int button) override;
    void onMouseMove(int x, int y, int buttons) override;
    void onMouseRelease(int x, int y, int button) override;
    void onKeyPress(int key) override;
    void onKeyRelease(int key) override;
    IToolPanel* settingsPanel() override { return nullptr; }
    void activate(bool ignored = false) override;
    void updateCursor() override;

    // Multiplies the zoom by factor about the screen point (x, y).
    void zoomAbout(int x, int y, float factor);

    bool isZoomOutMode = false; // shown by the cursor; the click reads the held modifiers

private:
    QCursor m_zoomInCursor;
    QCursor m_zoomOutCursor;
    std::unique_ptr<QImage> m_icon;
};
