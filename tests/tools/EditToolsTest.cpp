/*
 * Drives the eraser, bucket fill and spatula with simulated mouse and key input, then checks
 * exported pixels, mesh state and undo steps. Fixture helpers first draw the pen shapes to work
 * on, which leaves another tool active, so tests activate the tool under test afterwards. Eraser
 * results are read from an export of the whole canvas, because a hole shows only against what lies
 * beneath it. Undo may replace meshes, so tests look them up again after it.
 */
#include "ToolCanvasFixture.h"

#include "canvas/ICanvasTools.h"
#include "model/CPen.h"
#include "tools/CMeshCurve.h"

#include <QImage>

namespace {

using EraserTool = ToolCanvasTest;

class BucketFillTool : public ToolCanvasTest
{
protected:
    // A closed square drawn with the pen, from (100, 100) to (300, 300), without fill.
    C2DMesh* unfilledSquare()
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        pen->activate();
        C2DMesh* shape = drawOpenShape(pen, {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
        // Closing and unfilling are set on the finished mesh, so they do not depend on the pen's
        // current fill option.
        shape->isClosed = true;
        shape->isOpaque = false;
        return shape;
    }
};

using SpatulaTool = ToolCanvasTest;

const QColor kRed(220, 30, 30);
const QColor kBlue(30, 30, 220);

// Accepts a nearly opaque pixel whose channels are each less than 12 off, which leaves room for
// blending and rounding. kRed and kBlue differ by 190 in two channels, so no pixel can match both.
bool near(QRgb pixel, const QColor& colour)
{
    return qAlpha(pixel) > 240 && std::abs(qRed(pixel) - colour.red()) < 12 &&
           std::abs(qGreen(pixel) - colour.green()) < 12 &&
           std::abs(qBlue(pixel) - colour.blue()) < 12;
}

class EditToolsCanvas : public ToolCanvasTest
{
protected:
    // A filled square pen shape without contour.
    C2DMesh* filledSquare(const QRect& r, const QColor& fill)
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        pen->activate();
        // Width 0 leaves no contour, so pixels near the edge show the fill colour alone.
        pen->pen->width = 0.0f;
        C2DMesh* shape = drawOpenShape(
            pen, {r.topLeft(), r.topRight(), r.bottomRight() + QPoint(1, 1), r.bottomLeft()});
        shape->isClosed = true;
        shape->isOpaque = true;
        shape->fillColor = fill;
        return shape;
    }

    // A wide eraser stroke from a to b, ended with the right button.
    C2DMesh* eraserStroke(const QPoint& a, const QPoint& b)
    {
        C2DMeshRender* eraser = tool(ToolKind::Eraser);
        eraser->activate();
        eraser->pen->width = 0.6f;
        click(eraser, a.x(), a.y());
        move(eraser, b.x(), b.y());
        click(eraser, b.x(), b.y());
        // Taken before the right click, because that click ends the stroke and puts the tool back
        // to idle.
        C2DMesh* stroke = eraser->currentMesh;
        click(eraser, b.x(), b.y(), ToolButton::Right);
        return stroke;
    }

    // Renders the whole canvas at its own size over the given background. A background with alpha
    // 0 keeps erased places transparent, so holes can be read from the alpha channel.
    QImage exportAll(const QColor& background)
    {
        QImage image(int(canvas->drawn->width), int(canvas->drawn->height), QImage::Format_ARGB32);
        // A QImage created with only a size holds undefined pixels, so it is cleared before tiles
        // are drawn into it.
        image.fill(Qt::transparent);
        CTileRenderChoices choices;
        choices.background = background;
        choices.passes = false;
        choices.premultipliedBlit = true;
        canvas->renderTiles(1, image, choices);
        return image;
    }
};

using EraserStroke = EditToolsCanvas;

} // namespace

TEST_F(EraserStroke, FreeStrokeLeavesAHoleOrPaintsAnOpaquePage)
{
    filledSquare(QRect(100, 100, 200, 200), kRed);
    C2DMesh* stroke = eraserStroke({50, 200}, {350, 200});
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->kind, 102);
    EXPECT_EQ(stroke->vertexCount(), 2); // the rubber band is gone
    EXPECT_EQ(tool(ToolKind::Eraser)->drawingState(), DrawingState::Idle);

    const QImage holes = exportAll(QColor(0, 0, 0, 0));
    // Both points lie on the stroke, which runs along y 200: one at the middle of the square, one
    // just inside its left edge. The red checks below sit 70 pixels to either side of it.
    EXPECT_LT(qAlpha(holes.pixel(200, 200)), 40);
    EXPECT_LT(qAlpha(holes.pixel(120, 202)), 40);
    EXPECT_TRUE(near(holes.pixel(200, 130), kRed));
    EXPECT_TRUE(near(holes.pixel(200, 270), kRed));

    const QColor page(20, 200, 60);
    const QImage painted = exportAll(page);
    // On an opaque page the same stroke shows the page colour instead of a hole.
    EXPECT_TRUE(near(painted.pixel(200, 200), page));
    EXPECT_TRUE(near(painted.pixel(200, 130), kRed));
}

TEST_F(EraserStroke, StrokeStartedOverASelectedShapeErasesOnlyInsideIt)
{
    filledSquare(QRect(60, 60, 300, 300), kBlue);
    C2DMesh* top = filledSquare(QRect(150, 150, 120, 120), kRed);
    canvas->selectMeshPoints(top, false, false, false);
    C2DMesh* stroke = eraserStroke({100, 210}, {320, 210});
    ASSERT_EQ(top->brushes.size(), 1u);
    EXPECT_EQ(top->brushes[0], stroke);
    // The stroke was tied to the shape when it began, so the erasing must hold without the
    // selection.
    canvas->selectionMesh->clearVertexList();

    // The hole in the top shape shows the shape beneath; beside it nothing is erased.
    const QImage image = exportAll(QColor(0, 0, 0, 0));
    // The top square covers about 150 to 270 both ways and the stroke runs along y 210 from x 100
    // to 320. So (210, 210) is on both, (210, 165) is on the square but off the stroke, and (110,
    // 210) and (300, 210) are on the stroke but off the square.
    EXPECT_TRUE(near(image.pixel(210, 210), kBlue));
    EXPECT_TRUE(near(image.pixel(210, 165), kRed));
    EXPECT_TRUE(near(image.pixel(130, 130), kBlue)); // around the shape, not the page colour
    EXPECT_TRUE(near(image.pixel(110, 210), kBlue));
    EXPECT_TRUE(near(image.pixel(300, 210), kBlue));

    canvas->deleteMesh(stroke, false);
    EXPECT_TRUE(top->brushes.empty());
}

TEST_F(EraserStroke, OnlyTheRightButtonEndsAStrokeAndAngleKeysStep)
{
    C2DMeshRender* eraser = tool(ToolKind::Eraser);
    eraser->activate();
    click(eraser, 100, 100);
    eraser->onKeyPress(Qt::Key_Escape);
    EXPECT_EQ(eraser->drawingState(), DrawingState::Drawing);
    click(eraser, 200, 100);
    // Two clicked points plus the one that follows the cursor while drawing. Finishing the stroke
    // drops the last, which is why 2 remain at the end of this test.
    EXPECT_EQ(eraser->currentMesh->vertexCount(), 3);

    eraser->onKeyPress(Qt::Key_F8);
    eraser->onKeyPress(Qt::Key_F8);
    eraser->onKeyPress(Qt::Key_F9);
    EXPECT_FLOAT_EQ(eraser->pen->angleInc, 5.0f);
    eraser->onKeyPress(Qt::Key_F10);
    EXPECT_FLOAT_EQ(eraser->pen->angleInc, 0.0f);

    // Changing tools finishes the stroke, so undo cannot free it under the eraser.
    C2DMesh* stroke = eraser->currentMesh;
    tool(ToolKind::Brush)->activate();
    EXPECT_EQ(eraser->drawingState(), DrawingState::Idle);
    EXPECT_EQ(stroke->vertexCount(), 2);
}

TEST_F(EraserStroke, ClosedCurveShapedByHandlesCanBeSampledOpen)
{
    C2DMesh* stroke = eraserStroke({100, 100}, {300, 100});
    stroke->isClosed = true;
    const CanvasView view{1.0f, 0.0f, 0.0f};
    // Two points joined in a closed spline make two segments, there and back, even when the last
    // argument is false.
    EXPECT_EQ(CMeshCurve(stroke, view, false).segmentCount(), 2); // spline: closing segment
    for (C2DVertex* v : stroke->vertices)
        v->setControlPointsEditables(true);
    // Handles were switched on vertex by vertex, so the mesh must refresh its own record of them
    // before a curve is built from it again.
    stroke->updateHasEditableControlPoints();
    EXPECT_EQ(CMeshCurve(stroke, view, false).segmentCount(), 1);
    // For a curve shaped by handles the last argument decides: true adds the segment back to the
    // first point, false leaves the curve open.
    EXPECT_EQ(CMeshCurve(stroke, view, true).segmentCount(), 2);
}

TEST_F(BucketFillTool, EmptyPageClickSetsTheBackgroundAndOneUndoRestoresIt)
{
    C2DMeshRender* bucket = tool(ToolKind::BucketFill);
    bucket->activate();
    const QColor before = canvas->drawn->backgroundColor;
    bucket->fillColor = QColor(10, 20, 200);
    click(bucket, 300, 300);
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(10, 20, 200));

    bucket->fillColor = QColor(10, 20, 200, 128);
    click(bucket, 300, 300);
    // A half-transparent fill is not blended into the page; it makes the background fully
    // transparent.
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(0, 0, 0, 0));

    // Each of the two clicks changed the background and took one step, so two undos lead back to
    // the start.
    canvas->undo();
    canvas->undo();
    EXPECT_EQ(canvas->drawn->backgroundColor, before);
}

TEST_F(BucketFillTool, ClickOnAShapeFillsIt)
{
    C2DMesh* shape = unfilledSquare();
    C2DMeshRender* bucket = tool(ToolKind::BucketFill);
    bucket->activate();
    bucket->fillColor = kRed;
    const QColor page = canvas->drawn->backgroundColor;
    canvas->renderFrame(); // picking uses the outline of the last paint
    click(bucket, 200, 200);
    EXPECT_TRUE(shape->isOpaque);
    EXPECT_EQ(shape->fillColor, kRed);
    // A click that hits a shape must not also recolour the page behind it.
    EXPECT_EQ(canvas->drawn->backgroundColor, page);
    EXPECT_TRUE(near(canvas->renderMeshesToImage({shape}).pixel(200, 200), kRed));
}

// Filling again with the colour already there changes nothing and takes no undo step: one undo
// after two clicks gives back what the first one changed.
TEST_F(BucketFillTool, ASecondClickWithTheSameColourTakesNoUndoStep)
{
    C2DMesh* shape = unfilledSquare();
    const QColor unfilled = shape->fillColor;
    const QColor page = canvas->drawn->backgroundColor;
    C2DMeshRender* bucket = tool(ToolKind::BucketFill);
    bucket->activate();
    bucket->fillColor = kRed;
    canvas->renderFrame();
    // The first point is inside the square and fills it; the second is on empty page and sets the
    // background. Each pair of clicks may add one step.
    for (const QPoint at : {QPoint(200, 200), QPoint(600, 500)}) {
        const size_t steps = canvas->drawn->commits().size();
        click(bucket, at.x(), at.y());
        click(bucket, at.x(), at.y());
        EXPECT_EQ(canvas->drawn->commits().size(), steps + 1) << at.x();
    }
    // Undo runs backwards: the first call takes back the page colour and leaves the square filled,
    // the second unfills the square.
    canvas->undo();
    EXPECT_EQ(canvas->drawn->backgroundColor, page);
    EXPECT_TRUE(canvas->drawnMeshes()->at(0)->isOpaque);
    canvas->undo();
    EXPECT_FALSE(canvas->drawnMeshes()->at(0)->isOpaque);
    EXPECT_EQ(canvas->drawnMeshes()->at(0)->fillColor, unfilled);
}

// Alt and the wheel, a thousand notches up: the size became an infinity and the spatula's circle
// with it.
TEST_F(SpatulaTool, ASizeGrownByTheWheelStaysAWidthAPenCanHave)
{
    auto* sizes = dynamic_cast<ISpatulaTool*>(tool(ToolKind::Spatula));
    ASSERT_NE(sizes, nullptr);
    for (int notch = 0; notch < 1000; ++notch)
        sizes->setBrushSize(sizes->brushSize() * 1.1f, true);
    // From the default of 6, growth by 1.1 passes 150 at the 34th notch, and unchecked it would
    // overflow a float well before the 1000th. The limit equals the greatest pen width a preset
    // can load.
    EXPECT_EQ(sizes->brushSize(), 150.0f);
}

TEST_F(SpatulaTool, DragPushesSelectedPointsInsideTheCircleAsOneUndoStep)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    // Radius 90 at the default size: one point under the cursor, one on the rim, one unselected.
    C2DMesh* shape = drawOpenShape(pen, {{200, 200}, {290, 200}, {150, 300}});
    C2DVertex* under = shape->vertices[0];
    C2DVertex* rim = shape->vertices[1];
    canvas->selectVertex(under, false);
    canvas->selectVertex(rim, false);

    C2DMeshRender* spatula = tool(ToolKind::Spatula);
    spatula->activate();
    auto* sizes = dynamic_cast<ISpatulaTool*>(spatula);
    ASSERT_NE(sizes, nullptr);
    EXPECT_FLOAT_EQ(sizes->brushSize(), 6.0f);
    press(spatula, 200, 200);
    move(spatula, 200, 201, ToolButton::Left);
    EXPECT_FLOAT_EQ(under->x, 200.0f);
    // The point lies above the cursor yet moves down, so the push follows the drag and not the
    // line away from the cursor.
    EXPECT_NEAR(under->y, 200.0f + 91.0f - 1.0f, 0.01f); // R - distance(1) + 1
    // From (200, 201) the rim point is about 90.006 away, just beyond the radius of 90, so it
    // stays although it is selected.
    EXPECT_FLOAT_EQ(rim->x, 290.0f);
    EXPECT_FLOAT_EQ(rim->y, 200.0f);
    move(spatula, 200, 260, ToolButton::Left);
    spatula->onMouseRelease(200, 260, ToolButton::Left);
    // This point is about 64 from the cursor at (200, 260), well inside the circle, and stays put
    // because it is not selected.
    EXPECT_FLOAT_EQ(shape->vertices[2]->y, 300.0f);

    canvas->undo();
    // One undo takes back both moves of the drag. The mesh is fetched again because the earlier
    // pointers may no longer belong to the drawing.
    C2DMesh* restored = meshes().at(meshes().count() - 1);
    EXPECT_FLOAT_EQ(restored->vertices[0]->y, 200.0f);
}
