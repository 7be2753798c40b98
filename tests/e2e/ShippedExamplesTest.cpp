// The shipped examples as a user meets them: each opens in the real window without a complaint,
// shows its picture and plays; the painted scene brings its sound and its glare.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Example
{
    const char* file;
    QColor painted; // a colour its drawing shows at frame 0
    int frameEnd;
};

const Example kExamples[] = {
    {"bouncing-ball.lmv", QColor(229, 72, 88), 24},
    {"walking-character.lmv", QColor(240, 140, 60), 71},
    {"painted-scene.lmv", QColor(255, 222, 130), 47},
};

QList<C2DMesh*> allMeshes(CDrawn* drawn)
{
    QList<C2DMesh*> list;
    for (C2DMesh* mesh : *drawn->meshes())
        list.append(mesh);
    return list;
}

} // namespace

TEST(ShippedExamples, EachOpensShowsItsDrawingAndPlays)
{
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        DialogWatcher watcher;
        watcher.ignore("Lumevora - draw, rig and animate"); // the start screen
        auto window = e2e::startProgram(false);
        CRenderArea* canvas = window->renderArea();
        canvas->loadDrawn(QStringLiteral(LUMEVORA_DATA_DIR "/examples/") + example.file);
        CDrawn* drawn = canvas->drawn;
        ASSERT_TRUE(e2e::waitUntil([&] { return drawn->meshes()->size() > 0; }));
        EXPECT_EQ(drawn->frameEnd, example.frameEnd);
        EXPECT_FALSE(drawn->isAudioMissing());

        // The drawing as the export renders it, on a transparent page.
        const QImage shown = canvas->renderMeshesToImage(allMeshes(drawn));
        EXPECT_GT(e2e::countPixels(shown, example.painted, 24), 200);

        window->playOrStop();
        EXPECT_TRUE(window->isPlaying());
        EXPECT_TRUE(e2e::waitUntil([&] { return drawn->currentFrame >= 3; }));
        window->playOrStop();
        EXPECT_FALSE(window->isPlaying());
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << watcher.unexpected().join(" | ").toStdString();
    }
}

TEST(ShippedExamples, PaintedSceneBringsItsSoundAndGlare)
{
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate"); // the start screen
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    canvas->loadDrawn(QStringLiteral(LUMEVORA_DATA_DIR "/examples/painted-scene.lmv"));
    CDrawn* drawn = canvas->drawn;
    ASSERT_TRUE(e2e::waitUntil([&] { return drawn->meshes()->size() > 0; }));
    EXPECT_TRUE(drawn->hasAudio());
    EXPECT_TRUE(drawn->audioFilePath().endsWith("painted-scene.wav"));
    EXPECT_TRUE(drawn->postEffects.isGlareEnabled());
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}
