/*
 * Drives the zoom and pan tools by direct calls and reads the effect from the canvas's zoom, panX
 * and panY. The fixture resets these to 1, 0 and 0 before each test, so the expected values are
 * absolute.
 */
#include "ToolCanvasFixture.h"

#include "tools/view/CZoomMeshRender.h"

#include <cmath>

namespace {

using ViewTools = ToolCanvasTest;

// Inverts screen = document * zoom + pan. With panX 40 and zoom 1, x 300 gives 260; at zoom
// 2.48832, after five clicks, panX must be about -346.96 to give 260 again.
QPointF documentPointUnder(const CRenderArea* canvas, int x, int y)
{
    return QPointF((x - canvas->panX) / canvas->zoom, (y - canvas->panY) / canvas->zoom);
}

} // namespace

TEST_F(ViewTools, ZoomClicksKeepTheDocumentPointUnderTheCursor)
{
    C2DMeshRender* zoom = tool(ToolKind::Zoom);
    zoom->activate();
    canvas->panX = 40.0f;
    const QPointF before = documentPointUnder(canvas, 300, 200);
    for (int i = 0; i < 5; ++i)
        click(zoom, 300, 200);
    EXPECT_NEAR(canvas->zoom, std::pow(1.2, 5), 1e-4);
    const QPointF after = documentPointUnder(canvas, 300, 200);
    EXPECT_NEAR(after.x(), before.x(), 1e-3);
    EXPECT_NEAR(after.y(), before.y(), 1e-3);
    EXPECT_TRUE(meshes().empty());
}

TEST_F(ViewTools, AltShowsZoomingOutUntilTheNextKeyAndOtherKeysDoNothingElse)
{
    auto* zoom = static_cast<CZoomMeshRender*>(tool(ToolKind::Zoom));
    zoom->activate();
    zoom->onKeyPress(Qt::Key_Alt);
    EXPECT_TRUE(zoom->isZoomOutMode);
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
        zoom->onKeyPress(key);
    // Escape, the first key of the loop, is already enough to end the mode; the later keys must
    // not bring it back.
    EXPECT_FALSE(zoom->isZoomOutMode);
    EXPECT_FLOAT_EQ(canvas->zoom, 1.0f);
    EXPECT_EQ(canvas->currentTool(), zoom);
}

TEST_F(ViewTools, PanDragsTheViewWithTheLeftButtonOnly)
{
    C2DMeshRender* pan = tool(ToolKind::Pan);
    pan->activate();
    press(pan, 100, 100);
    move(pan, 150, 130, ToolButton::Middle);
    move(pan, 150, 130, ToolButton::Right);
    EXPECT_FLOAT_EQ(canvas->panX, 0.0f);
    EXPECT_FLOAT_EQ(canvas->panY, 0.0f);
    // Same point as the ignored moves: had those shifted the drag's reference, this step would add
    // nothing. The two left moves add (50, 30) and (10, -10), giving (60, 20).
    move(pan, 150, 130, ToolButton::Left);
    move(pan, 160, 120, ToolButton::Left);
    EXPECT_FLOAT_EQ(canvas->panX, 60.0f);
    EXPECT_FLOAT_EQ(canvas->panY, 20.0f);
    EXPECT_FLOAT_EQ(canvas->zoom, 1.0f);
}
