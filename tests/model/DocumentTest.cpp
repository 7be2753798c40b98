/*
 * Drives a CDrawn through its public fields and calls and checks what each operation leaves
 * behind. Each test builds its own DrawnFixture, so no drawing carries over, and draws shapes
 * through the host's tools when it needs points. Groups, the selection, pens and tracks refer to
 * points, groups and textures by raw pointer; several tests therefore remove or replace one object
 * and then look at the holders that pointed to it. The last tests cover the working key-frame list
 * and the step between frames, where live point values and stored keys trade places.
 */
#include "DrawnFixture.h"

#include "model/CTexture.h"
#include "model/IGroupsView.h"

#include <gtest/gtest.h>

TEST(Document, FreshDocumentHasItsDefaults)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    EXPECT_EQ(f.meshCount(), 0);
    ASSERT_EQ(d.tracks.size(), 1);
    EXPECT_EQ(d.tracks[0].name, QString("Default"));
    // An index of -1 goes with a track that has no group; deleting a track's group must lead back
    // to the same value.
    EXPECT_EQ(d.tracks[0].groupIndex, -1);
    ASSERT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.textures[0]->textureName, QString("brush"));
    EXPECT_EQ(d.textures[1]->textureName, QString("brush2"));
    EXPECT_FALSE(d.textures[0]->isNull());
    EXPECT_EQ(QSize(d.width, d.height), QSize(1920, 1080));
    EXPECT_EQ(d.backgroundColor, QColor(Qt::white));
    EXPECT_EQ(d.gridColor, QColor(Qt::black));
    EXPECT_EQ(d.frameStart, 0);
    EXPECT_EQ(d.frameEnd, 100);
    EXPECT_EQ(d.frameRate, 30);
    EXPECT_EQ(d.lastFrame, 1);
    EXPECT_EQ(d.frameIn, -1);
    // Building the document is enough to make it the current one; the fixture makes no separate
    // call for it.
    EXPECT_EQ(CDrawn::current(), &d);
}

TEST(Document, NewDrawingResetsThePageAndKeepsTheSequenceName)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    // Gives the drawing a shape, paths, a commit and a group first, so that the checks after
    // newDrawing can tell a real reset from values that were empty all along.
    f.addShape({{0, 0}, {10, 0}});
    d.pngSequenceName = "walk";
    d.targetPath = "/somewhere/x.png";
    d.filePath = "/somewhere/old.lmv";
    d.commitDrawn();
    d.createGroup(f.mesh(0), "G", true);

    // The fractions are cut, not rounded: 800.9 by 600.2 becomes 800 by 600, where rounding would
    // give 801.
    d.newDrawing(QSizeF(800.9, 600.2), Qt::red);
    EXPECT_EQ(QSize(d.width, d.height), QSize(800, 600));
    // The grid colour after newDrawing differs from the black of a freshly constructed document.
    EXPECT_EQ(d.gridColor, QColor::fromRgb(0, 0, 100, 70));
    EXPECT_FALSE(d.hasCommits());
    EXPECT_FALSE(d.isModified());
    EXPECT_TRUE(d.filePath.isEmpty());
    EXPECT_EQ(f.host.title(), QString("Lumevora - "));
    EXPECT_EQ(d.pngSequenceName, QString("walk"));
    EXPECT_TRUE(d.targetPath.isEmpty());
    EXPECT_EQ(f.meshCount(), 0);
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(d.backgroundColor, QColor(Qt::red));
}

TEST(Document, TextureOfAUsedNameReplacesTheOldOneEverywhere)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* stroke = f.addShape({{0, 0}, {5, 5}}, 101);
    CTexture* old = d.textureByName("brush");
    // Sets both the pointer and the name, as the pens must be moved to the new texture too.
    // Swapping the entry in the document's list alone would leave them on the old one.
    for (C2DVertex* v : stroke->vertices) {
        v->pen->texture = old;
        v->pen->textureName = "brush";
    }
    auto* replacement = new CTexture("brush");
    EXPECT_EQ(d.addTexture(replacement), replacement);
    // The replacement takes over slot 0 of the old "brush", so the count stays at 2 and "brush2"
    // keeps its position.
    ASSERT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.textures[0], replacement);
    for (C2DVertex* v : stroke->vertices)
        EXPECT_EQ(v->pen->texture, replacement);

    // This texture was never added to the document; deleting it must leave the list as it is, and
    // a null pointer is accepted as well.
    auto* stray = new CTexture("stray");
    d.deleteTexture(stray);
    EXPECT_EQ(d.textures.size(), 2u);
    d.deleteTexture(nullptr);
}

TEST(Document, GroupsAreLookedUpByNameInListOrder)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* a = f.addShape({{0, 0}, {1, 0}, {2, 0}});
    // Starts empty, which makes the count of 3 after addToGroup below prove that the points went
    // into the first of the two groups named "X".
    C2DMesh* first = d.createGroup(nullptr, "X", false);
    C2DMesh* second = d.createGroup(a, "X", false);
    d.createGroup(nullptr, "", false);

    // An empty name finds nothing, even though a group with an empty name is in the list.
    EXPECT_EQ(d.groupByName(""), nullptr);
    EXPECT_EQ(d.groupByName("X"), first);
    EXPECT_EQ(d.groupsByName("X"), QVector<C2DMesh*>({first, second}));
    EXPECT_EQ(d.groupNames(), QStringList({"X", "X", ""}));

    EXPECT_EQ(d.addToGroup(a, "X"), first);
    EXPECT_EQ(first->vertexCount(), 3);
    // Adding the same mesh again still returns the group but lists no point twice, so the count
    // stays at 3.
    EXPECT_EQ(d.addToGroup(a, "X"), first);
    EXPECT_EQ(first->vertexCount(), 3);
    EXPECT_EQ(d.addToGroup(a, "missing"), nullptr);
}

TEST(Document, DeletingAMeshTakesItsVerticesOutOfEveryGroup)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* a = f.addShape({{0, 0}, {1, 0}});
    C2DMesh* b = f.addShape({{5, 5}});
    C2DMesh* group = d.createGroup(a, "G", false);
    // Makes sure that the group holds points of both meshes, whatever createGroup has put in.
    // After the deletion just b's point may remain.
    group->appendVertex(a->vertices[0]);
    group->appendVertex(b->vertices[0]);
    EXPECT_TRUE(d.meshes()->deleteMesh(a));
    ASSERT_EQ(group->vertexCount(), 1);
    EXPECT_EQ(group->vertices[0], b->vertices[0]);
}

// Unselecting a mesh takes out one selection entry per listing of a point, the earliest, and
// keeps the order of the rest.
TEST(Document, UnselectingAMeshTakesOutTheEarliestEntryPerListing)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* a = f.addShape({{0, 0}, {1, 0}});
    C2DMesh* b = f.addShape({{5, 5}});
    C2DVertex* a0 = a->vertices[0];
    C2DVertex* a1 = a->vertices[1];
    C2DVertex* b0 = b->vertices[0];
    // Written straight into the list to get duplicates in a known order. Mesh a lists a0 and a1
    // once each, so the entries at positions 0 and 2 go and b0, a0, a1, b0 stay.
    f.selection.vertices = {a0, b0, a1, a0, a1, b0};
    d.unselectMeshPoints(a, false);
    EXPECT_EQ(f.selection.vertices, (std::vector<C2DVertex*>{b0, a0, a1, b0}));

    C2DMesh* group = d.createGroup(nullptr, "G", false);
    // The group lists a0 twice. From b0, a0, a1, b0 the first a0 goes, then the first b0; the
    // second a0 finds no entry left and changes nothing, which leaves a1, b0.
    group->vertices = {a0, b0, a0};
    d.unselectMeshPoints(group, false);
    EXPECT_EQ(f.selection.vertices, (std::vector<C2DVertex*>{a1, b0}));
}

TEST(Document, DeletedGroupsLeaveTheirTracks)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* g = d.createGroup(nullptr, "G", true);
    C2DMesh* h = d.createGroup(nullptr, "H", true);
    // Two tracks share one group, so deleteGroup has to go through the whole track list and not
    // stop at the first match.
    d.tracks[0].group = g;
    d.tracks.append(CTrack::named("Walk"));
    d.tracks[1].group = g;
    d.deleteGroup(g);
    EXPECT_EQ(d.tracks[0].group, nullptr);
    EXPECT_EQ(d.tracks[1].group, nullptr);
    EXPECT_EQ(d.tracks[1].groupIndex, -1);
    ASSERT_EQ(d.groups.size(), 1u);
    // The groups view must drop its entry too; the one that remains belongs to the second group.
    EXPECT_EQ(d.groupsView()->captureTreeState().size(), 1);

    // removeGroup takes the group out of the list but leaves the object alive, so the test still
    // owns it and deletes it at the end. A second call finds it no longer listed and returns
    // false.
    EXPECT_TRUE(d.removeGroup(h, false, false));
    EXPECT_TRUE(d.groups.empty());
    EXPECT_FALSE(d.removeGroup(h, true, true));
    delete h;
}

TEST(Document, LocksFollowTheLockedGroupsThatHoldAVertex)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* a = f.addShape({{0, 0}, {1, 0}, {2, 0}});
    C2DMesh* open = d.createGroup(nullptr, "open", false);
    C2DMesh* shut = d.createGroup(nullptr, "shut", false);
    // Point 0 is in the open group, point 1 in both, point 2 in neither. One locked group is
    // enough to lock a point, so point 1 ends up locked despite its place in the open group.
    open->appendVertex(a->vertices[0]);
    open->appendVertex(a->vertices[1]);
    shut->appendVertex(a->vertices[1]);
    shut->locked = true;
    // A stale flag: no locked group holds this point, so the update must clear it as well as set
    // the missing ones.
    a->vertices[0]->locked = true;
    EXPECT_EQ(d.updateLockedVertices(), 1);
    EXPECT_FALSE(a->vertices[0]->locked);
    EXPECT_TRUE(a->vertices[1]->locked);
    EXPECT_FALSE(a->vertices[2]->locked);
}

TEST(Document, WorkingKeyFrameListOperations)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    // Unsorted and with frame 10 twice. The sorted list has one entry per frame, and the earlier
    // entry wins: 10 comes with 1, not 3.
    d.keyFrames = {{10, 1}, {5, 0}, {10, 3}, {7, 2}};
    const QVector<QPair<int, int>> sorted{{5, 0}, {7, 2}, {10, 1}};
    EXPECT_EQ(d.sortedKeyFrames(), sorted);
    EXPECT_EQ(d.keyFrame(4), nullptr);
    ASSERT_NE(d.keyFrame(10), nullptr);
    // The returned pointer leads into the list itself, so writing through it changes the first
    // entry for frame 10. The value is put back afterwards for the checks that follow.
    d.keyFrame(10)->second = 2;
    EXPECT_EQ(d.keyFrames[0], qMakePair(10, 2));
    d.keyFrames[0].second = 1;

    // Both ends belong to the range: frames 5 and 7 go, and the two entries for 10 keep their
    // order.
    d.removeKeyFramesInRange(5, 7);
    EXPECT_EQ(d.keyFrames, (QVector<QPair<int, int>>{{10, 1}, {10, 3}}));
    // Takes out one entry per call, the earliest. The second marker for frame 10 survives, which
    // is why hasKeyFrame still answers true at the end.
    EXPECT_TRUE(d.removeKeyFrame(10));
    EXPECT_EQ(d.keyFrames, (QVector<QPair<int, int>>{{10, 3}}));
    EXPECT_FALSE(d.removeKeyFrame(4));
    EXPECT_TRUE(d.hasKeyFrame(10));
}

TEST(Document, SquareShapeIsAClosedFourSidedPenShape)
{
    DrawnFixture f;
    f.drawn->addSquareShape();
    ASSERT_GE(f.meshCount(), 1);
    C2DMesh* square = f.mesh(0);
    EXPECT_TRUE(square->isClosed);
    EXPECT_EQ(square->tool->toolId, 100);
    ASSERT_EQ(square->vertexCount(), 4);
    EXPECT_EQ(square->vertices[2]->pos(), QPointF(650, 650));
    // Adding the square records no commit by itself.
    EXPECT_FALSE(f.drawn->hasCommits());
}

TEST(Document, FrameChangeStoresTheLeftFrameAndClampsTheNewOne)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* a = f.addShape({{0, 0}});
    d.frameEnd = 20;
    d.setCurrentFrame(10);
    // Changes the live value alone. It reaches the key of frame 10 when setCurrentFrame leaves
    // that frame, and going back to 0 loads that frame's own x of 0 again.
    a->vertices[0]->x = 40;
    // Frame 50 lies past the end of the range, so the call goes to 20 and returns the frame it
    // really reached.
    EXPECT_EQ(d.setCurrentFrame(50), 20);
    EXPECT_EQ(d.currentFrame, 20);
    EXPECT_FLOAT_EQ(a->vertices[0]->keyFrames[10].x, 40.0f);
    d.setCurrentFrame(0);
    EXPECT_FLOAT_EQ(a->vertices[0]->x, 0.0f);
}

// A range ending at the largest frame number let End grow every point's keys to two billion
// frames: the program took all memory and died with the drawing.
TEST(Document, AFrameOutOfReachOfTheKeyListsLeavesTheCurrentFrame)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    C2DMesh* shape = f.addShape({{0, 0}, {10, 0}});
    // With the range this wide, clamping to frameEnd no longer holds the frame back; the reach
    // check has to refuse it.
    d.frameEnd = 2147483647;
    EXPECT_EQ(d.setCurrentFrame(30), 30);
    EXPECT_TRUE(d.canReachFrame(100000));
    EXPECT_FALSE(d.canReachFrame(2147483647));
    EXPECT_EQ(d.setCurrentFrame(2147483647), 30);
    EXPECT_EQ(d.currentFrame, 30);
    // Keys run from frame 0 to 30, hence 31. The refused jump added none.
    EXPECT_EQ(shape->vertices[0]->keyFrames.size(), 31);
}
