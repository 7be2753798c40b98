// The harness itself: an unexpected dialog fails the scenario instead of hanging it, and an
// expected one is answered with the button a user would press; two saved forms that differ are
// told apart by where they part.
#include "DialogWatcher.h"
#include "DocumentDifference.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CTexture.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(E2eHarness, AnswersExpectedDialogsAndClosesUnexpectedOnes)
{
    DialogWatcher watcher;
    watcher.expect("Save changes?", DialogWatcher::press("&No"));

    const auto answer = QMessageBox::question(nullptr, "Hold on!", "Save changes?",
                                              QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_TRUE(watcher.allAnswered());

    QMessageBox::warning(nullptr, "Wait a minute!", "Nobody expects this");
    ASSERT_EQ(watcher.unexpected().size(), 1);
    EXPECT_TRUE(watcher.unexpected().front().contains("Nobody expects this"));
}

// A failed comparison of saved forms names where they part: the shape, point, frame and field,
// or the texture list, or else the byte.
TEST(E2eHarness, WhereTwoSavedFormsPartIsNamedByShapePointFrameAndField)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    window->goToFrame(3, true, true, true, true);
    CDrawn& drawn = *canvas->drawn;
    drawn.saveCurrentFrame();
    const QByteArray before = e2e::documentBytes(drawn);
    C2DMesh* shape = drawn.meshes()->back();
    C2DVertex* point = shape->vertices[1];
    const QString at = QString("shape %1 (tool %2), point 1, frame 2, ")
                           .arg(drawn.meshes()->size() - 1)
                           .arg(shape->kind);
    const QVector<C2DKeyFrame> keys = point->keyFrames;
    const QColor background = drawn.backgroundColor;
    struct Row
    {
        std::function<void()> change;
        QString told;
    };
    const std::vector<Row> rows = {
        {[&] { point->keyFrames[2].hidden = 1; }, at + "hidden: 0 before, 1 after"},
        {[&] { point->keyFrames[2].width += 0.5f; }, at + "width: "},
        {[&] { point->keyFrames[2].cp2.y += 1.0f; }, at + "outgoing handle y: "},
        {[&] { drawn.textures.front()->textureName += " renamed"; }, "texture list: "},
        {[&] { drawn.backgroundColor = Qt::red; }, "the bytes part at byte "},
    };
    EXPECT_EQ(e2e::whereSavedFormsPart(before, before).toStdString(), "");
    for (const Row& row : rows) {
        row.change();
        const QString told = e2e::whereSavedFormsPart(before, e2e::documentBytes(drawn));
        EXPECT_TRUE(told.startsWith(row.told)) << told.toStdString();
        point->keyFrames = keys;
        drawn.textures.front()->textureName.remove(" renamed");
        drawn.backgroundColor = background;
        ASSERT_TRUE(e2e::documentBytes(drawn) == before);
    }
}
