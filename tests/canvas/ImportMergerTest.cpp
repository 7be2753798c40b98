/*
 * Builds small documents holding an old part and an imported part, runs CImportMerger over them
 * and checks where points, groups and meshes end up. The order of building matters: the old meshes
 * and groups are added first, and their counts, passed to merge(), mark where the imported ones
 * begin. Skins are groups whose first vertex is a bone, which FakeBones recognises by the tool of
 * the vertex's mesh.
 */
#include "../model/DrawnFixture.h"

#include "canvas/CImportMerger.h"
#include "canvas/ICanvasTools.h"
#include "model/CBasicMeshTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Bones are the vertices of the skeleton tool's meshes; a skin is a group led by its bone.
class FakeBones : public IBonesTool
{
public:
    explicit FakeBones(CDrawn& drawn, IMeshTool* tool) : drawn(drawn), tool(tool) {}
    // A vertex without an owner is no bone, and neither is one whose mesh belongs to another tool.
    bool isBone(const C2DVertex* v) const override { return v->owner && v->owner->tool == tool; }
    // Looks for the group whose first vertex is this bone and returns the first match. A bone
    // listed further down does not count, empty groups are passed over, and a bone without a skin
    // gives null.
    C2DMesh* skinGroupOf(const C2DVertex* bone) const override
    {
        for (C2DMesh* group : drawn.groups)
            if (!group->vertices.empty() && group->vertices.front() == bone)
                return group;
        return nullptr;
    }
    // The root is the mesh's first vertex; an empty mesh or one of another tool has none.
    C2DVertex* rootBoneOf(C2DMesh* mesh) const override
    {
        return !mesh->vertices.empty() && isBone(mesh->vertices.front()) ? mesh->vertices.front()
                                                                         : nullptr;
    }
    C2DVertex* boneOfSkinVertex(C2DVertex*) const override { return nullptr; }
    std::vector<C2DVertex*> selectedBones() const override { return {}; }

private:
    CDrawn& drawn;
    IMeshTool* tool;
};

class ImportMergerTest : public ::testing::Test, protected DrawnFixture
{
protected:
    // The points' order matters: the first becomes the root, and the second is the bone that the
    // skins in these cases are led by.
    C2DMesh* addSkeleton(std::initializer_list<QPointF> points)
    {
        C2DMesh* skeleton = new C2DMesh(&bonesTool);
        drawn->meshes()->append(skeleton);
        CPen pen;
        for (const QPointF& p : points)
            skeleton->addVertex(float(p.x()), float(p.y()), &pen, -1);
        return skeleton;
    }

    // The group is not added to the mesh list, and its members keep the mesh that owns them. Their
    // order is kept, so putting a bone first makes the group a skin.
    C2DMesh* addGroup(const QString& name, std::initializer_list<C2DVertex*> members)
    {
        auto* group = new C2DMesh(nullptr);
        group->name = name;
        for (C2DVertex* v : members)
            group->vertices.push_back(v);
        drawn->groups.push_back(group);
        return group;
    }

    void merge(unsigned meshesBefore, unsigned groupsBefore, bool skinOption, bool morph)
    {
        CImportMerger merger(*drawn, &fakeBones, &bonesTool, {-1, -1});
        CImportMerger::Options options;
        options.meshCountBefore = meshesBefore;
        options.groupCountBefore = groupsBefore;
        options.frameIndex = -1;
        options.skinOption = skinOption;
        options.morph = morph;
        merger.merge(options);
    }

    // Compares addresses without following the pointer, so it can be asked about a mesh that the
    // merge has removed.
    bool inDocument(const C2DMesh* mesh) const
    {
        const CMeshList* list = drawn->meshes();
        return std::find(list->begin(), list->end(), mesh) != list->end();
    }

    CBasicMeshTool bonesTool{8000, {}};
    // Shares the tool that addSkeleton gives its meshes, which is how their vertices are known as
    // bones.
    FakeBones fakeBones{*drawn, &bonesTool};
};

TEST(ImportMergerDirectionTest, CountsDegreesAnticlockwiseOnScreen)
{
    const C2DVertex origin(0, 0);
    struct Case
    {
        float x, y;
        double degrees;
    };
    // With y growing downwards, a point above the origin, (0, -5), is at 90 degrees and one below
    // it at 270, not -90. Two equal points have no direction and give 0.
    for (const Case c :
         {Case{5, 0, 0}, Case{0, -5, 90}, Case{-5, 0, 180}, Case{0, 5, 270}, Case{0, 0, 0}})
        EXPECT_NEAR(CImportMerger::direction(origin, C2DVertex(c.x, c.y)), c.degrees, 1e-9)
            << c.x << "," << c.y;
}

TEST_F(ImportMergerTest, ImportedSkinPointsLandOnTheOldBoneTurnedAndScaled)
{
    C2DMesh* oldSkeleton = addSkeleton({{0, 0}, {10, 0}});
    C2DMesh* shape = addShape({{12, 3}});
    C2DMesh* oldSkin = addGroup("arm", {oldSkeleton->vertices[1], shape->vertices[0]});
    // The old skeleton and shape are the two meshes, and the old skin is the one group.
    const unsigned meshesBefore = 2;
    const unsigned groupsBefore = 1;

    // Imported: a bone twice as long, pointing down instead of right.
    C2DMesh* skeleton = addSkeleton({{100, 100}, {100, 120}});
    C2DMesh* importedShape = addShape({{100, 130}});
    C2DVertex* point = importedShape->vertices[0];
    // Width and handles are set so that the scaling can be seen on more than the position.
    point->pen->width = 4;
    point->cp1 = {95, 130};
    point->cp2 = {105, 130};
    addGroup("arm", {skeleton->vertices[1], point});

    merge(meshesBefore, groupsBefore, false, false);

    // The old bone runs 10 to the right and the imported one 20 down, so the scale is 10 / 20 =
    // 0.5 and down turns into right. The point lies 10 beyond the imported bone's end, which
    // becomes 5 beyond (10, 0): (15, 0).
    EXPECT_NEAR(point->x, 15, 1e-4);
    EXPECT_NEAR(point->y, 0, 1e-4);
    // Its handles are turned and scaled with it: left of it becomes below it, at half the length.
    EXPECT_NEAR(point->cp1.x, 15, 1e-4);
    EXPECT_NEAR(point->cp1.y, 2.5, 1e-4);
    EXPECT_NEAR(point->cp2.x, 15, 1e-4);
    EXPECT_NEAR(point->cp2.y, -2.5, 1e-4);
    EXPECT_FLOAT_EQ(point->pen->width, 2);
    EXPECT_FALSE(inDocument(skeleton));
    EXPECT_TRUE(inDocument(importedShape));
    // The imported group is merged into the old one: its point is appended after the old members,
    // while its bone is dropped along with the imported skeleton.
    ASSERT_EQ(drawn->groups.size(), 1u);
    EXPECT_EQ(drawn->groups[0], oldSkin);
    ASSERT_EQ(oldSkin->vertexCount(), 3);
    EXPECT_EQ(oldSkin->vertices[2], point);
}

TEST_F(ImportMergerTest, MorphOfAnEqualSkinMovesTheOldPointsAndDropsTheImportedOnes)
{
    C2DMesh* oldSkeleton = addSkeleton({{0, 0}, {10, 0}});
    C2DMesh* shape = addShape({{12, 3}});
    C2DVertex* oldPoint = shape->vertices[0];
    // Both skins list a bone and one point, so the points can be paired one to one.
    C2DMesh* oldSkin = addGroup("arm", {oldSkeleton->vertices[1], oldPoint});

    C2DMesh* skeleton = addSkeleton({{100, 100}, {100, 120}});
    C2DMesh* importedShape = addShape({{100, 130}});
    addGroup("arm", {skeleton->vertices[1], importedShape->vertices[0]});

    merge(2, 1, true, true);

    // The old point moves from (12, 3) to the place where the imported one would have landed, and
    // no member is added to the skin.
    EXPECT_NEAR(oldPoint->x, 15, 1e-4);
    EXPECT_NEAR(oldPoint->y, 0, 1e-4);
    EXPECT_EQ(oldSkin->vertexCount(), 2);
    EXPECT_EQ(drawn->meshes()->count(), 2); // the imported skeleton and the emptied shape went
    EXPECT_TRUE(inDocument(oldSkeleton));
    EXPECT_TRUE(inDocument(shape));
}

TEST_F(ImportMergerTest, ZeroLengthImportedBoneKeepsTheScale)
{
    C2DMesh* oldSkeleton = addSkeleton({{0, 0}, {10, 0}});
    addGroup("leg", {oldSkeleton->vertices[1]});
    // Both points coincide, so dividing the old length 10 by this one's 0 would give no usable
    // scale.
    C2DMesh* skeleton = addSkeleton({{50, 50}, {50, 50}});
    C2DMesh* importedShape = addShape({{53, 50}});
    C2DVertex* point = importedShape->vertices[0];
    addGroup("leg", {skeleton->vertices[1], point});

    merge(1, 1, false, false);

    EXPECT_TRUE(std::isfinite(point->x));
    // The point was 3 away from the imported bone's end and must be 3 away from the old one's at
    // (10, 0). Only the distance is checked, since a bone without length has no direction to turn
    // from.
    EXPECT_NEAR(std::hypot(point->x - 10, point->y), 3, 1e-4);
}

TEST_F(ImportMergerTest, ImportedGroupJoinsTheOldGroupOfItsName)
{
    C2DMesh* eyes = addShape({{1, 1}});
    C2DMesh* oldGroup = addGroup("eyes", {eyes->vertices[0]});
    C2DMesh* importedEyes = addShape({{2, 2}});
    addGroup("eyes", {importedEyes->vertices[0]});
    // The same point is in two imported groups. This one has no old namesake, so it stays as a
    // group of its own after the old one.
    addGroup("nose", {importedEyes->vertices[0]});

    merge(1, 1, false, false);

    ASSERT_EQ(drawn->groups.size(), 2u);
    EXPECT_EQ(drawn->groups[0], oldGroup);
    EXPECT_EQ(drawn->groups[1]->name, "nose");
    ASSERT_EQ(oldGroup->vertexCount(), 2);
    EXPECT_EQ(oldGroup->vertices[1], importedEyes->vertices[0]);
}

// A group lists a point's handle points after it, as the groups panel makes it, and a file may
// list a point twice. Morphing the imported copy deletes each imported point, and with it its
// handle mesh: the handle points that follow in the list are gone by then.
TEST_F(ImportMergerTest, MorphedGroupWhosePointsCarryHandlesLeavesNoneOfThemBehind)
{
    // Four old points match the four entries of the imported list, which has only one real point
    // in it.
    C2DMesh* oldShape = addShape({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    C2DMesh* oldGroup = addGroup("eye", {oldShape->vertices[0], oldShape->vertices[1],
                                         oldShape->vertices[2], oldShape->vertices[3]});

    C2DMesh* importedShape = addShape({{5, 5}});
    C2DVertex* point = importedShape->vertices[0];
    point->setControlPointsEditables(true);
    ASSERT_NE(point->handleMesh, nullptr);
    // A copy, because the handle mesh and its own list are gone after the merge.
    const std::vector<C2DVertex*> handles = point->handleMesh->vertices;
    ASSERT_EQ(handles.size(), 2u);
    addGroup("eye", {point, handles[0], handles[1], point});
    // Mixes three points that are about to be deleted with one that stays, to show that the
    // selection keeps no pointer to a deleted point.
    selection.vertices = {point, handles[0], handles[1], oldShape->vertices[0]};

    merge(1, 1, false, true);

    ASSERT_EQ(drawn->groups.size(), 1u);
    EXPECT_EQ(drawn->groups[0], oldGroup);
    EXPECT_EQ(oldGroup->vertexCount(), 4);
    // The first and last entries both name the imported point at x = 5, so the old points at those
    // places both take its x, although the point is deleted only once.
    EXPECT_NEAR(oldShape->vertices[0]->x, 5, 1e-4);
    EXPECT_NEAR(oldShape->vertices[3]->x, 5, 1e-4);
    EXPECT_EQ(meshCount(), 1) << "the imported shape and its handle mesh went";
    EXPECT_TRUE(inDocument(oldShape));
    EXPECT_EQ(selection.vertices, std::vector<C2DVertex*>{oldShape->vertices[0]});
}

// The same for a skin in morph mode, whose bone stays listed and is not deleted.
TEST_F(ImportMergerTest, MorphedSkinWhosePointCarriesHandlesLeavesNoneOfThemBehind)
{
    C2DMesh* oldSkeleton = addSkeleton({{0, 0}, {10, 0}});
    C2DMesh* shape = addShape({{12, 3}, {14, 3}, {16, 3}, {18, 3}});
    addGroup("arm", {oldSkeleton->vertices[1], shape->vertices[0], shape->vertices[1],
                     shape->vertices[2], shape->vertices[3]});

    C2DMesh* skeleton = addSkeleton({{100, 100}, {100, 120}});
    // The second point follows the handles in the list, so the merge has to get past entries that
    // vanished with the first point. Both lists have five entries, the bone included.
    C2DMesh* importedShape = addShape({{100, 130}, {100, 140}});
    C2DVertex* point = importedShape->vertices[0];
    point->setControlPointsEditables(true);
    const std::vector<C2DVertex*> handles = point->handleMesh->vertices;
    addGroup("arm",
             {skeleton->vertices[1], point, handles[0], handles[1], importedShape->vertices[1]});

    merge(2, 1, true, true);

    // Five meshes stood before the merge: two old ones and the imported skeleton, shape and handle
    // mesh.
    EXPECT_EQ(meshCount(), 2) << "the imported skeleton, shape and handle mesh went";
    EXPECT_TRUE(inDocument(oldSkeleton));
    EXPECT_TRUE(inDocument(shape));
}

} // namespace

namespace {

// A skin made of a selection that held a point with its handle points lists all three: fitted onto
// the old bone, the handles go with their point, once.
TEST_F(ImportMergerTest, HandlePointsListedBesideTheirPointAreFittedWithItOnce)
{
    // Both orders are tried because a handle may be met before or after the point that moves it.
    for (const bool handlesFirst : {false, true}) {
        SCOPED_TRACE(handlesFirst ? "handles listed first" : "point listed first");
        // The document is kept between the passes, so a new name stops the second skin from
        // joining the first one's group.
        const QString name = handlesFirst ? "leg" : "arm";
        C2DMesh* oldSkeleton = addSkeleton({{0, 0}, {10, 0}});
        C2DMesh* shape = addShape({{12, 3}});
        addGroup(name, {oldSkeleton->vertices[1], shape->vertices[0]});
        // Counted afresh on each pass, since the meshes and groups left by the first pass belong
        // to the old part in the second.
        const unsigned meshesBefore = unsigned(meshCount());
        const unsigned groupsBefore = unsigned(drawn->groups.size());

        C2DMesh* skeleton = addSkeleton({{100, 100}, {100, 120}});
        C2DMesh* importedShape = addShape({{100, 130}});
        C2DVertex* point = importedShape->vertices[0];
        point->setControlPointsEditables(true);
        ASSERT_NE(point->handleMesh, nullptr);
        point->cp1 = {95, 130};
        point->cp2 = {105, 130};
        // The handle positions were set directly on the point; this brings the handle vertices to
        // the same places before the merge.
        point->syncHandleVertices();
        const std::vector<C2DVertex*> handles = point->handleMesh->vertices;
        if (handlesFirst)
            addGroup(name, {skeleton->vertices[1], handles[0], handles[1], point});
        else
            addGroup(name, {skeleton->vertices[1], point, handles[0], handles[1]});

        merge(meshesBefore, groupsBefore, false, false);

        // Same bones as in the fitting case above, so (100, 130) lands on (15, 0) and the handle 5
        // to its left ends up 2.5 below it.
        EXPECT_NEAR(point->x, 15, 1e-4);
        EXPECT_NEAR(point->y, 0, 1e-4);
        EXPECT_NEAR(point->cp1.x, 15, 1e-4);
        EXPECT_NEAR(point->cp1.y, 2.5, 1e-4);
        // The first handle vertex belongs to cp1 and the second to cp2. One that was fitted again
        // on its own account would no longer lie on its control point.
        for (int side = 0; side < 2; ++side) {
            const C2DPoint& cp = side == 0 ? point->cp1 : point->cp2;
            EXPECT_NEAR(handles[size_t(side)]->x, cp.x, 1e-4) << side;
            EXPECT_NEAR(handles[size_t(side)]->y, cp.y, 1e-4) << side;
        }
    }
}

} // namespace
