#include "ToolCanvasFixture.h"

#include "base/CResolution.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"

#include <QImage>

#include <string>
#include <utility>

namespace {

class PenTool : public ToolCanvasTest
{
protected:
    // An open shape drawn with the pen wearing the shipped "brush" texture, 12 pixels wide.
    C2DMesh* texturedShape(const std::vector<QPoint>& points)
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        pen->activate();
        pen->pen->texture = canvas->drawn->textureByName(QStringLiteral("brush"));
        pen->pen->width = 12.0f;
        return pen->pen->texture ? drawOpenShape(pen, points) : nullptr;
    }

    // An open shape drawn at frame 0 alone in the drawing, 100 pixels to the right at frame 10;
    // the drawing is left at frame `at`.
    C2DMesh* movingShape(C2DMeshRender* pen, const std::vector<QPoint>& points, int at)
    {
        meshes().deleteAll();
        canvas->drawn->setCurrentFrame(0);
        C2DMesh* drawn = drawOpenShape(pen, points);
        if (!drawn)
            return nullptr;
        canvas->drawn->setCurrentFrame(10);
        for (C2DVertex* v : drawn->vertices)
            v->x += 100.0f;
        canvas->drawn->setCurrentFrame(at);
        return drawn;
    }

    // A Shift click on the shape's end at `end`, then a click at each of the points.
    void continueShape(C2DMeshRender* pen, QPoint end, const std::vector<QPoint>& points)
    {
        host->shift = true;
        move(pen, end.x(), end.y());
        click(pen, end.x(), end.y());
        host->shift = false;
        for (const QPoint& p : points) {
            move(pen, p.x(), p.y());
            click(pen, p.x(), p.y());
        }
    }

    // Continues the shape ending at (250, 50) with Shift and a point at (350, 80); with
    // `undoMidway`, an undo takes that point back (the shape becomes a copy) and one at (400, 90)
    // is drawn instead. Escape ends the drawing.
    void continueFromItsEnd(C2DMeshRender* pen, bool undoMidway)
    {
        continueShape(pen, {251, 51}, {{350, 80}});
        if (undoMidway) {
            canvas->undo();
            move(pen, 400, 90);
            click(pen, 400, 90);
        }
        pen->onKeyPress(Qt::Key_Escape);
    }
};

bool hiddenInFrames(const C2DVertex* v, int first, int last)
{
    for (int f = first; f <= last; ++f)
        if (!v->isHiddenAtFrame(f))
            return false;
    return true;
}

bool shownInFrames(const C2DVertex* v, int first, int last)
{
    for (int f = first; f <= last; ++f)
        if (v->isHiddenAtFrame(f))
            return false;
    return true;
}

} // namespace

TEST_F(PenTool, ClickingThreePointsAndTheFirstAgainClosesAFilledShapeThatIsDrawn)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    pen->simulateKeyPress(Qt::Key_T, true); // Ctrl+T: new shapes are filled
    EXPECT_FALSE(host->ctrl);
    const QPoint points[] = {{100, 100}, {300, 100}, {200, 300}};
    for (const QPoint& p : points) {
        move(pen, p.x(), p.y());
        click(pen, p.x(), p.y());
    }
    move(pen, 103, 102);
    click(pen, 103, 102);

    ASSERT_EQ(meshes().size(), 1u);
    C2DMesh* shape = meshes().at(0);
    EXPECT_TRUE(shape->isClosed);
    EXPECT_TRUE(shape->isOpaque);
    EXPECT_EQ(shape->vertexCount(), 3);
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
    EXPECT_EQ(shape->kind, 100);
    EXPECT_EQ(shape->fillColor, QColor(255, 255, 127));

    const QImage frame = canvas->renderMeshesToImage({shape});
    frame.save("/dev/null");
    EXPECT_EQ(QColor(frame.pixel(200, 170)).rgb(), QColor(255, 255, 127).rgb());
    EXPECT_NE(QColor(frame.pixel(600, 450)).rgb(), QColor(255, 255, 127).rgb());
    // The black contour runs through every point.
    int darkest = 255;
    for (int y = 97; y <= 103; ++y)
        for (int x = 297; x <= 303; ++x)
            darkest = std::min(darkest, qGray(frame.pixel(x, y)));
    EXPECT_LT(darkest, 180);
}

TEST_F(PenTool, EscapeDropsTheRubberBandAndANewShapeIsAbsentFromEarlierFrames)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    canvas->drawn->setCurrentFrame(5);
    C2DMesh* shape = drawOpenShape(pen, {{50, 50}, {150, 60}, {250, 50}});
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->vertexCount(), 3);
    EXPECT_FALSE(shape->isClosed);
    for (const C2DVertex* v : shape->vertices)
        EXPECT_TRUE(hiddenInFrames(v, 0, 4));
}

TEST_F(PenTool, ANewShapeWithCornersIsAbsentFromEarlierFramesToo)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    canvas->drawn->setCurrentFrame(10);
    const QPoint points[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    host->ctrl = true; // Ctrl+click makes corners; moving with Ctrl gives the band handles
    for (const QPoint& p : points) {
        move(pen, p.x(), p.y());
        click(pen, p.x(), p.y());
    }
    host->ctrl = false;
    move(pen, 101, 101); // closing on the first point
    click(pen, 101, 101);
    ASSERT_EQ(meshes().size() >= 1, true);
    C2DMesh* shape = meshes().at(0);
    ASSERT_GE(shape->vertexCount(), 3);
    for (const C2DVertex* v : shape->vertices)
        EXPECT_TRUE(hiddenInFrames(v, 0, 9));
    for (const C2DMesh* handles : shape->handleMeshes)
        for (const C2DVertex* v : handles->vertices)
            EXPECT_TRUE(hiddenInFrames(v, 0, 9));
}

// Continuing an existing shape at a later frame must leave the frames where it already
// existed alone; the new points appear wherever the shape does. Undo while continuing replaces
// the shape by a copy, which may take the freed shape's address: the resumed drawing must still
// tell the shape's own points from the added ones.
TEST_F(PenTool, ContinuingAShapeAtALaterFrameKeepsItsEarlierFrames)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    for (const bool undoMidway : {false, true}) {
        meshes().deleteAll();
        canvas->drawn->setCurrentFrame(3);
        drawOpenShape(pen, {{50, 50}, {150, 60}, {250, 50}});
        canvas->drawn->setCurrentFrame(10);

        continueFromItsEnd(pen, undoMidway);

        ASSERT_EQ(meshes().size(), 1u) << undoMidway;
        const C2DMesh* shape = meshes().at(0);
        EXPECT_EQ(shape->vertexCount(), 4); // the undo took back the point that 400 replaced
        for (const C2DVertex* v : shape->vertices) {
            EXPECT_TRUE(hiddenInFrames(v, 0, 2)) << undoMidway;
            EXPECT_TRUE(shownInFrames(v, 3, 9)) << undoMidway;
        }
    }
}

// A shape continued at a frame before its keys end (it is hidden on frames 8 and 9 here): the
// points added go with it on every frame, after the current one too, also when an undo while
// drawing has replaced the shape by a copy.
TEST_F(PenTool, PointsAddedToAShapeGoWithItOnFramesAfterTheCurrentOne)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    for (const bool undoMidway : {false, true}) {
        meshes().deleteAll();
        canvas->drawn->setCurrentFrame(3);
        C2DMesh* drawn = drawOpenShape(pen, {{50, 50}, {150, 60}, {250, 50}});
        ASSERT_NE(drawn, nullptr);
        drawn->saveKeyFrame(3);
        drawn->ensureKeyFrame(12);
        drawn->invalidateKeyFrameRange(8, 9, -1, nullptr);
        canvas->drawn->setCurrentFrame(5);
        drawn->loadKeyFrame(5, false);

        continueFromItsEnd(pen, undoMidway);

        ASSERT_EQ(meshes().size(), 1u) << undoMidway;
        const C2DMesh* shape = meshes().at(0);
        ASSERT_EQ(shape->vertexCount(), 4) << undoMidway;
        for (const C2DVertex* v : shape->vertices) {
            EXPECT_TRUE(hiddenInFrames(v, 0, 2)) << undoMidway;
            EXPECT_TRUE(shownInFrames(v, 3, 7)) << undoMidway;
            EXPECT_TRUE(hiddenInFrames(v, 8, 9)) << undoMidway;
            EXPECT_TRUE(shownInFrames(v, 10, 12)) << undoMidway;
        }
    }
}

// Points added to a shape that moves stand where they were drawn on every frame it shows, before
// the current frame and after it, with their handles: neither the place their rubber band started
// from nor the handles a piece began with are kept anywhere, also when an undo while drawing has
// replaced the shape by a copy. The shape's own points keep their motion.
TEST_F(PenTool, PointsAddedToAMovingShapeStandWhereTheyWereDrawnOnEveryFrame)
{
    enum class Way
    {
        Clicks,
        LivePiece,
        UndoMidway
    };
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    // The frame the shape is continued at: inside its motion, or its first frame.
    const std::vector<std::pair<Way, int>> rows = {{Way::Clicks, 5},     {Way::LivePiece, 5},
                                                   {Way::UndoMidway, 5}, {Way::Clicks, 0},
                                                   {Way::LivePiece, 0},  {Way::UndoMidway, 0}};
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto [way, at] = rows[row];
        ASSERT_NE(movingShape(pen, {{50, 50}, {150, 60}, {250, 50}}, at), nullptr);

        continueShape(pen, {251, 51}, {{300, 120}, {350, 60}});
        if (way == Way::UndoMidway)
            canvas->undo();
        if (way == Way::LivePiece) {
            canvas->previewPos = QPoint(400, 120);
            move(pen, 400, 120);
            ASSERT_TRUE(pen->startLiveShape(pen->liveShapeManagers[0].get(), true));
            for (int i = 0; i < 6; ++i) {
                canvas->previewPos = QPoint(350, 200 + 10 * i);
                move(pen, 350, 200 + 10 * i);
                click(pen, 350, 200 + 10 * i);
            }
            ASSERT_EQ(pen->drawingState(), DrawingState::Drawing);
        }
        move(pen, 450, 90);
        click(pen, 450, 90);
        pen->onKeyPress(Qt::Key_Escape);

        const C2DMesh* shape = meshes().front(); // the handle meshes come after it
        ASSERT_GE(shape->vertexCount(), 5) << row;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shape->vertices[size_t(i)]->keyFrames[10].x,
                      shape->vertices[size_t(i)]->keyFrames[0].x + 100.0f)
                << row;
        for (int i = 3; i < shape->vertexCount(); ++i) {
            const C2DVertex* v = shape->vertices[size_t(i)];
            const C2DKeyFrame drawnAt = v->keyFrames[at];
            for (int f : {0, 4, 6, 10}) {
                if (f == at)
                    continue;
                const C2DKeyFrame key = v->keyFrames[f];
                EXPECT_FALSE(key.hidden) << row << " point " << i << " frame " << f;
                EXPECT_EQ(std::make_pair(key.x, key.y), std::make_pair(drawnAt.x, drawnAt.y))
                    << row << " point " << i << " frame " << f;
                if (!v->handleMesh)
                    continue;
                EXPECT_EQ(std::make_pair(key.cp1.x, key.cp1.y),
                          std::make_pair(drawnAt.cp1.x, drawnAt.cp1.y));
                EXPECT_EQ(std::make_pair(key.cp2.x, key.cp2.y),
                          std::make_pair(drawnAt.cp2.x, drawnAt.cp2.y));
                const C2DKeyFrame first = v->handleMesh->vertices[0]->keyFrames[f];
                const C2DKeyFrame second = v->handleMesh->vertices[1]->keyFrames[f];
                EXPECT_EQ(std::make_pair(first.x, first.y),
                          std::make_pair(drawnAt.cp1.x, drawnAt.cp1.y))
                    << row << " handles of point " << i << " frame " << f;
                EXPECT_EQ(std::make_pair(second.x, second.y),
                          std::make_pair(drawnAt.cp2.x, drawnAt.cp2.y));
            }
        }
    }
}

// A drawing continued at a shape's or a stroke's first point grows there, also once an undo has
// replaced it by a copy, while drawing or just after the drawing ended (the undo then resumes
// it): the copy goes on growing at its first point, and its own points keep their place and
// motion on every frame.
TEST_F(PenTool, AShapeContinuedAtItsFirstPointGoesOnGrowingThereAfterAnUndo)
{
    struct Row
    {
        ToolKind kind;
        int at; // the frame the drawing is continued at
        bool endedFirst;
    };
    for (const Row& r : {Row{ToolKind::Pen, 5, false}, Row{ToolKind::Pen, 0, false},
                         Row{ToolKind::Brush, 5, false}, Row{ToolKind::Brush, 0, false},
                         Row{ToolKind::Pen, 0, true}}) {
        const int at = r.at;
        C2DMeshRender* drawer = tool(r.kind);
        const std::string row = (r.kind == ToolKind::Pen ? "pen at frame " : "brush at frame ") +
                                std::to_string(at) + (r.endedFirst ? ", ended" : "");
        drawer->activate();
        const C2DMesh* drawn = movingShape(drawer, {{150, 50}, {250, 60}, {350, 50}}, at);
        ASSERT_NE(drawn, nullptr);
        std::vector<QVector<C2DKeyFrame>> own;
        for (const C2DVertex* v : drawn->vertices)
            own.push_back(v->keyFrames);

        continueShape(drawer, {151, 51}, {{100, 120}, {60, 60}});
        if (r.endedFirst)
            drawer->onKeyPress(Qt::Key_Escape);
        canvas->undo();
        move(drawer, 40, 90);
        click(drawer, 40, 90);
        drawer->onKeyPress(Qt::Key_Escape);

        ASSERT_EQ(meshes().size(), 1u) << row;
        const C2DMesh* shape = meshes().front();
        ASSERT_EQ(shape->vertexCount(), 5) << row; // the undo took back the point at (60, 60)
        EXPECT_EQ(std::make_pair(shape->vertices[0]->x, shape->vertices[0]->y),
                  std::make_pair(40.0f, 90.0f))
            << row;
        // The points drawn stand where they were drawn on every frame.
        for (int i = 0; i < 2; ++i) {
            const C2DVertex* v = shape->vertices[size_t(i)];
            const C2DKeyFrame drawnAt = v->keyFrames[at];
            for (int f = 0; f <= 10; ++f) {
                const C2DKeyFrame key = v->keyFrames[f];
                EXPECT_EQ(std::make_pair(key.x, key.y), std::make_pair(drawnAt.x, drawnAt.y))
                    << row << " point drawn " << i << " frame " << f;
                EXPECT_FALSE(key.hidden) << row << " point drawn " << i << " frame " << f;
            }
        }
        for (size_t i = 0; i < own.size(); ++i) {
            const C2DVertex* v = shape->vertices[i + 2];
            for (int f = 0; f <= 10; ++f) {
                const C2DKeyFrame key = v->keyFrames[f];
                const C2DKeyFrame was = own[i][f];
                EXPECT_EQ(std::make_pair(key.x, key.y), std::make_pair(was.x, was.y))
                    << row << " point " << i << " frame " << f;
                EXPECT_FALSE(key.hidden) << row << " point " << i << " frame " << f;
            }
        }
    }
}

// The pen goes on with a free-hand pen's stroke, the brush with a free-hand brush's: an undo
// while continuing one, or just after, takes back the last point and goes on drawing with the
// tool that drew, not with the stroke's own free-hand tool, which would end the drawing and keep
// its rubber band as a point.
TEST_F(PenTool, AFreeHandStrokeContinuedPointByPointGoesOnAfterAnUndo)
{
    struct Row
    {
        ToolKind stroker;
        ToolKind drawer;
        bool endedFirst;
    };
    for (const Row& r : {Row{ToolKind::FreeHandPen, ToolKind::Pen, false},
                         Row{ToolKind::FreeHandBrush, ToolKind::Brush, false},
                         Row{ToolKind::FreeHandPen, ToolKind::Pen, true}}) {
        SCOPED_TRACE(std::string(r.drawer == ToolKind::Pen ? "pen" : "brush") +
                     (r.endedFirst ? ", ended" : ""));
        meshes().deleteAll();
        canvas->drawn->setCurrentFrame(0);
        C2DMeshRender* stroker = tool(r.stroker);
        stroker->activate();
        press(stroker, 100, 100);
        for (int x = 110; x <= 300; x += 10)
            move(stroker, x, 100, ToolButton::Left);
        stroker->onMouseRelease(300, 100, ToolButton::Left);
        ASSERT_EQ(meshes().size(), 1u);
        const int strokePoints = meshes().at(0)->vertexCount();
        const C2DVertex* end = meshes().at(0)->vertices.back();

        canvas->drawn->setCurrentFrame(5);
        C2DMeshRender* drawer = tool(r.drawer);
        drawer->activate();
        continueShape(drawer, QPoint(int(end->x), int(end->y)), {{400, 150}, {500, 200}});
        if (r.endedFirst)
            drawer->onKeyPress(Qt::Key_Escape);
        canvas->undo();

        ASSERT_EQ(meshes().size(), 1u);
        EXPECT_EQ(drawer->drawingState(), DrawingState::Drawing);
        EXPECT_EQ(drawer->currentMesh, meshes().at(0));
        move(drawer, 450, 250);
        click(drawer, 450, 250);
        drawer->onKeyPress(Qt::Key_Escape);
        const C2DMesh* shape = meshes().at(0);
        ASSERT_EQ(shape->vertexCount(), strokePoints + 2); // (500, 200) was taken back
        // The points added stand where they were clicked, with the stroke, on every frame.
        canvas->drawn->setCurrentFrame(10);
        for (int f = 0; f <= 10; ++f)
            for (size_t i = size_t(strokePoints); i < shape->vertices.size(); ++i) {
                const C2DKeyFrame key = shape->vertices[i]->keyFrames[f];
                const QPointF at =
                    i + 1 == shape->vertices.size() ? QPointF(450, 250) : QPointF(400, 150);
                EXPECT_EQ(QPointF(key.x, key.y), at) << "point " << i << " frame " << f;
                EXPECT_FALSE(key.hidden) << "point " << i << " frame " << f;
            }
    }
}

// Shift+L makes each selected segment a straight line, whichever end the shape last grew at: a
// shape continued at its first point keeps that end once the drawing is over (and its copies
// keep it), but which end a drawing grew at says nothing about the segments' handles.
TEST_F(PenTool, TurnIntoLineStraightensTheSegmentsWhicheverEndTheShapeGrewAt)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    for (const bool atFront : {false, true}) {
        SCOPED_TRACE(atFront ? "grown at its first point" : "grown at its last point");
        meshes().deleteAll();
        C2DMesh* shape = drawOpenShape(pen, {{150, 50}, {250, 60}, {350, 50}});
        ASSERT_NE(shape, nullptr);
        continueShape(pen, atFront ? QPoint(151, 51) : QPoint(351, 51),
                      {atFront ? QPoint(100, 120) : QPoint(400, 120)});
        pen->onKeyPress(Qt::Key_Escape);
        ASSERT_EQ(shape->vertexCount(), 4);
        ASSERT_EQ(shape->growingEnd(), atFront ? 1 : 0);

        canvas->clearSelection();
        for (C2DVertex* v : shape->vertices)
            canvas->selectVertex(v, false);
        canvas->turnSelectionIntoLine();

        for (size_t i = 0; i + 1 < shape->vertices.size(); ++i) {
            const C2DVertex* s = shape->vertices[i];
            const C2DVertex* e = shape->vertices[i + 1];
            EXPECT_EQ(QPointF(s->cp2.x, s->cp2.y), QPointF(s->x, s->y)) << "segment " << i;
            EXPECT_EQ(QPointF(e->cp1.x, e->cp1.y), QPointF(e->x, e->y)) << "segment " << i;
        }
    }
}

// Drawing point by point across frame changes: points clicked at frame 10 and back at frame 0
// go with the shape, which stays whole on every frame while it is drawn and after. Finished at
// frame 10 instead, the new shape is absent, whole, from every earlier frame.
TEST_F(PenTool, AShapeDrawnAcrossFrameChangesStaysWhole)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    // Storing the frame left and loading the frame entered.
    const auto goToFrame = [&](int frame) {
        canvas->drawn->setCurrentFrame(frame);
    };
    for (const bool backToTheStart : {true, false}) {
        meshes().deleteAll();
        canvas->drawn->setCurrentFrame(0);
        for (const QPoint& p : {QPoint(50, 50), QPoint(150, 60)}) {
            move(pen, p.x(), p.y());
            click(pen, p.x(), p.y());
        }
        goToFrame(10);
        move(pen, 250, 50);
        click(pen, 250, 50);
        if (backToTheStart) {
            goToFrame(0);
            ASSERT_EQ(meshes().size(), 1u);
            EXPECT_FALSE(meshes().at(0)->isHidden); // the shape being drawn stays in sight
            move(pen, 300, 120);
            click(pen, 300, 120);
        }
        pen->onKeyPress(Qt::Key_Escape);
        goToFrame(canvas->drawn->currentFrame == 0 ? 10 : 0);

        ASSERT_EQ(meshes().size(), 1u) << backToTheStart;
        const C2DMesh* shape = meshes().at(0);
        ASSERT_EQ(shape->vertexCount(), backToTheStart ? 4 : 3);
        for (const C2DVertex* v : shape->vertices) {
            if (backToTheStart) {
                EXPECT_TRUE(shownInFrames(v, 0, 10));
            } else {
                EXPECT_TRUE(hiddenInFrames(v, 0, 9));
                EXPECT_TRUE(shownInFrames(v, 10, 10));
            }
        }
    }
}

TEST_F(PenTool, ShiftPressContinuesAnOpenShapeOnlyFromAnEnd)
{
    struct Case
    {
        const char* what;
        QPoint at;
        bool closeFirst;
        bool continues;
        int growingEnd;
    };
    const Case cases[] = {
        {"last point", {250, 50}, false, true, 0},
        {"first point", {50, 50}, false, true, 1},
        {"middle point", {150, 60}, false, false, 0},
        {"end of a closed shape", {250, 50}, true, false, 0},
    };
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    for (const Case& c : cases) {
        meshes().deleteAll();
        C2DMesh* shape = drawOpenShape(pen, {{50, 50}, {150, 60}, {250, 50}});
        shape->isClosed = c.closeFirst;
        host->shift = true;
        move(pen, c.at.x() + 2, c.at.y() + 2);
        click(pen, c.at.x() + 2, c.at.y() + 2);
        host->shift = false;
        move(pen, 400, 200);
        click(pen, 400, 200);
        pen->onKeyPress(Qt::Key_Escape);
        if (c.continues) {
            EXPECT_EQ(meshes().size(), 1u) << c.what;
            ASSERT_EQ(shape->vertexCount(), 4) << c.what;
            EXPECT_EQ(shape->growingEnd(), c.growingEnd) << c.what;
            const C2DVertex* added =
                c.growingEnd == 0 ? shape->vertices.back() : shape->vertices.front();
            EXPECT_EQ(added->x, 400) << c.what;
        } else {
            EXPECT_EQ(meshes().size(), 2u) << c.what;
            EXPECT_EQ(shape->vertexCount(), 3) << c.what;
        }
    }
}

TEST_F(PenTool, CtrlClickMakesACornerAndShiftDragPullsSymmetricHandles)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    click(pen, 100, 100);
    host->ctrl = true;
    move(pen, 200, 100);
    click(pen, 200, 100);
    host->ctrl = false;
    C2DMesh* shape = pen->currentMesh;
    ASSERT_EQ(shape->vertexCount(), 3);
    C2DVertex* corner = shape->vertices[1];
    EXPECT_TRUE(corner->k);
    EXPECT_TRUE(corner->isControlPointsEditables);
    EXPECT_EQ(corner->cp1, (C2DPoint{200, 100}));
    EXPECT_EQ(corner->cp2, (C2DPoint{200, 100}));

    // Shift + drag right after a press curves the segment at the point just placed.
    press(pen, 300, 150);
    host->shift = true;
    move(pen, 340, 170, ToolButton::Left);
    host->shift = false;
    C2DVertex* placed = shape->vertices[2];
    EXPECT_TRUE(pen->isCurving);
    EXPECT_EQ(placed->cp2, (C2DPoint{340, 170}));
    EXPECT_EQ(placed->cp1, (C2DPoint{260, 130}));
    const C2DVertex* band = shape->vertices.back();
    EXPECT_EQ(band->x, 340);
    EXPECT_EQ(band->cp1, band->cp2);
}

TEST_F(PenTool, ChangingToolWhileDrawingFinishesTheShape)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    click(pen, 100, 100);
    move(pen, 200, 100);
    click(pen, 200, 100);
    C2DMesh* shape = pen->currentMesh;
    ASSERT_EQ(shape->vertexCount(), 3); // two points and the rubber band

    tool(ToolKind::FreeHandPen)->activate();

    EXPECT_EQ(canvas->currentTool(), tool(ToolKind::FreeHandPen));
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
    EXPECT_EQ(shape->vertexCount(), 2);
    EXPECT_EQ(host->hint, ToolHint::Drawing);
}

TEST_F(PenTool, FreeHandStrokeFillsFastJumpsWithPointsOnTheWay)
{
    CLumevoraSettings::instance->setUseAutoSimplifyAfterFreeHandTools(false);
    C2DMeshRender* freeHand = tool(ToolKind::FreeHandPen);
    freeHand->activate();
    press(freeHand, 10, 10);
    // Four crossings of the spacing make the first sample; the fourth one here is a far jump.
    for (int x = 20; x <= 40; x += 10)
        move(freeHand, x, 10, ToolButton::Left);
    move(freeHand, 1000, 10, ToolButton::Left);
    C2DMesh* stroke = freeHand->currentMesh;
    ASSERT_NE(stroke, nullptr);
    std::vector<float> xs;
    for (const C2DVertex* v : stroke->vertices)
        xs.push_back(v->x);
    freeHand->onMouseRelease(1000, 10, ToolButton::Left);

    // Press point, gap points 400 apart starting on it, the rubber band, and the sample.
    const std::vector<float> expected = {10, 10, 410, 810, 1000, 1000};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(freeHand->drawingState(), DrawingState::Idle);
    EXPECT_EQ(stroke->kind, 100);
    CLumevoraSettings::instance->setUseAutoSimplifyAfterFreeHandTools(true);
}

// Undo and New free the meshes a tool may be drawing: the pen must go on drawing afterwards.
TEST_F(PenTool, UndoAndNewWhileDrawingLeaveThePenDrawingSafely)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->activate();
    for (const QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)}) {
        move(pen, p.x(), p.y());
        click(pen, p.x(), p.y());
    }
    canvas->undo();
    move(pen, 300, 250);
    click(pen, 300, 250);
    ASSERT_EQ(meshes().size(), 1u);
    EXPECT_EQ(pen->currentMesh, meshes().at(0));
    EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);

    canvas->newDrawing(CResolution(QStringLiteral("small"), 800, 600, 0), Qt::white);
    EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
    EXPECT_TRUE(meshes().empty());
    move(pen, 50, 50);
    click(pen, 50, 50);
    move(pen, 150, 50);
    click(pen, 150, 50);
    pen->onKeyPress(Qt::Key_Escape);
    ASSERT_EQ(meshes().size(), 1u);
    EXPECT_EQ(meshes().at(0)->vertexCount(), 2);
}

// Each press of a point-by-point tool is one undo step: undoing a finished shape takes its
// points back one at a time, drawing on, and the last undo leaves the drawing as it was before.
TEST_F(PenTool, EachUndoTakesBackOnePointUntilTheShapeIsGone)
{
    for (const ToolKind kind : {ToolKind::Pen, ToolKind::Brush, ToolKind::Eraser}) {
        SCOPED_TRACE(int(kind));
        C2DMeshRender* pen = tool(kind);
        pen->activate();
        canvas->drawn->clearCommits();
        for (const QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)}) {
            move(pen, p.x(), p.y());
            click(pen, p.x(), p.y());
        }
        move(pen, 250, 250);
        press(pen, 250, 250, ToolButton::Right);
        ASSERT_EQ(meshes().size(), 1u);
        ASSERT_EQ(meshes().at(0)->vertexCount(), 3);
        EXPECT_EQ(pen->drawingState(), DrawingState::Idle);

        // The fixed points left after each undo; the rubber band follows the mouse besides.
        for (const int fixed : {2, 1}) {
            canvas->undo();
            ASSERT_EQ(meshes().size(), 1u);
            EXPECT_EQ(pen->drawingState(), DrawingState::Drawing);
            EXPECT_EQ(pen->currentMesh, meshes().at(0));
            EXPECT_EQ(meshes().at(0)->vertexCount(), fixed + 1);
        }
        canvas->undo();
        EXPECT_TRUE(meshes().empty());
        EXPECT_EQ(pen->drawingState(), DrawingState::Idle);
        EXPECT_FALSE(canvas->drawn->isModified());
    }
}

TEST_F(PenTool, TexturedPenStampsItsOutline)
{
    C2DMesh* shape = texturedShape({{100, 100}, {400, 100}});
    ASSERT_NE(shape, nullptr);
    const QImage image = canvas->renderMeshesToImage({shape});
    int dark = 0;
    for (int x = 120; x < 380; x += 20)
        for (int y = 95; y <= 105; ++y)
            if (qAlpha(image.pixel(x, y)) > 128) {
                ++dark;
                break;
            }
    EXPECT_EQ(dark, 13);
    EXPECT_EQ(qAlpha(image.pixel(250, 200)), 0);
}

TEST_F(PenTool, TexturedPenNoiseJittersItsStampsAlikeAtEveryRepaint)
{
    C2DMesh* shape = texturedShape({{100, 100}, {400, 160}});
    ASSERT_NE(shape, nullptr);
    const QImage calm = canvas->renderMeshesToImage({shape});
    for (C2DVertex* v : shape->vertices) {
        v->pen->noise = 40.0f;
        v->pen->positionNoise = 12.0f;
    }
    const QImage jittered = canvas->renderMeshesToImage({shape});
    EXPECT_NE(jittered, calm);
    EXPECT_EQ(canvas->renderMeshesToImage({shape}), jittered);
}
