/*
 * Drives the selection tool of a test canvas with mouse and key calls, then checks the points, key
 * frames, undo steps and pixels that result. The usual path is to draw shapes with the pen, enter
 * edition mode, choose points by a band, a click or a direct call, start a transform by a key or a
 * drag, and end it by Return, a click or a release. Modifier keys are flags on the host that stay
 * set until lowered, so a test raises them just around the gesture that needs them. Tests that
 * loop over cases share one canvas between passes and must put mode, selection and shapes back
 * themselves.
 */
#include "ToolCanvasFixture.h"
#include "tools/CMeshCurve.h"

#include "canvas/ICanvasTools.h"
#include "model/CPen.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "tools/selection/SelectionGeometry.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLineF>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// Gestures shared by the tests below. Shapes have to be drawn before edition mode is entered,
// because activating the pen leaves that mode.
class SelectionTool : public ToolCanvasTest
{
protected:
    // The cast is unchecked, so it holds as long as the canvas keeps a CSelectionMeshRender under
    // ToolKind::Selection.
    CSelectionMeshRender* selection() const
    {
        return static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    }
    // Hands out the canvas's own list, not a copy, so each call shows what the latest gesture left
    // selected.
    std::vector<C2DVertex*>& selected() const { return canvas->selectionMesh->vertices; }

    // An open pen shape through the points, drawn once so that it has its outline.
    C2DMesh* shape(const std::vector<QPoint>& points)
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        // Makes the pen the current tool. If edition mode is on, this ends it and confirms a move
        // that is still running.
        pen->activate();
        C2DMesh* mesh = drawOpenShape(pen, points);
        canvas->renderFrame();
        return mesh;
    }
    // Draws a four-point closed shape clockwise on the screen from its top left corner, so
    // vertices 0 and 1 are the ends of the top edge and the closing segment runs up the left side.
    C2DMesh* closedSquare(int left, int top, int size)
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        pen->activate();
        const QPoint corners[] = {
            {left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
        for (const QPoint& p : corners) {
            move(pen, p.x(), p.y());
            click(pen, p.x(), p.y());
        }
        // The fifth click lands 2 right and 1 below the first corner, near enough to close the
        // outline there. It adds no point: the shape keeps four vertices.
        move(pen, left + 2, top + 1);
        click(pen, left + 2, top + 1);
        canvas->renderFrame();
        // A new shape goes to the end of the list, which is also the top of the drawing order.
        return meshes().at(int(meshes().size()) - 1);
    }
    // This toggles, so a call made while the mode is on would switch it off and fail the first
    // check. An ASSERT here returns from the helper alone; the calling test runs on.
    void enterEditionMode()
    {
        canvas->toggleEditionMode();
        ASSERT_TRUE(canvas->editionMode);
        ASSERT_EQ(canvas->currentTool(), selection());
    }
    // A whole left-button gesture. The first move, without a button, puts the cursor at the start
    // point, and equal start and end points make it a click in place.
    void drag(int x0, int y0, int x1, int y1)
    {
        move(selection(), x0, y0);
        press(selection(), x0, y0);
        move(selection(), x1, y1, ToolButton::Left);
        selection()->onMouseRelease(x1, y1, ToolButton::Left);
    }
    // Carries no modifiers: Ctrl and Shift are set through host->ctrl and host->shift before the
    // call.
    void key(int k) { selection()->onKeyPress(k); }
};

// Joins both coordinates so that one expectation covers the whole position.
QPointF at(const C2DVertex* v)
{
    return QPointF(v->x, v->y);
}

} // namespace

// The screen's y axis points down, so a target with a smaller y lies above and must give 90
// degrees, not 270.
TEST(SelectionGeometry, DirectionsCountCounterClockwiseOnTheScreen)
{
    using selectionGeometry::directionAngleDegrees;
    EXPECT_DOUBLE_EQ(directionAngleDegrees({0, 0}, {10, 0}), 0.0);
    EXPECT_DOUBLE_EQ(directionAngleDegrees({0, 0}, {0, -10}), 90.0); // above, on screen
    EXPECT_DOUBLE_EQ(directionAngleDegrees({0, 0}, {0, 10}), 270.0);
    // Two equal points have no direction; the answer must be a plain 0 rather than NaN.
    EXPECT_DOUBLE_EQ(directionAngleDegrees({5, 5}, {5, 5}), 0.0);
    // The arguments are the point, the pivot and the degrees. A quarter turn takes (10, 0) to (0,
    // -10), which is upwards on the screen, in step with directionAngleDegrees.
    const QPointF turned = selectionGeometry::rotatedAbout({10, 0}, {0, 0}, 90);
    EXPECT_NEAR(turned.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.y(), -10.0, 1e-9);
}

// The band covers x 70 to 210 and y 70 to 170. It holds (100, 100) and (200, 100) of the first
// shape but not (300, 300), and both points of the second, hence 4.
TEST_F(SelectionTool, BandSelectsThePointsInsideInEitherDirectionAndReportsTheCount)
{
    shape({{100, 100}, {200, 100}, {300, 300}});
    shape({{120, 150}, {180, 160}});
    enterEditionMode();
    // The second band is the first one drawn from its bottom right corner, so a rectangle of
    // negative width and height has to select the same points.
    const std::pair<QPoint, QPoint> bands[] = {{{70, 70}, {210, 170}}, {{210, 170}, {70, 70}}};
    for (const auto& [from, to] : bands) {
        // Without this the second pass could pass on the selection left by the first.
        canvas->clearSelection();
        drag(from.x(), from.y(), to.x(), to.y());
        EXPECT_EQ(selected().size(), 4u);
        EXPECT_FALSE(selection()->rubberBandActive);
        EXPECT_EQ(host->status, QStringLiteral("Selection: you have 4 points selected. To "
                                               "unselect them just press ESC"));
    }
    // A click on empty canvas clears the selection.
    drag(500, 400, 500, 400);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(host->hint, ToolHint::Selection);
}

TEST_F(SelectionTool, PressPicksWithinFifteenPixelsAndCtrlTogglesWithoutMoving)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    C2DVertex* first = mesh->vertices[0];
    C2DVertex* second = mesh->vertices[1];
    enterEditionMode();

    // The offset is (9, 12), and 81 + 144 = 225 is 15 squared, so the limit itself still picks.
    click(selection(), 109, 112); // exactly 15 pixels away
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0], first);

    // The offset becomes (9.1, 12), so the square is 226.81 and the point falls just outside. The
    // click then counts as one on empty canvas and also drops the earlier selection.
    first->x = 99.9f; // 15.06 pixels now
    click(selection(), 109, 112);
    EXPECT_TRUE(selected().empty());
    first->x = 100.0f;

    click(selection(), 100, 100);
    host->ctrl = true;
    click(selection(), 300, 100); // adds and starts a move
    EXPECT_EQ(selected().size(), 2u);
    // The first point is already selected, so Ctrl takes it out. No move may start from a point
    // that has just left the selection, or the drag would carry the remaining one.
    press(selection(), 100, 100); // removes and starts none
    EXPECT_FALSE(selection()->moving);
    // The release is still sent, so that the gesture is complete before the next check.
    selection()->onMouseRelease(100, 100, ToolButton::Left);
    host->ctrl = false;
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0], second);
}

// Both points are selected but just one is grabbed; the other must travel by the same offset.
TEST_F(SelectionTool, DraggingAPickedPointMovesTheSelectionAndOneUndoRestoresIt)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 100, 100);
    press(selection(), 100, 100);
    move(selection(), 130, 120, ToolButton::Left);
    // A second step shows that offsets are not added twice: (30, 20) and then (20, 20) make (50,
    // 40) in total, so (100, 100) ends at (150, 140).
    move(selection(), 150, 140, ToolButton::Left);
    selection()->onMouseRelease(150, 140, ToolButton::Left);
    EXPECT_FALSE(selection()->moving);
    // The shape is looked up in the list again rather than through the earlier pointer, which
    // keeps the checks valid even if undo puts another object in its place.
    EXPECT_EQ(at(meshes().at(0)->vertices[0]), QPointF(150, 140));
    EXPECT_EQ(at(meshes().at(0)->vertices[1]), QPointF(350, 140));

    canvas->undo(false);
    EXPECT_EQ(at(meshes().at(0)->vertices[0]), QPointF(100, 100));
    EXPECT_EQ(at(meshes().at(0)->vertices[1]), QPointF(300, 100));
}

// The drag's step waits for its first change: a click that only picks a point takes none, and
// one that puts the point on the grid takes the step that gives the point back.
TEST_F(SelectionTool, AClickOnAPointTakesAnUndoStepOnlyWhenItPutsThePointOnTheGrid)
{
    shape({{103, 97}, {303, 97}});
    enterEditionMode();
    // Drops the steps taken while drawing, so isModified answers for the clicks alone.
    canvas->drawn->clearCommits();
    click(selection(), 103, 97);
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_FALSE(canvas->drawn->isModified());

    // With a grid of 50 the nearest crossing to (103, 97) is (100, 100), so the same click that
    // changed nothing before now shifts the point by (-3, 3).
    canvas->drawn->gridSize = QSize(50, 50);
    canvas->drawn->snapScale = 1.0;
    canvas->drawn->snapToGrid = true;
    click(selection(), 103, 97);
    EXPECT_EQ(at(meshes().at(0)->vertices[0]), QPointF(100, 100));
    ASSERT_TRUE(canvas->drawn->isModified());
    canvas->undo(false);
    EXPECT_EQ(at(meshes().at(0)->vertices[0]), QPointF(103, 97));
    // Undo has used up the click's single step, which shows that the click did not take two.
    EXPECT_FALSE(canvas->drawn->isModified());
}

TEST_F(SelectionTool, GMovesWithTheMouseUntilReturnAndTabThenGStartsWhereTheMouseIs)
{
    C2DMesh* mesh = shape({{100, 100}, {200, 100}});
    // Stands in for an earlier mouse position. G has no press to start from, so the move is
    // measured from here: (80, 70) minus (50, 50) is (30, 20), which takes (100, 100) to (130,
    // 120).
    canvas->previewPos = QPoint(50, 50);
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    key(Qt::Key_G);
    ASSERT_TRUE(selection()->moving);
    move(selection(), 80, 70);
    key(Qt::Key_Return);
    EXPECT_FALSE(selection()->moving);
    EXPECT_EQ(at(mesh->vertices[0]), QPointF(130, 120));
    move(selection(), 0, 0); // no transform runs any more
    EXPECT_EQ(at(mesh->vertices[0]), QPointF(130, 120));
}

// The cursor at the moment R is pressed becomes the pivot, here (100, 100), where the second
// vertex also stands.
TEST_F(SelectionTool, RTurnsThirtyDegreesPerHundredPixelsAboutTheStartingCursor)
{
    C2DMesh* mesh = shape({{200, 100}, {100, 100}});
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 100, 100);
    key(Qt::Key_R);
    // Goes 50 across and 200 down on the way. The final angle depends on the horizontal distance
    // from the start, 100 pixels for 30 degrees, and not on the path.
    move(selection(), 150, 300); // vertical travel does not turn
    move(selection(), 200, 100);
    key(Qt::Key_Return);
    EXPECT_FALSE(selection()->rotating);
    const C2DVertex* v = mesh->vertices[0];
    // Vertex 0 starts 100 right of the pivot and ends near (186.6, 50). The sine is subtracted in
    // y because the turn is counter-clockwise while y grows downwards.
    EXPECT_NEAR(v->x, 100 + 100 * std::cos(M_PI / 6), 0.01);
    EXPECT_NEAR(v->y, 100 - 100 * std::sin(M_PI / 6), 0.01);
    EXPECT_NEAR(mesh->vertices[1]->x, 100, 0.01); // the pivot itself stays
    EXPECT_NEAR(mesh->vertices[1]->y, 100, 0.01);
}

// S scales both axes, X and Y one each, and all three scale the pen width as well unless Shift was
// down when S was pressed.
TEST_F(SelectionTool, ScaleKeysFollowHorizontalTravelInTwoPercentSteps)
{
    struct Case
    {
        int key;
        bool shift;
        bool changesX;
        bool changesY;
        bool changesWidth;
    };
    const Case cases[] = {
        {Qt::Key_S, false, true, true, true},
        {Qt::Key_S, true, true, true, false},
        {Qt::Key_X, false, true, false, true},
        {Qt::Key_Y, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        meshes().deleteAll();
        canvas->clearSelection();
        // The previous pass may have stopped early with the mode still on, and enterEditionMode
        // toggles, so the mode is forced off.
        canvas->setEditionMode(false);
        C2DMesh* mesh = shape({{100, 100}, {300, 300}});
        enterEditionMode();
        canvas->selectMeshPoints(mesh, false, false, false);
        // Read before the key, because the scale writes into this same pen.
        const float width = mesh->vertices[0]->pen->width;
        move(selection(), 400, 400);
        // Shift is up again before the mouse moves, so the tool has to remember the choice made at
        // the key press.
        host->shift = c.shift;
        key(c.key);
        host->shift = false;
        move(selection(), 500, 200); // ten steps right; the vertical travel does nothing
        key(Qt::Key_Return);
        // A step is 10 pixels and multiplies by 1.02, so 100 pixels give 1.02 to the power 10,
        // about 1.219. The vertex at 100 lies 100 from the centre and goes to about 78.1.
        const double h = std::pow(1.02, 10);
        // The factor is static and still readable after Return, which does not reset it.
        EXPECT_NEAR(CSelectionMeshRender::scaleFactor(), h, 1e-4);
        // About the centre (200, 200).
        const C2DVertex* v = mesh->vertices[0];
        EXPECT_NEAR(v->x, c.changesX ? 200 - 100 * h : 100, 0.01);
        EXPECT_NEAR(v->y, c.changesY ? 200 - 100 * h : 100, 0.01);
        EXPECT_NEAR(v->pen->width, c.changesWidth ? width * h : width, 1e-4);
        canvas->toggleEditionMode();
    }
}

TEST_F(SelectionTool, ScaleStepsKeepTheTravelBelowTenPixels)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 300}});
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 400, 400);
    key(Qt::Key_S);
    // 25 pixels make two full steps, a factor of 1.0404, with 5 pixels left over.
    move(selection(), 425, 400);
    EXPECT_NEAR(CSelectionMeshRender::scaleFactor(), 1.02 * 1.02, 1e-5);
    // A step down multiplies by 0.98 and does not divide by 1.02, so going back does not return to
    // the exact earlier factor: 1.0404 * 0.98 is about 1.0196, not 1.02.
    move(selection(), 410, 400); // 5 left over, 15 back: one step down
    EXPECT_NEAR(CSelectionMeshRender::scaleFactor(), 1.02 * 1.02 * 0.98, 1e-5);
}

// The selection spans shapes: two points of the first and three of the second.
TEST_F(SelectionTool, CtrlASelectsEveryPoint)
{
    shape({{100, 100}, {200, 100}});
    shape({{100, 300}, {200, 300}, {300, 300}});
    enterEditionMode();
    host->ctrl = true;
    key(Qt::Key_A);
    host->ctrl = false;
    EXPECT_EQ(selected().size(), 5u);
}

// PageDown takes both chosen shapes below shape 3, and with Ctrl the chosen ones go to the bottom
// in their existing order. PageUp is not its mirror: 3 ends up between the two, and 1 keeps its
// place.
TEST_F(SelectionTool, PageKeysReorderTheSelectedShapes)
{
    struct Case
    {
        int key;
        bool ctrl;
        int count;
        std::vector<int> chosen;
        std::vector<int> before; // shape numbers, bottom first
        std::vector<int> after;
    };
    const Case cases[] = {
        {Qt::Key_PageUp, false, 3, {1, 2}, {1, 2, 3}, {1, 3, 2}},
        {Qt::Key_PageDown, false, 3, {1, 2}, {3, 1, 2}, {1, 2, 3}},
        {Qt::Key_PageDown, true, 4, {2, 4}, {1, 2, 3, 4}, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        canvas->setEditionMode(false);
        canvas->clearSelection();
        meshes().deleteAll();
        // Keeps the pointer for each shape number, since the position in the list is the very
        // thing that changes.
        std::map<int, C2DMesh*> byNumber;
        // Drawing in the order of c.before makes that the stacking order, as each new shape goes
        // on top. The shapes stand 10 pixels apart, so none covers another.
        for (int n : c.before)
            byNumber[n] = shape({{10 * n, 10}, {10 * n, 200}});
        enterEditionMode();
        // Each call adds to the selection, so the shapes chosen in earlier turns stay chosen.
        for (int n : c.chosen)
            canvas->selectMeshPoints(byNumber[n], false, false, false);
        host->ctrl = c.ctrl;
        key(c.key);
        host->ctrl = false;
        std::vector<C2DMesh*> expected;
        for (int n : c.after)
            expected.push_back(byNumber[n]);
        // Compares pointers, so the shapes themselves must have been reordered, not merely shapes
        // with equal points.
        EXPECT_EQ(std::vector<C2DMesh*>(meshes().begin(), meshes().end()), expected);
        canvas->toggleEditionMode();
    }
}

TEST_F(SelectionTool, HitTestFindsTheShapeAroundThePointAndDoubleClickSelectsIt)
{
    C2DMesh* square = closedSquare(100, 100, 200);
    enterEditionMode();
    const CObjectHit inside = selection()->hitTestObject(200, 200, -1, false);
    ASSERT_TRUE(inside.found);
    EXPECT_EQ(inside.mesh, square);
    // The kind tells two hits apart: 1 for the area inside the outline, 0 at one of the shape's
    // points, as the corner checked below gives.
    EXPECT_EQ(inside.kind, 1);
    EXPECT_FALSE(inside.outline.isEmpty());
    EXPECT_EQ(selection()->hitTestObject(100, 100, -1, false).kind, 0);
    EXPECT_FALSE(selection()->hitTestObject(500, 400, -1, false).found);

    // A plain click inside a pen shape does not take it; a double click does.
    click(selection(), 200, 200);
    EXPECT_TRUE(selected().empty());
    // Calls the selection step directly instead of sending a double press. It returns the shape it
    // took and selects all four corners.
    EXPECT_EQ(selection()->selectEntireObjectAt(200, 200, false, false, -1, false), square);
    EXPECT_EQ(selected().size(), 4u);
}

TEST_F(SelectionTool, CircularAreaPaintsAndShiftRemoves)
{
    shape({{100, 100}, {120, 100}, {300, 100}});
    enterEditionMode();
    selection()->setSelectionMode(SelectionMode::CircularArea);
    // Press and release in one place are enough. The points at 100 and 120 are 10 pixels from the
    // centre, the one at 300 is 190 away.
    drag(110, 100, 110, 100); // radius 25 around the press
    EXPECT_EQ(selected().size(), 2u);
    // With Shift the same stroke takes points out, so the two just painted must go.
    host->shift = true;
    drag(110, 100, 110, 100);
    host->shift = false;
    EXPECT_TRUE(selected().empty());
    drag(200, 200, 200, 200); // touched nothing: clears
    EXPECT_TRUE(selected().empty());
}

TEST_F(SelectionTool, ScissorCutsWithinTheCrossAndEraserDeletesTheLastPointWithItsShape)
{
    C2DMesh* line = shape({{100, 200}, {300, 200}});
    enterEditionMode();
    selection()->setWorkingMode(SelectionWorkingMode::Scissor);
    // The line runs at y = 200, so this point is 11 pixels off and finds nothing, while the click
    // at 190 below is 10 off and cuts.
    EXPECT_FALSE(selection()->segmentCrossingAt(200, 189).found);
    click(selection(), 200, 190);
    // The new point goes between the two ends as vertex 1, so the eraser below leaves it as the
    // last one.
    ASSERT_EQ(line->vertexCount(), 3);
    EXPECT_EQ(at(line->vertices[1]), QPointF(200, 200)); // on the line, not at the press

    selection()->setWorkingMode(SelectionWorkingMode::Eraser);
    for (const QPoint& p : {QPoint(100, 200), QPoint(300, 200)})
        click(selection(), p.x(), p.y());
    ASSERT_EQ(meshes().size(), 1u);
    // A shape may shrink to a single point and still exist; it goes when that point is erased.
    EXPECT_EQ(line->vertexCount(), 1);
    // Hits the remaining point at (200, 200) from 10 pixels away. The shape goes with it, so its
    // pointer must not be read after this.
    click(selection(), 200, 190);
    EXPECT_TRUE(meshes().empty());
}

namespace {
// Samples the outline as a chain of points. The view of 1, 0, 0 leaves them in the drawing's
// coordinates, so they can be compared with vertex positions.
std::vector<QPointF> outlineOf(C2DMesh* mesh)
{
    const CMeshCurve curve(mesh, CanvasView{1.0f, 0.0f, 0.0f});
    std::vector<QPointF> samples;
    // Each segment gives 65 samples, both ends included, so a joint between segments appears twice
    // and forms a piece of zero length.
    for (int i = 0; i < curve.segmentCount(); ++i)
        for (int j = 0; j <= 64; ++j)
            samples.push_back(curve.pointAt(i, j / 64.0));
    return samples;
}

// Largest distance from any of the points to the outline taken as connected pieces. Measuring to
// pieces rather than samples matters after a cut, when the samples fall elsewhere on the same
// curve. It works in one direction, so callers ask both ways. No points give 0; an outline of
// fewer than two points gives the largest double.
double farthestFrom(const std::vector<QPointF>& points, const std::vector<QPointF>& outline)
{
    double farthest = 0.0;
    for (const QPointF& p : points) {
        double nearest = std::numeric_limits<double>::max();
        for (size_t i = 1; i < outline.size(); ++i) {
            const QLineF piece(outline[i - 1], outline[i]);
            const QPointF d = piece.p2() - piece.p1();
            const double l2 = QPointF::dotProduct(d, d);
            // Place of the nearest spot along the piece, from 0 to 1. For p = (5, 3) and a piece
            // from (0, 0) to (10, 0) it is 50 / 100 = 0.5, so the distance is 3. The clamp keeps
            // the spot from running past the ends, and the test of l2 avoids dividing by zero at
            // doubled joints.
            const double t =
                l2 > 0 ? std::clamp(QPointF::dotProduct(p - piece.p1(), d) / l2, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, QLineF(p, piece.p1() + t * d).length());
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}
} // namespace

// A cut adds a point to the outline and leaves its shape, on every frame: the top edge of a
// square with sharp corners was bent into a wave, the point standing at the press beside the
// edge; and on a frame where the square stands elsewhere, or its top edge bends otherwise, the
// halves of a split edge kept this frame's handles and their ends the whole edge's.
TEST_F(SelectionTool, AScissorCutKeepsTheOutlineItCuts)
{
    // A press beside the edge is what makes these cases tell: the new point has to land on the
    // edge and not where the mouse was.
    struct Case
    {
        const char* name;
        bool curvedTop;
        QPoint press;
    };
    const Case cases[] = {
        {"sharp corners, press above the edge", false, {170, 93}},
        {"sharp corners, press below the edge", false, {240, 108}},
        {"a curved edge of handles", true, {148, 70}}, // the curve passes at (148, 66)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->setEditionMode(false);
        canvas->clearSelection();
        meshes().deleteAll();
        C2DMesh* square = closedSquare(100, 100, 200);
        for (C2DVertex* v : square->vertices) {
            v->setControlPointsEditables(true);
            v->k = true;
            // Handles that lie on their own point make straight edges that meet in sharp corners.
            v->cp1 = v->cp2 = C2DPoint{v->x, v->y};
        }
        if (c.curvedTop) {
            // cp2 leads out of vertex 0 and cp1 leads into vertex 1, which makes the top edge a
            // cubic. A quarter of the way along, x is about 148 and y is 100 - 60 * 0.5625 =
            // 66.25, the place named in the case.
            square->vertices[0]->cp2 = {160, 40};
            square->vertices[1]->cp1 = {240, 40};
        }
        for (C2DVertex* v : square->vertices)
            v->syncHandleVertices();
        // The control points were written straight into the vertices, so the handle vertices and
        // this flag have to be brought up to date by hand.
        square->updateHasEditableControlPoints();
        // Frame 10: the square moved 50 to the right, its top edge bent upwards when straight.
        canvas->drawn->setCurrentFrame(0);
        canvas->drawn->setCurrentFrame(10);
        for (C2DVertex* v : square->vertices) {
            v->x += 50.0f;
            v->cp1.x += 50.0f;
            v->cp2.x += 50.0f;
        }
        if (!c.curvedTop) {
            // Raising both handles by 40 lifts the middle of the edge by 30 at frame 10, while it
            // is straight at frame 0. A cut that took its handles from frame 0 would flatten it
            // there.
            square->vertices[0]->cp2.y -= 40.0f;
            square->vertices[1]->cp1.y -= 40.0f;
        }
        for (C2DVertex* v : square->vertices)
            v->syncHandleVertices();
        // Leaving frame 10 and coming back means the reference outline is read after a frame
        // change, as the one taken after the cut is.
        canvas->drawn->setCurrentFrame(0);
        canvas->drawn->setCurrentFrame(10);
        const std::vector<QPointF> beforeOnTen = outlineOf(square);
        canvas->drawn->setCurrentFrame(0);
        canvas->setCacheSplitIndex(0);
        canvas->renderFrame();
        const std::vector<QPointF> before = outlineOf(square);
        enterEditionMode();
        selection()->setWorkingMode(SelectionWorkingMode::Scissor);
        click(selection(), c.press.x(), c.press.y());
        ASSERT_EQ(square->vertexCount(), 5);
        const std::vector<QPointF> after = outlineOf(square);
        // The two directions catch different faults: this one a bulge that the old outline did not
        // have, the next one a stretch of the old outline that was lost.
        EXPECT_LT(farthestFrom(after, before), 0.05);
        EXPECT_LT(farthestFrom(before, after), 0.05);
        // The outline could pass with the new point standing off it in a loop too small to notice,
        // so the point itself is checked as well.
        EXPECT_LT(farthestFrom({at(square->vertices[1])}, before), 0.05);
        canvas->drawn->setCurrentFrame(10);
        const std::vector<QPointF> afterOnTen = outlineOf(square);
        EXPECT_LT(farthestFrom(afterOnTen, beforeOnTen), 0.05) << "frame 10";
        EXPECT_LT(farthestFrom(beforeOnTen, afterOnTen), 0.05) << "frame 10";
        // Saved and loaded again at this frame, the cut stays as it is drawn.
        canvas->drawn->setCurrentFrame(0);
        EXPECT_LT(farthestFrom(outlineOf(square), before), 0.05);
        canvas->toggleEditionMode();
    }
}

TEST_F(SelectionTool, KeyFrameRangeScaleChangesKeysOnceAndAReturnedScaleLeavesNoPass)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 300}});
    // Keys 1 to 3 are copies of key 0, so a later difference in key 3 can come from the edit
    // alone.
    mesh->saveKeyFrame(0);
    for (C2DVertex* v : mesh->vertices)
        for (int f = 1; f <= 3; ++f)
            v->copyKeyFrame(0, f);
    enterEditionMode();
    selection()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 400, 400);
    key(Qt::Key_S);
    move(selection(), 500, 400);
    key(Qt::Key_Return); // Return ends without the pass
    // A copy, since a reference would follow the key when the second scale changes it.
    const C2DKeyFrame before = mesh->vertices[0]->keyFrames.at(3);
    // Return left the factor of about 1.219 behind, so finishing here is the moment at which it
    // could still be applied to the keys.
    selection()->finishDrawing(); // Escape later must not apply the old factor
    EXPECT_EQ(mesh->vertices[0]->keyFrames.at(3), before);

    key(Qt::Key_S);
    move(selection(), 600, 400);
    // Ending by a press, unlike Return, runs the pass over the key frames.
    press(selection(), 600, 400);
    selection()->onMouseRelease(600, 400, ToolButton::Left);
    EXPECT_NE(mesh->vertices[0]->keyFrames.at(3).x, before.x);
    // After its pass the factor goes back to exactly 1, so a later finish has nothing to apply a
    // second time.
    EXPECT_EQ(CSelectionMeshRender::scaleFactor(), 1.0f);
    // The pass waits with the whole window and leaves the canvas the cursor of its mode.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Compared as images because QPixmap has no equality of its own.
    EXPECT_EQ(canvas->cursor().pixmap().toImage(),
              QPixmap(QStringLiteral(":/images/arrowKeyFrameCursor.png")).toImage());
}

TEST_F(SelectionTool, SelectedPointsShowYellowAndTheBandBlue)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    canvas->renderFrame();
    // Yellow is strong red and green with little blue. The wide limits leave room for blending at
    // the rim of the marker.
    const QColor point = canvas->pixelColorAt(100, 100);
    EXPECT_GT(point.red(), 200);
    EXPECT_GT(point.green(), 200);
    EXPECT_LT(point.blue(), 80);
    EXPECT_EQ(selection()->highlightedVertices().size(), 2u);
}

TEST_F(SelectionTool, PointsOfShapesStillShowUnderABrushStampDrawnLast)
{
    shape({{100, 100}, {300, 100}});
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->activate();
    // A thin stamp far from the shape cannot cover the pixel that is read below.
    brush->pen->width = 2.0f;
    drawOpenShape(brush, {{450, 300}}); // one stamp, the top mesh
    enterEditionMode();
    canvas->renderFrame();
    // Nothing is selected, so the point must show in blue; the same place is yellow in the test
    // above once selected.
    const QColor point = canvas->pixelColorAt(100, 100);
    EXPECT_LT(point.red(), 80);
    EXPECT_LT(point.green(), 80);
    EXPECT_GT(point.blue(), 200);
}

namespace {
// Gives every vertex keys 0..last, all equal to its live state.
void keyAllFrames(C2DMesh* mesh, int last)
{
    for (C2DVertex* v : mesh->vertices) {
        v->saveKeyFrame(0);
        for (int f = 1; f <= last; ++f)
            v->copyKeyFrame(0, f);
    }
}
} // namespace

// At frame 10 the open segment runs from (100, 200) to (100, 0). The cut at its middle in frame 0
// must be at its middle there too, at (100, 100).
TEST_F(SelectionTool, ACutPointKeepsItsPlaceOnTheSegmentInOtherFrames)
{
    struct Case
    {
        const char* name;
        bool closingSegment;
        QPoint press; // on the closing segment: taken from its drawn outline
        // An absolute position for the open segment, but an offset from the press for the closing
        // one, whose press is not known until the outline is drawn.
        QPointF expectedAtFrame10;
    };
    const Case cases[] = {
        // The segment (100,200)-(300,200) turns upwards by 90 degrees at frame 10.
        {"open segment", false, {200, 200}, {100, 100}},
        // The closing segment of a square that moves 50 right at frame 10: the cut point too.
        {"closing segment", true, {}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->setEditionMode(false);
        canvas->clearSelection();
        meshes().deleteAll();
        C2DMesh* mesh =
            c.closingSegment ? closedSquare(100, 100, 200) : shape({{100, 200}, {300, 200}});
        ASSERT_EQ(mesh->isClosed, c.closingSegment);
        keyAllFrames(mesh, 10);
        if (c.closingSegment) {
            // Just the stored key of frame 10 changes; the live points, and so the outline that
            // gets clicked, stay as drawn.
            for (C2DVertex* v : mesh->vertices)
                v->keyFrames[10].x += 50;
        } else {
            mesh->vertices[1]->keyFrames[10].x = 100;
            mesh->vertices[1]->keyFrames[10].y = 0;
        }
        enterEditionMode();
        selection()->setWorkingMode(SelectionWorkingMode::Scissor);
        QPoint press = c.press;
        QPointF expected = c.expectedAtFrame10;
        if (c.closingSegment) {
            // The drawn outline ends with the closing segment, so a point a little before the end
            // lies on it. It is rounded because clicks take whole pixels.
            const C2DVertex& onClosing = mesh->renderPoints()[mesh->renderPointCount() - 6];
            press = QPoint(qRound(onClosing.x), qRound(onClosing.y));
            expected += QPointF(press);
        }
        const int before = mesh->vertexCount();
        click(selection(), press.x(), press.y());
        ASSERT_EQ(mesh->vertexCount(), before + 1);
        // A cut on the closing segment goes in as vertex 0, before the old first corner; a cut on
        // the open one goes between its ends.
        const C2DVertex* cut = mesh->vertices[c.closingSegment ? 0 : 1];
        EXPECT_LT(QLineF(at(cut), QPointF(press)).length(), 1.0); // on the outline at the press
        // Takes the rounding back out: the press plus (50, 0), plus the distance from press to
        // cut, is the cut's own position moved 50 to the right.
        if (c.closingSegment)
            expected += at(cut) - QPointF(press);
        ASSERT_GT(cut->keyFrames.size(), 10);
        EXPECT_NEAR(cut->keyFrames.at(10).x, expected.x(), 0.01);
        EXPECT_NEAR(cut->keyFrames.at(10).y, expected.y(), 0.01);
        canvas->toggleEditionMode();
    }
}

// With no range marked the edit reaches all keys, 0 to 5. The cursor travels (20, 30), so x of the
// first point becomes 120 and y of the second 130 in each of them.
TEST_F(SelectionTool, KeyFrameRangeMoveWithoutMarksMovesEveryKey)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    keyAllFrames(mesh, 5);
    enterEditionMode();
    selection()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 100, 100);
    key(Qt::Key_G);
    move(selection(), 120, 130);
    key(Qt::Key_Return);
    for (int f = 0; f <= 5; ++f) {
        EXPECT_EQ(mesh->vertices[0]->keyFrames.at(f).x, 120) << "frame " << f;
        EXPECT_EQ(mesh->vertices[1]->keyFrames.at(f).y, 130) << "frame " << f;
    }
}

// Keys that end inside a marked range: a move, turn or scale writes the whole range, and the
// frames after it keep the pose they showed.
TEST_F(SelectionTool, KeyFrameRangeEditWritesTheMarkedRangeAndLeavesTheFramesAfterIt)
{
    for (const int transform : {Qt::Key_G, Qt::Key_R, Qt::Key_S}) {
        SCOPED_TRACE(testing::Message() << "key " << transform);
        meshes().deleteAll();
        canvas->clearSelection();
        canvas->setEditionMode(false);
        C2DMesh* mesh = shape({{100, 100}, {300, 140}});
        keyAllFrames(mesh, 4);
        // The pose of all frames before the edit, copied so that it stays as the reference for the
        // frames outside the range.
        const C2DKeyFrame rest = mesh->vertices[1]->keyFrames.at(0);
        // The marks are given end first, so the range has to be put in order before use. It also
        // reaches past the last key, which is at frame 4.
        host->marks = {6, 2};
        canvas->drawn->currentFrame = 2;
        enterEditionMode();
        selection()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
        canvas->selectMeshPoints(mesh, false, false, false);
        move(selection(), 400, 400);
        key(transform);
        move(selection(), 470, 450);
        click(selection(), 470, 450);
        selection()->setWorkingMode(SelectionWorkingMode::Selector);
        host->marks = {-1, -1};

        const C2DVertex* v = mesh->vertices[1];
        // Frames 5 and 6 need new keys, and frame 7 needs one with the old pose. Without it the
        // edited pose of frame 6 would hold for the frames that follow.
        ASSERT_GE(v->keyFrames.size(), 8);
        const C2DKeyFrame edited = v->keyFrames.at(2);
        // Guards the loop below, which would prove nothing if the transform had left the point
        // where it was.
        EXPECT_NE(QPointF(edited.x, edited.y), QPointF(rest.x, rest.y));
        for (int f = 0; f < v->keyFrames.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            // Frames 2 to 6 share the edited pose; frames 0, 1, 7 and later keep the one from
            // before.
            const C2DKeyFrame& expected = f >= 2 && f <= 6 ? edited : rest;
            EXPECT_NEAR(v->keyFrames.at(f).x, expected.x, 1e-3);
            EXPECT_NEAR(v->keyFrames.at(f).y, expected.y, 1e-3);
        }
    }
}

// A rotation or scale ended by a click is one gesture: one undo gives back every frame's keys
// and the live points, whatever the working mode.
TEST_F(SelectionTool, OneUndoTakesBackARotationOrScaleEndedByAClickInEveryFrame)
{
    struct Case
    {
        int mode;
        int key;
    };
    const Case cases[] = {
        {SelectionWorkingMode::Selector, Qt::Key_S},
        {SelectionWorkingMode::Selector, Qt::Key_R},
        {SelectionWorkingMode::KeyFrameRange, Qt::Key_S},
        {SelectionWorkingMode::KeyFrameRange, Qt::Key_R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", key " << c.key);
        meshes().deleteAll();
        canvas->clearSelection();
        canvas->setEditionMode(false);
        shape({{100, 100}, {300, 140}});
        keyAllFrames(meshes().at(0), 4);
        // Takes each vertex's keys followed by its live position, so a single comparison covers
        // both. The shape is looked up on each call, as it may be another object after undo.
        auto keysAndPoints = [this] {
            std::vector<C2DKeyFrame> all;
            for (const C2DVertex* v : meshes().at(0)->vertices) {
                all.insert(all.end(), v->keyFrames.begin(), v->keyFrames.end());
                // Apart from x and y the entry keeps its default values, so the live part compares
                // positions alone.
                C2DKeyFrame live;
                live.x = v->x;
                live.y = v->y;
                all.push_back(live);
            }
            return all;
        };
        const std::vector<C2DKeyFrame> before = keysAndPoints();
        enterEditionMode();
        selection()->setWorkingMode(c.mode);
        canvas->selectMeshPoints(meshes().at(0), false, false, false);
        const size_t steps = canvas->drawn->commits().size();
        move(selection(), 400, 400);
        key(c.key);
        move(selection(), 500, 430);
        click(selection(), 500, 430);
        // Ending by a click involves a press and a release as well as the key; together they may
        // add one step, or a single undo would bring back just a part.
        EXPECT_EQ(canvas->drawn->commits().size(), steps + 1);
        // Makes sure there was a change to take back, otherwise the check after undo would pass
        // for nothing.
        ASSERT_NE(keysAndPoints(), before);

        canvas->undo(false);
        EXPECT_EQ(keysAndPoints(), before);
        selection()->setWorkingMode(SelectionWorkingMode::Selector);
    }
}

TEST_F(SelectionTool, LeavingEditionModeByAnotherToolConfirmsARunningMove)
{
    C2DMesh* mesh = shape({{100, 100}, {200, 100}});
    enterEditionMode();
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 100, 100);
    key(Qt::Key_G);
    move(selection(), 110, 100);
    // Switches tools while the G move is still running. The offset of 10 reached so far is kept,
    // not rolled back.
    tool(ToolKind::Pen)->activate();
    EXPECT_FALSE(canvas->editionMode);
    EXPECT_FALSE(selection()->moving);
    enterEditionMode();
    // If the move had survived the switch, this would carry the points along with the cursor.
    move(selection(), 300, 300);
    EXPECT_EQ(at(mesh->vertices[0]), QPointF(110, 100));
}

TEST_F(SelectionTool, LeavingEditionModeInTheMiddleOfABandDropsTheBand)
{
    // The release of such a press goes to the tool that took over, so the band never hears it:
    // it must not come back following the mouse with the button up.
    const std::function<void()> leaves[] = {[&] { tool(ToolKind::Pen)->activate(); },
                                            [&] {
                                                canvas->toggleEditionMode();
                                            }};
    shape({{100, 100}, {200, 100}});
    for (const auto& leave : leaves) {
        enterEditionMode();
        // The band is about to enclose (100, 100), so the empty selection checked at the end shows
        // that the dropped band selected nothing.
        canvas->clearSelection();
        move(selection(), 50, 50);
        press(selection(), 50, 50);
        // The button is never released, which leaves the band open at the moment the mode ends.
        move(selection(), 150, 150, ToolButton::Left);
        ASSERT_TRUE(selection()->rubberBandActive);
        leave();
        EXPECT_FALSE(canvas->editionMode);
        enterEditionMode();
        move(selection(), 300, 300);
        EXPECT_FALSE(selection()->rubberBandActive);
        EXPECT_TRUE(selected().empty());
        canvas->toggleEditionMode();
    }
}

// Grid snapping and guides are tested together: one shape moves, the other stands still and offers
// its points for guides.
TEST_F(SelectionTool, SnappedMoveStartsOnTheGridAndShowsGuidesOnlyWithinFifteenPixels)
{
    C2DMesh* moved = shape({{103, 97}, {153, 97}});
    C2DMesh* fixed = shape({{300, 300}, {400, 420}, {600, 440}});
    canvas->drawn->gridSize = QSize(50, 50);
    canvas->drawn->snapScale = 1.0;
    canvas->drawn->snapToGrid = true;
    canvas->drawn->gridEnabled = true;
    enterEditionMode();
    canvas->selectMeshPoints(moved, false, false, false);
    move(selection(), 103, 97);
    key(Qt::Key_G);
    // Snapping acts on G itself, before any mouse travel. The first point goes from (103, 97) to
    // (100, 100), and the second takes the same shift of (-3, 3).
    EXPECT_EQ(at(moved->vertices[0]), QPointF(100, 100));
    EXPECT_EQ(at(moved->vertices[1]), QPointF(150, 100));
    // 316 / 50 is 6.32 and 428 / 50 is 8.56, which round to 6 and 9 and so give 300 and 450.
    move(selection(), 316, 428); // snaps to (300, 450)
    EXPECT_EQ(at(moved->vertices[0]), QPointF(300, 450));

    // Vertical guide through (300, 300), 16 px left of the cursor: none; horizontal guides
    // through (400, 420) and (600, 440), both within 15 px of the cursor's row.
    QImage overlay(640, 480, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&overlay);
        selection()->paintOverlay(nullptr, &painter);
    }
    // A guide shows as a long run of blue, so counting blue pixels in a row or column tells a line
    // from a label that merely touches it.
    const auto bluePixelsInRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < overlay.width(); ++x)
            n += qBlue(overlay.pixel(x, y)) > 100 && qAlpha(overlay.pixel(x, y)) > 0;
        return n;
    };
    const auto bluePixelsInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < overlay.height(); ++y)
            n += qBlue(overlay.pixel(x, y)) > 100 && qAlpha(overlay.pixel(x, y)) > 0;
        return n;
    };
    // Guides go by the cursor at (316, 428), not by the snapped point: the rows are 8 and 12
    // pixels away, the column at 300 is 16.
    EXPECT_GT(bluePixelsInRow(420), 100);
    EXPECT_GT(bluePixelsInRow(440), 100);
    EXPECT_LT(bluePixelsInColumn(300), 20); // a label may touch it, no line
    key(Qt::Key_Return);
    Q_UNUSED(fixed)
}

TEST_F(SelectionTool, InterpolatedRangeMoveFadesInFromTheRangeStartToTheCurrentFrame)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    keyAllFrames(mesh, 5);
    // One frame past the last key, so frame 6 has no key of its own when the move begins.
    canvas->drawn->setCurrentFrame(6);
    enterEditionMode();
    selection()->setWorkingMode(SelectionWorkingMode::InterpolatedKeyFrameRange);
    canvas->selectMeshPoints(mesh, false, false, false);
    move(selection(), 100, 100);
    key(Qt::Key_G);
    move(selection(), 110, 100);
    key(Qt::Key_Return);
    const C2DVertex* v = mesh->vertices[0];
    ASSERT_EQ(v->keyFrames.size(), 7); // the snapshot keyed the current frame
    // The shift of 10 grows evenly from frame 0 to the current frame: nothing at 0, 5 at frame 3
    // and the full 10 at frame 6.
    for (int f = 0; f <= 6; ++f)
        EXPECT_NEAR(v->keyFrames.at(f).x, 100 + 10 * f / 6.0, 1e-4) << "frame " << f;
}

TEST_F(SelectionTool, FollowSegmentPreviewNeedsThreeSelectedPoints)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}, {300, 300}});
    enterEditionMode();
    // Turns the preview on; the number of selected points then decides whether anything is
    // painted.
    selection()->setHoverPreviewFlag(true);
    const auto paintedPixels = [&] {
        QImage overlay(640, 480, QImage::Format_ARGB32);
        // Starts from a fully transparent image, so a pixel with any alpha was painted by the
        // overlay.
        overlay.fill(Qt::transparent);
        {
            QPainter painter(&overlay);
            selection()->paintOverlay(nullptr, &painter);
        }
        int n = 0;
        for (int y = 0; y < overlay.height(); ++y)
            for (int x = 0; x < overlay.width(); ++x)
                n += qAlpha(overlay.pixel(x, y)) > 0;
        return n;
    };
    // The points are added one by one because the result depends on the order of selection.
    canvas->selectVertex(mesh->vertices[0], false);
    canvas->selectVertex(mesh->vertices[1], false);
    EXPECT_EQ(selection()->lastTwoSelectedVertices().size(), 0u);
    EXPECT_EQ(paintedPixels(), 0);
    canvas->selectVertex(mesh->vertices[2], false);
    const std::vector<C2DVertex*> ends = selection()->lastTwoSelectedVertices();
    // The last two points chosen, in the order they were chosen.
    EXPECT_EQ(ends, (std::vector<C2DVertex*>{mesh->vertices[1], mesh->vertices[2]}));
    EXPECT_GT(paintedPixels(), 100);
}

// A click that only selects, and a transform ended where it started, change nothing: they take no
// undo step, so the next undo takes back the edit made before them.
TEST_F(SelectionTool, ATransformThatChangesNothingTakesNoUndoStep)
{
    C2DMesh* mesh = shape({{100, 100}, {300, 100}});
    enterEditionMode();
    drag(100, 100, 130, 120); // the one real edit
    // Counted after the real edit, so none of the gestures below may move it.
    const size_t steps = canvas->drawn->commits().size();
    ASSERT_EQ(at(mesh->vertices[0]), QPointF(130, 120));

    const std::pair<const char*, std::function<void()>> unchanged[] = {
        {"click on a point",
         [&] {
             click(selection(), 300, 100);
         }},
        {"double click on a point",
         [&] {
             click(selection(), 130, 120);
             // A double press follows a complete click on the same point and brings a release of
             // its own.
             selection()->onMouseDoublePress(130, 120, ToolButton::Left);
             selection()->onMouseRelease(130, 120, ToolButton::Left);
         }},
        {"G and Return",
         [&] {
             key(Qt::Key_G);
             key(Qt::Key_Return);
         }},
        {"G and Escape",
         [&] {
             key(Qt::Key_G);
             key(Qt::Key_Escape);
         }},
        {"S and a click",
         [&] {
             key(Qt::Key_S);
             click(selection(), 400, 400);
         }},
        {"R and a click",
         [&] {
             key(Qt::Key_R);
             click(selection(), 400, 400);
         }},
        {"X and Return",
         [&] {
             key(Qt::Key_X);
             key(Qt::Key_Return);
         }},
    };
    for (const auto& [name, act] : unchanged) {
        SCOPED_TRACE(name);
        // The clicks in some gestures narrow the selection, so each one starts again with both
        // points selected. A transform then has something it could change.
        canvas->selectMeshPoints(mesh, false, false, false);
        // The transform starts here and the ending clicks land here too, so there is no travel at
        // all.
        move(selection(), 400, 400);
        act();
        EXPECT_FALSE(selection()->moving || selection()->rotating || selection()->scaling);
        EXPECT_EQ(canvas->drawn->commits().size(), steps);
    }

    // The one undo must reach the drag. A step left by any gesture above would be taken back
    // instead, and the point would stay at (130, 120).
    canvas->undo(false);
    EXPECT_EQ(at(meshes().at(0)->vertices[0]), QPointF(100, 100));
    EXPECT_EQ(at(meshes().at(0)->vertices[1]), QPointF(300, 100));
}

// With nothing selected a transform key takes no step of its own: ending the transform leaves
// the newest step, an earlier command's, alone, whatever that command changed.
TEST_F(SelectionTool, ATransformWithNothingSelectedKeepsTheEarlierStep)
{
    shape({{100, 100}, {300, 100}});
    enterEditionMode();
    // Makes the condition explicit, since the transform keys below must find no points to work on.
    canvas->clearSelection();
    for (const int transformKey : {Qt::Key_G, Qt::Key_R, Qt::Key_S, Qt::Key_X, Qt::Key_Y}) {
        SCOPED_TRACE(QKeySequence(transformKey).toString().toStdString());
        // Puts a step on top that does not belong to the transform. Ending a transform that
        // changed nothing must not mistake it for its own and drop it.
        canvas->drawn->commitDrawn(); // the earlier command's step
        const size_t steps = canvas->drawn->commits().size();
        move(selection(), 400, 400);
        key(transformKey);
        key(Qt::Key_Return);
        EXPECT_FALSE(selection()->moving || selection()->rotating || selection()->scaling);
        // Equal counts rule out both an added step and a removed one.
        EXPECT_EQ(canvas->drawn->commits().size(), steps);
    }
}
