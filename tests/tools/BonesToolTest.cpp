// The bones tool: building named skeletons, the skeleton queries, and turning bones while the
// selection tool drags a joint.
#include "ToolCanvasFixture.h"

#include "base/CResolution.h"
#include "model/CLumevoraSettings.h"
#include "tools/bones/CBonesMeshRender.h"
#include "tools/bones/CNewSkeletonDialog.h"
#include "tools/bones/SkeletonRecords.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cmath>
#include <string>

namespace {

// Answers the next modal dialog: types the name and accepts, or cancels when name is null.
void answerNextDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<CNewSkeletonDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (name.isNull()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(name);
        dialog->accept();
    });
}

float length(const C2DVertex* a, const C2DVertex* b)
{
    return std::hypot(b->x - a->x, b->y - a->y);
}

std::vector<QString> groupNames(CDrawn* drawn)
{
    std::vector<QString> names;
    for (const C2DMesh* g : drawn->groups)
        names.push_back(g->name);
    return names;
}

} // namespace

class BonesToolTest : public ToolCanvasTest
{
protected:
    CBonesMeshRender* bones() const
    {
        return static_cast<CBonesMeshRender*>(tool(ToolKind::Bones));
    }

    // A skeleton through the points, appended to the document, without groups.
    C2DMesh* addSkeleton(const std::vector<QPointF>& points)
    {
        C2DMesh* mesh = bones()->createMesh();
        for (const QPointF& p : points)
            mesh->addVertex(float(p.x()), float(p.y()), nullptr, -1);
        meshes().append(mesh);
        return mesh;
    }
    C2DMesh* addShape(const std::vector<QPointF>& points)
    {
        C2DMesh* mesh = tool(ToolKind::Pen)->createMesh();
        for (const QPointF& p : points)
            mesh->addVertex(float(p.x()), float(p.y()), nullptr, -1);
        meshes().append(mesh);
        return mesh;
    }
    C2DMesh* group(const QString& name, const std::vector<C2DVertex*>& members)
    {
        C2DMesh temporary(nullptr);
        for (C2DVertex* v : members)
            temporary.appendVertex(v);
        C2DMesh* g = canvas->drawn->createGroup(&temporary, name, false);
        temporary.clearVertexList();
        return g;
    }
    // With the bones tool: names the skeleton (a null name cancels), clicks a joint at each
    // point and finishes with a right click on the last.
    void drawSkeleton(const QString& name, const std::vector<QPoint>& points)
    {
        CBonesMeshRender* t = bones();
        canvas->setCurrentTool(t);
        answerNextDialog(name);
        for (const QPoint& p : points)
            click(t, p.x(), p.y());
        click(t, points.back().x(), points.back().y(), ToolButton::Right);
    }
    // With the bones tool: Shift-presses an end joint of a skeleton to continue it there, and
    // names the continuation (a null name cancels).
    void continueSkeleton(const QString& name, const QPoint& end)
    {
        host->shift = true;
        answerNextDialog(name);
        click(bones(), end.x(), end.y());
        host->shift = false;
    }
    // Builds "Leg" by clicks along a line, undoes after the given number of them (the undo
    // takes back the last joint with its group), places the undone joint again and the rest
    // (five joints in all) and checks every joint's skin group.
    void expectFiveJointLegAfterUndoAt(int pressesBeforeUndo)
    {
        CBonesMeshRender* t = bones();
        canvas->setCurrentTool(t);
        answerNextDialog(QStringLiteral("Leg"));
        int x = 100;
        for (int i = 0; i < pressesBeforeUndo; ++i, x += 100)
            click(t, x, 100);
        canvas->undo();
        x -= 100;
        const int fixed = pressesBeforeUndo - 1;
        if (fixed == 0) {
            // The first joint's step holds the drawing without the skeleton.
            EXPECT_TRUE(meshes().empty());
            EXPECT_EQ(t->drawingState(), DrawingState::Idle);
            answerNextDialog(QStringLiteral("Leg"));
        } else {
            ASSERT_EQ(meshes().count(), 1);
            EXPECT_EQ(meshes().at(0)->vertexCount(), fixed + 1); // and the rubber band
            EXPECT_EQ(t->drawingState(), DrawingState::Drawing);
        }
        EXPECT_EQ(int(canvas->drawn->groups.size()), fixed);
        for (; x <= 500; x += 100)
            click(t, x, 100);
        click(t, 500, 100, ToolButton::Right);

        ASSERT_EQ(meshes().count(), 1);
        const auto& j = meshes().at(0)->vertices;
        ASSERT_EQ(j.size(), 5u);
        EXPECT_EQ(groupNames(canvas->drawn),
                  (std::vector<QString>{"Leg", "Leg_1", "Leg_2", "Leg_3", "Leg_4"}));
        for (size_t i = 0; i < j.size(); ++i) {
            const C2DMesh* skin = t->skinGroupOf(j[i]);
            ASSERT_NE(skin, nullptr) << "joint " << i;
            EXPECT_EQ(skin->vertices, std::vector<C2DVertex*>(j.begin() + long(i), j.end()));
        }
    }
};

TEST_F(BonesToolTest, ClicksBuildANamedSkeletonWithOneSkinGroupPerJoint)
{
    CBonesMeshRender* t = bones();
    drawSkeleton(QStringLiteral("Leg"), {{100, 100}, {200, 100}, {300, 100}});

    ASSERT_EQ(meshes().count(), 1);
    C2DMesh* skeleton = meshes().at(0);
    ASSERT_EQ(skeleton->vertexCount(), 3);
    EXPECT_EQ(skeleton->kind, 8899);
    const auto& j = skeleton->vertices;
    EXPECT_EQ(groupNames(canvas->drawn), (std::vector<QString>{"Leg", "Leg_1", "Leg_2"}));
    EXPECT_EQ(t->skinGroupOf(j[0])->vertices, (std::vector<C2DVertex*>{j[0], j[1], j[2]}));
    EXPECT_EQ(t->skinGroupOf(j[1])->vertices, (std::vector<C2DVertex*>{j[1], j[2]}));
    EXPECT_EQ(t->skinGroupOf(j[2])->vertices, (std::vector<C2DVertex*>{j[2]}));
    EXPECT_EQ(t->drawingState(), 0);
    EXPECT_TRUE(t->skeletonGroups.empty());

    // The next left press starts a new skeleton and asks again; cancelled, it gets no groups.
    answerNextDialog(QString());
    click(t, 100, 300);
    click(t, 200, 300);
    EXPECT_EQ(meshes().count(), 2);
    EXPECT_EQ(canvas->drawn->groups.size(), 3u);
    EXPECT_TRUE(t->skeletonName.isEmpty());
}

TEST_F(BonesToolTest, UndoWhileBuildingThenClickingDoesNotTouchFreedGroups)
{
    CBonesMeshRender* t = bones();
    canvas->setCurrentTool(t);
    answerNextDialog(QStringLiteral("Arm"));
    click(t, 100, 100);
    click(t, 200, 100);
    canvas->undo();
    click(t, 300, 100);
    click(t, 400, 100);
    click(t, 400, 100, ToolButton::Right);
    for (const C2DMesh* g : canvas->drawn->groups)
        EXPECT_FALSE(g->name.isEmpty());
}

// Each joint press is one undo step, as each point of the pen: an undo, at the start or in the
// middle of a skeleton, takes back the last joint with its skin group, and the joints placed
// afterwards carry on the names.
TEST_F(BonesToolTest, UndoAfterTheFirstJointTakesTheSkeletonAway)
{
    expectFiveJointLegAfterUndoAt(1);
}

TEST_F(BonesToolTest, UndoMidSkeletonTakesBackTheLastJointWithItsSkinGroup)
{
    expectFiveJointLegAfterUndoAt(3);
}

// A finished skeleton, new or continued from its end joint: every undo takes back one joint
// with its group (the first one too: finishing takes no step), down to the drawing before.
TEST_F(BonesToolTest, EveryUndoOfAFinishedSkeletonTakesBackOneJoint)
{
    CBonesMeshRender* t = bones();
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "continued" : "new");
        ASSERT_TRUE(meshes().empty()); // the last round was undone to the empty drawing
        if (continued)
            drawSkeleton(QStringLiteral("Leg"), {{100, 100}, {200, 100}});
        canvas->drawn->clearCommits();
        const size_t groupsBefore = canvas->drawn->groups.size();
        const int jointsBefore = continued ? 2 : 0;

        canvas->setCurrentTool(t);
        answerNextDialog(QStringLiteral("Arm"));
        host->shift = continued;
        click(t, 200, 100); // a continued skeleton's first press adds no joint, only the end
        host->shift = false;
        for (const int x : {300, 400})
            click(t, x, 100);
        click(t, 400, 100, ToolButton::Right);
        const int added = continued ? 2 : 3;
        ASSERT_EQ(meshes().count(), 1);
        ASSERT_EQ(meshes().at(0)->vertexCount(), jointsBefore + added);

        for (int joints = jointsBefore + added - 1; joints > jointsBefore; --joints) {
            canvas->undo();
            ASSERT_EQ(meshes().count(), 1);
            EXPECT_EQ(meshes().at(0)->vertexCount(), joints + 1); // and the rubber band
        }
        canvas->undo();
        if (continued) {
            canvas->undo(); // the press on the end joint, which only started the continuation
            ASSERT_EQ(meshes().count(), 1);
            EXPECT_EQ(meshes().at(0)->vertexCount(), jointsBefore);
        } else {
            EXPECT_TRUE(meshes().empty());
        }
        EXPECT_EQ(canvas->drawn->groups.size(), groupsBefore);
        EXPECT_FALSE(canvas->drawn->isModified());
        EXPECT_EQ(t->drawingState(), DrawingState::Idle);
    }
}

TEST_F(BonesToolTest, SecondClickOnTheRootClosesWithoutAJointGroup)
{
    CBonesMeshRender* t = bones();
    canvas->setCurrentTool(t);
    answerNextDialog(QStringLiteral("Tail"));
    click(t, 100, 100);
    click(t, 104, 102);
    EXPECT_EQ(groupNames(canvas->drawn), (std::vector<QString>{"Tail"}));

    // Closing a longer skeleton on its root counts as one more joint press: the joint before
    // the last gets a further group under its name, and the last joint's skin takes it in.
    answerNextDialog(QStringLiteral("Leg"));
    for (int x : {100, 200, 300})
        click(t, x, 300);
    click(t, 100, 300);
    ASSERT_EQ(t->drawingState(), 0);
    EXPECT_EQ(groupNames(canvas->drawn),
              (std::vector<QString>{"Tail", "Leg", "Leg_1", "Leg_2", "Leg_1"}));
    const auto& j = meshes().at(1)->vertices;
    ASSERT_EQ(j.size(), 3u);
    EXPECT_TRUE(t->skinGroupOf(j[2])->hasVertex(j[1]));
}

TEST_F(BonesToolTest, ContinuingASkeletonAtItsRootAddsNoGroupThatOutlivesItsPoints)
{
    drawSkeleton(QStringLiteral("Leg"), {{100, 100}, {200, 100}});
    // Shift on the root end continues the skeleton there: its new joints go in front.
    continueSkeleton(QStringLiteral("Arm"), {100, 100});
    CBonesMeshRender* t = bones();
    click(t, 50, 150);
    click(t, 0, 200);
    click(t, 0, 200, ToolButton::Right);

    ASSERT_EQ(meshes().count(), 1);
    const std::vector<C2DVertex*>& joints = meshes().at(0)->vertices;
    EXPECT_EQ(joints.size(), 4u);
    EXPECT_EQ(groupNames(canvas->drawn), (std::vector<QString>{"Leg", "Leg_1"}));
    for (const C2DMesh* g : canvas->drawn->groups)
        for (const C2DVertex* v : g->vertices)
            EXPECT_NE(std::find(joints.begin(), joints.end(), v), joints.end())
                << g->name.toStdString();
}

TEST_F(BonesToolTest, ContinuingASkeletonPutsItsNewJointsIntoTheContinuationsGroups)
{
    drawSkeleton(QStringLiteral("Bone"), {{100, 100}, {200, 100}, {300, 100}});
    continueSkeleton(QStringLiteral("Arm"), {300, 100});
    CBonesMeshRender* t = bones();
    click(t, 400, 100);
    click(t, 400, 150);
    click(t, 500, 150);
    click(t, 500, 150, ToolButton::Right);

    ASSERT_EQ(meshes().count(), 1);
    const auto& j = meshes().at(0)->vertices;
    ASSERT_EQ(j.size(), 6u);
    auto members = [&](const QString& name) {
        for (const C2DMesh* g : canvas->drawn->groups)
            if (g->name == name)
                return g->vertices;
        return std::vector<C2DVertex*>{};
    };
    EXPECT_EQ(groupNames(canvas->drawn),
              (std::vector<QString>{"Bone", "Bone_1", "Bone_2", "Arm", "Arm_3", "Arm_4", "Arm_5"}));
    EXPECT_EQ(members("Bone"), (std::vector<C2DVertex*>{j[0], j[1], j[2]}));
    EXPECT_EQ(members("Bone_1"), (std::vector<C2DVertex*>{j[1], j[2]}));
    EXPECT_EQ(members("Bone_2"), (std::vector<C2DVertex*>{j[2]}));
    EXPECT_EQ(members("Arm"), (std::vector<C2DVertex*>{j[0], j[3], j[4], j[5]}));
    EXPECT_EQ(members("Arm_3"), (std::vector<C2DVertex*>{j[3], j[4], j[5]}));
    EXPECT_EQ(members("Arm_5"), (std::vector<C2DVertex*>{j[5]}));
}

// An undo that resumes a skeleton hands it back with its own name, not with the name of the
// skeleton started since (named or left without a name): its new joints join its groups, and the
// other skeleton keeps its own.
TEST_F(BonesToolTest, ASkeletonAnUndoResumesGoesOnUnderItsOwnName)
{
    for (const QString& otherName : {QStringLiteral("Foot"), QString()}) {
        SCOPED_TRACE(otherName.isNull() ? "other left unnamed" : "other named");
        canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
        CBonesMeshRender* t = bones();
        drawSkeleton(QStringLiteral("Arm"), {{100, 100}, {200, 100}, {300, 100}});
        drawSkeleton(QStringLiteral("Leg"), {{100, 300}, {200, 300}});
        // Arm continued from its end joint under a new name; the last joint is undone and
        // placed again.
        continueSkeleton(QStringLiteral("Hand"), {300, 100});
        click(t, 400, 100);
        click(t, 500, 100);
        canvas->undo();
        click(t, 500, 150);
        click(t, 500, 150, ToolButton::Right);
        // Leg continued, then both of its steps undone; one more undo resumes Arm.
        continueSkeleton(otherName, {200, 300});
        click(t, 300, 300);
        click(t, 300, 300, ToolButton::Right);
        for (int i = 0; i < 3; ++i)
            canvas->undo();
        ASSERT_EQ(t->drawingState(), DrawingState::Drawing);
        click(t, 500, 150);
        click(t, 600, 150);
        click(t, 600, 150, ToolButton::Right);

        ASSERT_EQ(meshes().count(), 2);
        const auto& a = meshes().at(0)->vertices;
        const auto& b = meshes().at(1)->vertices;
        ASSERT_EQ(a.size(), 6u);
        ASSERT_EQ(b.size(), 2u);
        const std::vector<std::pair<QString, std::vector<C2DVertex*>>> expected = {
            {"Arm", {a[0], a[1], a[2]}},
            {"Arm_1", {a[1], a[2]}},
            {"Arm_2", {a[2]}},
            {"Leg", {b[0], b[1]}},
            {"Leg_1", {b[1]}},
            {"Hand", {a[0], a[3], a[4], a[5]}},
            {"Hand_3", {a[3], a[4], a[5]}},
            {"Hand_4", {a[4], a[5]}},
            {"Hand_5", {a[5]}},
        };
        ASSERT_EQ(canvas->drawn->groups.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const C2DMesh* g = canvas->drawn->groups[i];
            EXPECT_EQ(g->name.toStdString(), expected[i].first.toStdString()) << i;
            EXPECT_EQ(g->vertices, expected[i].second) << expected[i].first.toStdString();
        }
    }
}

TEST_F(BonesToolTest, DialogProposesTheFirstNameNoGroupStartsWith)
{
    struct Case
    {
        std::vector<QString> groups;
        QString base;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{}, "Bone", "Bone"},          {{"Bone", "Bone_1"}, "Bone", "Bone1"},
        {{"Bone10"}, "Bone", "Bone2"}, {{"bone"}, "Bone", "Bone"},
        {{"Arm_2"}, "Arm", "Arm1"},    {{"x"}, "", "1"},
    };
    C2DMesh* shape = addShape({{0, 0}});
    for (const Case& c : cases) {
        canvas->drawn->deleteGroups();
        for (const QString& name : c.groups)
            group(name, {shape->vertices[0]});
        CNewSkeletonDialog dialog(canvas, nullptr);
        EXPECT_EQ(dialog.uniqueName(c.base), c.expected) << c.base.toStdString();
        dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(c.base);
        dialog.accept();
        EXPECT_EQ(dialog.name(), c.expected);
    }
    CNewSkeletonDialog dialog(canvas, nullptr);
    dialog.reject();
    EXPECT_TRUE(dialog.name().isEmpty());
}

TEST_F(BonesToolTest, ANameOfOnlySpacesIsRefusedInWordsAndTheDialogStaysOpen)
{
    CNewSkeletonDialog dialog(canvas, nullptr);
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText("   ");
    QString told;
    QTimer::singleShot(0, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    dialog.accept();
    EXPECT_TRUE(told.contains("names nothing")) << told.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(BonesToolTest, AngleConvention)
{
    struct Case
    {
        float x2, y2;
        double expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0, 0}, {10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}}) {
        EXPECT_NEAR(directionAngleDegrees(0, 0, c.x2, c.y2), c.expected, 1e-4);
    }
    float x = 0;
    float y = 0;
    pointAtAngle(5, 5, 10, 90, &x, &y);
    EXPECT_NEAR(x, 5, 1e-4);
    EXPECT_NEAR(y, -5, 1e-4);
}

TEST_F(BonesToolTest, SkinGroupsSkipSpotlightAndTakeTheFirstMatch)
{
    CBonesMeshRender* t = bones();
    C2DMesh* skeleton = addSkeleton({{0, 0}, {10, 0}});
    C2DMesh* shape = addShape({{5, 5}, {6, 6}});
    C2DVertex* root = skeleton->vertices[0];
    group(QStringLiteral("SpotLight"), {root, shape->vertices[0]});
    EXPECT_EQ(t->skinGroupOf(root), nullptr);
    C2DMesh* first = group(QStringLiteral("A"), {root, shape->vertices[0]});
    group(QStringLiteral("B"), {root, shape->vertices[1]});
    EXPECT_EQ(t->skinGroupOf(root), first);
    EXPECT_EQ(t->boneOfSkinVertex(shape->vertices[0]), root);
    EXPECT_EQ(t->boneOfSkinVertex(shape->vertices[1]), nullptr);

    EXPECT_EQ(t->parentJointOf(root), nullptr);
    EXPECT_EQ(t->parentJointOf(skeleton->vertices[1]), root);
    EXPECT_EQ(t->rootBoneOf(skeleton), root);
    EXPECT_EQ(t->rootBoneOf(shape), nullptr);
    EXPECT_FALSE(t->isBone(shape->vertices[0]));
    EXPECT_TRUE(t->isBone(root));
}

TEST_F(BonesToolTest, SelectedJointsGatherIntoChainsByDocumentAndJointOrder)
{
    CBonesMeshRender* t = bones();
    C2DMesh* a = addSkeleton({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    C2DMesh* b = addSkeleton({{0, 50}, {10, 50}});
    for (C2DVertex* v : {b->vertices[1], a->vertices[3], a->vertices[1], a->vertices[2]})
        canvas->selectVertex(v, false);
    std::vector<CBoneChain*> chains;
    t->collectSelectedChains(&chains);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0]->skeleton, a);
    EXPECT_EQ(chains[0]->bones,
              (std::vector<C2DVertex*>{a->vertices[1], a->vertices[2], a->vertices[3]}));
    EXPECT_EQ(chains[1]->skeleton, b);
    for (CBoneChain* c : chains)
        delete c;
}

TEST_F(BonesToolTest, DependentsWalkSkinsOnceAndLeaveOutEarlierJoints)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{0, 0}, {10, 0}, {20, 0}});
    C2DMesh* hand = addSkeleton({{20, 0}, {25, 0}});
    C2DMesh* shape = addShape({{15, 5}, {22, 5}});
    const auto& j = arm->vertices;
    group("Arm", {j[0], j[1], j[2]});
    group("Arm_1", {j[1], j[0], j[2], shape->vertices[0], hand->vertices[0]});
    group("Arm_2", {j[2]});
    // The hand's skin hangs the arm's joint back on it: a loop the walk must end.
    group("Hand", {hand->vertices[0], hand->vertices[1], shape->vertices[1], j[1]});
    canvas->selectVertex(shape->vertices[0], false);
    canvas->selectVertex(shape->vertices[1], false);

    EXPECT_TRUE(t->gatherDependents(j[1]));
    const std::vector<C2DVertex*>& d = t->dependents;
    auto has = [&](C2DVertex* v) {
        return std::find(d.begin(), d.end(), v) != d.end();
    };
    EXPECT_FALSE(has(j[0]));
    EXPECT_FALSE(has(j[1]));
    EXPECT_TRUE(has(j[2]));
    EXPECT_TRUE(has(shape->vertices[0]));
    EXPECT_TRUE(has(hand->vertices[0]));
    EXPECT_TRUE(has(shape->vertices[1]));
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());

    CIkJointList outside(j[1]);
    for (C2DVertex* v : outside.dependents)
        EXPECT_NE(v->owner, arm);
}

TEST_F(BonesToolTest, DraggingAJointTurnsItsBoneAndSkinAboutTheParent)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 100}, {200, 100}, {300, 100}});
    C2DMesh* shape = addShape({{300, 120}});
    const auto& j = arm->vertices;
    group("Arm", {j[0], j[1], j[2]});
    group("Arm_1", {j[1], j[2]});
    group("Arm_2", {j[2], shape->vertices[0]});
    canvas->selectVertex(j[2], false);
    canvas->selectVertex(shape->vertices[0], false);

    EXPECT_FALSE(t->onSelectionDragStarted());
    // The skin leaves the selection, so the selection tool translates the joint alone.
    EXPECT_EQ(canvas->selectionMesh->vertices, (std::vector<C2DVertex*>{j[2]}));
    j[2]->x = 200.0f;
    j[2]->y = 0.0f; // straight above joint 1: the bone turns 90 degrees
    t->onSelectionDragged();

    EXPECT_NEAR(j[2]->x, 200.0f, 1e-3);
    EXPECT_NEAR(j[2]->y, 0.0f, 1e-3);
    EXPECT_NEAR(length(j[1], j[2]), 100.0f, 1e-3);
    EXPECT_NEAR(j[1]->x, 200.0f, 1e-3);
    EXPECT_NEAR(j[0]->x, 100.0f, 1e-3);
    // The skin point 20 px below the joint now lies 20 px right of it.
    EXPECT_NEAR(shape->vertices[0]->x, 220.0f, 1e-2);
    EXPECT_NEAR(shape->vertices[0]->y, 0.0f, 1e-2);
    EXPECT_EQ(host->status, QStringLiteral("Bones: Live applier is DISABLED"));

    // Stretching along the bone keeps its length.
    t->onSelectionDragStarted();
    j[2]->y = -300.0f;
    t->onSelectionDragged();
    EXPECT_NEAR(length(j[1], j[2]), 100.0f, 1e-3);
}

TEST_F(BonesToolTest, IkBendsTheChainTowardTheMouseKeepingLengthsAndRoot)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 300}, {200, 300}, {300, 300}});
    const auto& j = arm->vertices;
    CLumevoraSettings::instance->setEnableBoneIK(true);
    auto* selection = static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    selection->cursorX = 200;
    selection->cursorY = 100;
    canvas->selectVertex(j[2], false);
    t->onSelectionDragStarted();
    j[2]->x = 200.0f;
    j[2]->y = 100.0f;
    t->onSelectionDragged();
    CLumevoraSettings::instance->setEnableBoneIK(false);

    EXPECT_NEAR(j[0]->x, 100.0f, 1e-3);
    EXPECT_NEAR(j[0]->y, 300.0f, 1e-3);
    EXPECT_NEAR(length(j[0], j[1]), 100.0f, 1e-2);
    EXPECT_NEAR(length(j[1], j[2]), 100.0f, 1e-2);
    EXPECT_GT(std::fabs(j[1]->y - 300.0f), 1.0f); // joint 1 turned about the root
    // Joint 2 lies on the line from joint 1 toward the mouse.
    const double toMouse = directionAngleDegrees(j[1]->x, j[1]->y, 200, 100);
    const double toTip = directionAngleDegrees(j[1]->x, j[1]->y, j[2]->x, j[2]->y);
    EXPECT_NEAR(toMouse, toTip, 1e-2);
}

TEST_F(BonesToolTest, LiveApplierBlendsFramesBetweenKeysAndBlocksIk)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 100}, {200, 100}});
    const auto& j = arm->vertices;
    CDrawn* drawn = canvas->drawn;
    for (C2DVertex* v : j)
        v->ensureKeyFrame(20, false);
    for (int f = 0; f <= 20; ++f) {
        j[0]->keyFrames[f].x = 100;
        j[0]->keyFrames[f].y = 100;
        j[1]->keyFrames[f].x = 200;
        j[1]->keyFrames[f].y = 100;
    }
    drawn->keyFrames = {{4, 0}, {16, 0}};
    drawn->currentFrame = 10;
    t->setLiveApplierEnabled(true);
    CLumevoraSettings::instance->setEnableBoneIK(true);
    canvas->selectVertex(j[1], false);
    t->onSelectionDragStarted();
    j[1]->x = 100.0f;
    j[1]->y = 0.0f; // 90 degrees
    t->onSelectionDragged();
    CLumevoraSettings::instance->setEnableBoneIK(false);

    EXPECT_EQ(host->status, QStringLiteral("Bones: Live applier is ENABLED, but IK is disable "
                                           "cause it can't be used at same time"));
    auto keyAngle = [&](int f) {
        const C2DKeyFrame& p = j[0]->keyFrames[f];
        const C2DKeyFrame& q = j[1]->keyFrames[f];
        return directionAngleDegrees(p.x, p.y, q.x, q.y);
    };
    for (int f : {4, 10, 16})
        EXPECT_NEAR(keyAngle(f), 0.0, 1e-3) << f;
    EXPECT_NEAR(keyAngle(7), 45.0, 1e-2);  // halfway from 4 to 10
    EXPECT_NEAR(keyAngle(13), 45.0, 1e-2); // halfway from 10 to 16
    EXPECT_GT(keyAngle(9), keyAngle(5));
}

// In the key-frame range mode a drag writes every frame of the range: there each segment turns
// as the live one did, carrying the joints and skins beyond it, so no bone stretches.
TEST_F(BonesToolTest, KeyFrameRangeDragTurnsEverySegmentRigidlyInEachFrame)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 300}, {200, 300}, {300, 300}, {400, 300}});
    C2DMesh* forearm = addShape({{250, 320}});
    C2DMesh* hand = addShape({{330, 330}, {350, 320}, {370, 330}});
    C2DVertex* knuckle = hand->vertices[1]; // its handles edited
    knuckle->setControlPointsEditables(true);
    knuckle->cp1 = {340, 330};
    knuckle->cp2 = {360, 310};
    knuckle->syncHandleVertices();
    const auto& j = arm->vertices;
    group("Arm", {j[0], j[1], j[2], j[3]});
    group("Arm_1", {j[1], j[2], j[3]});
    group("Arm_2", {j[2], forearm->vertices[0], j[3]});
    group("Arm_3", {j[3], knuckle});
    std::vector<C2DVertex*> all(j.begin(), j.end());
    all.push_back(forearm->vertices[0]);
    all.push_back(knuckle);
    all.insert(all.end(), knuckle->handleMesh->vertices.begin(),
               knuckle->handleMesh->vertices.end());
    // Frame f shows the arm f * 10 px further right; the keys end at frame 4, inside the range.
    std::vector<QPointF> rest;
    for (C2DVertex* v : all) {
        rest.emplace_back(v->x, v->y);
        v->ensureKeyFrame(4, false);
        for (int f = 0; f <= 4; ++f) {
            v->keyFrames[f].x = v->x + float(10 * f);
            v->keyFrames[f].y = v->y;
        }
    }
    host->marks = {6, 2};
    canvas->drawn->currentFrame = 2;
    auto* selection = static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    selection->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    canvas->selectVertex(j[2], false);
    // Two steps of the drag: the forearm turns 45 degrees about the elbow, then 45 more.
    for (const QPointF& to : {QPointF(270.7107, 229.2893), QPointF(200, 200)}) {
        t->onSelectionDragStarted();
        j[2]->x = float(to.x());
        j[2]->y = float(to.y());
        t->onSelectionDragged();
    }
    selection->setWorkingMode(SelectionWorkingMode::Selector);
    host->marks = {-1, -1};

    ASSERT_NEAR(j[3]->x, 200.0f, 1e-2);
    ASSERT_NEAR(j[3]->y, 100.0f, 1e-2);
    for (size_t i = 0; i < all.size(); ++i) {
        const C2DVertex* v = all[i];
        ASSERT_GE(v->keyFrames.size(), 8);
        for (int f = 0; f <= 7; ++f) {
            SCOPED_TRACE(testing::Message() << "vertex " << i << ", frame " << f);
            const float shift = float(10 * std::min(f, 4));
            // Frames 3 to 6 show the drag; the range's first frame and the frame after the
            // range keep the pose they showed.
            const bool turned = f >= 3 && f <= 6;
            EXPECT_NEAR(v->keyFrames[f].x, (turned ? v->x : float(rest[i].x())) + shift, 1e-2);
            EXPECT_NEAR(v->keyFrames[f].y, turned ? v->y : float(rest[i].y()), 1e-2);
        }
    }
}

// With the Live applier on, a drag keys the joints up to the last frame; their skins are keyed
// with them, so every later frame shows the skin on its bone, both in the old pose.
TEST_F(BonesToolTest, LiveApplierDragKeysTheSkinsWithTheJoints)
{
    CBonesMeshRender* t = bones();
    CDrawn* drawn = canvas->drawn;
    drawn->frameEnd = 50;
    C2DMesh* arm = addSkeleton({{100, 300}, {200, 300}, {300, 300}});
    C2DMesh* hand = addShape({{320, 300}, {340, 320}});
    const auto& j = arm->vertices;
    group("Arm", {j[0], j[1], j[2]});
    group("Arm_1", {j[1], j[2]});
    group("Arm_2", {j[2], hand->vertices[0], hand->vertices[1]});
    for (C2DVertex* v : {j[0], j[1], j[2], hand->vertices[0], hand->vertices[1]})
        v->ensureKeyFrame(10, false);
    drawn->currentFrame = 10;
    t->setLiveApplierEnabled(true);
    canvas->selectVertex(j[2], false);
    t->onSelectionDragStarted();
    j[2]->x = 200.0f;
    j[2]->y = 200.0f;
    t->onSelectionDragged();
    t->setLiveApplierEnabled(false);
    const QPointF handAtTen(hand->vertices[0]->x, hand->vertices[0]->y);

    for (int frame : {11, 50, 10}) {
        SCOPED_TRACE(frame);
        drawn->setCurrentFrame(frame);
        const QPointF offset(hand->vertices[0]->x - j[2]->x, hand->vertices[0]->y - j[2]->y);
        EXPECT_NEAR(length(j[1], j[2]), 100.0f, 1e-2);
        if (frame == 10) {
            EXPECT_NEAR(hand->vertices[0]->x, handAtTen.x(), 1e-2);
            EXPECT_NEAR(hand->vertices[0]->y, handAtTen.y(), 1e-2);
            EXPECT_NEAR(offset.x(), 0.0, 1e-2); // turned with the bone, 20 px above the wrist
            EXPECT_NEAR(offset.y(), -20.0, 1e-2);
        } else {
            EXPECT_NEAR(j[2]->x, 300.0f, 1e-2);
            EXPECT_NEAR(offset.x(), 20.0, 1e-2);
            EXPECT_NEAR(offset.y(), 0.0, 1e-2);
        }
    }
}

namespace {

// A skin point and the two joints of the bone it is the skin of, with its distances to them.
struct SkinTie
{
    const C2DVertex* point;
    const C2DVertex* start;
    const C2DVertex* end;
    float toStart, toEnd;
};

struct BoneLength
{
    const C2DVertex* start;
    const C2DVertex* end;
    float length;
};

} // namespace

// Every joint of every shipped example and library skeleton, dragged plainly and with IK: each
// part stays on the bone it is the skin of, and no bone changes its length.
TEST_F(BonesToolTest, DraggingAnyShippedJointKeepsEveryPartOnItsBone)
{
    CBonesMeshRender* t = bones();
    auto* selection = static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    QStringList files;
    for (const char* folder : {"examples", "shapes"}) {
        const QDir dir(QStringLiteral(LUMEVORA_DATA_DIR "/") + folder);
        for (const QString& name : dir.entryList({"*.lmv"}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    ASSERT_GE(files.size(), 9);
    int dragged = 0;
    for (const QString& path : files) {
        const auto skeletons = [&] {
            std::vector<C2DMesh*> found;
            for (C2DMesh* mesh : meshes())
                if (mesh->tool == t)
                    found.push_back(mesh);
            return found;
        };
        ASSERT_TRUE(canvas->drawn->open(path, true)) << path.toStdString();
        const size_t count = skeletons().size();
        for (size_t s = 0; s < count; ++s) {
            const size_t joints = skeletons()[s]->vertices.size();
            for (size_t k = 1; k < joints; ++k) {
                for (const bool ik : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1, skeleton %2, joint %3%4")
                                     .arg(QFileInfo(path).fileName())
                                     .arg(s)
                                     .arg(k)
                                     .arg(ik ? ", IK" : "")
                                     .toStdString());
                    ASSERT_TRUE(canvas->drawn->open(path, true));
                    std::vector<SkinTie> ties;
                    std::vector<BoneLength> lengths;
                    for (C2DMesh* skeleton : skeletons()) {
                        const auto& j = skeleton->vertices;
                        for (size_t m = 1; m < j.size(); ++m) {
                            lengths.push_back({j[m - 1], j[m], length(j[m - 1], j[m])});
                            if (const C2DMesh* skin = t->skinGroupOf(j[m]))
                                for (const C2DVertex* v : skin->vertices)
                                    if (!t->isBone(v))
                                        ties.push_back({v, j[m - 1], j[m], length(v, j[m - 1]),
                                                        length(v, j[m])});
                        }
                    }
                    C2DMesh* skeleton = skeletons()[s];
                    C2DVertex* joint = skeleton->vertices[k];
                    const C2DVertex* parent = skeleton->vertices[k - 1];
                    // The joint 30 degrees further round its parent, where the mouse is too.
                    float x = 0, y = 0;
                    pointAtAngle(
                        parent->x, parent->y, length(parent, joint),
                        float(directionAngleDegrees(parent->x, parent->y, joint->x, joint->y)) +
                            30.0f,
                        &x, &y);
                    const C2DVertex mouse = canvas->worldToScreen(x, y);
                    selection->cursorX = int(mouse.x);
                    selection->cursorY = int(mouse.y);
                    CLumevoraSettings::instance->setEnableBoneIK(ik);
                    canvas->clearSelection();
                    canvas->selectVertex(joint, false);
                    t->onSelectionDragStarted();
                    joint->x = x;
                    joint->y = y;
                    t->onSelectionDragged();
                    CLumevoraSettings::instance->setEnableBoneIK(false);
                    ++dragged;

                    for (const BoneLength& b : lengths)
                        EXPECT_NEAR(length(b.start, b.end), b.length, 0.05f);
                    for (const SkinTie& tie : ties) {
                        EXPECT_NEAR(length(tie.point, tie.start), tie.toStart, 0.05f);
                        EXPECT_NEAR(length(tie.point, tie.end), tie.toEnd, 0.05f);
                    }
                }
            }
        }
    }
    EXPECT_GE(dragged, 2 * 3 + 2 * 12); // the arm's three joints, the walker's twelve
}

namespace {

// An offset turned counter-clockwise as seen (document y grows downward).
QPointF turned(QPointF d, double degrees)
{
    const double t = degrees * M_PI / 180.0;
    return QPointF(d.x() * std::cos(t) + d.y() * std::sin(t),
                   -d.x() * std::sin(t) + d.y() * std::cos(t));
}

QPointF offsetOf(C2DPoint handle, float x, float y)
{
    return QPointF(handle.x - x, handle.y - y);
}

void expectNear(QPointF a, QPointF b, const char* what)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-2) << what;
    EXPECT_NEAR(a.y(), b.y(), 1e-2) << what;
}

} // namespace

class BoneHandlesTest : public BonesToolTest
{
protected:
    // A skin point in the middle of an open pen shape, its handles edited, 20 px to either side.
    C2DVertex* skinPointWithHandles(QPointF at)
    {
        C2DMesh* shape = addShape({at - QPointF(40, 0), at, at + QPointF(40, 0)});
        C2DVertex* p = shape->vertices[1];
        p->setControlPointsEditables(true);
        p->cp1 = {float(at.x()) - 20, float(at.y()) + 10};
        p->cp2 = {float(at.x()) + 20, float(at.y()) - 10};
        p->syncHandleVertices();
        return p;
    }
    static QPointF cp1Offset() { return QPointF(-20, 10); }
    static QPointF cp2Offset() { return QPointF(20, -10); }

    // p went to (220, 120) as its bone turned 90 degrees about (200, 100), its handles and
    // handle vertices turned once with it.
    static void expectTurnedQuarterWithItsHandles(const C2DVertex* p)
    {
        ASSERT_NEAR(p->x, 220.0f, 1e-2);
        expectNear(offsetOf(p->cp1, p->x, p->y), turned(cp1Offset(), 90), "cp1");
        expectNear(offsetOf(p->cp2, p->x, p->y), turned(cp2Offset(), 90), "cp2");
        const auto& h = p->handleMesh->vertices;
        expectNear(QPointF(h[0]->x, h[0]->y), QPointF(p->cp1.x, p->cp1.y), "first handle vertex");
        expectNear(QPointF(h[1]->x, h[1]->y), QPointF(p->cp2.x, p->cp2.y), "second handle vertex");
    }
};

TEST_F(BoneHandlesTest, DraggedJointTurnsItsSkinPointsHandlesAndRootDragTakesThemAlong)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 100}, {200, 100}, {300, 100}});
    const auto& j = arm->vertices;
    C2DVertex* p = skinPointWithHandles({300, 120});
    ASSERT_NE(p->handleMesh, nullptr);
    group("Arm", {j[0], j[1], j[2]});
    group("Arm_1", {j[1], j[2]});
    group("Arm_2", {j[2], p});
    canvas->selectVertex(j[2], false);
    canvas->selectVertex(p, false);
    p->selectRelated(); // as a click on the point selects its handle vertices

    t->onSelectionDragStarted();
    // The handle vertices leave the selection with their point: the bone carries them.
    EXPECT_EQ(canvas->selectionMesh->vertices, (std::vector<C2DVertex*>{j[2]}));
    j[2]->x = 200.0f;
    j[2]->y = 0.0f; // the bone turns 90 degrees
    t->onSelectionDragged();
    expectTurnedQuarterWithItsHandles(p);
    const auto& h = p->handleMesh->vertices;

    // A root drag is a plain translation of everything attached, handle vertices included.
    canvas->clearSelection();
    canvas->selectVertex(j[0], false);
    EXPECT_TRUE(t->onSelectionDragStarted());
    for (C2DVertex* v : {p, h[0], h[1]})
        EXPECT_TRUE(canvas->selectionMesh->hasVertex(v));
}

// Ctrl+B on a double-clicked shape puts its points' handle vertices into the skin as well.
TEST_F(BoneHandlesTest, HandleVerticesAttachedWithTheirPointAreTurnedOnce)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 100}, {200, 100}, {300, 100}});
    const auto& j = arm->vertices;
    C2DVertex* p = skinPointWithHandles({300, 120});
    const auto& h = p->handleMesh->vertices;
    group("Arm", {j[0], j[1], j[2]});
    group("Arm_1", {j[1], j[2]});
    group("Arm_2", {j[2], h[0], p, h[1]});
    canvas->selectVertex(j[2], false);

    t->onSelectionDragStarted();
    j[2]->x = 200.0f;
    j[2]->y = 0.0f; // the bone turns 90 degrees
    t->onSelectionDragged();
    expectTurnedQuarterWithItsHandles(p);
}

TEST_F(BoneHandlesTest, LiveApplierTurnsTheHandlesStoredInTheBlendedKeys)
{
    CBonesMeshRender* t = bones();
    C2DMesh* arm = addSkeleton({{100, 100}, {200, 100}});
    const auto& j = arm->vertices;
    C2DVertex* p = skinPointWithHandles({200, 120});
    group("Arm", {j[0], j[1]});
    group("Arm_1", {j[1], p});
    std::vector<C2DVertex*> keyed = {j[0], j[1], p};
    for (C2DVertex* h : p->handleMesh->vertices)
        keyed.push_back(h);
    for (C2DVertex* v : keyed)
        for (int f = 0; f <= 20; ++f)
            v->saveKeyFrame(f);
    canvas->drawn->keyFrames = {{4, 0}, {16, 0}};
    canvas->drawn->currentFrame = 10;
    t->setLiveApplierEnabled(true);
    canvas->selectVertex(j[1], false);
    t->onSelectionDragStarted();
    j[1]->x = 100.0f;
    j[1]->y = 0.0f;
    t->onSelectionDragged();
    t->setLiveApplierEnabled(false);

    // Frame 7 lies halfway between key frame 4 and the new pose: 45 degrees.
    const C2DKeyFrame& key = p->keyFrames[7];
    expectNear(offsetOf(key.cp1, key.x, key.y), turned(cp1Offset(), 45), "key cp1");
    expectNear(offsetOf(key.cp2, key.x, key.y), turned(cp2Offset(), 45), "key cp2");
    const C2DKeyFrame& first = p->handleMesh->vertices[0]->keyFrames[7];
    expectNear(QPointF(first.x, first.y), QPointF(key.cp1.x, key.cp1.y), "handle vertex key");
}

// A joint clicked at frame 10 onto a skeleton that has keys (hidden on frames 15 and 16 here),
// keyed before a drag: it goes with the skeleton on every frame, so the skeleton is never
// partly there.
TEST_F(BonesToolTest, AJointAddedLateIsKeyedWithItsSkeletonBeforeADrag)
{
    CBonesMeshRender* t = bones();
    CDrawn* drawn = canvas->drawn;
    drawn->frameEnd = 20;
    C2DMesh* arm = addSkeleton({{100, 300}, {200, 300}, {300, 300}});
    const auto& j = arm->vertices;
    for (C2DVertex* v : {j[0], j[1]}) {
        v->ensureKeyFrame(20, false);
        v->invalidateKeyFrame(15);
        v->invalidateKeyFrame(16);
    }
    ASSERT_EQ(j[2]->keyFrames.size(), 1);
    drawn->currentFrame = 10;
    t->setLiveApplierEnabled(true);
    canvas->selectVertex(j[1], false);
    t->onSelectionDragStarted();
    t->setLiveApplierEnabled(false);

    ASSERT_GE(j[2]->keyFrames.size(), 21);
    for (int f = 0; f <= 20; ++f)
        EXPECT_EQ(j[2]->isHiddenAtFrame(f), j[0]->isHiddenAtFrame(f)) << f;
}

// A skeleton moved from frame 0 to frame 10, continued at its root or at its end joint at a
// frame, one joint taken back with an undo (while drawing or once the drawing had ended) and
// placed again: the joints added stand where they were clicked on every frame, and the old ones
// keep their motion.
TEST_F(BonesToolTest, ASkeletonContinuedAndResumedAfterAnUndoKeysItsNewJointsWhole)
{
    struct Row
    {
        bool atRoot;
        int at;
        bool endedFirst;
    };
    CBonesMeshRender* t = bones();
    canvas->setCurrentTool(t);
    for (const Row& r : {Row{true, 0, false}, Row{true, 5, false}, Row{true, 0, true},
                         Row{false, 0, false}, Row{false, 5, true}}) {
        SCOPED_TRACE(std::string(r.atRoot ? "root" : "end") + " at " + std::to_string(r.at) +
                     (r.endedFirst ? ", ended" : ""));
        meshes().deleteAll();
        canvas->drawn->clearCommits();
        canvas->drawn->setCurrentFrame(0);
        drawSkeleton(QStringLiteral("Leg"), {{200, 100}, {300, 110}, {400, 100}});
        ASSERT_EQ(meshes().count(), 1);
        C2DMesh* drawn = meshes().at(0);
        canvas->drawn->setCurrentFrame(10);
        for (C2DVertex* v : drawn->vertices)
            v->x += 100.0f;
        canvas->drawn->setCurrentFrame(r.at);
        std::vector<QVector<C2DKeyFrame>> own;
        for (const C2DVertex* v : drawn->vertices)
            own.push_back(v->keyFrames);

        const QPoint end = r.atRoot ? QPoint(201, 101) : QPoint(401, 101);
        const int dir = r.atRoot ? -1 : 1;
        answerNextDialog(QStringLiteral("Arm"));
        host->shift = true;
        move(t, end.x(), end.y());
        click(t, end.x(), end.y());
        host->shift = false;
        for (const QPoint& p : {end + QPoint(dir * 60, 50), end + QPoint(dir * 120, 0)}) {
            move(t, p.x(), p.y());
            click(t, p.x(), p.y());
        }
        if (r.endedFirst)
            click(t, end.x() + dir * 120, end.y(), ToolButton::Right);
        canvas->undo();
        const QPoint last = end + QPoint(dir * 150, 30);
        move(t, last.x(), last.y());
        click(t, last.x(), last.y());
        click(t, last.x(), last.y(), ToolButton::Right);

        ASSERT_EQ(meshes().count(), 1);
        const C2DMesh* shape = meshes().at(0);
        ASSERT_EQ(shape->vertexCount(), 5);
        const size_t firstNew = r.atRoot ? 0 : 3;
        const size_t firstOld = r.atRoot ? 2 : 0;
        const C2DVertex* clicked = shape->vertices[r.atRoot ? 0 : 4];
        EXPECT_EQ(QPointF(clicked->x, clicked->y), QPointF(last));
        for (size_t i = firstNew; i < firstNew + 2; ++i) {
            const C2DVertex* v = shape->vertices[i];
            const C2DKeyFrame drawnAt = v->keyFrames[r.at];
            for (int f = 0; f <= 10; ++f) {
                const C2DKeyFrame key = v->keyFrames[f];
                EXPECT_EQ(QPointF(key.x, key.y), QPointF(drawnAt.x, drawnAt.y))
                    << "joint " << i << " frame " << f;
                EXPECT_FALSE(key.hidden) << "joint " << i << " frame " << f;
            }
        }
        for (size_t i = 0; i < own.size(); ++i) {
            const C2DVertex* v = shape->vertices[firstOld + i];
            for (int f = 0; f <= 10; ++f) {
                const C2DKeyFrame key = v->keyFrames[f];
                EXPECT_EQ(QPointF(key.x, key.y), QPointF(own[i][f].x, own[i][f].y))
                    << "old joint " << i << " frame " << f;
                EXPECT_FALSE(key.hidden) << "old joint " << i << " frame " << f;
            }
        }
        t->finishUntilIdle();
    }
}
