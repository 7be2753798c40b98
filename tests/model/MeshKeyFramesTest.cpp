/*
 * Exercises the operations of C2DMesh that write, copy, move, stretch, interpolate and hide the
 * keys of its vertices. The index in keyFrames is the frame number, so a list that reaches frame 5
 * has six keys. Most tests fill a vertex with known x values, run one mesh operation and compare
 * the x values of a stretch of frames afterwards. The two tests of keyframed interpolation need a
 * FakeMeshDocument, which holds the markers; the others use a mesh without a tool or document.
 */
#include "FakeMeshDocument.h"

#include "model/C2DMesh.h"
#include "model/CMathCommon.h"

#include <gtest/gtest.h>

namespace {

// A one-vertex shape whose keys at frames 0.. have the given x.
C2DVertex* vertexWithKeys(C2DMesh* mesh, std::initializer_list<float> xs)
{
    C2DVertex* v = mesh->addVertex(0, 0, nullptr, -1);
    // addVertex leaves a first key behind, which would push the given values one frame on.
    v->keyFrames.clear();
    for (float x : xs) {
        C2DKeyFrame k;
        k.x = x;
        v->keyFrames.append(k);
    }
    return v;
}

// Both ends are included, and the list must already reach frame last.
std::vector<float> xsOf(const C2DVertex* v, int first, int last)
{
    std::vector<float> xs;
    for (int f = first; f <= last; ++f)
        xs.push_back(v->keyFrames[f].x);
    return xs;
}

} // namespace

TEST(MeshKeyFrames, APointDrawnLateDoesNotExistBefore)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = mesh.addVertex(3, 4, nullptr, -1);
    // The save grows the list from one key to six: frames 0 to 4 are filled as hidden, and frame 5
    // takes the vertex's place.
    mesh.saveKeyFrame(5);
    ASSERT_EQ(v->keyFrames.size(), 6);
    for (int f = 0; f < 5; ++f)
        EXPECT_TRUE(v->isHiddenAtFrame(f)) << f;
    EXPECT_FALSE(v->isHiddenAtFrame(5));
    EXPECT_EQ(v->keyFrames[5].x, 3.0f);
    EXPECT_TRUE(mesh.isHiddenAtFrame(4));
    EXPECT_FALSE(mesh.isHiddenAtFrame(5));
}

TEST(MeshKeyFrames, UnchangedSaveSharesTheKeyList)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {1, 2, 3});
    v->x = 2;
    mesh.saveKeyFrame(1);
    // The snapshot is taken after a first save, so the second one finds nothing to change. QVector
    // shares its data until someone writes, so even writing an equal key would detach the list and
    // fail the check below.
    const QVector<C2DKeyFrame> snapshot = v->keyFrames;
    mesh.saveKeyFrame(1);
    EXPECT_TRUE(v->keyFrames.isSharedWith(snapshot));
}

TEST(MeshKeyFrames, MovingARangeClearsTheSource)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {0, 1, 2, 3, 4});
    // Frames 2 to 4 move onto 3 to 5, so frames 3 and 4 are source and destination at once. They
    // must be read before they are overwritten and must not be cleared afterwards; only frame 2
    // ends up cleared.
    mesh.copyFrameRange(2, 4, 3, true, false);
    EXPECT_EQ(xsOf(v, 3, 5), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(v->keyFrames[2], C2DKeyFrame::clearedKey());
}

TEST(MeshKeyFrames, ReverseCopyWritesTheRangeBackwards)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {0, 1, 2});
    // A first frame above the last one is valid here: frame 2 lands on 10 and frame 0 on 12, far
    // beyond the three keys the list had.
    mesh.copyFrameRange(2, 0, 10, false, true);
    EXPECT_EQ(xsOf(v, 10, 12), (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(xsOf(v, 0, 2), (std::vector<float>{0, 1, 2}));
}

TEST(MeshKeyFrames, StretchStartsWithAnInBetween)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {0, 10, 20});
    // Each pair of neighbouring keys gives its middle and then its later key: 0 and 10 give 5, 10,
    // and 10 and 20 give 15, 20. The pose of the old frame 0 does not survive.
    mesh.stretchFrameRange(0, 2, 0, 2);
    EXPECT_EQ(xsOf(v, 0, 3), (std::vector<float>{5, 10, 15, 20}));
}

TEST(MeshKeyFrames, KeyframedInterpolationUsesTheFirstMarkersCurve)
{
    FakeMeshDocument doc;
    doc.markers = {{0, CMathCommon::EaseIn}, {10, CMathCommon::Linear}};
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = vertexWithKeys(mesh, {0});
    v->ensureKeyFrame(9, false);
    const CInterpolationResult r = mesh->interpolateKeyFrames(0, 10, {}, 0);
    // Frame 10 lies beyond the list: it is grown before it is read.
    ASSERT_EQ(v->keyFrames.size(), 11);
    EXPECT_TRUE(r.keyframed);
    // The markers at 0 and 10 hold the end poses, so only frames 1 to 9 count.
    EXPECT_EQ(r.count, 9);
    // Frame 10 exists only since the first call; now it gets an end pose and the same range is
    // interpolated again.
    v->keyFrames[10].x = 100;
    mesh->interpolateKeyFrames(0, 10, {}, 0);
    // Halfway from 0 to 100 the ease-in curve gives 25, where the second marker's linear curve
    // would give 50.
    EXPECT_FLOAT_EQ(v->keyFrames[5].x, 25.0f);
    EXPECT_EQ(v->keyFrames[0].x, 0.0f);
}

TEST(MeshKeyFrames, KeyframedInterpolationReachesAMarkerBeyondTheRange)
{
    FakeMeshDocument doc;
    doc.markers = {{0, CMathCommon::Linear}, {20, CMathCommon::Linear}};
    C2DMesh* mesh = doc.addShape();
    C2DVertex* v = vertexWithKeys(mesh, {0, 0, 0});
    const CInterpolationResult r = mesh->interpolateKeyFrames(0, 5, {}, 0);
    EXPECT_EQ(r.count, 5);
    // The end pose is read at the marker on frame 20, so the list grows to 21 keys although the
    // range stops at frame 5.
    EXPECT_EQ(v->keyFrames.size(), 21);
}

TEST(MeshKeyFrames, FreeInterpolationRampsTowardsTheNextPose)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {9, 9, 9, 9, 0, 0, 0, 0, 8});
    C2DVertex* kept = vertexWithKeys(&mesh, {0, 0, 0, 0, 0, 0, 0, 0, 8});
    // The range is given backwards. From 0 at frame 4 to 8 at frame 8 the step is 2 a frame; the
    // 9s before frame 4 must play no part. The vertex passed in the list keeps its keys.
    const CInterpolationResult r = mesh.interpolateKeyFrames(8, 4, {kept}, 0);
    EXPECT_FALSE(r.keyframed);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(xsOf(v, 4, 8), (std::vector<float>{0, 2, 4, 6, 8}));
    EXPECT_EQ(xsOf(kept, 4, 8), (std::vector<float>{0, 0, 0, 0, 8}));
}

TEST(MeshKeyFrames, InvalidatingHidesTheShapeAtTheCurrentFrame)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {1, 2, 3});
    // A range whose first frame lies after its last is empty and hides nothing.
    mesh.invalidateKeyFrameRange(2, 1, 1, nullptr);
    EXPECT_FALSE(v->isHiddenAtFrame(1));
    // The range reaches past the three keys, so the list grows to frame 4. It also covers the
    // current frame 1, which is why the mesh itself becomes hidden.
    mesh.invalidateKeyFrameRange(1, 4, 1, nullptr);
    EXPECT_EQ(v->keyFrames.size(), 5);
    EXPECT_TRUE(v->isHiddenAtFrame(1) && v->isHiddenAtFrame(4));
    EXPECT_FALSE(v->isHiddenAtFrame(0));
    EXPECT_TRUE(mesh.isHidden);
}

TEST(MeshKeyFrames, CopyingASelectedPointCopiesItsWholeShapeFrame)
{
    C2DMesh shape(nullptr);
    C2DVertex* a = vertexWithKeys(&shape, {1, 2});
    C2DVertex* b = vertexWithKeys(&shape, {5, 6});
    a->keyFrames[0].hidden = 1;
    b->keyFrames[0].hidden = 1;
    C2DMesh selection(nullptr);
    // The selection lists only one of the shape's two points; the copy has to find the other
    // through the shape that owns them.
    selection.appendVertex(a);
    selection.copyKeyFrame(0, 1);
    EXPECT_TRUE(a->isHiddenAtFrame(1));
    EXPECT_TRUE(b->isHiddenAtFrame(1)); // never partly hidden
    EXPECT_EQ(b->keyFrames[1].x, 5.0f);
    selection.clearVertexList();
}

TEST(MeshKeyFrames, LoadingBeyondTheListRepeatsTheLastPose)
{
    C2DMesh mesh(nullptr);
    C2DVertex* v = vertexWithKeys(&mesh, {1, 7});
    // Beyond the end the place still comes from the last key, 7, while the mesh counts as hidden.
    mesh.loadKeyFrame(4, true);
    EXPECT_EQ(v->x, 7.0f);
    EXPECT_TRUE(mesh.isHidden);
    mesh.setKeyFrameCount(2);
    EXPECT_EQ(mesh.keyFrameCount(), 2);
}

// A point added to a shape that has keys (drawing point by point went on after a frame change)
// takes the shape's visibility on each of its frames, before the current one and after it, at its
// own place: the shape is never left partly hidden. A shape whose points are all new still does
// not exist before the frame.
TEST(MeshKeyFrames, APointAddedLateToAShownShapeShowsWhereTheShapeShows)
{
    C2DMesh shape(nullptr);
    C2DVertex* a = vertexWithKeys(&shape, {1, 1, 1, 1, 1, 1, 1, 1});
    C2DVertex* b = vertexWithKeys(&shape, {2, 2, 2, 2, 2, 2, 2, 2});
    // One hidden frame lies before the current frame 5 and one after it, so both directions are
    // checked.
    for (C2DVertex* v : {a, b}) {
        v->keyFrames[2].invalidate();
        v->keyFrames[7].invalidate();
    }
    shape.loadKeyFrame(5, false);
    C2DVertex* c = shape.addVertex(9, 4, nullptr, -1);
    shape.saveKeyFrame(5);
    ASSERT_EQ(c->keyFrames.size(), 8);
    for (int f = 0; f <= 7; ++f) {
        EXPECT_EQ(c->isHiddenAtFrame(f), f == 2 || f == 7) << f;
        EXPECT_EQ(c->isHiddenAtFrame(f), a->isHiddenAtFrame(f)) << f;
        // The place is checked only on shown frames.
        if (f != 2 && f != 7) {
            EXPECT_EQ(c->keyFrames[f].x, 9.0f) << f;
        }
    }
    shape.loadKeyFrame(0, false);
    EXPECT_FALSE(shape.isHidden);
    EXPECT_EQ(c->x, 9.0f);
}
