// Every example, library shape and brush preset in the shipped data opens the way the program
// opens it, with what it was made to show.
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString kData = QStringLiteral(LUMEVORA_DATA_DIR);

QStringList filesIn(const QString& folder, const QString& pattern)
{
    QStringList paths;
    const QDir dir(kData + "/" + folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// A shipped document opened as File > Open does, on a host without a canvas.
class OpenedDocument
{
public:
    explicit OpenedDocument(const QString& path) { opened = drawn->open(path, true); }
    ~OpenedDocument()
    {
        selection.clearVertexList();
        drawn.reset();
    }

    int meshCountOfTool(int id) const
    {
        int count = 0;
        for (const C2DMesh* mesh : *drawn->meshes())
            count += mesh->kind == id ? 1 : 0;
        return count;
    }

    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    std::unique_ptr<CDrawn> drawn = std::make_unique<CDrawn>(&host, &selection);
    bool opened = false;
};

constexpr int kPenId = 100;
constexpr int kBrushId = 101;
constexpr int kBonesId = 8899;

} // namespace

TEST(ShippedContent, EveryExampleAndShapeOpens)
{
    QStringList documents = filesIn("examples", "*.lmv") + filesIn("shapes", "*.lmv");
    EXPECT_GE(filesIn("examples", "*.lmv").size(), 3);
    EXPECT_GE(filesIn("shapes", "*.lmv").size(), 5);
    for (const QString& path : documents) {
        SCOPED_TRACE(path.toStdString());
        OpenedDocument document(path);
        ASSERT_TRUE(document.opened) << document.drawn->lastError().toStdString();
        EXPECT_GT(document.drawn->meshes()->count(), 0);
        EXPECT_TRUE(document.drawn->lastError().isEmpty());
    }
    for (const QString& path : filesIn("shapes", "*.lmv")) {
        const QString thumbnail = path.left(path.size() - 4) + ".png";
        EXPECT_FALSE(QImage(thumbnail).isNull()) << "no picture for " << path.toStdString();
    }
}

TEST(ShippedContent, ExamplesAnimateAndCarryWhatTheyShow)
{
    OpenedDocument walk(kData + "/examples/walking-character.lmv");
    ASSERT_TRUE(walk.opened);
    EXPECT_GE(walk.meshCountOfTool(kBonesId), 4);
    EXPECT_GE(walk.drawn->tracks.size(), 2);
    for (const CTrack& track : walk.drawn->tracks) {
        EXPECT_NE(track.group, nullptr) << track.name.toStdString();
        EXPECT_FALSE(track.keyFrames.isEmpty()) << track.name.toStdString();
    }
    // The hip's group lists the leg's joints, the last one the toe: a planted foot stays for
    // half a step, then the next step carries it on.
    C2DMesh* leg = walk.drawn->groupByName("LeftLeg");
    ASSERT_NE(leg, nullptr);
    ASSERT_NE(walk.drawn->groupByName("LeftLeg_3"), nullptr);
    EXPECT_EQ(leg->vertices.size(), 4u);
    const C2DVertex* foot = leg->vertices.back();
    ASSERT_GT(foot->keyFrames.size(), 24);
    EXPECT_EQ(foot->keyFrames[0].x, foot->keyFrames[12].x);
    EXPECT_GT(foot->keyFrames[24].x, foot->keyFrames[0].x + 100);

    // A track selects all it moves: every part and joint of its skeleton, from a group of its
    // own, which the bones tool does not take for the skin of the joint it starts with.
    const struct
    {
        const char* track;
        const char* skeleton;
    } bound[] = {{"Left step", "LeftLeg"}, {"Right step", "RightLeg"}, {"Body bob", "Body"}};
    for (const auto& b : bound) {
        SCOPED_TRACE(b.track);
        const auto track = std::find_if(walk.drawn->tracks.begin(), walk.drawn->tracks.end(),
                                        [&](const CTrack& t) { return t.name == b.track; });
        ASSERT_NE(track, walk.drawn->tracks.end());
        ASSERT_NE(track->group, nullptr);
        EXPECT_EQ(track->group->name, QString(b.track));
        ASSERT_FALSE(track->group->vertices.empty());
        const C2DMesh* first = track->group->vertices.front()->owner;
        EXPECT_FALSE(first && first->kind == kBonesId) << "the group is a joint's skin";
        const QSet<const C2DVertex*> held(track->group->vertices.begin(),
                                          track->group->vertices.end());
        int skins = 0;
        for (const C2DMesh* group : walk.drawn->groups) {
            if (group->name != b.skeleton && !group->name.startsWith(QString(b.skeleton) + "_"))
                continue;
            ++skins;
            for (const C2DVertex* v : group->vertices)
                EXPECT_TRUE(held.contains(v)) << "a point of " << group->name.toStdString();
        }
        EXPECT_GE(skins, 3);
    }

    OpenedDocument scene(kData + "/examples/painted-scene.lmv");
    ASSERT_TRUE(scene.opened);
    EXPECT_TRUE(scene.drawn->postEffects.isGlareEnabled());
    EXPECT_GE(scene.meshCountOfTool(kBrushId), 20);
    EXPECT_FALSE(scene.drawn->isAudioMissing()) << scene.drawn->audioErrorMessage().toStdString();
    EXPECT_TRUE(QFileInfo(scene.drawn->audioFilePath()).isFile());
    for (const C2DMesh* mesh : *scene.drawn->meshes()) {
        if (mesh->kind != kBrushId)
            continue;
        for (const C2DVertex* v : mesh->vertices) {
            ASSERT_NE(v->pen->texture, nullptr) << v->pen->textureName.toStdString();
        }
    }

    OpenedDocument ball(kData + "/examples/bouncing-ball.lmv");
    ASSERT_TRUE(ball.opened);
    EXPECT_GT(ball.drawn->frameEnd, 0);
}

TEST(ShippedContent, LibraryShapeBringsItsNamedSkeleton)
{
    OpenedDocument arm(kData + "/shapes/arm-on-bones.lmv");
    ASSERT_TRUE(arm.opened);
    EXPECT_EQ(arm.meshCountOfTool(kBonesId), 1);
    for (const char* name : {"Arm", "Arm_1", "Arm_2", "Arm_3"})
        EXPECT_NE(arm.drawn->groupByName(name), nullptr) << name;

    // Merged into another drawing, as the shape library inserts it, the skeleton and its named
    // skins come along with the drawing's own shapes.
    OpenedDocument drawing(kData + "/shapes/star.lmv");
    ASSERT_TRUE(drawing.opened);
    const int before = int(drawing.drawn->meshes()->count());
    ASSERT_TRUE(drawing.drawn->open(kData + "/shapes/arm-on-bones.lmv", false));
    EXPECT_GT(int(drawing.drawn->meshes()->count()), before);
    EXPECT_EQ(drawing.meshCountOfTool(kBonesId), 1);
    C2DMesh* elbow = drawing.drawn->groupByName("Arm_1"); // the elbow, the upper arm, two joints
    ASSERT_NE(elbow, nullptr);
    EXPECT_GT(elbow->vertices.size(), 3u + 3u);
}

namespace {

// The skin group of a joint as the bones tool finds it: the first group that starts with it.
const C2DMesh* skinOf(const CDrawn& drawn, const C2DVertex* joint)
{
    for (const C2DMesh* group : drawn.groups)
        if (!group->vertices.empty() && group->vertices.front() == joint &&
            group->name.toLower() != QLatin1String("spotlight"))
            return group;
    return nullptr;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double t =
        squared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

} // namespace

// A joint's skin turns with the bone that ends at the joint: the part drawn along that bone is
// its skin, the root (which has no bone) has none, and no point follows two bones.
TEST(ShippedContent, EverySkinLiesAlongTheBoneThatTurnsIt)
{
    for (const QString& path : filesIn("examples", "*.lmv") + filesIn("shapes", "*.lmv")) {
        SCOPED_TRACE(path.toStdString());
        OpenedDocument document(path);
        ASSERT_TRUE(document.opened);
        QSet<const C2DVertex*> skinned;
        for (const C2DMesh* skeleton : *document.drawn->meshes()) {
            if (skeleton->kind != kBonesId)
                continue;
            const std::vector<C2DVertex*>& joints = skeleton->vertices;
            for (size_t k = 0; k < joints.size(); ++k) {
                const C2DMesh* skin = skinOf(*document.drawn, joints[k]);
                if (!skin)
                    continue;
                QPointF sum;
                int points = 0;
                for (const C2DVertex* v : skin->vertices) {
                    // A skeleton hung on a skin starts at the skin's joint: hung on the bone
                    // before, it would swing about its own root as that bone turns.
                    if (v->owner && v->owner->kind == kBonesId && v->owner != skeleton) {
                        EXPECT_LT(std::hypot(v->x - joints[k]->x, v->y - joints[k]->y), 1.0)
                            << "a skeleton hung away from joint " << k;
                    }
                    if (v->owner && v->owner->kind == kBonesId)
                        continue; // joints: later ones of this skeleton, or one hung on it
                    EXPECT_FALSE(skinned.contains(v)) << "a point in two skins, joint " << k;
                    skinned.insert(v);
                    sum += v->pos();
                    ++points;
                }
                if (k == 0) {
                    EXPECT_EQ(points, 0) << "points in the root's skin";
                    continue;
                }
                if (points == 0)
                    continue;
                // The skin's middle is nearer its own bone than any other bone of the skeleton.
                const QPointF middle = sum / points;
                const double own =
                    distanceToSegment(middle, joints[k - 1]->pos(), joints[k]->pos());
                for (size_t m = 1; m < joints.size(); ++m) {
                    if (m != k) {
                        EXPECT_LT(own,
                                  distanceToSegment(middle, joints[m - 1]->pos(), joints[m]->pos()))
                            << "skin of joint " << k << " against bone " << m;
                    }
                }
            }
        }
    }
}

TEST(ShippedContent, EveryPresetLoadsWithItsSample)
{
    struct Folder
    {
        const char* id;
        bool textured;
    };
    for (const Folder& folder : {Folder{"100", false}, Folder{"101", true}}) {
        const QStringList presets = filesIn(QStringLiteral("pen/") + folder.id, "*.brush");
        EXPECT_GE(presets.size(), 5) << folder.id;
        for (const QString& path : presets) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(loadBrushSampleImage(path).width(), 300);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            CPen pen;
            const QJsonObject json = readBrushPreset(QString::fromUtf8(file.readAll()), &pen);
            ASSERT_FALSE(json.isEmpty());
            EXPECT_TRUE(json.contains("p_a") && json.contains("f_a"));
            EXPECT_GT(pen.width, 0.0f);
            std::unique_ptr<CTexture> texture(pen.texture);
            if (folder.textured) {
                ASSERT_NE(texture, nullptr);
                EXPECT_FALSE(texture->isNull());
            }
        }
    }
}
