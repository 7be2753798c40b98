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
#include <gtest/gtest.h>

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
    // The skin of the first leg bone moves the whole leg: a planted foot stays for half a step,
    // then the next step carries it on.
    C2DMesh* leg = walk.drawn->groupByName("LeftLeg");
    ASSERT_NE(leg, nullptr);
    ASSERT_NE(walk.drawn->groupByName("LeftLeg_2"), nullptr);
    EXPECT_GT(leg->vertices.size(), 10u);
    const C2DVertex* foot = leg->vertices.back();
    ASSERT_GT(foot->keyFrames.size(), 24);
    EXPECT_EQ(foot->keyFrames[0].x, foot->keyFrames[12].x);
    EXPECT_GT(foot->keyFrames[24].x, foot->keyFrames[0].x + 100);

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
    for (const char* name : {"Arm", "Arm_1", "Arm_2"})
        EXPECT_NE(arm.drawn->groupByName(name), nullptr) << name;

    // Merged into another drawing, as the shape library inserts it, the skeleton and its named
    // skins come along with the drawing's own shapes.
    OpenedDocument drawing(kData + "/shapes/star.lmv");
    ASSERT_TRUE(drawing.opened);
    const int before = int(drawing.drawn->meshes()->count());
    ASSERT_TRUE(drawing.drawn->open(kData + "/shapes/arm-on-bones.lmv", false));
    EXPECT_GT(int(drawing.drawn->meshes()->count()), before);
    EXPECT_EQ(drawing.meshCountOfTool(kBonesId), 1);
    C2DMesh* shoulder = drawing.drawn->groupByName("Arm");
    ASSERT_NE(shoulder, nullptr);
    EXPECT_GT(shoulder->vertices.size(), 12u);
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
