// A document host without a canvas: one basic tool per id of the program's tools, an identity
// view, and no-op notifications (the last title is kept for inspection).
#pragma once

#include "model/CBasicMeshTool.h"
#include "model/IDrawnHost.h"

#include <map>
#include <memory>

class CHeadlessDrawnHost : public IDrawnHost
{
public:
    CHeadlessDrawnHost();
    ~CHeadlessDrawnHost() override;

    IMeshTool* toolById(int id) override;
    CanvasView view() override { return m_view; }
    void texturesChanged(bool) override {}
    void textureReplaced(CTexture*, CTexture*) override {}
    void setTitle(const QString& title) override { m_title = title; }
    void fileOpened(const QString&, bool) override {}
    void changed(Change) override {}

    QString title() const { return m_title; }
    void setView(const CanvasView& view) { m_view = view; }

private:
    std::map<int, std::unique_ptr<CBasicMeshTool>> m_tools;
    CanvasView m_view;
    QString m_title;
};
