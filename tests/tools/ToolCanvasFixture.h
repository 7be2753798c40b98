// A real canvas with its fifteen tools under the test display, in a window that answers the
// canvas's questions about held keys and records the status bar.
#pragma once

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "tools/CToolFactory.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class TestToolHost : public QWidget, public ICanvasHost
{
public:
    bool ctrl = false;
    bool shift = false;
    QString status;
    int hint = -1;
    CGroupDialogResult groupAnswer;          // what the group dialog answers
    std::pair<qint64, qint64> marks{-1, -1}; // the timeline's frame in and frame out

    bool isCtrlPressed() const override { return ctrl; }
    bool isShiftPressed() const override { return shift; }
    void setCtrlPressed(bool pressed) override { ctrl = pressed; }
    void setShiftPressed(bool pressed) override { shift = pressed; }
    void showStatusMessage(const QString& text, int, bool) override { status = text; }
    void showToolHint(int kind) override { hint = kind; }
    std::pair<qint64, qint64> frameInOut() const override { return marks; }
    CGroupDialogResult askGroup(const QString&, const QString&, const QStringList&, bool,
                                bool) override
    {
        return groupAnswer;
    }
};

class ToolCanvasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CToolFactory::install(); }

    void SetUp() override
    {
        host = std::make_unique<TestToolHost>();
        // The tools are driven by direct calls. Other tests on the shared screen move the real
        // pointer, and one resting over the canvas would draw the tool's hover marks into it.
        host->setWindowFlag(Qt::WindowTransparentForInput);
        host->resize(640, 480);
        canvas = new CRenderArea(host.get(), QGLFormat::defaultFormat());
        canvas->setGeometry(0, 0, 640, 480);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        canvas->updateGL();
        ASSERT_EQ(canvas->tools.size(), kToolCount);
        canvas->makeCurrent();
        canvas->zoom = 1.0f;
        canvas->panX = 0.0f;
        canvas->panY = 0.0f;
    }

    void TearDown() override { host.reset(); }

    C2DMeshRender* tool(ToolKind kind) const { return canvas->tools[size_t(kind)]; }
    CMeshList& meshes() const { return *canvas->drawnMeshes(); }

    void press(C2DMeshRender* t, int x, int y, int button = ToolButton::Left)
    {
        t->setPressPosition(float(x), float(y));
        t->onMousePress(x, y, button);
    }
    void click(C2DMeshRender* t, int x, int y, int button = ToolButton::Left)
    {
        press(t, x, y, button);
        t->onMouseRelease(x, y, button);
    }
    void move(C2DMeshRender* t, int x, int y, int buttons = ToolButton::None)
    {
        t->onMouseMove(x, y, buttons);
    }
    // Clicks the points one after another, then Escape: an open shape through them.
    C2DMesh* drawOpenShape(C2DMeshRender* t, const std::vector<QPoint>& points)
    {
        for (const QPoint& p : points) {
            move(t, p.x(), p.y());
            click(t, p.x(), p.y());
        }
        t->onKeyPress(Qt::Key_Escape);
        return t->currentMesh;
    }

    std::unique_ptr<TestToolHost> host;
    CRenderArea* canvas = nullptr; // a child of host
};
