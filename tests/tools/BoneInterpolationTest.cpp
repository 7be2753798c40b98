// Skins and skeletons between key frames: the Live applier's spreading of whole-skeleton moves
// and scalings, a skin carried with its bone, and the rotational in-betweening of skeletons.
#include "ToolCanvasFixture.h"

#include "model/CPen.h"
#include "tools/bones/BoneInterpolation.h"
#include "tools/bones/CBonesMeshRender.h"
#include "tools/bones/SkeletonRecords.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <cmath>

namespace {

QPointF keyPos(const C2DVertex* v, int frame)
{
    const C2DKeyFrame& key = v->keyFrames[frame];
    return QPointF(key.x, key.y);
}

void setKey(C2DVertex* v, int frame, QPointF p)
{
    v->ensureKeyFrame(frame, false);
    v->keyFrames[frame].x = float(p.x());
    v->keyFrames[frame].y = float(p.y());
}

double boneAngle(const C2DVertex* parent, const C2DVertex* joint, int frame)
{
    const QPointF p = keyPos(parent, frame);
    const QPointF j = keyPos(joint, frame);
    return directionAngleDegrees(float(p.x()), float(p.y()), float(j.x()), float(j.y()));
}

double boneLength(const C2DVertex* parent, const C2DVertex* joint, int frame)
{
    const QPointF d = keyPos(joint, frame) - keyPos(parent, frame);
    return std::hypot(d.x(), d.y());
}

QPointF atAngle(double degrees, double r)
{
    const double t = degrees * M_PI / 180.0;
    return QPointF(r * std::cos(t), -r * std::sin(t));
}

} // namespace

class BoneInterpolation : public ToolCanvasTest
{
protected:
    void SetUp() override
    {
        ToolCanvasTest::SetUp();
        canvas->drawn->frameEnd = 20;
        skeleton = bones()->createMesh();
        root = skeleton->addVertex(100, 100, nullptr, -1);
        tip = skeleton->addVertex(200, 100, nullptr, -1);
        meshes().append(skeleton);
        C2DMesh* shape = tool(ToolKind::Pen)->createMesh();
        CPen pen;
        pen.width = 2.0f;
        skin = shape->addVertex(150, 150, &pen, -1);
        bare = shape->addVertex(160, 150, nullptr, -1);
        meshes().append(shape);
        group(QStringLiteral("Leg"), {root, tip, skin, bare});
        group(QStringLiteral("Leg_1"), {tip, skin, bare});
        // Every frame holds the live pose.
        for (C2DVertex* v : {root, tip, skin, bare})
            for (int f = 0; f <= 20; ++f)
                v->saveKeyFrame(f);
    }

    CBonesMeshRender* bones() const
    {
        return static_cast<CBonesMeshRender*>(tool(ToolKind::Bones));
    }
    CSelectionMeshRender* selection() const
    {
        return static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    }
    void group(const QString& name, const std::vector<C2DVertex*>& members)
    {
        C2DMesh temporary(nullptr);
        for (C2DVertex* v : members)
            temporary.appendVertex(v);
        canvas->drawn->createGroup(&temporary, name, false);
        temporary.clearVertexList();
    }
    void keyFramesAt(std::initializer_list<QPair<int, int>> entries)
    {
        canvas->drawn->keyFrames = QVector<QPair<int, int>>(entries);
    }
    // The selection tool ends a drag of the selected points by (dx, dy) screen pixels.
    void endMoveBy(double dx, double dy)
    {
        selection()->moveStartX = 300;
        selection()->moveStartY = 300;
        selection()->lastEditX = 300 + dx;
        selection()->lastEditY = 300 + dy;
        bones()->onSelectionEditCommitted();
    }

    C2DMesh* skeleton = nullptr;
    C2DVertex* root = nullptr;
    C2DVertex* tip = nullptr;
    C2DVertex* skin = nullptr; // a skin point with its own pen
    C2DVertex* bare = nullptr; // a skin point without pen
};

TEST_F(BoneInterpolation, EndedMoveOfARootSpreadsFadingTowardTheNeighbourKeyFrames)
{
    keyFramesAt({{4, 0}, {16, 0}});
    canvas->drawn->currentFrame = 10;
    canvas->selectVertex(root, false);
    bones()->liveApplierEnabled = true;
    endMoveBy(12, 0);

    const struct
    {
        int frame;
        double gain;
    } expected[] = {{4, 0}, {7, 6}, {9, 10}, {11, 9.6}, {12, 7.2}, {15, 0}, {16, 0}};
    for (const auto& e : expected) {
        EXPECT_NEAR(keyPos(root, e.frame).x(), 100 + e.gain, 1e-4) << "frame " << e.frame;
        EXPECT_NEAR(keyPos(skin, e.frame).x(), 150 + e.gain, 1e-4) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(keyPos(root, e.frame).y(), 100);
    }
    // Other joints move only when they are selected themselves.
    EXPECT_FLOAT_EQ(keyPos(tip, 9).x(), 200);
}

TEST_F(BoneInterpolation, NothingSpreadsWhenOffInRangeModesOrForASingleNonRootBone)
{
    keyFramesAt({{4, 0}, {16, 0}});
    canvas->drawn->currentFrame = 10;
    const struct
    {
        bool applier;
        int mode;
        bool rootSelected;
    } cases[] = {{false, 0, true}, {true, 3, true}, {true, 4, true}, {true, 0, false}};
    for (const auto& c : cases) {
        canvas->clearSelection();
        canvas->selectVertex(c.rootSelected ? root : tip, false);
        bones()->liveApplierEnabled = c.applier;
        selection()->setWorkingMode(c.mode);
        endMoveBy(12, 0);
        EXPECT_FLOAT_EQ(keyPos(root, 7).x(), 100) << c.applier << " mode " << c.mode;
        EXPECT_FLOAT_EQ(keyPos(tip, 7).x(), 200) << c.applier << " mode " << c.mode;
    }
    selection()->setWorkingMode(0);
}

TEST_F(BoneInterpolation, EndedScalingSpreadsBetweenOneAndTheFactorAndHonoursKeptPenSizes)
{
    for (const bool scalePens : {true, false}) {
        keyFramesAt({{0, 0}, {8, 0}});
        canvas->drawn->currentFrame = 4;
        for (C2DVertex* v : {root, tip, skin, bare})
            for (int f = 0; f <= 20; ++f)
                v->saveKeyFrame(f);
        const float width = skin->keyFrames[2].width;
        const double rootX = keyPos(root, 2).x();
        const double skinX = keyPos(skin, 2).x();
        const double skinY = keyPos(skin, 2).y();
        canvas->clearSelection();
        canvas->selectVertex(root, false);
        canvas->selectVertex(skin, false);
        bones()->liveApplierEnabled = true;
        selection()->cursorX = 400;
        selection()->startScale(false, true, scalePens);
        selection()->onMouseMove(600, 0, ToolButton::None);
        selection()->commitEdit();

        const double s = CSelectionMeshRender::scaleFactor();
        ASSERT_GT(s, 1.05);
        const C2DVertex* centreOnScreen = canvas->selectionShapeMesh->vertices[1];
        const double cx = canvas->screenToWorld(centreOnScreen->x, centreOnScreen->y).x;
        // Backward t = f / 4 from 1 to s; forward t = (f - 4) / 3 from s back to 1.
        const double atFrame[][2] = {
            {2, 0.5 * (s - 1) + 1}, {5, s + (1 - s) / 3}, {6, s + (1 - s) * 2 / 3}};
        for (const auto& f : atFrame) {
            const int frame = int(f[0]);
            EXPECT_NEAR(keyPos(root, frame).x(), (rootX - cx) * f[1] + cx, 1e-3) << frame;
            EXPECT_NEAR(keyPos(skin, frame).x(), (skinX - cx) * f[1] + cx, 1e-3) << frame;
            EXPECT_FLOAT_EQ(keyPos(skin, frame).y(), skinY); // only x was scaled
            EXPECT_NEAR(skin->keyFrames[frame].width, scalePens ? width * f[1] : width, 1e-4)
                << frame;
        }
        EXPECT_FLOAT_EQ(bare->keyFrames[2].width, 1.0f);
        EXPECT_FLOAT_EQ(keyPos(root, 0).x(), rootX); // the key frames themselves stay
    }
}

TEST_F(BoneInterpolation, SkinRidesItsBoneBetweenTwoKeyPoses)
{
    // The bone root -> tip turns from 0 degrees at key 0 to 90 at key 10.
    setKey(tip, 10, keyPos(root, 10) + atAngle(90, 100));
    setKey(tip, 5, keyPos(root, 5) + atAngle(45, 100));
    setKey(skin, 0, keyPos(root, 0) + atAngle(0, 150));
    setKey(skin, 10, keyPos(root, 10) + atAngle(90, 150));
    setKey(tip, 12, keyPos(root, 12) + atAngle(90, 100));

    interpolateBoneSkin(tip, 5, 0, 10, false, 0);
    const QPointF arc = keyPos(root, 5) + atAngle(45, 150);
    EXPECT_NEAR(keyPos(skin, 5).x(), arc.x(), 1e-3);
    EXPECT_NEAR(keyPos(skin, 5).y(), arc.y(), 1e-3);

    interpolateBoneSkin(tip, 0, 0, 10, false, 0); // the key-0 pose itself
    EXPECT_NEAR(keyPos(skin, 0).x(), 250, 1e-3);
    interpolateBoneSkin(tip, 12, 0, 10, false, 0); // past keyTo: the key-10 pose
    EXPECT_NEAR(keyPos(skin, 12).x(), 100, 1e-3);
    EXPECT_NEAR(keyPos(skin, 12).y(), -50, 1e-3);
}

TEST_F(BoneInterpolation, SkinPointsHiddenUnselectedOrLockedAreHandledApart)
{
    setKey(tip, 10, keyPos(root, 10) + atAngle(90, 100));
    skin->keyFrames[5].hidden = 1;
    skin->keyFrames[5].x = 77;
    interpolateBoneSkin(tip, 5, 0, 10, false, 0);
    EXPECT_EQ(skin->keyFrames[5], C2DKeyFrame::clearedKey());

    skin->keyFrames[6] = skin->keyFrames[4];
    skin->keyFrames[10].hidden = 1; // hidden at a key frame: left alone
    interpolateBoneSkin(tip, 6, 0, 10, false, 0);
    EXPECT_FLOAT_EQ(keyPos(skin, 6).x(), 150);

    skin->keyFrames[10].hidden = 0;
    interpolateBoneSkin(tip, 6, 0, 10, true, 0); // not selected
    EXPECT_FLOAT_EQ(keyPos(skin, 6).x(), 150);
    skin->locked = true;
    interpolateBoneSkin(tip, 6, 0, 10, false, 0);
    EXPECT_FLOAT_EQ(keyPos(skin, 6).x(), 150);
}

// Entering a frame stores each handle point's key into its point's handle there: a skin point's
// handle points keep standing on the handles its keys hold, where it is absent too.
TEST_F(BoneInterpolation, ASkinPointsHandlePointsStayOnTheHandlesOfItsKeys)
{
    skin->setControlPointsEditables(true);
    ASSERT_NE(skin->handleMesh, nullptr);
    const std::vector<C2DVertex*>& handles = skin->handleMesh->vertices;
    setKey(tip, 10, keyPos(root, 10) + atAngle(90, 100));
    for (C2DVertex* v : {skin, handles[0], handles[1]}) {
        v->ensureKeyFrame(10, false);
        v->keyFrames[5].hidden = 1;
    }

    interpolateBoneSkin(tip, 5, 0, 10, false, 0);
    interpolateBoneSkin(tip, 6, 0, 10, false, 0);
    for (const int frame : {5, 6}) {
        const C2DKeyFrame& key = skin->keyFrames[frame];
        EXPECT_EQ(keyPos(handles[0], frame), QPointF(key.cp1.x, key.cp1.y)) << frame;
        EXPECT_EQ(keyPos(handles[1], frame), QPointF(key.cp2.x, key.cp2.y)) << frame;
        EXPECT_EQ(handles[0]->keyFrames[frame].hidden, key.hidden) << frame;
    }
    EXPECT_NE(keyPos(skin, 6), keyPos(skin, 4)) << "the shown frame turned with the bone";
}

TEST_F(BoneInterpolation, SkeletonsTurnAlongTheShorterArcEasedPerSpan)
{
    const struct
    {
        double from, to;
        int type;
        double at5;
    } cases[] = {{0, 90, 0, 45},
                 {350, 10, 0, 0},
                 // Eased s = 0.25 blends the two directions a quarter of the way.
                 {0, 90, 1, std::atan2(0.25, 0.75) * 180.0 / M_PI}};
    for (const auto& c : cases) {
        setKey(tip, 0, keyPos(root, 0) + atAngle(c.from, 100));
        setKey(tip, 10, keyPos(root, 10) + atAngle(c.to, 120));
        keyFramesAt({{0, c.type}, {10, 0}});
        canvas->clearSelection();
        canvas->selectVertex(root, false);
        interpolateSkeletons(bones(), {});
        const double off = std::fmod(boneAngle(root, tip, 5) - c.at5 + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(off, 0.0, 1e-3) << c.from << " -> " << c.to;
        const double s = c.type == 1 ? 0.25 : 0.5;
        EXPECT_NEAR(boneLength(root, tip, 5), 100 + 20 * s, 1e-3);
    }
}

TEST_F(BoneInterpolation, SkeletonInbetweensStayInsideTheStoredRangeAndSpareKeptJoints)
{
    setKey(tip, 10, keyPos(root, 10) + atAngle(90, 100));
    keyFramesAt({{0, 0}, {10, 0}});
    canvas->drawn->frameIn = 3;
    canvas->drawn->frameOut = 6;
    canvas->selectVertex(root, false);
    interpolateSkeletons(bones(), {});
    EXPECT_FLOAT_EQ(keyPos(tip, 2).x(), 200);
    EXPECT_FLOAT_EQ(keyPos(tip, 7).x(), 200);
    EXPECT_NEAR(boneAngle(root, tip, 6), std::atan2(0.6, 0.4) * 180.0 / M_PI, 1e-3);

    // A kept joint keeps its keys; only its selected skin points follow.
    setKey(skin, 10, keyPos(tip, 10) + QPointF(0, -50));
    setKey(bare, 10, keyPos(tip, 10) + QPointF(0, -60));
    canvas->drawn->frameOut = 0; // the whole range
    canvas->clearSelection();
    canvas->selectVertex(tip, false);
    canvas->selectVertex(skin, false);
    const QPointF tipBefore = keyPos(tip, 8);
    const QPointF bareBefore = keyPos(bare, 8);
    interpolateSkeletons(bones(), {tip});
    EXPECT_EQ(keyPos(tip, 8), tipBefore);
    EXPECT_EQ(keyPos(bare, 8), bareBefore);
    EXPECT_NE(keyPos(skin, 8), QPointF(150, 150));
}

namespace {

// Entering a frame gives each handle point its key there, its last key past the end of its list,
// and stores it into its point's handle: where the two differ, a visit rewrites the point's key.
std::string handlesOffTheirPoint(const C2DVertex* point, int frames)
{
    const std::vector<C2DVertex*>& handles = point->handleMesh->vertices;
    for (int f = 0; f < frames; ++f) {
        const C2DKeyFrame& held = point->keyFrames[std::min(f, point->keyFrames.size() - 1)];
        for (int side = 0; side < 2; ++side) {
            const QVector<C2DKeyFrame>& keys = handles[size_t(side)]->keyFrames;
            const C2DKeyFrame& own = keys[std::min(f, keys.size() - 1)];
            const C2DPoint& at = side == 0 ? held.cp1 : held.cp2;
            if (!(own.hidden && held.hidden) && (own.x != at.x || own.y != at.y))
                return "frame " + std::to_string(f) + ", handle " + std::to_string(side);
        }
    }
    return "";
}

} // namespace

// A range copy of the skeleton alone keys it past its skin's last key: the interpolation then
// keys the skin point through the new frames, and its handle points with it, turned alike.
TEST_F(BoneInterpolation, ASkinPointKeyedPastItsHandlesLastKeyTakesThemAlong)
{
    skin->setControlPointsEditables(true);
    ASSERT_NE(skin->handleMesh, nullptr);
    for (C2DVertex* v : {skin, skin->handleMesh->vertices[0], skin->handleMesh->vertices[1]})
        v->keyFrames.resize(11);
    setKey(root, 15, keyPos(root, 10));
    setKey(tip, 15, keyPos(root, 15) + atAngle(90, 100));
    keyFramesAt({{10, 0}, {15, 0}});
    canvas->selectVertex(root, false);
    interpolateSkeletons(bones(), {});

    ASSERT_GE(skin->keyFrames.size(), 16);
    EXPECT_NE(keyPos(skin, 12), keyPos(skin, 10)) << "the skin turned with its bone";
    EXPECT_EQ(handlesOffTheirPoint(skin, 16), "");
}

// A skin made of a selection that held a point with its handle points lists all three: the
// handles go with their point, once, whether a move or a scaling is spread.
TEST_F(BoneInterpolation, HandlePointsListedInTheSkinBesideTheirPointFollowItOnce)
{
    skin->setControlPointsEditables(true);
    ASSERT_NE(skin->handleMesh, nullptr);
    C2DVertex* incoming = skin->handleMesh->vertices[0];
    for (const char* name : {"Leg", "Leg_1"})
        canvas->drawn->groupByName(name)->appendVerticesOf(skin->handleMesh, false);
    const QPointF handleBefore = keyPos(incoming, 7);
    const QPointF pointBefore = keyPos(skin, 7);
    bones()->liveApplierEnabled = true;
    keyFramesAt({{4, 0}, {16, 0}});
    canvas->drawn->currentFrame = 10;
    canvas->selectVertex(root, false);
    endMoveBy(12, 0);
    const QPointF handleMoved = keyPos(incoming, 7) - handleBefore;
    EXPECT_NEAR(handleMoved.x(), (keyPos(skin, 7) - pointBefore).x(), 1e-3);
    EXPECT_NEAR(handleMoved.x(), 6, 1e-3) << "half the move, at frame 7";
    EXPECT_EQ(handlesOffTheirPoint(skin, 21), "") << "moved";

    canvas->clearSelection();
    canvas->selectVertex(root, false);
    canvas->selectVertex(skin, false);
    selection()->cursorX = 400;
    selection()->startScale(true, true, true);
    selection()->onMouseMove(600, 0, ToolButton::None);
    selection()->commitEdit();
    ASSERT_GT(CSelectionMeshRender::scaleFactor(), 1.05);
    EXPECT_EQ(handlesOffTheirPoint(skin, 21), "") << "scaled";
}
