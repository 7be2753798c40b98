// The canvas's view, input dispatch, document commands and layer cache, with recording tools and
// a recording window host.
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include "support/PngHeader.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

// A window that records what the canvas asks of it.
class RecordingHost : public QWidget, public ICanvasHost
{
public:
    // The recorded values keep the last call only, while animationUpdates counts. The box starts
    // at -1, which no zoom shows, so a missing call is noticed.
    void setZoomSpinBoxValue(int percent) override { zoomBox = percent; }
    // The canvas asks its host for the modifier keys. The key events sent by the fixture carry no
    // modifiers, so a test holds Ctrl or Shift down by setting these fields.
    bool isCtrlPressed() const override { return ctrl; }
    bool isShiftPressed() const override { return shift; }
    void syncBackgroundColor(const QColor& colour) override { background = colour; }
    void showStatusMessage(const QString& text, int, bool) override { status = text; }
    void updateAnimationUI() override { ++animationUpdates; }

    int zoomBox = -1;
    int animationUpdates = 0;
    bool ctrl = false;
    bool shift = false;
    QColor background;
    QString status;
};

// Bones whose skeleton is one mesh and whose skin is one group.
class RecordingBonesTool : public IBonesTool
{
public:
    bool isBone(const C2DVertex* v) const override { return v->owner == skeleton; }
    C2DMesh* skinGroupOf(const C2DVertex* bone) const override
    {
        // A skin group holds its bone as the first point and the skinned points after it. The
        // group must have at least that one point before this is called, because front() on an
        // empty vector is undefined.
        return bone && skin && skin->vertices.front() == bone ? skin : nullptr;
    }
    C2DVertex* rootBoneOf(C2DMesh*) const override { return nullptr; }
    C2DVertex* boneOfSkinVertex(C2DVertex*) const override { return nullptr; }
    std::vector<C2DVertex*> selectedBones() const override { return {}; }

    C2DMesh* skeleton = nullptr;
    C2DMesh* skin = nullptr;
};

// A tool that records the calls it receives, in order.
class RecordingTool : public C2DMeshRender
{
public:
    RecordingTool(CRenderArea* canvas, ToolKind kind) : C2DMeshRender(canvas, kind) {}

    // Each mouse call becomes one line of text such as "press 10,20 1", so a test can compare a
    // whole sequence at once. The last number is the button for a press or release, and the held
    // buttons for a move.
    void onMousePress(int x, int y, int button) override { log("press", x, y, button); }
    void onMouseDoublePress(int x, int y, int button) override { log("double", x, y, button); }
    void onMouseMove(int x, int y, int buttons) override { log("move", x, y, buttons); }
    void onMouseRelease(int x, int y, int button) override { log("release", x, y, button); }
    void onEditModeMousePress(int x, int y, int button) override { log("edit", x, y, button); }
    void onKeyPress(int key) override { calls.push_back("key " + std::to_string(key)); }
    void finishDrawing() override { calls.push_back("finish"); }
    void updateCursor() override {}
    // Makes itself the active tool, so that switching tools through the canvas has an effect the
    // tests can see.
    void activate(bool) override { canvas->activeTool = this; }
    void drawMesh(C2DMesh* mesh) override
    {
        // A mesh gets an entry when it is first drawn. Reading a missing one with [] would add it
        // with a count of 0, so checks on the size of the map or on absence have to come before
        // such reads or use count().
        ++drawCounts[mesh];
        if (paint)
            paint(mesh);
    }
    void drawEditOverlay(C2DMesh*) override {}
    void drawCursorPreview(int x, int y) override { previews.emplace_back(x, y); }

    void log(const char* what, int x, int y, int button)
    {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) +
                        " " + std::to_string(button));
    }

    std::vector<std::string> calls;
    std::vector<QPoint> previews; // where the cursor preview was drawn, in order
    std::map<const C2DMesh*, int> drawCounts;
    std::function<void(C2DMesh*)> paint;
};

// The selection tool with the few operations the canvas calls on it.
class RecordingSelectionTool : public RecordingTool, public ISelectionTool
{
public:
    explicit RecordingSelectionTool(CRenderArea* canvas)
        : RecordingTool(canvas, ToolKind::Selection)
    {}

    int workingMode() const override { return 0; }
    void setWorkingMode(const int&) override {}
    int selectionMode() const override { return 0; }
    void setSelectionMode(const int&) override {}
    float circularAreaRadius() const override { return 50; }
    void setCircularAreaRadius(float, bool) override {}
    void takePenFromSelection() override {}
    // Answers with the mesh the test has chosen, wherever the position lies; a null hitMesh stands
    // for a click on empty ground.
    CObjectHit hitTestObject(int, int, qint64, bool) override
    {
        return {hitMesh != nullptr, hitMesh, {}, hitMesh != nullptr};
    }
    C2DMesh* selectEntireObjectAt(int x, int y, bool withBrushes, bool, qint64 limit,
                                  bool brushesOnly) override
    {
        // Keeps the arguments for the test to look at and selects nothing, so whatever selection
        // is left afterwards is the canvas's own doing.
        wholeObjectRequests.push_back({x, y, withBrushes, limit, brushesOnly});
        return nullptr;
    }
    void startMove(bool) override {}
    void startRotate() override {}
    void startScale(bool, bool, bool) override {}
    bool isMovePending() const override { return false; }
    bool isRotatePending() const override { return false; }
    bool isScalePending() const override { return false; }
    // The layer commands share one function, so a test can decide in one place whether they
    // reorder the drawing or leave it alone.
    void sendToBack() override { layerMove(); }
    void bringToFront() override { layerMove(); }
    void sendToBackOfAllOthers() override { layerMove(); }
    void bringToFrontOfAllOthers() override { layerMove(); }
    void sendToBackOfLast() override { layerMove(); }
    void bringToFrontOfLast() override { layerMove(); }
    // What each of the layer commands does to the drawing: nothing unless a test says.
    std::function<void()> layerMove = [] {
    };
    std::vector<C2DVertex*> lastTwoSelectedVertices() override { return lastTwo; }
    std::vector<C2DVertex*>& highlightedVertices() override { return highlighted; }

    C2DMesh* hitMesh = nullptr;
    std::vector<C2DVertex*> lastTwo;
    std::vector<C2DVertex*> highlighted;
    struct WholeObjectRequest
    {
        int x, y;
        bool withBrushes;
        qint64 limit;
        bool brushesOnly;
    };
    std::vector<WholeObjectRequest> wholeObjectRequests;
};

// A canvas of 1000 x 500 pixels with a 1920 x 1080 document, a pen tool and a selection tool.
class CanvasFixture : public ::testing::Test
{
protected:
    // The host is not shown here; these tests call the canvas or send it events directly. The
    // tools are handed over by plain pointer and stay owned by the fixture.
    void SetUp() override
    {
        host.resize(1000, 500);
        canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
        canvas->resize(1000, 500);
        canvas->createDocument();
        pen = std::make_unique<RecordingTool>(canvas, ToolKind::Pen);
        selection = std::make_unique<RecordingSelectionTool>(canvas);
        canvas->cubicRender = canvas->addTool(pen.get());
        canvas->selectionRender = canvas->addTool(selection.get());
        // The same object is registered twice, as a tool for dispatch and as the interface for
        // selection commands; setting just one would leave the canvas with half of it.
        canvas->selectionOps = selection.get();
        // Tools are set by assignment rather than by activating them, so the call lists are still
        // free of anything a switch would record.
        canvas->activeTool = canvas->toolBeforeEditionMode = pen.get();
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the canvas goes while its
        // tools and host still exist.
        delete canvas;
        canvas = nullptr;
    }

    // A closed shape of the pen tool through the given document points, each with a pen.
    C2DMesh* addShape(const std::vector<QPointF>& points)
    {
        // The pen tool makes the mesh, so the canvas sends its drawing to that tool. Each point is
        // added at the end, and the mesh goes on top of those already in the list. No undo step is
        // taken here, so tests that count steps start from what they commit themselves.
        C2DMesh* mesh = pen->createMesh();
        CPen vertexPen;
        for (const QPointF& p : points)
            mesh->addVertex(float(p.x()), float(p.y()), &vertexPen, -1);
        canvas->drawnMeshes()->append(mesh);
        return mesh;
    }

    // `madeAt` is the window system's time of the event, in milliseconds.
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
              ulong madeAt = 0)
    {
        // sendEvent delivers the event before it returns, so the recorded calls can be checked on
        // the next line. The timestamp is set by hand, which lets a test place two presses any
        // number of milliseconds apart without waiting.
        QMouseEvent event(type, pos, button, held, Qt::NoModifier);
        event.setTimestamp(madeAt);
        QApplication::sendEvent(canvas, &event);
    }

    void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton, ulong madeAt = 0)
    {
        // For a press the held buttons already include the new one, and for a release they no
        // longer do, as Qt reports real clicks.
        send(QEvent::MouseButtonPress, pos, button, button, madeAt);
    }

    void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }

    void wheel(int delta)
    {
        // The pointer stands in the middle of the 1000 x 500 canvas. An angle delta of 120 is one
        // notch of an ordinary wheel.
        QWheelEvent event(QPointF(500, 250), QPointF(500, 250), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
    }

    void key(int code)
    {
        // Calls the handler directly, so the result does not depend on which widget has the
        // keyboard focus.
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        canvas->handleKeyPress(&event);
    }

    RecordingHost host;
    CRenderArea* canvas = nullptr;
    std::unique_ptr<RecordingTool> pen;
    std::unique_ptr<RecordingSelectionTool> selection;
};

// The height limits: 500 / 1080 = 0.463 is less than 1000 / 1920 = 0.521. Nine tenths of it give a
// zoom of 0.4167 and a page of 800 x 450 pixels. The margins are then (1000 - 800) / 2 = 100 and
// (500 - 450) / 2 = 25.
TEST_F(CanvasFixture, FitToWindowCentresThePageWithItsLimitingAxisAtNinetyPercent)
{
    canvas->fitToWindow();
    EXPECT_NEAR(canvas->zoom, 0.9 * 500 / 1080, 1e-6);
    EXPECT_NEAR(canvas->panX, 100.0, 1e-3);
    EXPECT_NEAR(canvas->panY, 25.0, 1e-3);
    EXPECT_EQ(host.zoomBox, 41); // truncated, not rounded
}

// A document point is multiplied by the zoom and then moved by the pan: 100 * 2 + 10 = 210 and 50
// * 2 - 20 = 80. The way back undoes the pan first. Zooming about the centre has to change the pan
// too, or the point in the middle of the window would slide away.
TEST_F(CanvasFixture, MappingAndZoomKeepTheAnchoredDocumentPoint)
{
    canvas->zoom = 2.0f;
    canvas->panX = 10;
    canvas->panY = -20;
    const C2DVertex screen = canvas->worldToScreen(100, 50);
    EXPECT_FLOAT_EQ(screen.x, 210);
    EXPECT_FLOAT_EQ(screen.y, 80);
    const C2DVertex back = canvas->screenToWorld(screen.x, screen.y);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 50);

    const C2DVertex centreBefore = canvas->screenToWorld(500, 250);
    canvas->zoomTo(3.5f, true);
    const C2DVertex centreAfter = canvas->screenToWorld(500, 250);
    EXPECT_NEAR(centreAfter.x, centreBefore.x, 1e-3);
    EXPECT_NEAR(centreAfter.y, centreBefore.y, 1e-3);
    EXPECT_EQ(host.zoomBox, 350);
}

TEST_F(CanvasFixture, WheelZoomsByAFactorOf115AndStopsAboveOneHundredth)
{
    canvas->zoom = 1.0f;
    wheel(120);
    EXPECT_FLOAT_EQ(canvas->zoom, 1.15f);
    wheel(-120);
    EXPECT_NEAR(canvas->zoom, 1.0f, 1e-6);

    // One more step down would give 0.011 / 1.15 = 0.0096, below one hundredth. The step is
    // dropped whole, so the zoom stays at 0.011 and does not land on the limit.
    canvas->zoom = 0.011f;
    wheel(-120);
    EXPECT_FLOAT_EQ(canvas->zoom, 0.011f);
}

// Some 640 steps would overflow the zoom to infinity and the pan to NaN: every point drawn after
// that would be stored as NaN.
TEST_F(CanvasFixture, WheelStopsAtTheLargestZoomTheZoomBoxShows)
{
    canvas->zoom = 1.0f;
    for (int step = 0; step < 700; ++step)
        wheel(120);
    // The 33rd step would pass 100, since 1.15 to the 33rd power is a little over 100. At this end
    // the zoom is set to the limit itself, and the steps after it change nothing. The next step
    // down must work at once, from exactly 100.
    EXPECT_FLOAT_EQ(canvas->zoom, 100.0f);
    EXPECT_EQ(host.zoomBox, 10000);
    const C2DVertex p = canvas->screenToWorld(300, 200);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    wheel(-120);
    EXPECT_NEAR(canvas->zoom, 100.0f / 1.15f, 1e-3);
}

// Each move adds the way from the position before it, (30, 0) and then (0, 10). Measuring every
// move from the place of the press would count the 30 twice.
TEST_F(CanvasFixture, MiddleDragPansTheViewByTheDistanceMoved)
{
    canvas->panX = 0;
    canvas->panY = 0;
    press(QPoint(100, 100), Qt::MiddleButton);
    send(QEvent::MouseMove, QPoint(130, 100), Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseMove, QPoint(130, 110), Qt::NoButton, Qt::MiddleButton);
    release(QPoint(130, 110), Qt::MiddleButton);
    EXPECT_FLOAT_EQ(canvas->panX, 30);
    EXPECT_FLOAT_EQ(canvas->panY, 10);
}

// The recorded numbers show the mapping: the left button reaches the tool as 1, and in a later
// test the right one as 3. After the release the canvas must be back at -1, its sign for no button
// held, or the next press would be dropped like the second one here.
TEST_F(CanvasFixture, PressesReachTheToolOnceWithMappedButtonsAndWholePixels)
{
    send(QEvent::MouseButtonPress, QPoint(10, 20), Qt::LeftButton, Qt::LeftButton);
    press(QPoint(99, 99)); // a second press while the button is held is dropped
    send(QEvent::MouseMove, QPoint(12, 22), Qt::NoButton, Qt::LeftButton);
    release(QPoint(12, 22));
    const std::vector<std::string> expected = {"press 10,20 1", "move 12,22 1", "release 12,22 1"};
    EXPECT_EQ(pen->calls, expected);
    EXPECT_EQ(canvas->mouseButton, -1);
}

// The time between two presses decides, taken from the events' own timestamps. Outside edition
// mode even 100 ms apart makes two plain presses. In edition mode 2349 - 2000 = 349 ms is a double
// click, and 2699 - 2349 = 350 ms no longer is.
TEST_F(CanvasFixture, SecondPressMadeWithin350msInEditionModeIsADoubleClick)
{
    press(QPoint(5, 5), Qt::LeftButton, 1000);
    release(QPoint(5, 5));
    press(QPoint(5, 5), Qt::LeftButton, 1100);
    release(QPoint(5, 5));
    EXPECT_EQ(std::count(pen->calls.begin(), pen->calls.end(), "press 5,5 1"), 2);

    // From here on the selection tool gets the presses. The pen hears them through its
    // edition-mode handler instead, so its one "edit 5,5 1" comes from the press at 2000 and not
    // from the two earlier presses at the same place.
    canvas->toggleEditionMode();
    ASSERT_EQ(canvas->currentTool(), selection.get());
    press(QPoint(5, 5), Qt::LeftButton, 2000);
    release(QPoint(5, 5));
    press(QPoint(6, 6), Qt::LeftButton, 2349);
    release(QPoint(6, 6));
    // Made 350 ms after the one before, though handled at once, as by a canvas busy drawing.
    press(QPoint(7, 7), Qt::LeftButton, 2699);
    release(QPoint(7, 7));
    const std::vector<std::string> expected = {"press 5,5 1",   "release 5,5 1", "double 6,6 1",
                                               "release 6,6 1", "press 7,7 1",   "release 7,7 1"};
    EXPECT_EQ(selection->calls, expected);
    // The other listening tools hear the edition-mode presses, not the double click.
    EXPECT_EQ(std::count(pen->calls.begin(), pen->calls.end(), "edit 5,5 1"), 1);
    EXPECT_EQ(std::count(pen->calls.begin(), pen->calls.end(), "edit 7,7 1"), 1);
}

TEST_F(CanvasFixture, RightPressGoesToADrawingToolInsteadOfTheMenu)
{
    press(QPoint(7, 7), Qt::RightButton);
    release(QPoint(7, 7), Qt::RightButton);
    EXPECT_TRUE(std::find(pen->calls.begin(), pen->calls.end(), "press 7,7 3") == pen->calls.end());

    // A drawing state other than 0 means a shape is under construction. The right button then
    // belongs to the tool and arrives as button 3; with the tool idle it is kept from it.
    pen->setDrawingState(1);
    press(QPoint(7, 7), Qt::RightButton);
    EXPECT_TRUE(std::find(pen->calls.begin(), pen->calls.end(), "press 7,7 3") != pen->calls.end());
}

// The pen is finished on the way into edition mode and again on the way out, so a shape begun with
// it cannot stay half drawn across either switch.
TEST_F(CanvasFixture, TabTwiceReturnsToThePreviousToolFinishingItBothTimes)
{
    key(Qt::Key_Tab);
    EXPECT_TRUE(canvas->editionMode);
    EXPECT_EQ(canvas->currentTool(), selection.get());
    key(Qt::Key_Tab);
    EXPECT_FALSE(canvas->editionMode);
    EXPECT_EQ(canvas->currentTool(), pen.get());
    EXPECT_EQ(std::count(pen->calls.begin(), pen->calls.end(), "finish"), 2);
}

// One key press adds 0.01 to the alpha of the selected points' pens, and the third point, not
// selected, keeps its 0.5. While there is a selection the canvas uses the key up; once it is
// cleared, the same key goes on to the active tool.
TEST_F(CanvasFixture, CtrlPlusRaisesSelectedPenAlphaAndKeepsTheKeyFromTheTool)
{
    C2DMesh* shape = addShape({{0, 0}, {10, 0}, {10, 10}});
    for (C2DVertex* v : shape->vertices)
        v->pen->color.setAlphaF(0.5);
    canvas->selectVertex(shape->vertices[0], false);
    canvas->selectVertex(shape->vertices[1], false);
    host.ctrl = true;

    key(Qt::Key_Plus);
    EXPECT_NEAR(shape->vertices[0]->pen->color.alphaF(), 0.51, 0.005);
    EXPECT_NEAR(shape->vertices[1]->pen->color.alphaF(), 0.51, 0.005);
    EXPECT_NEAR(shape->vertices[2]->pen->color.alphaF(), 0.5, 0.005);
    EXPECT_TRUE(pen->calls.empty());

    canvas->clearSelection();
    key(Qt::Key_Plus);
    EXPECT_EQ(pen->calls, std::vector<std::string>{"key " + std::to_string(Qt::Key_Plus)});
}

TEST_F(CanvasFixture, PenSpacingStepsStayWithinFiveAnd1400)
{
    C2DMesh* shape = addShape({{0, 0}, {10, 0}});
    shape->vertices[0]->pen->spacement = 5;
    shape->vertices[1]->pen->spacement = 1400;
    canvas->selectMeshPoints(shape, false, false, false);
    canvas->stepSelectedPenValue(-1);
    EXPECT_FLOAT_EQ(shape->vertices[0]->pen->spacement, 5);
    canvas->stepSelectedPenValue(+1);
    EXPECT_FLOAT_EQ(shape->vertices[1]->pen->spacement, 1400);
}

// The factor is 960 / 1920 = 540 / 1080 = 0.5. It applies to lengths, including pen widths and the
// handles stored in key frames, so the animation keeps fitting the page. An angle is no length and
// stays at 30. Without scaling, the second call changes the page and leaves the points where they
// are.
TEST_F(CanvasFixture, ResizingWithScalingHalvesPositionsWidthsAndKeys)
{
    C2DMesh* shape = addShape({{100, 200}, {400, 600}});
    C2DVertex* v = shape->vertices[1];
    v->pen->width = 4;
    v->keyFrames.resize(2);
    v->keyFrames[1].x = 40;
    v->keyFrames[1].cp2.y = 80;
    v->keyFrames[1].angle = 30;

    canvas->resizeResolution(960, 540, true);
    EXPECT_EQ(canvas->drawn->width, 960);
    EXPECT_FLOAT_EQ(v->x, 200);
    EXPECT_FLOAT_EQ(v->y, 300);
    EXPECT_FLOAT_EQ(v->pen->width, 2);
    EXPECT_FLOAT_EQ(v->keyFrames[1].x, 20);
    EXPECT_FLOAT_EQ(v->keyFrames[1].cp2.y, 40);
    EXPECT_FLOAT_EQ(v->keyFrames[1].angle, 30);

    canvas->resizeResolution(1920, 1080, false);
    EXPECT_FLOAT_EQ(v->x, 200);
    EXPECT_TRUE(canvas->drawn->hasCommits());
}

TEST_F(CanvasFixture, DroppedColourFillsTheShapeUnderItOrThePage)
{
    C2DMesh* shape = addShape({{0, 0}, {10, 0}, {10, 10}});
    shape->isOpaque = false;
    // The recording tool reports this shape for any position, so the drop points below need not
    // lie on it.
    selection->hitMesh = shape;
    canvas->dropColorAtMousePos(QPoint(5, 5), Qt::red, false);
    EXPECT_EQ(shape->fillColor, QColor(Qt::red));
    EXPECT_TRUE(shape->isOpaque);
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());

    // With the last argument true the colour goes to the points instead of the fill, which keeps
    // the red from before.
    canvas->dropColorAtMousePos(QPoint(5, 5), Qt::blue, true);
    EXPECT_EQ(shape->vertices[0]->color, QColor(Qt::blue));
    EXPECT_EQ(shape->fillColor, QColor(Qt::red));

    // With nothing hit the page takes the colour. The host must hear of it as well, so that its
    // own colour control does not go on showing the old one.
    selection->hitMesh = nullptr;
    canvas->dropColorAtMousePos(QPoint(900, 400), Qt::green, false);
    EXPECT_EQ(canvas->drawn->backgroundColor, QColor(Qt::green));
    EXPECT_EQ(host.background, QColor(Qt::green));
}

TEST_F(CanvasFixture, UndoWhileDrawingResumesTheRestoredShape)
{
    C2DMesh* shape = addShape({{0, 0}, {10, 0}, {10, 10}});
    // The commit is taken with the tool in the middle of a shape, so the step has to remember the
    // mesh and the drawing state too. An undo puts copies into the drawing; the tool's currentMesh
    // must be turned to the restored copy, because the mesh it pointed at is no longer in the
    // drawing.
    pen->currentMesh = shape;
    pen->setDrawingState(1);
    canvas->commitDrawn(); // while the shape is drawn
    addShape({{50, 50}});

    canvas->undo(false);
    ASSERT_EQ(canvas->drawnMeshes()->count(), 1);
    C2DMesh* restored = canvas->drawnMeshes()->at(0);
    EXPECT_EQ(canvas->currentTool(), pen.get());
    EXPECT_EQ(pen->currentMesh, restored);
    EXPECT_EQ(pen->drawingState(), 1);
    EXPECT_FALSE(canvas->drawn->hasCommits());
}

// The two commands treat a hidden shape differently: selectAll(false) passes it over, while
// invertSelection(false) takes its points in. The locked second point is left out by both. The
// expected lists also fix the order, shape by shape and point by point.
TEST_F(CanvasFixture, SelectAllAndInvertLeaveLockedPointsOut)
{
    C2DMesh* a = addShape({{0, 0}, {10, 0}, {10, 10}});
    C2DMesh* hidden = addShape({{50, 50}, {60, 60}});
    hidden->isHidden = true;
    a->vertices[1]->locked = true;

    canvas->selectAll(false);
    EXPECT_EQ(canvas->selectionMesh->vertices,
              (std::vector<C2DVertex*>{a->vertices[0], a->vertices[2]}));

    canvas->clearSelection();
    canvas->selectVertex(a->vertices[0], false);
    canvas->invertSelection(false);
    EXPECT_EQ(canvas->selectionMesh->vertices,
              (std::vector<C2DVertex*>{a->vertices[2], hidden->vertices[0], hidden->vertices[1]}));
}

// A shape with one of its two points selected keeps both points; deleting removes whole shapes,
// never single points of one. The selection is empty afterwards even for the shape that stays, so
// it holds no pointers to deleted points.
TEST_F(CanvasFixture, DeleteSelectionRemovesOnlyEntirelySelectedShapes)
{
    C2DMesh* whole = addShape({{0, 0}, {10, 0}, {10, 10}});
    C2DMesh* partly = addShape({{50, 50}, {60, 60}});
    canvas->selectMeshPoints(whole, false, false, false);
    canvas->selectVertex(partly->vertices[0], false);
    canvas->deleteSelection();
    ASSERT_EQ(canvas->drawnMeshes()->count(), 1);
    EXPECT_EQ(canvas->drawnMeshes()->at(0), partly);
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());
}

// A shape with a handle mesh and a brush stroke, all selected, goes with both; what lies
// between and after them stays in its order, in the list and in the groups.
TEST_F(CanvasFixture, DeleteSelectionTakesShapesWithTheirHandlesAndStrokes)
{
    RecordingTool handleTool(canvas, ToolKind::Dummy);
    RecordingTool brush(canvas, ToolKind::Brush);
    canvas->dummyRender = canvas->addTool(&handleTool);
    canvas->brushRender = canvas->addTool(&brush);
    C2DMesh* shape = addShape({{0, 0}, {10, 0}, {10, 10}});
    shape->vertices[1]->setControlPointsEditables(true);
    ASSERT_EQ(shape->handleMeshes.size(), 1u);
    C2DMesh* below = addShape({{50, 50}, {60, 60}});
    C2DMesh* stroke = brush.createMesh();
    CPen strokePen;
    stroke->addVertex(1, 1, &strokePen, -1);
    stroke->addVertex(5, 5, &strokePen, -1);
    canvas->drawnMeshes()->append(stroke);
    shape->addBrush(stroke);
    C2DMesh* above = addShape({{80, 80}, {90, 90}});
    C2DMesh* mixed = canvas->drawn->createGroup(nullptr, "mixed", false);
    // Points that go and points that stay alternate here, so removing them has to close several
    // gaps. What is left is below 1, above 0, below 0, above 1, in the order they had. A group
    // that still listed a deleted point would hold a dangling pointer.
    mixed->vertices = {below->vertices[1], shape->vertices[0],  shape->handleMeshes[0]->vertices[1],
                       above->vertices[0], stroke->vertices[1], below->vertices[0],
                       shape->vertices[2], above->vertices[1]};
    C2DMesh* doomedOnly = canvas->drawn->createGroup(nullptr, "doomed", false);
    doomedOnly->vertices = {stroke->vertices[0], shape->vertices[1]};

    canvas->selectMeshPoints(shape, false, true, true);
    // One of two points is selected, so this shape must survive although it takes part in the
    // selection.
    canvas->selectVertex(above->vertices[0], false);
    canvas->deleteSelection();
    EXPECT_EQ(std::vector<C2DMesh*>(canvas->drawnMeshes()->begin(), canvas->drawnMeshes()->end()),
              (std::vector<C2DMesh*>{below, above}));
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());
    EXPECT_EQ(mixed->vertices, (std::vector<C2DVertex*>{below->vertices[1], above->vertices[0],
                                                        below->vertices[0], above->vertices[1]}));
    EXPECT_TRUE(doomedOnly->vertices.empty());
    EXPECT_EQ(canvas->drawn->groups.size(), 2u) << "emptied groups stay";
}

// Each point moves 2% of the way to the mean of itself and its neighbours. For the middle point
// the mean y is (0 + 10 + 0) / 3 = 3.333, and 10 - 0.02 * 6.667 = 9.8667. The first point has one
// neighbour in an open shape: the mean is (5, 5), so it moves by 0.1.
TEST_F(CanvasFixture, SmoothingMovesPointsTwoPercentTowardTheirNeighbours)
{
    C2DMesh* shape = addShape({{0, 0}, {10, 10}, {20, 0}});
    // Closed, the shape would make the last point a neighbour of the first and change the expected
    // numbers for both ends.
    shape->isClosed = false;
    canvas->selectMeshPoints(shape, false, false, false);
    canvas->smoothSelection(0);
    EXPECT_NEAR(shape->vertices[1]->y, 9.8667, 1e-3);
    EXPECT_NEAR(shape->vertices[0]->x, 0.1, 1e-4);
    EXPECT_NEAR(shape->vertices[0]->y, 0.1, 1e-4);
}

TEST_F(CanvasFixture, ImportedPictureBecomesAFourCornerShapeWithItsOwnTexture)
{
    RecordingTool image(canvas, ToolKind::Image);
    canvas->imageRender = canvas->addDocumentTool(&image);
    const QString path = QDir::temp().filePath("picture.png");
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));

    EXPECT_FALSE(canvas->importImage(path + ".missing"));
    ASSERT_TRUE(canvas->importImage(path));
    // The same file is imported twice on purpose: each shape must get a texture name of its own,
    // so that a change to one picture does not reach the other. The third corner lies at the
    // picture's size, 64 x 32, and the fourth is back at x = 0. The active tool stays the pen.
    ASSERT_TRUE(canvas->importImage(path));
    ASSERT_EQ(canvas->drawnMeshes()->count(), 2);
    C2DMesh* first = canvas->drawnMeshes()->at(0);
    C2DMesh* second = canvas->drawnMeshes()->at(1);
    ASSERT_EQ(first->vertexCount(), 4);
    EXPECT_FLOAT_EQ(first->vertices[2]->x, 64);
    EXPECT_FLOAT_EQ(first->vertices[2]->y, 32);
    EXPECT_FLOAT_EQ(first->vertices[3]->x, 0);
    EXPECT_NE(first->vertices[0]->pen->textureName, second->vertices[0]->pen->textureName);
    EXPECT_TRUE(first->vertices[0]->pen->texture->isColorTexture());
    EXPECT_EQ(canvas->currentTool(), pen.get());
}

TEST_F(CanvasFixture, ImportRefusesInWordsAPictureItCannotReadOrCannotHold)
{
    RecordingTool image(canvas, ToolKind::Image);
    canvas->imageRender = canvas->addDocumentTool(&image);
    const QString huge = QDir::temp().filePath("huge-picture.png");
    const QString broken = QDir::temp().filePath("broken-picture.png");
    for (const auto& [path, bytes] : {std::pair{huge, pngHeaderDeclaring(30000, 30000)},
                                      std::pair{broken, QByteArray("no picture")}}) {
        // The file object ends with each round of the loop, which closes and flushes it before the
        // import reads the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QString refusal;
    EXPECT_FALSE(canvas->importImage(huge, &refusal));
    EXPECT_EQ(refusal, huge + " is 30000 x 30000 pixels: Lumevora can use pictures of at most " +
                           QString::number(canvas->largestPictureSide()) +
                           " pixels on either side.");
    // The same string is passed again, so the second message has to replace the first and not be
    // added to it.
    EXPECT_FALSE(canvas->importImage(broken, &refusal));
    EXPECT_EQ(refusal, broken + " could not be read as a picture.");
    // A refused import leaves neither a shape nor an undo step behind.
    EXPECT_EQ(canvas->drawnMeshes()->count(), 0);
    EXPECT_TRUE(canvas->drawn->commits().empty());
}

// A pen knows its texture both by pointer and by name. The pointer is of no use once a new drawing
// has replaced the old textures, so pasting has to bring the picture along and bind the pen again
// by name.
TEST_F(CanvasFixture, PastedStrokeFindsItsTextureAgainAfterNew)
{
    RecordingTool brush(canvas, ToolKind::Brush);
    canvas->brushRender = canvas->addTool(&brush);
    auto* picture = new CTexture(QStringLiteral("mine"), 16, 16, QImage::Format_ARGB32);
    picture->fill(Qt::black);
    CTexture* texture = canvas->drawn->addTexture(picture);

    C2DMesh* shape = addShape({{0, 0}, {10, 0}, {10, 10}});
    C2DMesh* stroke = brush.createMesh();
    CPen strokePen;
    strokePen.texture = texture;
    strokePen.textureName = QStringLiteral("mine");
    stroke->addVertex(1, 1, &strokePen, -1);
    stroke->addVertex(5, 5, &strokePen, -1);
    canvas->drawnMeshes()->append(stroke);
    shape->addBrush(stroke);
    canvas->selectMeshPoints(shape, false, false, false);
    canvas->selectVertex(stroke->vertices[0], false);

    canvas->copySelection();
    // The stroke travels inside the shape it belongs to, so the clipboard has one entry and not
    // two. Pasting still puts both into the drawing's list, which makes the count 2.
    ASSERT_EQ(canvas->clipboardMeshes.size(), 1u);
    canvas->newDrawing(CResolution(QStringLiteral("page"), 800, 600, 0), Qt::white);
    ASSERT_FALSE(canvas->drawn->hasTexture(QStringLiteral("mine")));

    canvas->pasteSelection();
    ASSERT_EQ(canvas->drawnMeshes()->count(), 2);
    C2DMesh* pastedShape = canvas->drawnMeshes()->at(0);
    ASSERT_EQ(pastedShape->brushes.size(), 1u);
    C2DMesh* pastedStroke = pastedShape->brushes[0];
    CTexture* rebound = pastedStroke->vertices[0]->pen->texture;
    ASSERT_NE(rebound, nullptr);
    EXPECT_EQ(rebound, canvas->drawn->textureByName(QStringLiteral("mine")));
    EXPECT_EQ(rebound->pixelColor(3, 3), QColor(Qt::black));
    EXPECT_EQ(canvas->selectionMesh->vertices.size(), 5u); // the shape's three, the stroke's two

    // The drawing's "mine" takes another picture: pasted again, the copy comes in under a name
    // of its own, and the stroke already drawn keeps the drawing's picture.
    QImage white(16, 16, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // The texture keeps its name and its object but now shows white, while the clipboard still
    // holds the black picture. An equal name is therefore not enough to share a texture; the
    // pictures have to be equal too.
    canvas->drawn->replaceTextureImage(rebound, white);
    for (int paste = 0; paste < 2; ++paste)
        canvas->pasteSelection();
    ASSERT_EQ(canvas->drawnMeshes()->count(), 6);
    EXPECT_EQ(pastedStroke->vertices[0]->pen->texture->pixelColor(3, 3), QColor(Qt::white));
    // Each paste adds a shape and its stroke, so the shapes of the two new copies stand at 2 and
    // 4. Both use "mine 2": the second paste finds the black picture already there and makes no
    // third texture.
    for (const int again : {2, 4}) {
        const CPen* pen = canvas->drawnMeshes()->at(again)->brushes[0]->vertices[0]->pen;
        EXPECT_EQ(pen->textureName, QStringLiteral("mine 2"));
        ASSERT_NE(pen->texture, nullptr);
        EXPECT_EQ(pen->texture->pixelColor(3, 3), QColor(Qt::black));
    }
}

// A separator becomes "-", so one comparison covers the entries, their order and the dividing
// lines.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(CanvasFixture, ContextMenuFollowsEditionModeAndThePointUnderTheCursor)
{
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    // With a zoom of 1 and no pan, a pixel on the canvas is a document point, so (101, 1) lies
    // just beside the shape's second point, (100, 0).
    canvas->zoom = 1;
    canvas->panX = canvas->panY = 0;

    press(QPoint(101, 1), Qt::RightButton);
    release(QPoint(101, 1), Qt::RightButton);
    ASSERT_NE(canvas->contextMenu, nullptr);
    EXPECT_EQ(menuTexts(canvas->contextMenu),
              (QStringList{"Color Harmonization", "-", "&Switch to edition mode", "&Export"}));
    canvas->contextMenu->close();

    canvas->toggleEditionMode();
    // A point close to the cursor is selected so that the menu's commands have something to work
    // on. The flag records that it was not selected before, which lets a command let go of it
    // again.
    canvas->showContextMenu(QPoint(101, 1));
    EXPECT_EQ(menuTexts(canvas->contextMenu),
              (QStringList{"&Select all", "Select all(Even hided objects)", "Color Harmonization",
                           "Selection", "&Export"}));
    EXPECT_EQ(canvas->selectionMesh->vertices, std::vector<C2DVertex*>{shape->vertices[1]});
    EXPECT_FALSE(canvas->contextVertexWasSelected);

    canvas->showContextMenu(QPoint(400, 400));
    const QStringList texts = menuTexts(canvas->contextMenu);
    EXPECT_EQ(texts.front(), "&Move");
    EXPECT_TRUE(texts.contains("Layer"));
    EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{"E&xit edition mode", "&Export"}));
    canvas->contextMenu->close();
}

std::vector<QPointF> positions(const C2DMesh* mesh)
{
    std::vector<QPointF> out;
    for (const C2DVertex* v : mesh->vertices)
        out.emplace_back(v->x, v->y);
    return out;
}

// The target runs from (0, 0) to (100, 0), and ends about 5 units apart count as meeting. A
// meeting pair becomes one point at the target's position: (100, 0) and (105, 0) leave (100, 0).
// Ends too far apart are linked with no point lost. The other shape is reversed or put in front
// where its near end asks for it, so that (-200, 0), (-300, 0) is joined as (-300, 0), (-200, 0),
// (0, 0), (100, 0).
TEST_F(CanvasFixture, JoinMergesShapesWhoseEndsMeetAndClosesWhenBothPairsMeet)
{
    struct Case
    {
        std::vector<QPointF> other;
        std::vector<QPointF> joined;
        bool closed;
    };
    const Case cases[] = {
        {{{105, 0}, {200, 0}}, {{0, 0}, {100, 0}, {200, 0}}, false},               // last-first
        {{{200, 50}, {104, 3}}, {{0, 0}, {100, 0}, {200, 50}}, false},             // last-last
        {{{100, 5}, {50, 100}, {2, 3}}, {{0, 0}, {100, 0}, {50, 100}}, true},      // both pairs
        {{{300, 0}, {400, 0}}, {{0, 0}, {100, 0}, {300, 0}, {400, 0}}, false},     // apart
        {{{3, 2}, {-100, 0}}, {{-100, 0}, {0, 0}, {100, 0}}, false},               // first-first
        {{{-100, 0}, {2, 2}}, {{-100, 0}, {0, 0}, {100, 0}}, false},               // first-last
        {{{-200, 0}, {-300, 0}}, {{-300, 0}, {-200, 0}, {0, 0}, {100, 0}}, false}, // apart, before
    };
    canvas->zoom = 1;
    canvas->panX = canvas->panY = 0;
    for (const Case& c : cases) {
        // The selection points into the meshes, so it is emptied before they are deleted.
        canvas->clearSelection();
        canvas->drawnMeshes()->deleteAll();
        C2DMesh* target = addShape({{0, 0}, {100, 0}});
        C2DMesh* other = addShape(c.other);
        target->isClosed = other->isClosed = false;
        canvas->selectMeshPoints(target, false, false, false);
        canvas->selectMeshPoints(other, false, false, false);
        canvas->joinSelectedMeshes();
        ASSERT_EQ(canvas->drawnMeshes()->count(), 1);
        EXPECT_EQ(positions(target), c.joined);
        EXPECT_EQ(target->isClosed, c.closed);
        EXPECT_EQ(canvas->selectionMesh->vertices, target->vertices);
        // Points taken over from the other shape must name the target as their owner, since the
        // shape they came from is gone from the drawing.
        for (const C2DVertex* v : target->vertices)
            EXPECT_EQ(v->owner, target);
    }
}

// The segment from the last point back to the first has its middle at (50, 50). The new point goes
// to the end of the list; put between indexes 0 and 1, it would bend a different side. An ordinary
// segment takes its new point between its two ends, here at index 1.
TEST_F(CanvasFixture, DividingTheClosingSegmentAddsThePointAfterTheLast)
{
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    shape->isClosed = true;
    canvas->selectVertex(shape->vertices[2], false);
    canvas->selectVertex(shape->vertices[0], false);
    canvas->divideSelectedSegment();
    EXPECT_EQ(positions(shape), (std::vector<QPointF>{{0, 0}, {100, 0}, {100, 100}, {50, 50}}));

    canvas->clearSelection();
    canvas->selectVertex(shape->vertices[0], false);
    canvas->selectVertex(shape->vertices[1], false);
    canvas->divideSelectedSegment();
    EXPECT_EQ(positions(shape).at(1), QPointF(50, 0));
}

// The two handles are neighbours in a mesh of their own and so look like a segment. A third point
// among them would break the pair that belongs to the curve point, so the command must do nothing
// here.
TEST_F(CanvasFixture, DividingTwoHandlesOfAPointLeavesItsHandlesWhole)
{
    RecordingTool handleTool(canvas, ToolKind::Dummy);
    canvas->dummyRender = canvas->addTool(&handleTool);
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    C2DVertex* point = shape->vertices[1];
    point->setControlPointsEditables(true);
    ASSERT_NE(point->handleMesh, nullptr);
    C2DMesh* handles = point->handleMesh;
    ASSERT_EQ(handles->vertexCount(), 2);
    canvas->selectVertex(handles->vertices[0], false);
    canvas->selectVertex(handles->vertices[1], false);
    canvas->divideSelectedSegment();
    EXPECT_EQ(handles->vertexCount(), 2);
    EXPECT_EQ(shape->vertexCount(), 3);
}

// A picture is drawn over exactly four corners. The refusal must also leave the drawing
// unmodified, so that it costs no undo step and asks for no saving.
TEST_F(CanvasFixture, DividingTwoCornersOfAPictureLeavesItsFourCorners)
{
    RecordingTool imageTool(canvas, ToolKind::Image);
    C2DMesh* picture = imageTool.createMesh();
    canvas->drawnMeshes()->append(picture);
    for (const QPointF corner : {QPointF(0, 0), QPointF(40, 0), QPointF(40, 20), QPointF(0, 20)})
        picture->addVertex(float(corner.x()), float(corner.y()), nullptr, -1);
    canvas->selectVertex(picture->vertices[0], false);
    canvas->selectVertex(picture->vertices[1], false);
    canvas->divideSelectedSegment();
    EXPECT_EQ(picture->vertexCount(), 4);
    EXPECT_FALSE(canvas->drawn->isModified());
}

TEST_F(CanvasFixture, DividedPointStaysBetweenItsNeighboursOnOtherFrames)
{
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    for (C2DVertex* v : shape->vertices) {
        C2DKeyFrame moved = v->keyFrames[0];
        moved.x += 400;
        moved.y += 40;
        C2DKeyFrame hidden = moved;
        hidden.hidden = 1;
        // Frame 0 stays as drawn, frame 1 is moved by (400, 40), and frame 2 is the same but
        // hidden. The new point needs a key for each of them: at frame 1 it lies between (400, 40)
        // and (500, 40), at (450, 40), and it is hidden where its neighbours are.
        v->keyFrames = {v->keyFrames[0], moved, hidden};
    }
    canvas->selectVertex(shape->vertices[0], false);
    canvas->selectVertex(shape->vertices[1], false);
    canvas->divideSelectedSegment();

    const C2DVertex* added = shape->vertices[1];
    ASSERT_EQ(added->keyFrames.size(), 3);
    EXPECT_EQ(QPointF(added->keyFrames[0].x, added->keyFrames[0].y), QPointF(50, 0));
    EXPECT_EQ(QPointF(added->keyFrames[1].x, added->keyFrames[1].y), QPointF(450, 40));
    // After the insertion index 2 holds the former second point, one of the new point's
    // neighbours.
    EXPECT_EQ(added->keyFrames[1].width, shape->vertices[2]->keyFrames[1].width);
    EXPECT_TRUE(added->keyFrames[2].hidden);
}

// Resetting the frame number is not enough: the window shows it too, so the host has to be told,
// and one call is expected.
TEST_F(CanvasFixture, NewDrawingPutsTheFrameControlsBackAtTheFirstFrame)
{
    canvas->drawn->currentFrame = 24;
    canvas->newDrawing(CResolution(QStringLiteral("page"), 800, 600, 0), Qt::white);
    EXPECT_EQ(canvas->drawn->currentFrame, 0);
    EXPECT_EQ(host.animationUpdates, 1);
}

TEST_F(CanvasFixture, SelectionSubmenuLetsGoOfAPointSelectedOnlyForTheMenu)
{
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    canvas->zoom = 1;
    canvas->panX = canvas->panY = 0;
    canvas->toggleEditionMode();
    canvas->showContextMenu(QPoint(99, 98));
    QMenu* submenu = nullptr;
    for (QAction* action : canvas->contextMenu->actions())
        if (action->text() == "Selection")
            submenu = action->menu();
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(canvas->selectionMesh->vertices, std::vector<C2DVertex*>{shape->vertices[2]});

    for (QAction* action : submenu->actions())
        if (action->text() == "Select all brushes from this point")
            action->trigger();
    ASSERT_EQ(selection->wholeObjectRequests.size(), 1u);
    const auto& request = selection->wholeObjectRequests.front();
    // The request carries the exact position of the point, (100, 100), and not the (99, 98) where
    // the menu was opened.
    EXPECT_EQ(QPoint(request.x, request.y), QPoint(100, 100));
    EXPECT_TRUE(request.withBrushes && request.brushesOnly);
    EXPECT_EQ(request.limit, -1);
    // The recording tool selected nothing, so the empty list shows that the canvas dropped the
    // point it had picked for the menu.
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());
    canvas->contextMenu->close();
}

// The hooked point keeps its place relative to the segment, here twice its length from the first
// end along its direction. Turned down, the segment is (0, 10) and the point lands at (0, 20);
// stretched to 20 it lands at 40; moved by (5, 5) it follows by the same amount.
TEST_F(CanvasFixture, HookedPointsFollowTheAnimatedSegment)
{
    // The segment runs from (0, 0) to (10, 0) at frame 0; the hooked point stands at (20, 0).
    struct Case
    {
        const char* name;
        QPointF a, b; // the segment's ends at frame 1
        bool aHidden;
        QPointF expected;
    };
    const Case cases[] = {
        {"turned straight down (y grows downward)", {0, 0}, {0, 10}, false, {0, 20}},
        {"stretched", {0, 0}, {20, 0}, false, {40, 0}},
        {"moved", {5, 5}, {15, 5}, false, {25, 5}},
        {"hidden with its first end", {0, 0}, {10, 0}, true, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clearSelection();
        canvas->drawnMeshes()->deleteAll();
        C2DMesh* segment = addShape({{0, 0}, {10, 0}});
        C2DMesh* object = addShape({{20, 0}});
        C2DVertex* a = segment->vertices[0];
        C2DVertex* b = segment->vertices[1];
        C2DVertex* v = object->vertices[0];
        for (C2DVertex* each : {a, b, v}) {
            // Both frames first get the point's own position, so nothing moves except what the
            // case then sets for the segment's ends at frame 1.
            each->keyFrames.resize(2);
            each->keyFrames[0].x = each->keyFrames[1].x = each->x;
            each->keyFrames[0].y = each->keyFrames[1].y = each->y;
        }
        for (const auto& [end, at] : {std::pair(a, c.a), std::pair(b, c.b)}) {
            end->keyFrames[1].x = float(at.x());
            end->keyFrames[1].y = float(at.y());
        }
        a->keyFrames[1].hidden = c.aHidden;
        // The first end's pen at frame 1 twice as wide: the hooked point's width doubles.
        const float width = v->keyFrames[1].width;
        a->keyFrames[1].width = 2 * a->pen->width;
        canvas->drawn->frameEnd = 1;
        canvas->selectVertex(v, false);
        canvas->selectVertex(a, false);
        canvas->selectVertex(b, false);
        // The recording tool does not follow the selection, so it is told which two points form
        // the segment. Their order matters: the first end is the one whose hiding and pen width
        // are passed on.
        selection->lastTwo = {a, b};
        // Clearing the steps here makes the check at the end prove that the hook itself took one.
        canvas->drawn->clearCommits();

        canvas->hookSelectedObjectsToAnimatedSegment();
        EXPECT_NEAR(v->keyFrames[1].x, c.expected.x(), 1e-3);
        EXPECT_NEAR(v->keyFrames[1].y, c.expected.y(), 1e-3);
        EXPECT_EQ(bool(v->keyFrames[1].hidden), c.aHidden);
        EXPECT_FLOAT_EQ(v->keyFrames[1].width, 2 * width);
        // Frame 0 is the reference the positions are measured from, so the point must not move
        // there.
        EXPECT_NEAR(v->keyFrames[0].x, 20, 1e-3);
        EXPECT_TRUE(canvas->drawn->hasCommits());
    }
}

TEST_F(CanvasFixture, ParentingPointsToABoneAddsThemToItsSkinAndShowsTheMarker)
{
    C2DMesh* skeleton = addShape({{0, 0}, {0, 50}});
    C2DMesh* points = addShape({{10, 10}, {20, 20}, {30, 30}});
    C2DMesh skin(nullptr);
    skin.name = QStringLiteral("arm");
    // The group starts with the bone itself, as skinGroupOf expects. The three parented points
    // make it four, and the message counts only those three although the bone is selected as well.
    skin.vertices.push_back(skeleton->vertices[0]);
    RecordingBonesTool bones;
    bones.skeleton = skeleton;
    bones.skin = &skin;
    canvas->bonesOps = &bones;

    canvas->selectMeshPoints(points, false, false, false);
    canvas->selectVertex(skeleton->vertices[0], false);
    canvas->makeBoneParentOfSelection(skeleton->vertices[0]);
    EXPECT_EQ(skin.vertices.size(), 4u);
    EXPECT_EQ(host.status, "3 objects was assigned to bone [arm]");
    EXPECT_TRUE(canvas->boneAsParentTimer.isActive());

    canvas->unmakeBoneParentOfSelection(skeleton->vertices[0]);
    EXPECT_EQ(skin.vertices, std::vector<C2DVertex*>{skeleton->vertices[0]});
    // The group lists points that belong to other meshes, so it is emptied before it goes out of
    // scope. The canvas lives on until TearDown and must not keep a pointer to the local bones
    // tool.
    skin.clearVertexList();
    canvas->bonesOps = nullptr;
}

// Under a real display: the layer cache keeps the meshes below the edited one.
class CanvasRenderFixture : public CanvasFixture
{
protected:
    // Replaces the base set-up instead of adding to it. The window is shown and waited for because
    // real frames are drawn. createDocument is not called here; the document must exist once the
    // window is up, which the first test asserts.
    void SetUp() override
    {
        host.resize(400, 300);
        canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
        canvas->resize(400, 300);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        pen = std::make_unique<RecordingTool>(canvas, ToolKind::Pen);
        selection = std::make_unique<RecordingSelectionTool>(canvas);
        canvas->cubicRender = canvas->addTool(pen.get());
        canvas->selectionRender = canvas->addTool(selection.get());
        canvas->selectionOps = selection.get();
        canvas->activeTool = pen.get();
    }
};

TEST_F(CanvasRenderFixture, LayerCacheRedrawsOnlyFromTheLowestEditedMesh)
{
    ASSERT_NE(canvas->drawn, nullptr);
    std::vector<C2DMesh*> meshes;
    for (int i = 0; i < 10; ++i)
        meshes.push_back(addShape({{float(i), 0}, {float(i), 10}}));

    canvas->renderFrame();
    for (C2DMesh* mesh : meshes)
        EXPECT_EQ(pen->drawCounts[mesh], 1);

    // With nothing edited, the topmost mesh alone is drawn again and the nine below come from the
    // cache. The counts are cleared before each frame so that they tell about that frame alone.
    pen->drawCounts.clear();
    canvas->renderFrame();
    EXPECT_EQ(pen->drawCounts.size(), 1u);
    EXPECT_EQ(pen->drawCounts[meshes[9]], 1);

    pen->drawCounts.clear();
    // Selecting in mesh 3 moves the split down. The cache now holds too much and is rebuilt, so
    // the next frame draws each of the ten once: 0 to 2 for the cache and the rest on top of it.
    // In the frame after that, 0 to 2 are no longer drawn.
    canvas->selectVertex(meshes[3]->vertices[0], false);
    canvas->renderFrame();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pen->drawCounts[meshes[size_t(i)]], 1) << "mesh " << i;

    pen->drawCounts.clear();
    canvas->renderFrame();
    EXPECT_EQ(pen->drawCounts.count(meshes[2]), 0u);
    EXPECT_EQ(pen->drawCounts[meshes[3]], 1);

    pen->drawCounts.clear();
    // A full refresh makes the cache invalid, so even the lowest mesh is drawn again.
    canvas->refresh(true);
    canvas->renderFrame(); // everything live once
    EXPECT_EQ(pen->drawCounts[meshes[0]], 1);
}

TEST_F(CanvasRenderFixture, CursorPreviewGoesWithThePointerAndNotToWhereItLeftTheCanvas)
{
    send(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    // Qt sets this attribute when a real pointer enters or leaves a widget. The events here are
    // sent by hand, so the test sets it too.
    canvas->setAttribute(Qt::WA_UnderMouse, true);
    canvas->renderFrame();
    ASSERT_FALSE(pen->previews.empty());
    EXPECT_EQ(pen->previews.back(), QPoint(100, 100));

    // Out to a menu or a dialog: the canvas repaints without the preview.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    canvas->setAttribute(Qt::WA_UnderMouse, false);
    pen->previews.clear();
    canvas->renderFrame();
    EXPECT_TRUE(pen->previews.empty());

    // The dialog closes with the pointer elsewhere over the canvas, before it moves.
    QCursor::setPos(canvas->mapToGlobal(QPoint(300, 200)));
    canvas->setAttribute(Qt::WA_UnderMouse, true);
    // No move event has reached the canvas since it was left, so the last known position is still
    // (100, 100). The preview has to ask for the pointer's present position instead.
    canvas->renderFrame();
    ASSERT_FALSE(pen->previews.empty());
    EXPECT_EQ(pen->previews.back(), QPoint(300, 200));
}

TEST_F(CanvasRenderFixture, MeshesAndTheOpaquePageLandInTheMainTarget)
{
    C2DMesh* square = addShape({{0, 0}, {1, 1}});
    canvas->zoom = 1;
    canvas->panX = 20;
    canvas->panY = 10;
    // Paints into whichever target is current, in plain pixels: x from 100 to 150 and y from 100
    // to 140. If the mesh were drawn while another target was current, the red would be missing at
    // (120, 120).
    pen->paint = [this](C2DMesh*) {
        canvas->currentTarget->drawGradientRect(100, 100, 50, 40, Qt::red, Qt::red);
    };
    canvas->setCacheSplitIndex(0); // the page in the cache, the square drawn live
    canvas->renderFrame();
    EXPECT_EQ(pen->drawCounts[square], 1);
    EXPECT_EQ(canvas->pixelColorAt(120, 120), QColor(Qt::red));
    // The page starts at the pan, (20, 10), so (60, 60) shows its white, while (5, 5) lies outside
    // and stays transparent.
    EXPECT_EQ(canvas->pixelColorAt(60, 60), QColor(Qt::white));
    EXPECT_EQ(canvas->pixelColorAt(5, 5).alpha(), 0); // outside the page
}

// The extra targets cost graphics memory at the size of the canvas, so a drawing without glare
// must not create them. Switching the effect on has to make them by the next frame, without any
// other call.
TEST_F(CanvasRenderFixture, GlareTargetsAreMadeOnlyOnceAFrameHasGlare)
{
    addShape({{0, 0}, {10, 0}, {10, 10}});
    canvas->renderFrame();
    EXPECT_TRUE(canvas->mainTarget->hasFramebuffers());
    EXPECT_TRUE(canvas->layerCacheTarget->hasFramebuffers());
    for (CGLPrimitives* target : {canvas->brightTarget, canvas->effectsTarget, canvas->blurTarget})
        EXPECT_FALSE(target->hasFramebuffers());
    EXPECT_EQ(canvas->readBackFbo, nullptr);

    canvas->drawn->postEffects.setGlareEnabled(true);
    canvas->renderFrame();
    for (CGLPrimitives* target : {canvas->brightTarget, canvas->effectsTarget, canvas->blurTarget})
        EXPECT_TRUE(target->hasFramebuffers());
}

} // namespace

// Each layer entry takes one undo step where its command changes the drawing order, which that
// undo gives back, and none where the selection is already in place.
TEST_F(CanvasFixture, EveryLayerEntryTakesOneUndoStepExactlyWhenItChangesTheOrder)
{
    for (const float x : {0.0f, 20.0f})
        addShape({{x, 0}, {x + 10, 0}, {x + 10, 10}});
    // The shapes bottom to top, each told by its first point; an undo brings back copies.
    const auto order = [this] {
        std::vector<float> xs;
        for (const C2DMesh* mesh : *canvas->drawn->meshes())
            xs.push_back(mesh->vertices.front()->x);
        return xs;
    };
    const std::vector<float> drawn = order();
    const std::function<void()> entries[] = {
        [this] { canvas->onSendToBackActionTriggered(); },
        [this] { canvas->onBringToFrontActionTriggered(); },
        [this] { canvas->onSendToBackOfAllOthersActionTriggered(); },
        [this] { canvas->onBringToFrontOfAllOthersActionTriggered(); },
        [this] { canvas->onBringToFrontOfLastActionTriggered(); },
        [this] {
            canvas->onSendToBackOfLastActionTriggered();
        }};
    // Clears the steps taken so far, so that each entry can be checked for exactly one new step or
    // none.
    canvas->drawn->clearCommits();
    for (const bool reorders : {false, true}) {
        // The recording tool either reverses the two shapes or does nothing, which stands for a
        // selection already in place. The canvas has to tell the two apart by comparing the order,
        // since the command is the same.
        selection->layerMove = [this, reorders] {
            if (reorders)
                std::reverse(canvas->drawn->meshes()->begin(), canvas->drawn->meshes()->end());
        };
        for (const auto& entry : entries) {
            // The mesh is fetched anew each time because the undo in the round before may have
            // replaced the meshes with copies.
            canvas->selectMeshPoints(canvas->drawn->meshes()->at(0), false, false, false);
            entry();
            EXPECT_EQ(canvas->drawn->commits().size(), reorders ? 1u : 0u);
            EXPECT_EQ(canvas->drawn->isModified(), reorders);
            // Where no step was taken, this undo must find nothing and leave the order alone.
            // Where one was, it gives back the first order and the unmodified state, so the next
            // entry starts from the same place.
            canvas->undo();
            EXPECT_EQ(order(), drawn);
            EXPECT_FALSE(canvas->drawn->isModified());
        }
    }
}

// A command on the selection with nothing selected changes nothing: it takes no undo step and
// leaves nothing to save.
TEST_F(CanvasFixture, SelectionCommandsWithNothingSelectedTakeNoUndoStep)
{
    addShape({{0, 0}, {10, 0}, {10, 10}});
    canvas->clearSelection();
    canvas->drawn->clearCommits();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"flip horizontally",
         [this] {
             canvas->flipSelection(true, false);
         }},
        {"flip vertically",
         [this] {
             canvas->flipSelection(false, true);
         }},
        {"send to back",
         [this] {
             canvas->onSendToBackActionTriggered();
         }},
        {"send to back of all",
         [this] {
             canvas->onSendToBackOfAllOthersActionTriggered();
         }},
        {"bring to front",
         [this] {
             canvas->onBringToFrontActionTriggered();
         }},
        {"bring to front of all",
         [this] {
             canvas->onBringToFrontOfAllOthersActionTriggered();
         }},
        {"bring to front of last",
         [this] {
             canvas->onBringToFrontOfLastActionTriggered();
         }},
        {"send to back of last",
         [this] {
             canvas->onSendToBackOfLastActionTriggered();
         }},
        {"delete",
         [this] {
             canvas->onDeleteActionTriggered();
         }},
        {"smooth",
         [this] {
             canvas->onSmoothActionTriggered();
         }},
        {"edit handles",
         [this] {
             canvas->onEditControlPointsActionTriggered();
         }},
        {"move",
         [this] {
             canvas->onStartMoveActionTriggered();
         }},
        {"rotate",
         [this] {
             canvas->onStartRotateActionTriggered();
         }},
        {"scale",
         [this] {
             canvas->onStartScaleActionTriggered();
         }},
        {"scale horizontally",
         [this] {
             canvas->onStartScaleHActionTriggered();
         }},
        {"scale vertically",
         [this] {
             canvas->onStartScaleVActionTriggered();
         }},
        {"invert selection",
         [this] {
             canvas->onInvertSelectionActionTriggered();
         }},
        {"open or close",
         [this] {
             canvas->toggleSelectedMeshesClosed();
         }},
        {"fill on or off",
         [this] {
             canvas->toggleSelectedMeshesOpaque();
         }},
        {"divide",
         [this] {
             canvas->divideSelectedSegment();
         }},
        {"unjoin",
         [this] {
             canvas->unjoinSelectedMeshes();
         }},
        // The pen keys, in edition mode and out of it; they step the tool's pen only.
        {"pen keys",
         [this] {
             // Both modes, with and without Ctrl, are tried with each of the keys, as the meaning
             // of a key depends on all three. The mode and Ctrl are put back at the end.
             for (const bool edition : {false, true}) {
                 canvas->editionMode = edition;
                 for (const bool ctrl : {false, true}) {
                     host.ctrl = ctrl;
                     for (const int code : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Asterisk,
                                            Qt::Key_K, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus})
                         key(code);
                 }
             }
             host.ctrl = false;
             canvas->editionMode = false;
         }},
    };
    for (const auto& [name, command] : commands) {
        command();
        EXPECT_FALSE(canvas->drawn->isModified()) << name;
        // Inverting an empty selection selects the whole shape. Without clearing it here, the
        // commands after it would have something to work on.
        canvas->clearSelection();
    }
}

// There is no redo: its usual key must not undo one more step, which could not be had back.
TEST_F(CanvasFixture, CtrlShiftZUndoesNothingAndSaysThereIsNoRedo)
{
    addShape({{0, 0}, {10, 0}, {10, 10}});
    canvas->commitDrawn();
    host.ctrl = true;
    host.shift = true;
    key(Qt::Key_Z);
    EXPECT_EQ(canvas->drawn->commits().size(), 1u);
    EXPECT_EQ(host.status, QStringLiteral("There is no redo"));
    host.shift = false;
    key(Qt::Key_Z);
    EXPECT_TRUE(canvas->drawn->commits().empty());
    host.ctrl = false;
}

TEST_F(CanvasFixture, AnEmptySelectionCentresOnTheCanvas)
{
    // With no selected points there is nothing to average, so the middle of the 1000 x 500 canvas
    // is given.
    EXPECT_EQ(canvas->selectionCenter(true), QPoint(500, 250));
    C2DMesh* shape = addShape({{0, 0}, {100, 0}, {100, 100}});
    canvas->selectMeshPoints(shape, false, false, false);
    const QPoint centre = canvas->selectionCenter(false);
    EXPECT_NE(centre, QPoint(500, 250));
}

TEST_F(CanvasFixture, UndoingAnImportDropsItsTextureUnlessAToolStillUsesIt)
{
    RecordingTool image(canvas, ToolKind::Image);
    canvas->imageRender = canvas->addDocumentTool(&image);
    const QString path = QDir::temp().filePath("undone-picture.png");
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    CDrawn* drawn = canvas->drawn;
    // The document may bring textures of its own, so the checks compare with this count instead of
    // with 0.
    const size_t before = drawn->textures.size();

    ASSERT_TRUE(canvas->importImage(path));
    ASSERT_EQ(drawn->textures.size(), before + 1);
    // The undo removes the shape and, as nothing else uses it, the texture that came with it;
    // otherwise each import taken back would leave a picture in the drawing.
    canvas->undo();
    EXPECT_EQ(canvas->drawnMeshes()->count(), 0);
    EXPECT_EQ(drawn->textures.size(), before);

    // A tool that took up the picture keeps it through the undo.
    ASSERT_TRUE(canvas->importImage(path));
    CTexture* imported = canvas->drawnMeshes()->at(0)->vertices[0]->pen->texture;
    // The tool's own pen now points at the texture, though no shape will after the undo. Deleting
    // it then would leave the pen with a dangling pointer, so tools count as users as well.
    pen->pen->texture = imported;
    pen->pen->textureName = imported->textureName;
    canvas->undo();
    EXPECT_EQ(canvas->drawnMeshes()->count(), 0);
    EXPECT_TRUE(drawn->containsTexture(imported));
}
