/*
 * Runs the point-reducing methods of C2DMesh on small computed outlines and checks which points
 * remain. The helpers build an open shape in a FakeMeshDocument and read its positions back in
 * order, so a result compares as a plain list. Some tests call a method on the shape itself,
 * others on a second mesh that lists some of the shape's vertices, and then look for the loss in
 * the shape. The last test checks key frames as well.
 */
#include "FakeMeshDocument.h"

#include "model/C2DMesh.h"
#include "model/CPen.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<QPointF> positionsOf(const C2DMesh* mesh)
{
    std::vector<QPointF> points;
    for (const C2DVertex* v : mesh->vertices)
        points.push_back(v->pos());
    return points;
}

C2DMesh* shapeThrough(FakeMeshDocument& doc, const std::vector<QPointF>& points)
{
    C2DMesh* shape = doc.addShape();
    CPen pen;
    for (const QPointF& p : points)
        shape->addVertex(float(p.x()), float(p.y()), &pen, -1);
    return shape;
}

// A Qt message handler is a plain function that carries no state, so the recorded text has to go
// to a global.
QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

// Collects the debug messages of one scope.
struct MessageRecorder
{
    MessageRecorder()
    {
        g_messages.clear();
        previous = qInstallMessageHandler(recordMessage);
    }
    ~MessageRecorder() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// shapeThrough narrows coordinates to float, so a computed value such as 100 * cos(t) comes back
// slightly off and can't be compared exactly.
void expectNear(const QPointF& a, const QPointF& b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-4);
    EXPECT_NEAR(a.y(), b.y(), 1e-4);
}

} // namespace

TEST(Simplify, FlatMiddlePointsGo)
{
    struct Row
    {
        std::vector<QPointF> points;
        std::vector<QPointF> kept;
    };
    // Over a span of 10 the middle point goes at height 1 and stays at height 2, so the flatness
    // limit lies between.
    const Row rows[] = {
        {{{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        {{{0, 0}, {5, 1}, {10, 0}}, {{0, 0}, {10, 0}}},
        {{{0, 0}, {5, 2}, {10, 0}}, {{0, 0}, {5, 2}, {10, 0}}},
        // After a removal the walk moves on by two.
        {{{0, 0}, {5, 0}, {10, 0}, {15, 0}}, {{0, 0}, {10, 0}, {15, 0}}},
    };
    for (const Row& row : rows) {
        FakeMeshDocument doc;
        C2DMesh* shape = shapeThrough(doc, row.points);
        shape->removeFlatVertices();
        EXPECT_EQ(positionsOf(shape), row.kept);
    }
}

TEST(Simplify, PointsWithEditableHandlesStay)
{
    FakeMeshDocument doc;
    C2DMesh* shape = shapeThrough(doc, {{0, 0}, {5, 0}, {10, 0}});
    // The same three points lose their middle one in the test above; here the editable handles
    // alone keep it.
    shape->vertices[1]->setControlPointsEditables(true);
    shape->removeFlatVertices();
    EXPECT_EQ(shape->vertexCount(), 3);
}

TEST(Simplify, HausdorffRefusesEmptyOrMixedCandidates)
{
    FakeMeshDocument doc;
    C2DMesh* a = shapeThrough(doc, {{0, 0}, {5, 0}, {10, 0}});
    C2DMesh* b = shapeThrough(doc, {{0, 9}, {5, 9}, {10, 9}});
    C2DMesh candidates(nullptr);
    MessageRecorder recorder;
    candidates.hausdorffSimplify();
    candidates.appendVertex(a->vertices[1]);
    candidates.appendVertex(b->vertices[1]);
    candidates.hausdorffSimplify();
    // Comparing the whole list also shows that each refused call logs one message, in call order,
    // and that appending logs none.
    EXPECT_EQ(g_messages,
              QStringList({"Error on hausdorffSimplify(): no points",
                           "Error on hausdorffSimplify(): more than one mesh at time"}));
    EXPECT_EQ(a->vertexCount() + b->vertexCount(), 6);
    // The two vertices are still in a and b, so the list is emptied before candidates is
    // destroyed.
    candidates.clearVertexList();
}

TEST(Simplify, HausdorffThinsADenseArcAndKeepsItsEnds)
{
    FakeMeshDocument doc;
    std::vector<QPointF> arc;
    for (int i = 0; i <= 40; ++i) {
        const double t = M_PI * i / 40;
        arc.emplace_back(100 * std::cos(t), 100 * std::sin(t));
    }
    C2DMesh* shape = shapeThrough(doc, arc);
    C2DMesh selection(nullptr);
    selection.appendVerticesOf(shape, false);
    selection.hausdorffSimplify();
    // If neighbours can't go together and the first point stays, at most 20 of the 41 can go, the
    // second, fourth and so on to the fortieth, which leaves 21.
    EXPECT_LT(shape->vertexCount(), 41);
    // Never two neighbours in one pass, and never the first point of an open shape.
    EXPECT_GE(shape->vertexCount(), 21);
    expectNear(shape->vertices.front()->pos(), arc.front());
    expectNear(shape->vertices.back()->pos(), arc.back());
    EXPECT_EQ(doc.referencesRemoved, 41 - shape->vertexCount());
    selection.clearVertexList();
}

TEST(Simplify, WalkingLeavesShortOpenShapesAlone)
{
    FakeMeshDocument doc;
    C2DMesh* shape = shapeThrough(doc, {{0, 0}, {10, 0}, {20, 1}, {30, 0}});
    shape->walkingSimplify();
    EXPECT_EQ(shape->vertexCount(), 4);
}

TEST(Simplify, FittingAStraightLineEndsAtItsEnds)
{
    FakeMeshDocument doc;
    std::vector<QPointF> line;
    for (int i = 0; i < 10; ++i)
        line.emplace_back(10 * i, 0);
    C2DMesh* shape = shapeThrough(doc, line);
    shape->computeAutoHandles();
    C2DMesh* fitted = nullptr;
    fitSimplifiedMesh(fitted, shape);
    std::unique_ptr<C2DMesh> owned(fitted);
    ASSERT_NE(fitted, nullptr);
    EXPECT_LT(fitted->vertexCount(), 10);
    EXPECT_EQ(fitted->vertices.front()->pos(), line.front());
    EXPECT_EQ(fitted->vertices.back()->pos(), line.back());
    EXPECT_NE(fitted->vertices.front()->pen, nullptr);
}

TEST(Simplify, FittingPartOfAShapeKeepsTheOutlineInOrder)
{
    FakeMeshDocument doc;
    std::vector<QPointF> line;
    for (int i = 0; i < 12; ++i)
        line.emplace_back(10 * i, 0);
    C2DMesh* shape = shapeThrough(doc, line);
    C2DMesh part(nullptr);
    // Takes points 2 to 7, x from 20 to 70, which leaves two untouched points before the run and
    // four after it.
    for (int i = 2; i < 8; ++i)
        part.appendVertex(shape->vertices[size_t(i)]);
    part.simplifyByFitting();
    // The call empties part itself, so no clearVertexList() is needed as in the Hausdorff tests.
    EXPECT_TRUE(part.vertices.empty());
    EXPECT_LT(shape->vertexCount(), 12);
    // The refitted points replace the selected run in place: x keeps growing along the outline.
    const std::vector<QPointF> result = positionsOf(shape);
    EXPECT_EQ(result.front(), line.front());
    EXPECT_EQ(result.back(), line.back());
    for (size_t i = 1; i < result.size(); ++i)
        EXPECT_GE(result[i].x(), result[i - 1].x()) << i;
    // Only the shape is left in frame 0: the handle meshes went with their points.
    EXPECT_EQ(doc.frame0.size(), 1u);
}

TEST(Simplify, WalkingThinsALongArcAndKeepsItsEnds)
{
    FakeMeshDocument doc;
    std::vector<QPointF> arc;
    for (int i = 0; i <= 30; ++i) {
        const double t = M_PI * i / 30;
        arc.emplace_back(50 * std::cos(t), 50 * std::sin(t));
    }
    C2DMesh* shape = shapeThrough(doc, arc);
    shape->walkingSimplify();
    EXPECT_LT(shape->vertexCount(), 31);
    expectNear(shape->vertices.front()->pos(), arc.front());
    expectNear(shape->vertices.back()->pos(), arc.back());
    // Every point left is still on the arc's circle: the slid predecessors stay on the curve.
    for (const C2DVertex* v : shape->vertices)
        EXPECT_NEAR(std::hypot(v->x, v->y), 50.0, 0.5);
}

// Every method keeps an animated line's motion: the points it keeps or makes stand on the line
// as the line stands on each frame. The refitting method's new points were hidden before the
// current frame and stood still after it.
TEST(Simplify, AnAnimatedLineAnimatesAsBeforeOnEveryFrame)
{
    // Method 0 removes flat points, 1 refits and 2 runs the default Hausdorff reduction; the trace
    // names the number in a failure.
    for (int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        FakeMeshDocument doc;
        std::vector<QPointF> wave;
        for (int i = 0; i < 24; ++i)
            wave.emplace_back(20.0 * i, 40.0 * std::sin(i * 0.3) + (i % 2) * 0.2);
        C2DMesh* line = shapeThrough(doc, wave);
        // Frame f shows the line moved 10 f to the right.
        for (C2DVertex* v : line->vertices) {
            v->cp1 = v->cp2 = C2DPoint{v->x, v->y};
            v->saveKeyFrame(0);
            for (int f = 1; f <= 10; ++f) {
                // Each frame starts from a copy of key 0, so the shifts don't add up: frame 3
                // stands at 30, not at 10 + 20 + 30.
                v->copyKeyFrame(0, f);
                C2DKeyFrame& key = v->keyFrames[f];
                key.x += 10.0f * f;
                key.cp1.x += 10.0f * f;
                key.cp2.x += 10.0f * f;
            }
        }
        // Simplifying on frame 4 leaves frames on both sides of the one shown; loading it puts the
        // live points at key 4, 40 to the right.
        doc.currentFrame = 4;
        line->loadKeyFrame(4, false);
        if (method == 0)
            line->removeFlatVertices();
        else if (method == 1)
            line->simplifyByFitting();
        else
            line->simplifyHausdorffDefault();
        // A method that removed nothing would pass the loop below without proving anything.
        ASSERT_LT(line->vertexCount(), 24);
        for (const C2DVertex* v : line->vertices) {
            ASSERT_GE(v->keyFrames.size(), 11);
            const C2DKeyFrame& here = v->keyFrames.at(4);
            EXPECT_EQ(QPointF(here.x, here.y), v->pos());
            for (int f = 0; f <= 10; ++f) {
                const C2DKeyFrame& key = v->keyFrames.at(f);
                EXPECT_FALSE(key.hidden) << "frame " << f;
                // A refitted point has no counterpart in the wave, so its motion is measured from
                // its own key 4: -40 at frame 0, +60 at frame 10.
                EXPECT_NEAR(key.x - here.x, 10.0f * (f - 4), 1e-3) << "frame " << f;
                EXPECT_NEAR(key.y, here.y, 1e-3) << "frame " << f;
            }
        }
    }
}
