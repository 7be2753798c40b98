#include "ToolCanvasFixture.h"

#include "base/CResolution.h"
#include "canvas/CLiveShapeManager.h"
#include "tools/live/LiveShapeGeometry.h"
#include "widgets/CShapeManagerSelectionDialog.h"

#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

enum Kind
{
    Semicircle = 0,
    HalfQuad = 1,
    RoundCorner = 2
};

// At zoom 1 without pan, canvas pixels and document units coincide.
class LiveShape : public ToolCanvasTest
{
protected:
    void SetUp() override
    {
        ToolCanvasTest::SetUp();
        pen = tool(ToolKind::Pen);
        pen->activate();
    }
    // The mouse moves there, over the canvas as the window sees it.
    void hover(int x, int y)
    {
        canvas->previewPos = QPoint(x, y);
        move(pen, x, y);
    }
    void clickAt(int x, int y)
    {
        hover(x, y);
        click(pen, x, y);
    }
    // One placed point at (100, 200), the mouse at `to`, then Alt+1, Alt+2 or Alt+3.
    bool startAfterOnePoint(Kind kind, QPoint to = {200, 200})
    {
        clickAt(100, 200);
        hover(to.x(), to.y());
        return pen->startLiveShape(pen->liveShapeManagers[kind].get(), true);
    }
    C2DVertex* vertex(int index) const { return pen->currentMesh->vertices[size_t(index)]; }
    C2DVertex* last() const { return pen->currentMesh->vertices.back(); }
    bool chooserVisible() const
    {
        return pen->liveShapeChooser && pen->liveShapeChooser->isVisible();
    }

    C2DMeshRender* pen = nullptr;
};

void expectAt(const C2DVertex* v, double x, double y)
{
    EXPECT_NEAR(v->x, x, 1e-3);
    EXPECT_NEAR(v->y, y, 1e-3);
}

void expectAt(const C2DPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

bool isFinite(const C2DPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool handlesCollapsed(const C2DVertex* v)
{
    return v->cp1 == C2DPoint{v->x, v->y} && v->cp2 == C2DPoint{v->x, v->y};
}

} // namespace

TEST(LiveShapeGeometry, AnglesCountUpOnScreenAndDegenerateInputStaysFinite)
{
    struct Case
    {
        QPointF a, b;
        float angle;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0.0f},
        {{0, 0}, {0, -10}, 90.0f},
        {{0, 0}, {-10, 0}, 180.0f},
        {{0, 0}, {0, 10}, 270.0f},
        {{5, 5}, {5, 5}, 0.0f},
        // a cosine rounded just below -1 still gives a half turn
        {{0.1, 0.3}, {-1e7, 0.3}, 180.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(directionAngle(c.a, c.b), c.angle, 1e-3) << c.b.x() << "," << c.b.y();

    EXPECT_NEAR(unitDirection(90.0f).y(), -1.0, 1e-6); // up is negative y in the document
    // A point on the line takes the growth's default side.
    EXPECT_EQ(sideOfChord({0, 0}, {10, 0}, {5, 0}, false), 0);
    EXPECT_EQ(sideOfChord({0, 0}, {10, 0}, {5, 0}, true), 1);
    EXPECT_EQ(sideOfChord({0, 0}, {10, 0}, {5, 3}, false), 1);

    EXPECT_EQ(roundCornerPoint({0, 0}, {100, 0}, false, 1.0), QPointF(50, -50));
    EXPECT_EQ(roundCornerPoint({0, 0}, {100, 0}, true, 1.0), QPointF(50, 50));
    EXPECT_EQ(roundCornerPoint({7, 7}, {7, 7}, true, 1.0), QPointF(7, 7));
}

TEST_F(LiveShape, SemicircleLaysOutItsPhasesAndCommitsAtTheSixthClick)
{
    ASSERT_TRUE(startAfterOnePoint(Semicircle));
    EXPECT_EQ(pen->drawingState(), 4);
    EXPECT_FALSE(chooserVisible());
    ASSERT_EQ(pen->currentMesh->vertexCount(), 3);
    C2DVertex* s = vertex(0);
    C2DVertex* m = vertex(1);
    C2DVertex* e = vertex(2);
    expectAt(e, 200, 200);
    expectAt(m, 150, 150); // half the chord above its middle
    expectAt(m->cp1, 118.5, 150);
    expectAt(m->cp2, 181.5, 150);
    expectAt(s->cp2, 100, 175);
    expectAt(e->cp1, 200, 175);

    clickAt(200, 200); // the end point
    EXPECT_EQ(pen->drawingState(), 5);
    hover(150, 260); // below the chord: the bulge flips
    expectAt(m, 150, 250);
    clickAt(150, 260);
    EXPECT_EQ(pen->drawingState(), 6);
    hover(150, 240); // 20 up: the arc rises by 20, the end handles by half of it
    expectAt(m, 150, 270);
    expectAt(s->cp2, 100, 235);
    clickAt(150, 240);
    hover(150, 230); // 10 up: longer middle handles, M stays
    expectAt(m, 150, 270);
    expectAt(m->cp2, 150 + 0.63 * 60, 270);
    clickAt(150, 230);
    EXPECT_EQ(pen->drawingState(), 8);
    hover(150, 230); // the end handles restart at half the radius
    expectAt(s->cp2, 100, 225);
    clickAt(150, 230);
    hover(150, 220); // 10 up: the handles lean outward along the chord
    expectAt(s->cp2, 90, 225);
    expectAt(e->cp1, 210, 225);
    EXPECT_EQ(pen->drawingState(), 9);

    clickAt(150, 220); // the sixth click commits
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
    EXPECT_TRUE(chooserVisible());
    ASSERT_EQ(pen->currentMesh->vertexCount(), 4);
    expectAt(e->cp2, 200, 200);
    expectAt(last(), 150, 220);
    clickAt(300, 300); // drawing goes on point by point
    EXPECT_EQ(pen->currentMesh->vertexCount(), 5);
}

TEST_F(LiveShape, SemicircleOnAShapeGrowingAtItsHeadBulgesTheOtherWay)
{
    drawOpenShape(pen, {{100, 200}, {50, 300}});
    host->shift = true;
    clickAt(100, 200); // continues before the first point
    host->shift = false;
    ASSERT_EQ(pen->currentMesh->growingEnd(), 1);
    hover(200, 200);
    ASSERT_TRUE(pen->startLiveShape(pen->liveShapeManagers[Semicircle].get(), true));
    expectAt(vertex(0), 200, 200);
    expectAt(vertex(1), 150, 250);
    expectAt(vertex(2), 100, 200);
}

TEST_F(LiveShape, HalfQuadSetsSquareSideHeightAndTopWidthThenCommitsAtTheFourthClick)
{
    ASSERT_TRUE(startAfterOnePoint(HalfQuad));
    EXPECT_EQ(pen->drawingState(), 13);
    ASSERT_EQ(pen->currentMesh->vertexCount(), 4);
    C2DVertex* a = vertex(1);
    C2DVertex* b = vertex(2);
    expectAt(a, 100, 100);
    expectAt(b, 200, 100);
    expectAt(vertex(3), 200, 200);

    clickAt(200, 200);
    hover(150, 300); // below: the square follows
    expectAt(a, 100, 300);
    hover(150, 150);
    clickAt(150, 150);
    hover(150, 120); // 30 up on side 0
    expectAt(a, 100, 70);
    expectAt(b, 200, 70);
    clickAt(150, 120);
    hover(150, 110); // 10 up: the top side widens to 120 about the middle
    expectAt(a, 90, 70);
    expectAt(b, 210, 70);
    EXPECT_EQ(pen->drawingState(), 16);

    clickAt(150, 110);
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
    EXPECT_TRUE(chooserVisible());
    ASSERT_EQ(pen->currentMesh->vertexCount(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(handlesCollapsed(vertex(i))) << i; // every side is straight
    expectAt(last(), 150, 110);
}

TEST_F(LiveShape, RoundCornerMeetsItsHandlesAtTheApexAndCommitsAtTheThirdClick)
{
    ASSERT_TRUE(startAfterOnePoint(RoundCorner));
    EXPECT_EQ(pen->drawingState(), 19);
    ASSERT_EQ(pen->currentMesh->vertexCount(), 2); // no vertex added
    C2DVertex* s = vertex(0);
    C2DVertex* e = vertex(1);
    expectAt(s->cp2, 150, 150);
    expectAt(e->cp1, 150, 150);

    clickAt(200, 200);
    hover(150, 260);
    expectAt(s->cp2, 150, 250);
    hover(150, 150);
    clickAt(150, 150);
    hover(150, 140); // 10 up: both handles 10 longer, same directions
    const double length = std::hypot(s->cp2.x - 100.0, s->cp2.y - 200.0);
    EXPECT_NEAR(length, std::hypot(50.0, 50.0) + 10.0, 1e-3);
    EXPECT_NEAR(s->cp2.x - 100.0, -(s->cp2.y - 200.0), 1e-3);
    EXPECT_NEAR(std::hypot(e->cp1.x - 200.0, e->cp1.y - 200.0), length, 1e-3);

    clickAt(150, 140);
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
    ASSERT_EQ(pen->currentMesh->vertexCount(), 3);
    expectAt(e->cp2, 200, 200);
    expectAt(last(), 150, 140);
}

TEST_F(LiveShape, PiecesOverAChordOfNoLengthKeepFiniteHandles)
{
    for (Kind kind : {Semicircle, HalfQuad, RoundCorner}) {
        ASSERT_TRUE(startAfterOnePoint(kind, {100, 200}));
        for (int i = 0; i < 3; ++i) {
            for (const C2DVertex* v : pen->currentMesh->vertices) {
                EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y)) << kind;
                EXPECT_TRUE(isFinite(v->cp1) && isFinite(v->cp2)) << kind;
            }
            clickAt(100, 200);
        }
        pen->finishUntilIdle();
    }
}

TEST_F(LiveShape, ShortcutsStartOnlyWhileDrawingAndNeverSwitchARunningPiece)
{
    CLiveShapeManager* quad = pen->liveShapeManagers[HalfQuad].get();
    EXPECT_FALSE(pen->startLiveShape(quad, true)); // idle: only chooses the kind
    EXPECT_EQ(pen->liveShapeManager, quad);
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);

    ASSERT_TRUE(startAfterOnePoint(HalfQuad));
    clickAt(200, 200);
    EXPECT_FALSE(pen->startLiveShape(pen->liveShapeManagers[Semicircle].get(), true));
    EXPECT_EQ(pen->liveShapeManager, quad);
    EXPECT_EQ(pen->drawingState(), 14);

    // The free-hand pen has no live shapes and no chooser.
    C2DMeshRender* freeHand = tool(ToolKind::FreeHandPen);
    freeHand->activate();
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
    press(freeHand, 10, 10);
    EXPECT_EQ(freeHand->showLiveShapeChooser(), nullptr);
    EXPECT_FALSE(freeHand->startLiveShape(freeHand->liveShapeManagers[0].get(), true));
}

TEST_F(LiveShape, ChooserOffersTheThreeKindsAfterTheFirstClickAndItsButtonsStartThem)
{
    clickAt(100, 200);
    ASSERT_TRUE(chooserVisible());
    const QVector<QToolButton*>& buttons = pen->liveShapeChooser->buttons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->text(), "Alt+1");
    EXPECT_EQ(buttons[2]->text(), "Alt+3");
    EXPECT_EQ(buttons[1]->toolTip(), "Adds half quad to your current shape");
    EXPECT_FALSE(buttons[1]->icon().isNull());
    // It sits at the canvas's top-right corner.
    const QPoint corner = canvas->mapToGlobal(QPoint(canvas->geometry().right(), 0));
    EXPECT_EQ(pen->liveShapeChooser->x() + pen->liveShapeChooser->width() + 44, corner.x());

    hover(200, 200);
    buttons[1]->click();
    EXPECT_EQ(pen->drawingState(), 13);
    EXPECT_EQ(pen->liveShapeManager, pen->liveShapeManagers[HalfQuad].get());
    EXPECT_FALSE(chooserVisible());
}

TEST_F(LiveShape, RightClickCommitsThePieceInItsCurrentForm)
{
    ASSERT_TRUE(startAfterOnePoint(HalfQuad));
    clickAt(200, 200);
    hover(150, 150);
    click(pen, 150, 150, ToolButton::Right);
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
    ASSERT_EQ(pen->currentMesh->vertexCount(), 5);
    expectAt(last(), 200, 200); // the last left press
}

TEST_F(LiveShape, UndoNewToolChangeAndTabMidwayLeaveNoToolOnAFreedMesh)
{
    using Interruption = std::function<void()>;
    const std::pair<const char*, Interruption> interruptions[] = {
        {"undo",
         [this] {
             canvas->undo();
         }},
        {"new",
         [this] {
             canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
             canvas->zoom = 1.0f;
             canvas->panX = canvas->panY = 0.0f;
         }},
        {"tool change",
         [this] {
             tool(ToolKind::Brush)->activate();
         }},
        {"tab",
         [this] {
             canvas->toggleEditionMode();
         }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        for (Kind kind : {Semicircle, HalfQuad, RoundCorner}) {
            pen->activate();
            ASSERT_TRUE(startAfterOnePoint(kind)) << name << kind;
            clickAt(200, 200);
            clickAt(150, 150);
            interrupt();
            EXPECT_LE(pen->drawingState(), DrawingState::Drawing) << name << kind;
            if (pen->drawingState() == DrawingState::Drawing) {
                EXPECT_TRUE(meshes().contains(pen->currentMesh)) << name << kind;
            } else {
                EXPECT_FALSE(chooserVisible()) << name << kind;
            }
            if (canvas->editionMode)
                canvas->toggleEditionMode();
            pen->activate();
            // The tool goes on drawing without touching what was freed.
            clickAt(300, 300);
            clickAt(350, 320);
            canvas->renderFrame();
            pen->finishUntilIdle();
        }
    }
}

TEST_F(LiveShape, FirstClickNearTheOtherEndClosesTheShapeAndForgetsTheRemovedPoint)
{
    canvas->drawn->setCurrentFrame(5);
    clickAt(100, 100);
    clickAt(300, 100);
    C2DMesh* mesh = pen->currentMesh;
    C2DVertex* first = mesh->vertices.front();
    C2DMesh* group = canvas->drawn->createGroup(mesh, "outline", true);
    canvas->selectionMesh->appendVertex(first);
    const int groupSize = group->vertexCount();

    hover(300, 300);
    ASSERT_TRUE(pen->startLiveShape(pen->liveShapeManagers[Semicircle].get(), true));
    clickAt(108, 106); // within 15 of the first point
    EXPECT_TRUE(mesh->isClosed);
    EXPECT_FALSE(mesh->hasVertex(first));
    EXPECT_FALSE(group->hasVertex(first));
    EXPECT_EQ(group->vertexCount(), groupSize - 1);
    EXPECT_FALSE(canvas->selectionMesh->hasVertex(first));
    for (int i = 0; i < 5; ++i) // the remaining phases still run; the last click ends drawing
        clickAt(150, 150 - i);
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
    EXPECT_EQ(mesh->vertexCount(), 3); // S, M and E: no rubber band
    // Completed by the close, the new shape is absent from the frames before it was drawn.
    for (const C2DVertex* v : mesh->vertices)
        for (int f = 0; f < 5; ++f)
            EXPECT_TRUE(v->isHiddenAtFrame(f)) << f;
    EXPECT_FALSE(mesh->vertices.front()->isHiddenAtFrame(5));
    canvas->renderFrame();
}

TEST_F(LiveShape, AClickNearTheStartOfAOnePointShapeDoesNotCloseIt)
{
    ASSERT_TRUE(startAfterOnePoint(RoundCorner, {105, 205}));
    clickAt(105, 205);
    EXPECT_FALSE(pen->currentMesh->isClosed);
    ASSERT_EQ(pen->currentMesh->vertexCount(), 2);
    expectAt(vertex(0), 100, 200);
}

TEST_F(LiveShape, TheBrushDrawsLiveShapesTheSameWay)
{
    pen = tool(ToolKind::Brush);
    pen->activate();
    ASSERT_EQ(pen->liveShapeManagers.size(), 3u);
    ASSERT_TRUE(startAfterOnePoint(HalfQuad));
    for (int i = 0; i < 4; ++i)
        clickAt(200, 200 - i);
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
    EXPECT_EQ(pen->currentMesh->vertexCount(), 5);
    EXPECT_EQ(pen->currentMesh->kind, 101);
    canvas->renderFrame();
}

namespace {

struct OutlinePoint
{
    float x, y;
    C2DPoint cp1, cp2;
    bool editable;
    bool operator==(const OutlinePoint& o) const
    {
        return x == o.x && y == o.y && cp1 == o.cp1 && cp2 == o.cp2 && editable == o.editable;
    }
};

// The placed points of the shape being drawn, without the rubber band at its tail.
std::vector<OutlinePoint> placedPoints(const C2DMesh* mesh)
{
    std::vector<OutlinePoint> points;
    for (size_t i = 0; i + 1 < mesh->vertices.size(); ++i) {
        const C2DVertex* v = mesh->vertices[i];
        points.push_back({v->x, v->y, v->cp1, v->cp2, v->isControlPointsEditables});
    }
    return points;
}

} // namespace

// A live shape is one undo step, committed or midway: one undo gives back the shape as it was
// before the piece began, still being drawn from the piece's start; a point placed after the
// piece is a step of its own that gives the piece back exactly.
TEST_F(LiveShape, OneUndoTakesBackTheWholePieceAndDrawingGoesOnFromItsStart)
{
    for (const ToolKind toolKind : {ToolKind::Pen, ToolKind::Brush}) {
        for (const Kind kind : {Semicircle, HalfQuad, RoundCorner}) {
            for (const bool midway : {false, true}) {
                SCOPED_TRACE(testing::Message() << int(toolKind) << " kind " << kind
                                                << (midway ? " midway" : " committed"));
                pen = tool(toolKind);
                pen->activate();
                canvas->drawn->clearCommits();
                clickAt(100, 200);
                clickAt(150, 260);
                hover(250, 260);
                const std::vector<OutlinePoint> before = placedPoints(pen->currentMesh);
                ASSERT_TRUE(pen->startLiveShape(pen->liveShapeManagers[kind].get(), true));
                clickAt(250, 260);
                for (int i = 1; !midway && pen->drawingState() > DrawingState::Unused && i < 9; ++i)
                    clickAt(250 + 5 * i, 260 - 12 * i);
                EXPECT_EQ(canvas->drawn->commitStack.size(), 3u);
                if (!midway) {
                    ASSERT_EQ(pen->drawingState(), DrawingState::Drawing);
                    const std::vector<OutlinePoint> piece = placedPoints(pen->currentMesh);
                    clickAt(400, 300);
                    canvas->undo(); // the restored drawing is a copy of the snapshot's
                    ASSERT_TRUE(meshes().contains(pen->currentMesh));
                    EXPECT_TRUE(placedPoints(pen->currentMesh) == piece);
                }
                canvas->undo();
                ASSERT_EQ(meshes().size(), 1u);
                EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
                ASSERT_EQ(pen->currentMesh, meshes().at(0));
                EXPECT_TRUE(placedPoints(pen->currentMesh) == before);
                EXPECT_TRUE(chooserVisible());
                canvas->undo();
                canvas->undo();
                EXPECT_TRUE(meshes().empty());
                EXPECT_FALSE(canvas->drawn->isModified());
            }
        }
    }
}

// Ctrl+Z while placing points: the Ctrl held for the undo does not turn the restored last point
// into a corner with editable handles.
TEST_F(LiveShape, TheCtrlOfAnUndoWhilePlacingPointsMakesNoCorner)
{
    clickAt(100, 200);
    clickAt(300, 220);
    clickAt(350, 300);
    hover(380, 330);
    host->ctrl = true; // held for Ctrl+Z
    canvas->undo();
    host->ctrl = false;
    ASSERT_EQ(pen->drawingState(), DrawingState::Drawing);
    clickAt(400, 350);
    pen->finishDrawing();
    const C2DMesh* shape = meshes().back();
    ASSERT_EQ(shape->vertexCount(), 3); // the three clicks left after the undo
    for (const C2DVertex* v : shape->vertices)
        EXPECT_FALSE(v->isControlPointsEditables);
}
