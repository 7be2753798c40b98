/*
 * Checks how a vertex's live state (position, pen, spline handles) and its list of per-frame keys
 * follow each other. saveKeyFrame() moves the live state into a key and loadKeyFrame() moves a key
 * back onto the vertex, with the frame number as index into keyFrames. Opacity lives in the mesh's
 * fill colour or in the pen colour, depending on the shape's tool. Switching handles on adds a
 * second mesh to the document, whose vertices carry cp1 and cp2 and have keys of their own. Tests
 * that need a document around the mesh use FakeMeshDocument, the others a mesh or vertex built on
 * a null parent.
 */
#include "FakeMeshDocument.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CSplineCubicInterpolation.h"
#include "model/CTexture.h"

#include <gtest/gtest.h>

TEST(Vertex, NewVertexHasOneVisibleDefaultKey)
{
    C2DMesh mesh(nullptr);
    C2DVertex v(&mesh);
    ASSERT_EQ(v.keyFrames.size(), 1);
    EXPECT_EQ(v.keyFrames[0], C2DKeyFrame::defaultKey());
    // The list has one key, at index 0, so frames 1 and -1 lie outside it; a frame without a key
    // counts as hidden.
    EXPECT_FALSE(v.isHiddenAtFrame(0));
    EXPECT_TRUE(v.isHiddenAtFrame(1));
    EXPECT_TRUE(v.isHiddenAtFrame(-1));
}

TEST(Vertex, GrowingRepeatsTheLastKey)
{
    for (bool hideNew : {true, false}) {
        C2DVertex v(nullptr);
        C2DKeyFrame second;
        second.x = 7;
        v.keyFrames.append(second);
        // Keys 0 (default) and 1 (x = 7) exist, so asking for frame 4 adds indices 2, 3 and 4 as
        // copies of key 1. hideNew changes the hidden flag of the added keys and leaves their x
        // alone.
        v.ensureKeyFrame(4, hideNew);
        ASSERT_EQ(v.keyFrames.size(), 5);
        for (int i = 2; i < 5; ++i) {
            EXPECT_EQ(v.keyFrames[i].x, 7.0f);
            EXPECT_EQ(v.keyFrames[i].hidden, hideNew ? 1 : 0);
        }
    }
}

TEST(Vertex, SavingAndLoadingMoveTheLiveState)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape(101); // a stroke: opacity lives in the pen colour
    CPen pen;
    pen.width = 3;
    pen.angle = 45;
    C2DVertex* withPen = mesh->addVertex(1, 2, &pen, -1);
    C2DVertex* without = mesh->addVertex(5, 6, nullptr, -1);

    // Without a pen nothing on screen has a width, angle or opacity: the key keeps its own.
    without->keyFrames[0].width = 3;
    without->keyFrames[0].angle = 20;
    without->keyFrames[0].alpha = 0.5f;
    without->x = 8;
    without->saveKeyFrame(0);
    EXPECT_EQ(without->keyFrames[0].x, 8.0f);
    EXPECT_EQ(without->keyFrames[0].width, 3.0f);
    EXPECT_EQ(without->keyFrames[0].angle, 20.0f);
    EXPECT_EQ(without->keyFrames[0].alpha, 0.5f);

    // Key 1 has to exist before it can be written by index; a new vertex has key 0 alone.
    withPen->ensureKeyFrame(1, false);
    withPen->keyFrames[1].x = 10;
    withPen->keyFrames[1].width = 5;
    // An opacity of 1.7 is above the range. Loading cuts it to 1 on the pen colour and also in the
    // key itself, so the two agree afterwards.
    withPen->keyFrames[1].alpha = 1.7f;
    withPen->loadKeyFrame(1);
    EXPECT_EQ(withPen->x, 10.0f);
    EXPECT_EQ(withPen->pen->width, 5.0f);
    EXPECT_EQ(withPen->pen->color.alphaF(), 1.0);
    EXPECT_EQ(withPen->keyFrames[1].alpha, 1.0f);
}

// Leaving a frame stores the pose on screen into its keys: a key just loaded is stored back as it
// was, whatever the pose cannot show (no pen, an opacity between two steps of a colour, a hidden
// shape), and what the user changes on screen is still stored.
TEST(Vertex, StoringAKeyJustLoadedLeavesItAsItWas)
{
    struct Row
    {
        const char* what;
        int toolId; // 100 keeps the opacity in the fill colour, 101 in the pen colour
        bool withPen;
        C2DKeyFrame key;
        float firstAlpha = -1; // the first point's own opacity, when it has another
    };
    C2DKeyFrame fresh; // a new point's key: width 0, which no pen gave it
    C2DKeyFrame inBetween;
    inBetween.x = 4;
    inBetween.width = 2.5f;
    inBetween.alpha = 0.123456789f;
    C2DKeyFrame hidden = inBetween;
    hidden.invalidate();
    hidden.alpha = 0.3f;
    const Row rows[] = {
        {"a point without a pen", 1001, false, fresh},
        {"a hidden point without a pen", 101, false, hidden},
        {"an in-between opacity of a stroke", 101, true, inBetween},
        {"an in-between opacity of a filled shape", 100, true, inBetween},
        {"a hidden stroke", 101, true, hidden},
        {"points of joined filled shapes, each with its opacity", 100, true, inBetween, 0.75f},
    };
    for (const Row& row : rows) {
        FakeMeshDocument doc;
        C2DMesh* mesh = doc.addShape(row.toolId);
        CPen pen;
        std::vector<C2DVertex*> points;
        for (int i = 0; i < 3; ++i)
            points.push_back(mesh->addVertex(float(i), 0, row.withPen ? &pen : nullptr, -1));
        // Frames 0 and 2 get the same key as frame 1, and whole lists are compared below, so a
        // save that touched a neighbouring frame would show up too.
        for (C2DVertex* v : points)
            v->keyFrames = QVector<C2DKeyFrame>(3, row.key);
        // A negative firstAlpha means the row has no separate opacity. Otherwise point 0 differs
        // from the other two although the three share one fill colour, which can show a single
        // opacity.
        if (row.firstAlpha >= 0)
            for (C2DKeyFrame& key : points.front()->keyFrames)
                key.alpha = row.firstAlpha;
        // QVector shares its data until one side is written, so these copies keep the old keys
        // when a save changes the vertex's list.
        std::vector<QVector<C2DKeyFrame>> before;
        for (const C2DVertex* v : points)
            before.push_back(v->keyFrames);
        mesh->loadKeyFrame(1, false);
        const qreal shownFill = mesh->fillColor.alphaF();
        mesh->saveKeyFrame(1);
        // The second save starts from what the first one left behind, so storing must be
        // repeatable and not just right once after a load.
        mesh->saveKeyFrame(1);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(points[i]->keyFrames == before[i]) << row.what << ", point " << i;
        // The edits below go through v->pen, which is null in these rows.
        if (!row.withPen)
            continue;
        for (C2DVertex* v : points)
            v->pen->width = 6;
        // With tool 100 the loop sets the one fill colour of the mesh three times; with tool 101
        // it goes through the pen of the point at hand.
        for (C2DVertex* v : points)
            (row.toolId == 100 ? mesh->fillColor : v->pen->color).setAlphaF(0.5);
        mesh->saveKeyFrame(1);
        for (const C2DVertex* v : points) {
            EXPECT_EQ(v->keyFrames[1].width, 6.0f) << row.what;
            // QColor keeps 16-bit channels: 0.5 is stored as 32768 of 65535 and reads back as
            // about 0.500008, hence the tolerance.
            EXPECT_NEAR(v->keyFrames[1].alpha, 0.5f, 1e-4f) << row.what;
        }
        // The fill set back to the opacity first shown is a change too.
        mesh->fillColor.setAlphaF(shownFill);
        // The keys hold about 0.5 by now, so a save that still took the first shown opacity for
        // "unchanged since loading" would leave 0.5 in them.
        mesh->saveKeyFrame(1);
        // With tool 101 the opacity is in the pen colour, so the fill change says nothing about
        // those keys.
        if (row.toolId == 100) {
            EXPECT_EQ(points.front()->keyFrames[1].alpha, float(shownFill)) << row.what;
        }
    }
}

TEST(Vertex, NearestOfPrefersTheFirstOfEquals)
{
    C2DVertex origin(0, 0), left(-1, 0), right(1, 0);
    // Both candidates are at distance 1, so the order of the list decides; an empty list gives
    // null.
    EXPECT_EQ(origin.nearestOf({&left, &right}), &left);
    EXPECT_EQ(origin.nearestOf({}), nullptr);
}

TEST(Vertex, CopyPenOntoAPenChangesOnlyItsTexture)
{
    C2DMesh mesh(nullptr);
    CTexture texture("grain");
    CPen pen;
    pen.texture = &texture;
    pen.textureName = "grain";
    pen.width = 9;
    C2DVertex* source = mesh.addVertex(0, 0, &pen, -1);
    CPen other;
    other.width = 2;
    C2DVertex* target = mesh.addVertex(1, 1, &other, -1);
    C2DVertex* bare = mesh.addVertex(2, 2, nullptr, -1);

    // The target has a pen already: it takes the texture and its name but keeps its width of 2
    // instead of 9.
    source->copyPenTo(target);
    EXPECT_EQ(target->pen->texture, &texture);
    EXPECT_EQ(target->pen->textureName, "grain");
    EXPECT_EQ(target->pen->width, 2.0f);

    // Without a pen of its own the target receives the full one, width included.
    source->copyPenTo(bare);
    ASSERT_NE(bare->pen, nullptr);
    EXPECT_EQ(bare->pen->width, 9.0f);

    bare->pen->texture = nullptr;
    C2DVertex* penless = mesh.addVertex(3, 3, nullptr, -1);
    // A source without a pen takes the pen away from the target.
    penless->copyPenTo(bare);
    EXPECT_EQ(bare->pen, nullptr);
}

TEST(Vertex, HandlesOfALoneVertexSitOnIt)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = mesh->addVertex(4, 5, nullptr, -1);
    // With no neighbour there is no spline direction to follow, so both handles fall on the vertex
    // itself at (4, 5).
    v->setControlPointsEditables(true);
    EXPECT_TRUE(v->isControlPointsEditables);
    EXPECT_EQ(v->cp1, (C2DPoint{4, 5}));
    EXPECT_EQ(v->cp2, (C2DPoint{4, 5}));
    ASSERT_NE(v->handleMesh, nullptr);
    EXPECT_TRUE(doc.frame0.contains(v->handleMesh));
    EXPECT_TRUE(mesh->hasEditableControlPoints);
}

TEST(Vertex, FirstVertexMirrorsTheSplinesStartHandle)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 0.0f}})
        mesh->addVertex(x, y, nullptr, -1);
    const CSplineCubicInterpolation spline(mesh, false, CanvasView());
    C2DVertex* first = mesh->vertices[0];
    first->setControlPointsEditables(true);
    // No segment leads into the first vertex, so its cp1 is the start handle of the first segment
    // mirrored through the vertex. The vertex is at the origin, which makes the mirror image 2 * 0
    // - handle, a plain change of sign.
    const QPointF handle = spline.controlPoint(1);
    EXPECT_FLOAT_EQ(first->cp1.x, float(-handle.x()));
    EXPECT_FLOAT_EQ(first->cp1.y, float(-handle.y()));
    EXPECT_FLOAT_EQ(first->cp2.x, float(handle.x()));
}

TEST(Vertex, SwitchingHandlesOnKeepsTheAnimation)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    mesh->addVertex(0, 0, nullptr, -1);
    C2DVertex* v = mesh->addVertex(10, 0, nullptr, -1);
    mesh->addVertex(20, 0, nullptr, -1);
    mesh->saveKeyFrame(0);
    // Frames 1 to 10 repeat the pose of frame 0 with y = 0. The save further down writes y = 30
    // into key 10 alone, which is why key 5 still reads 0.
    mesh->ensureKeyFrame(10);
    for (C2DVertex* p : mesh->vertices)
        p->y = 30;
    mesh->saveKeyFrame(10);
    // The live pose is that of frame 10, so the document has to stand there when the handles are
    // switched on.
    doc.currentFrame = 10;

    v->setControlPointsEditables(true);
    ASSERT_NE(v->handleMesh, nullptr);
    // Frame 0 keeps its pose; its handles sit at the same offset as the live ones.
    EXPECT_EQ(v->keyFrames[0].y, 0.0f);
    EXPECT_EQ(v->keyFrames[5].y, 0.0f);
    EXPECT_FLOAT_EQ(v->keyFrames[0].cp1.x - v->keyFrames[0].x, v->cp1.x - v->x);
    EXPECT_FLOAT_EQ(v->keyFrames[0].cp1.y - v->keyFrames[0].y, v->cp1.y - v->y);
    C2DVertex* handle = v->handleMesh->vertices[0];
    EXPECT_EQ(handle->keyFrames.size(), v->keyFrames.size());
    EXPECT_FLOAT_EQ(handle->keyFrames[0].y, v->keyFrames[0].cp1.y);
    EXPECT_EQ(handle->keyFrames[0].hidden, 0);

    // Loading an old frame puts the handles where that frame's pose has them.
    for (C2DMesh* m : doc.frame0)
        m->loadKeyFrame(0, false);
    EXPECT_FLOAT_EQ(v->cp1.y, v->keyFrames[0].cp1.y);

    v->setControlPointsEditables(false);
    EXPECT_EQ(v->handleMesh, nullptr);
    EXPECT_EQ(doc.frame0.size(), 1u);
    EXPECT_FALSE(mesh->hasEditableControlPoints);
}

TEST(Vertex, DeletingAVertexDeletesItsHandleMesh)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = mesh->addVertex(1, 1, nullptr, -1);
    v->setControlPointsEditables(true);
    ASSERT_EQ(doc.frame0.size(), 2u);
    // Removing the vertex takes its handle mesh out of the document and out of the shape's own
    // list.
    mesh->removeVertexAndDelete(v, true);
    EXPECT_EQ(doc.frame0.size(), 1u);
    EXPECT_TRUE(mesh->handleMeshes.empty());
}

TEST(Vertex, TruncatingAHandleVertexCutsItsJoinedVertexToo)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = mesh->addVertex(1, 1, nullptr, -1);
    v->ensureKeyFrame(9, false);
    v->setControlPointsEditables(true);
    C2DVertex* handle = v->handleMesh->vertices[1];
    handle->ensureKeyFrame(9, false);
    // Frames 0 to 3 stay, which makes four keys. The cut on a handle reaches the vertex it belongs
    // to, so their key lists end at the same frame.
    handle->truncateKeyFramesAfter(3);
    EXPECT_EQ(handle->keyFrames.size(), 4);
    EXPECT_EQ(v->keyFrames.size(), 4);
}

TEST(Vertex, HandleVertexSelectsItsJoinedVertexWhenKeyed)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = mesh->addVertex(1, 1, nullptr, -1);
    v->resetHandles(true);
    C2DVertex* handle = v->handleMesh->vertices[0];
    handle->selectRelated();
    EXPECT_TRUE(doc.selection.hasVertex(v));
    // Three vertices enter the selection, more than the handle and its vertex; deselectRelated()
    // takes them out again.
    EXPECT_EQ(doc.selection.vertexCount(), 3);
    handle->deselectRelated();
    EXPECT_EQ(doc.selection.vertexCount(), 0);
}

TEST(Vertex, StraighteningPutsBothHandlesOfTheSegmentOnItsEnds)
{
    FakeMeshDocument doc;
    C2DMesh* mesh = doc.addShape();
    C2DVertex* a = mesh->addVertex(0, 0, nullptr, -1);
    C2DVertex* b = mesh->addVertex(10, 5, nullptr, -1);
    mesh->addVertex(20, 0, nullptr, -1);
    // cp2 of a and cp1 of b shape the segment between them. With each on its own end the curve
    // becomes a straight line.
    a->straightenSegmentTo(b);
    EXPECT_TRUE(a->k && b->k);
    EXPECT_EQ(a->cp2, (C2DPoint{0, 0}));
    EXPECT_EQ(b->cp1, (C2DPoint{10, 5}));
    ASSERT_TRUE(a->handleMesh && b->handleMesh);
    // In a handle mesh, vertex 0 stands for cp1 and vertex 1 for cp2; both have to move along with
    // the control points.
    EXPECT_EQ(a->handleMesh->vertices[1]->pos(), a->pos());
    EXPECT_EQ(b->handleMesh->vertices[0]->pos(), b->pos());
    EXPECT_NE(b->cp2, b->cp1); // the other handle keeps its spline direction
}
