/*
 * Covers the structure around C2DMesh: adding and removing vertices, brush links, draw order,
 * cloning, path sampling, render points, locks and ownership. A vertex made by addVertex belongs
 * to its mesh, while appendVertex only lists a vertex that another mesh owns, and several tests
 * turn on that difference. Tests that need indexes, tools or a selection build a FakeMeshDocument.
 * The last part swaps in a handle tool whose meshes count themselves, so that a handle mesh never
 * deleted shows as a count that stays too high.
 */
#include "FakeMeshDocument.h"

#include "model/C2DMesh.h"
#include "model/CBasicMeshTool.h"
#include "model/CPen.h"

#include <gtest/gtest.h>

TEST(Mesh, AddedVertexTakesForegroundColourWithThePensAlpha)
{
    C2DMesh mesh(nullptr);
    mesh.foregroundColor = QColor(10, 20, 30);
    CPen pen;
    pen.color.setAlphaF(0.5);
    C2DVertex* v = mesh.addVertex(3, 4, &pen, -1);
    EXPECT_EQ(v->color.rgb(), QColor(10, 20, 30).rgb());
    // Compared with the pen's own alpha, since 0.5 is rounded when the colour stores it.
    EXPECT_EQ(v->color.alpha(), pen.color.alpha());
    ASSERT_EQ(v->keyFrames.size(), 1);
    EXPECT_EQ(v->keyFrames[0].x, 3.0f);
    EXPECT_EQ(v->keyFrames[0].y, 4.0f);
    // The key's alpha is separate from the colour's and starts at full, whatever the pen has.
    EXPECT_EQ(v->keyFrames[0].alpha, 1.0f);
    ASSERT_NE(v->pen, nullptr);
    // The vertex needs a pen of its own: the local pen is destroyed before the mesh.
    EXPECT_NE(v->pen, &pen);
}

TEST(Mesh, InsertedVertexFollowsItsNeighboursFramesAndWidth)
{
    C2DMesh mesh(nullptr);
    CPen pen;
    C2DVertex* r = mesh.addVertex(0, 0, &pen, -1);
    C2DKeyFrame visible;
    visible.width = 2.5f;
    visible.angle = 30;
    visible.alpha = 0.5f;
    C2DKeyFrame hidden = visible;
    hidden.hidden = 1;
    // The middle frame is hidden, so one neighbour shows both what is inherited on shown frames
    // and what happens on hidden ones.
    r->keyFrames = {visible, hidden, visible};

    // No pen is passed, yet the new vertex must end up with one.
    C2DVertex* v = mesh.insertVertex(0, 10, 20, nullptr, false);
    EXPECT_EQ(mesh.vertices[0], v);
    ASSERT_NE(v->pen, nullptr);
    ASSERT_EQ(v->keyFrames.size(), 3);
    // On a frame where the neighbour is hidden, the new vertex gets a cleared key and inherits
    // nothing.
    EXPECT_EQ(v->keyFrames[1], C2DKeyFrame::clearedKey());
    for (int f : {0, 2}) {
        const C2DKeyFrame& k = v->keyFrames[f];
        EXPECT_EQ(k.x, 10.0f);
        EXPECT_EQ(k.y, 20.0f);
        EXPECT_EQ(k.hidden, 0);
        EXPECT_EQ(k.width, 2.5f); // the outline keeps its width on other frames
        EXPECT_EQ(k.angle, 30.0f);
        EXPECT_EQ(k.alpha, 0.5f);
    }
}

TEST(Mesh, RemovingAPointerListedTwiceRemovesTheFirstOnly)
{
    C2DMesh shape(nullptr);
    C2DVertex* a = shape.addVertex(0, 0, nullptr, -1);
    C2DVertex* b = shape.addVertex(1, 0, nullptr, -1);
    C2DMesh group(nullptr);
    for (C2DVertex* v : {a, b, a, b, a})
        group.appendVertex(v);
    // Only the first a goes, which leaves b, a, b, a. Removing duplicates then keeps the first of
    // each pointer, in order: b, a.
    EXPECT_TRUE(group.removeVertex(a));
    EXPECT_EQ(group.vertices, (std::vector<C2DVertex*>{b, a, b, a}));
    group.removeDuplicateVertices();
    EXPECT_EQ(group.vertices, (std::vector<C2DVertex*>{b, a}));
    group.clearVertexList();
}

TEST(Mesh, GroupsNeverDeleteTheVerticesTheyList)
{
    C2DMesh shape(nullptr);
    C2DVertex* a = shape.addVertex(0, 0, nullptr, -1);
    {
        auto* group = new C2DMesh(nullptr);
        group->appendVertex(a);
        group->addVertex(5, 5, nullptr, -1);
        delete group; // deletes only its own vertex
    }
    // Reading the vertex after the group is gone checks that the group deleted only what it owned.
    EXPECT_EQ(a->owner, &shape);
    EXPECT_EQ(a->x, 0.0f);
}

TEST(Mesh, BrushLinksStayTwoSided)
{
    FakeMeshDocument doc;
    C2DMesh* shape = doc.addShape();
    C2DMesh* brush = doc.addShape(101);
    shape->addBrush(brush);
    // The second link must change nothing: each side lists the other once.
    shape->addBrush(brush);
    EXPECT_EQ(shape->brushes, (std::vector<C2DMesh*>{brush}));
    EXPECT_EQ(brush->brushOwners, (std::vector<C2DMesh*>{shape}));
    shape->removeBrush(brush);
    EXPECT_TRUE(shape->brushes.empty());
    EXPECT_TRUE(brush->brushOwners.empty());

    shape->addBrush(brush);
    // Deleting the brush has to take it out of the shape's list too, or the shape would keep a
    // pointer to a deleted mesh.
    doc.frame0.deleteMesh(brush);
    EXPECT_TRUE(shape->brushes.empty());
}

TEST(Mesh, DrawOrderFollowsBrushOwnersAndJoinedVertices)
{
    FakeMeshDocument doc;
    std::vector<C2DMesh*> shapes;
    for (int i = 0; i < 7; ++i)
        shapes.push_back(doc.addShape());
    C2DMesh* brush = doc.addShape(101);
    shapes[5]->addBrush(brush);
    shapes[3]->addBrush(brush);
    // The brush itself sits at index 7, after the seven shapes. It draws at the lowest index among
    // its owners, 3, although the owner at 5 was linked first.
    EXPECT_EQ(brush->drawOrderIndex(), 3);

    C2DVertex* v = shapes[2]->addVertex(0, 0, nullptr, -1);
    v->setControlPointsEditables(true);
    ASSERT_NE(v->handleMesh, nullptr);
    // The handle mesh is added to the document's list behind the brush, at 8, but draws with the
    // shape whose vertex it is joined to, at 2.
    EXPECT_EQ(v->handleMesh->indexInDocument(), 8);
    EXPECT_EQ(v->handleMesh->drawOrderIndex(), 2);
}

TEST(Mesh, CloneCopiesKeysBrushesAndHandles)
{
    FakeMeshDocument doc;
    C2DMesh* shape = doc.addShape();
    C2DMesh* brush = doc.addShape(101);
    brush->addVertex(0, 0, nullptr, -1);
    shape->addBrush(brush);
    C2DVertex* plain = shape->addVertex(0, 0, nullptr, -1);
    // Four keys instead of one, so that comparing the copied list means something.
    plain->ensureKeyFrame(3, true);
    C2DVertex* handled = shape->addVertex(10, 0, nullptr, -1);
    handled->setControlPointsEditables(true);

    std::unique_ptr<C2DMesh> copy(shape->clone(true));
    ASSERT_EQ(copy->brushes.size(), 1u);
    C2DMesh* brushCopy = copy->brushes[0];
    EXPECT_NE(brushCopy, brush);
    EXPECT_EQ(brushCopy->brushOwners, (std::vector<C2DMesh*>{copy.get()}));
    EXPECT_EQ(copy->vertices[0]->keyFrames, plain->keyFrames);
    EXPECT_FALSE(copy->vertices[0]->isControlPointsEditables);
    C2DVertex* handledCopy = copy->vertices[1];
    EXPECT_TRUE(handledCopy->isControlPointsEditables);
    ASSERT_NE(handledCopy->handleMesh, nullptr);
    // The copied handle mesh remembers which mesh it came from, but is joined to the copied vertex
    // and not to the original.
    EXPECT_EQ(handledCopy->handleMesh->cloneSource(), handled->handleMesh);
    EXPECT_EQ(handledCopy->handleMesh->joinVertex(), handledCopy);
    // Cloning leaves the document's list alone; as the copy is in no list, its vertices own the
    // handle meshes.
    EXPECT_FALSE(doc.frame0.contains(handledCopy->handleMesh));
    EXPECT_TRUE(copy->hasEditableControlPoints);
    // The brush copy is in no list either and is deleted here by hand, while the shape copy is
    // still alive.
    delete brushCopy;
}

TEST(Mesh, SampledPathEndsOnlyAtTheListsLastVertex)
{
    C2DMesh mesh(nullptr);
    for (float x : {0.0f, 8.0f, 16.0f}) {
        C2DVertex* v = mesh.addVertex(x, 0, nullptr, -1);
        // Control points on the vertices make both segments straight, so y stays 0 and x runs from
        // 0 to 16.
        v->cp1 = v->cp2 = {x, 0};
    }
    const auto whole = sampleBezierPath(mesh.vertices, 8, 0, 2);
    // Two segments of 8 steps give 16 points, and the last vertex of the list adds one more.
    ASSERT_EQ(whole.size(), 17u);
    EXPECT_EQ(whole.back().x, 16.0f);
    const auto first = sampleBezierPath(mesh.vertices, 8, 0, 1);
    // This range stops at a vertex that is not the list's last, so its end point at x 8 is left
    // out and only the 8 steps remain.
    ASSERT_EQ(first.size(), 8u);
    EXPECT_LT(first.back().x, 8.0f);
    EXPECT_TRUE(sampleBezierPath(mesh.vertices, 8, 1, 1).empty());
}

TEST(Mesh, RenderPointsAreReused)
{
    C2DMesh mesh(nullptr);
    C2DVertex source(nullptr);
    mesh.addRenderPoint(1, 2, &source);
    mesh.addRenderPoint(3, 4, nullptr);
    mesh.clearRenderPoints();
    // Clearing resets the count but keeps the storage, so the next point must land in the same
    // memory.
    const C2DVertex* storage = mesh.renderPoints().data();
    mesh.addRenderPoint(5, 6, nullptr);
    EXPECT_EQ(mesh.renderPoints().data(), storage);
    EXPECT_EQ(mesh.renderPointCount(), 1u);
    EXPECT_EQ(mesh.renderPoints()[0].x, 5.0f);
    // Passing null does not reset the reused slot: it still names the source set before the clear.
    EXPECT_EQ(mesh.renderPoints()[0].sourceVertex(), &source);
}

TEST(Mesh, LockAndSelectionQueries)
{
    FakeMeshDocument doc;
    C2DMesh* shape = doc.addShape();
    C2DVertex* a = shape->addVertex(0, 0, nullptr, -1);
    EXPECT_TRUE(shape->isFullySelected()); // a lone point counts as selected
    C2DVertex* b = shape->addVertex(1, 0, nullptr, -1);
    EXPECT_FALSE(shape->isFullySelected());
    doc.selectVertex(a, false);
    doc.selectVertex(b, false);
    EXPECT_TRUE(shape->isFullySelected());

    auto* locking = new C2DMesh(nullptr);
    locking->appendVertex(a);
    locking->locked = true;
    auto* other = new C2DMesh(nullptr);
    other->appendVertex(a);
    other->appendVertex(b);
    doc.groups = {locking, other};
    // This group is not locked, so applying its state frees b, which no other group holds. The
    // point a stays locked through the first group.
    other->applyGroupLock();
    EXPECT_TRUE(a->locked); // another locked group still holds it
    EXPECT_FALSE(b->locked);
    // With one of the two points locked, the argument decides the answer: true reports a partly
    // locked shape as locked, false does not.
    EXPECT_TRUE(shape->isLocked(true));
    EXPECT_FALSE(shape->isLocked(false));
}

namespace {

// Shared by all counted meshes, so a test has to bring it back to 0.
int g_meshesAlive = 0;

struct CountedMesh : C2DMesh
{
    explicit CountedMesh(IMeshTool* tool) : C2DMesh(tool) { ++g_meshesAlive; }
    ~CountedMesh() override { --g_meshesAlive; }
};

struct CountingHandleTool : CBasicMeshTool
{
    CountingHandleTool() : CBasicMeshTool(1001, traitsOf(1001)) {}
    // Passing this as the tool lets clones of a handle mesh be made, and so counted, by the same
    // tool.
    C2DMesh* createMesh() override { return new CountedMesh(this); }
};

} // namespace

// A document whose handle tool counts the handle meshes alive.
struct CountingDocument : FakeMeshDocument
{
    CountingHandleTool handleTool;
    IMeshTool* documentToolById(int id) override
    {
        // Only handle meshes are counted; other ids still go to the ordinary fake tools.
        return id == 1001 ? &handleTool : FakeMeshDocument::documentToolById(id);
    }
};

TEST(Mesh, EveryHandleMeshIsDeletedOnceWhateverOwnsIt)
{
    {
        CountingDocument doc;
        C2DMesh* shape = doc.addShape();
        shape->addVertex(0, 0, nullptr, -1);
        shape->addVertex(9, 0, nullptr, -1);
        for (C2DVertex* v : shape->vertices)
            v->setControlPointsEditables(true);
        // The shape itself comes from an uncounted tool, so two points with handles make 2.
        EXPECT_EQ(g_meshesAlive, 2);

        // A copy in no list owns its handle meshes through its vertices.
        std::unique_ptr<C2DMesh> loose(shape->clone(false));
        EXPECT_EQ(g_meshesAlive, 4);
        loose.reset();
        EXPECT_EQ(g_meshesAlive, 2);

        // In another list (an undo snapshot) the list owns them, listed before or after.
        CMeshList snapshot;
        snapshot.append(shape->clone(false));
        // Here the shape stands before its handle meshes in the list; the second copy below is
        // listed after its own. Deleting must work in both orders, with neither the vertices nor
        // the list deleting a mesh twice.
        for (C2DMesh* h : snapshot.front()->handleMeshes)
            snapshot.append(h);
        C2DMesh* second = shape->clone(false);
        for (C2DMesh* h : second->handleMeshes)
            snapshot.append(h);
        snapshot.append(second);
        // Two in the document and two for each of the two copies.
        EXPECT_EQ(g_meshesAlive, 6);
        snapshot.deleteAll();
        EXPECT_EQ(g_meshesAlive, 2);
    }
    // Checked outside the block, once the document has been destroyed with everything it owned.
    EXPECT_EQ(g_meshesAlive, 0);
}
