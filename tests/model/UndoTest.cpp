#include "DrawnFixture.h"

#include "model/CDrawnCommit.h"
#include "model/CDrawnWriter.h"
#include "model/CLumevoraSettings.h"
#include "model/CTexture.h"
#include "model/IDrawnAudio.h"
#include "model/IGroupsView.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

class Undo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLumevoraSettings::instance = nullptr;
        settings = std::make_unique<CLumevoraSettings>();
    }
    void TearDown() override
    {
        f.reset();
        settings.reset();
        CLumevoraSettings::instance = nullptr;
    }
    std::unique_ptr<CLumevoraSettings> settings;
    std::unique_ptr<DrawnFixture> f = std::make_unique<DrawnFixture>();
};

// A stroke whose pens draw with the document's "brush" texture.
C2DMesh* addStrokeWithBrushTexture(DrawnFixture& f)
{
    C2DMesh* stroke = f.addShape({{0, 0}, {4, 4}}, 101);
    for (C2DVertex* v : stroke->vertices) {
        v->pen->texture = f.drawn->textureByName("brush");
        v->pen->textureName = "brush";
    }
    return stroke;
}

} // namespace

TEST_F(Undo, CapDropsTheOldestAndTheDocumentStaysModified)
{
    settings->setUndoHistorySize(15);
    CDrawn& d = *f->drawn;
    C2DMesh* a = f->addShape({{0, 0}});
    for (int i = 0; i < 20; ++i) {
        d.commitDrawn();
        f->mesh(0)->vertices[0]->x = float(i + 1);
    }
    (void)a;
    EXPECT_EQ(d.commitStack.size(), 15u);
    EXPECT_EQ(f->host.title(), QString("Lumevora - *"));
    for (int i = 0; i < 20; ++i)
        d.undo();
    EXPECT_FALSE(d.hasCommits());
    EXPECT_TRUE(d.isModified());
    // The oldest snapshot kept is the sixth taken: x was 5 then.
    EXPECT_FLOAT_EQ(f->mesh(0)->vertices[0]->x, 5.0f);
    d.clearCommits();
    EXPECT_FALSE(d.isModified());
}

// A full history loses nothing to steps that change nothing: the oldest snapshot the cap let go
// of for a dropped step comes back, and so does the saved state's mark.
TEST_F(Undo, AStepDroppedAtTheCapGivesBackTheOldestStep)
{
    settings->setUndoHistorySize(15);
    CDrawn& d = *f->drawn;
    f->addShape({{0, 0}});
    for (int i = 0; i < 15; ++i) {
        d.commitDrawn();
        f->mesh(0)->vertices[0]->x = float(i + 1);
    }
    ASSERT_EQ(d.commitStack.size(), 15u);
    for (int empty = 0; empty < 3; ++empty) {
        const quint64 serial = d.commitSerial();
        d.commitDrawn();
        d.dropCommitIfUnchangedSince(serial);
        EXPECT_EQ(d.commitStack.size(), 15u);
    }
    // A step that changes something still lets the oldest go.
    d.commitDrawn();
    f->mesh(0)->vertices[0]->x = 16.0f;
    EXPECT_EQ(d.commitStack.size(), 15u);
    for (int i = 0; i < 15; ++i)
        d.undo();
    EXPECT_FLOAT_EQ(f->mesh(0)->vertices[0]->x, 1.0f);
    EXPECT_TRUE(d.isModified());

    // With every step since the save on the stack, a dropped one leaves the drawing unmodified.
    d.clearCommits();
    for (int i = 0; i < 15; ++i) {
        d.commitDrawn();
        f->mesh(0)->vertices[0]->x = float(i + 20);
    }
    const quint64 serial = d.commitSerial();
    d.commitDrawn();
    d.dropCommitIfUnchangedSince(serial);
    for (int i = 0; i < 15; ++i)
        d.undo();
    EXPECT_FLOAT_EQ(f->mesh(0)->vertices[0]->x, 1.0f);
    EXPECT_FALSE(d.isModified());
}

TEST_F(Undo, TheTitleDropsItsMarkOnlyWhenUndoReachesTheSavedState)
{
    CDrawn& d = *f->drawn;
    f->addShape({{0, 0}});
    d.commitDrawn();
    d.commitDrawn();
    d.undo();
    EXPECT_EQ(f->host.title(), QString("Lumevora - *"));
    d.undo();
    EXPECT_EQ(f->host.title(), QString("Lumevora - "));
}

TEST_F(Undo, RestoresGroupsTracksAndTreeOnTheNewObjects)
{
    CDrawn& d = *f->drawn;
    C2DMesh* a = f->addShape({{0, 0}, {1, 1}, {2, 2}});
    C2DMesh* b = f->addShape({{5, 5}, {6, 6}});
    d.createGroup(nullptr, "first", true);
    d.createGroup(nullptr, "second", true);
    C2DMesh* third = d.createGroup(nullptr, "third", true);
    third->appendVertex(b->vertices[1]);
    third->appendVertex(a->vertices[0]);
    third->locked = true;
    d.tracks[0].group = third;
    d.keyFrames = {{3, 1}};
    d.postEffects.setGlareEnabled(true);

    d.commitDrawn();
    EXPECT_EQ(d.tracks[0].keyFrames, d.keyFrames);
    d.meshes()->deleteMesh(a);
    d.keyFrames.clear();
    d.postEffects.setGlareEnabled(false);
    d.undo();

    ASSERT_EQ(f->meshCount(), 2);
    ASSERT_EQ(d.groups.size(), 3u);
    C2DMesh* restored = d.groups[2];
    EXPECT_EQ(restored->name, QString("third"));
    EXPECT_TRUE(restored->locked);
    ASSERT_EQ(restored->vertexCount(), 2);
    EXPECT_EQ(restored->vertices[0], f->mesh(1)->vertices[1]);
    EXPECT_EQ(restored->vertices[1], f->mesh(0)->vertices[0]);
    EXPECT_TRUE(f->mesh(0)->vertices[0]->locked);
    EXPECT_EQ(d.tracks[0].group, restored);
    EXPECT_EQ(d.keyFrames, (QVector<QPair<int, int>>{{3, 1}}));
    EXPECT_TRUE(d.postEffects.isGlareEnabled());
    EXPECT_EQ(d.groupsView()->captureTreeState().size(), 3);
}

TEST_F(Undo, ShowsTheSnapshotFrameClampedIntoTheRange)
{
    CDrawn& d = *f->drawn;
    f->addShape({{0, 0}});
    d.setCurrentFrame(80);
    d.commitDrawn();
    d.frameEnd = 40;
    d.undo();
    EXPECT_EQ(d.currentFrame, 40);
}

TEST_F(Undo, RestoredPensUseTheTextureThatReplacedTheirsByName)
{
    CDrawn& d = *f->drawn;
    addStrokeWithBrushTexture(*f);
    d.commitDrawn();
    auto* replacement = new CTexture("brush");
    d.addTexture(replacement);
    d.undo();
    for (C2DVertex* v : f->mesh(0)->vertices)
        EXPECT_EQ(v->pen->texture, replacement);
}

TEST_F(Undo, ATextureReplacedByNameStaysInUseByTheStepsThatDrewWithTheOldOne)
{
    CDrawn& d = *f->drawn;
    C2DMesh* stroke = addStrokeWithBrushTexture(*f);
    d.commitDrawn();
    // The drawing stops using it; only the step keeps a pen with the old object.
    for (C2DVertex* v : stroke->vertices) {
        v->pen->texture = nullptr;
        v->pen->textureName.clear();
    }
    auto* replacement = new CTexture("brush");
    d.addTexture(replacement);
    EXPECT_EQ(d.textureUse(replacement), CDrawn::TextureUse::UndoData);
    d.undo();
    EXPECT_EQ(d.textureUse(replacement), CDrawn::TextureUse::Drawing);
    EXPECT_EQ(f->mesh(0)->vertices.front()->pen->texture, replacement);
}

TEST_F(Undo, AudioFollowsTheSnapshot)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("voice.wav");
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CDrawn& d = *f->drawn;
    d.commitDrawn(); // no audio
    ASSERT_TRUE(d.audio()->load(clip));
    d.undo();
    EXPECT_FALSE(d.hasAudio());

    ASSERT_TRUE(d.audio()->load(clip));
    d.audio()->setOffset(1.5f);
    d.commitDrawn();
    d.audio()->setOffset(3.0f);
    d.undo();
    EXPECT_EQ(d.audio()->fileName(), clip);
    EXPECT_FLOAT_EQ(d.audio()->offset(), 1.5f);
}

TEST_F(Undo, SnapshotOfAShapeWithEditedHandlesKeepsItsHandleMesh)
{
    CDrawn& d = *f->drawn;
    C2DMesh* shape = f->addShape({{0, 0}, {10, 0}, {20, 10}});
    shape->vertices[1]->setControlPointsEditables(true);
    ASSERT_EQ(f->meshCount(), 2);
    d.commitDrawn();
    d.undo();
    ASSERT_EQ(f->meshCount(), 2);
    C2DMesh* handles = f->mesh(1);
    EXPECT_EQ(handles->tool->toolId, 1001);
    EXPECT_EQ(handles->joinVertex(), f->mesh(0)->vertices[1]);
    d.undo(); // an empty stack does nothing
    EXPECT_EQ(f->meshCount(), 2);
}

// Undo hands the snapshot's own meshes to the document: links among them (brush, handle mesh,
// groups) must come back whole, and the next snapshot must copy them like any others.
TEST_F(Undo, EachUndoBringsBackTheSavedBytesOfItsSnapshot)
{
    CDrawn& d = *f->drawn;
    C2DMesh* shape = f->addShape({{0, 0}, {10, 0}, {20, 10}});
    shape->isClosed = true;
    C2DMesh* stroke = f->addShape({{1, 1}, {4, 5}}, 101);
    shape->addBrush(stroke);
    shape->vertices[1]->setControlPointsEditables(true);
    d.createGroup(shape, "outline", true);
    const auto savedBytes = [&d] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CDrawnWriter(d).write(buffer));
        return buffer.data();
    };

    d.commitDrawn();
    const QByteArray first = savedBytes();
    f->mesh(0)->vertices[0]->x = 30;
    d.commitDrawn();
    const QByteArray second = savedBytes();
    f->mesh(0)->vertices[2]->y = -8;
    ASSERT_NE(savedBytes(), second);

    d.undo();
    EXPECT_EQ(savedBytes(), second);
    d.commitDrawn(); // a snapshot of adopted meshes, undone at once
    d.undo();
    EXPECT_EQ(savedBytes(), second);
    d.undo();
    EXPECT_EQ(savedBytes(), first);
    EXPECT_EQ(f->mesh(0)->brushes.size(), 1u);
}

// A command framed by a serial keeps its one snapshot when it changed anything a restore puts
// back, on any frame, and loses it, with the title's mark, when it changed nothing.
TEST_F(Undo, AStepIsDroppedOnlyWhenTheDocumentIsAsItFoundIt)
{
    CDrawn& d = *f->drawn;
    C2DMesh* shape = f->addShape({{0, 0}, {10, 0}, {20, 10}});
    C2DMesh* stroke = f->addShape({{1, 1}, {4, 5}}, 101);
    shape->addBrush(stroke);
    d.createGroup(shape, "outline", true);
    d.tracks.append(CTrack::named("walk"));
    d.frameEnd = 10;
    ASSERT_EQ(d.setCurrentFrame(4), 4); // keys up to frame 4
    ASSERT_EQ(d.setCurrentFrame(2), 2);
    d.clearCommits();

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing",
         [] {
         }},
        {"a key on another frame",
         [&] {
             f->mesh(0)->vertices[1]->keyFrames[4].y = 7;
         }},
        {"a point where it is shown",
         [&] {
             f->mesh(0)->vertices[0]->x = 3;
         }},
        {"a point hidden on another frame",
         [&] {
             f->mesh(1)->vertices[0]->keyFrames[0].hidden = 1;
         }},
        {"a pen",
         [&] {
             f->mesh(0)->vertices[2]->pen->width += 1;
         }},
        {"the drawing order",
         [&] {
             std::swap((*d.meshes())[0], (*d.meshes())[1]);
         }},
        {"a shape's fill",
         [&] {
             f->mesh(0)->isOpaque = !f->mesh(0)->isOpaque;
         }},
        {"a shape's brushes",
         [&] {
             f->mesh(0)->brushes.clear();
         }},
        {"a group",
         [&] {
             d.groups.front()->name = "renamed";
         }},
        {"a key-frame mark",
         [&] {
             d.keyFrames.append({3, 1});
         }},
        {"a track",
         [&] {
             d.tracks.front().name = "run";
         }},
        {"the frame shown",
         [&] {
             d.setCurrentFrame(3);
         }},
        {"the page",
         [&] {
             d.width += 1;
         }},
        {"the grid",
         [&] {
             d.snapToGrid = !d.snapToGrid;
         }},
        {"the background",
         [&] {
             d.backgroundColor = Qt::red;
         }},
        {"a texture taken in",
         [&] {
             d.addTexture(new CTexture("stamp"));
         }},
        {"an export field",
         [&] {
             d.targetPath = "elsewhere.png";
         }},
    };
    for (const auto& [what, change] : changes) {
        const quint64 serial = d.commitSerial();
        d.commitDrawn();
        change();
        d.dropCommitIfUnchangedSince(serial);
        const bool changed = std::string(what) != "nothing";
        EXPECT_EQ(d.commits().size(), changed ? 1u : 0u) << what;
        EXPECT_EQ(f->host.title(), QString(changed ? "Lumevora - *" : "Lumevora - ")) << what;
        d.undo();
        EXPECT_EQ(d.currentFrame, 2) << what;
    }

    // Two snapshots in one command, or one taken earlier, are left alone.
    d.commitDrawn();
    const quint64 serial = d.commitSerial();
    d.commitDrawn();
    d.commitDrawn();
    d.dropCommitIfUnchangedSince(serial);
    EXPECT_EQ(d.commits().size(), 3u);
    d.dropCommitIfUnchangedSince(d.commitSerial());
    EXPECT_EQ(d.commits().size(), 3u);
}

namespace {

QImage picture(const QColor& colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

CTexture* pictureTexture(const QString& name, const QColor& colour)
{
    auto* texture = new CTexture(name);
    static_cast<QImage&>(*texture) = picture(colour);
    return texture;
}

} // namespace

// What the user does to a texture is kept by the file but held by no snapshot: it takes no step,
// marks the drawing modified and stays so when every step is undone. Strokes already drawn keep
// the picture they were drawn with.
TEST_F(Undo, TextureChangesWithoutAStepKeepTheDrawingModifiedAndLeaveDrawnStrokesAlone)
{
    CDrawn& d = *f->drawn;
    CTexture* soft = d.addTexture(pictureTexture("soft", Qt::black));
    C2DMesh* stroke = f->addShape({{0, 0}, {4, 4}}, 101);
    for (C2DVertex* v : stroke->vertices) {
        v->pen->texture = soft;
        v->pen->textureName = "soft";
    }
    const QImage softPicture = soft->copy();
    struct Row
    {
        const char* what;
        std::function<void()> change;
        bool strokeKeepsItsLook;
    };
    const Row rows[] = {
        {"Replace", [&] { d.replaceTextureImage(soft, picture(Qt::red)); }, false},
        {"Delete", [&] { d.removeTexture(d.addTexture(pictureTexture("spare", Qt::gray))); }, true},
        {"a preset's texture of a new name",
         [&] {
             EXPECT_EQ(d.takeInTexture(pictureTexture("fresh", Qt::blue))->textureName, "fresh");
         },
         true},
        {"a preset's texture of a drawing's name and another picture",
         [&] {
             const CTexture* in = d.takeInTexture(pictureTexture("soft", Qt::yellow));
             EXPECT_EQ(in->textureName, "soft 2");
             EXPECT_EQ(d.textureByName("soft"), soft);
         },
         true},
    };
    for (const Row& row : rows) {
        d.clearCommits();
        ASSERT_FALSE(d.isModified());
        if (d.textureByName("soft") == soft)
            static_cast<QImage&>(*soft) = softPicture;
        row.change();
        EXPECT_TRUE(d.commits().empty()) << row.what;
        EXPECT_TRUE(d.isModified()) << row.what;
        EXPECT_EQ(f->host.title(), QString("Lumevora - *")) << row.what;
        if (row.strokeKeepsItsLook) {
            EXPECT_EQ(f->mesh(0)->vertices[0]->pen->texture, soft) << row.what; // undo made it anew
            EXPECT_EQ(soft->copy(), softPicture) << row.what;
        }
        // A step after it, undone: the mark stays.
        d.commitDrawn();
        d.undo();
        EXPECT_TRUE(d.isModified()) << row.what;
    }

    // A preset's texture equal to the drawing's of its name, or to one taken in before under a
    // name of its own, is the drawing's: nothing changes.
    d.clearCommits();
    const size_t count = d.textures.size();
    EXPECT_EQ(d.takeInTexture(pictureTexture("soft", Qt::black)), soft);
    EXPECT_EQ(d.takeInTexture(pictureTexture("soft", Qt::yellow)), d.textureByName("soft 2"));
    EXPECT_EQ(d.textures.size(), count);
    EXPECT_FALSE(d.isModified());

    // Found again after a name below it was freed: "soft 2" deleted, "soft 3" is still the one.
    CTexture* green = d.takeInTexture(pictureTexture("soft", Qt::green));
    EXPECT_EQ(green->textureName, "soft 3");
    d.removeTexture(d.textureByName("soft 2"));
    EXPECT_EQ(d.takeInTexture(pictureTexture("soft", Qt::green)), green);
    EXPECT_FALSE(d.hasTexture("soft 2"));
}
