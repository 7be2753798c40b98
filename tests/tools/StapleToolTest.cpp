/*
 * Drives the staple tool through simulated clicks and checks how a staple is placed, shown,
 * hidden, grouped, selected and saved. The tests build small drawings from pen shapes and staples,
 * then tie them together with groups that share the vertices of their members. Selecting through a
 * staple fills the canvas's selectionMesh, which the tests read back to see which shapes were
 * reached. Visibility depends on both edition mode and the current frame, so tests that look at
 * render points switch the mode on and render a frame first.
 */
#include "ToolCanvasFixture.h"

#include "base/CResolution.h"
#include "model/CPen.h"
#include "tools/staple/CStapleMeshRender.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

namespace {

class StapleTool : public ToolCanvasTest
{
protected:
    CStapleMeshRender* staples() const
    {
        return static_cast<CStapleMeshRender*>(tool(ToolKind::Staple));
    }
    // The tool must be active before the click. The new staple is taken to be the last mesh in the
    // list.
    C2DMesh* insertStaple(int x, int y)
    {
        staples()->activate();
        click(staples(), x, y);
        return meshes().at(int(meshes().size()) - 1);
    }
    // Appends the members' own vertices, so one vertex can belong to its shape and to several
    // groups. The order of members matters: the first visible staple among them owns the group.
    C2DMesh* group(const QString& name, std::initializer_list<C2DMesh*> members)
    {
        C2DMesh* g = canvas->drawn->createGroup(nullptr, name, true);
        for (C2DMesh* mesh : members)
            for (C2DVertex* v : mesh->vertices)
                g->appendVertex(v);
        return g;
    }
    C2DMesh* shape(const std::vector<QPoint>& points)
    {
        C2DMeshRender* pen = tool(ToolKind::Pen);
        pen->activate();
        return drawOpenShape(pen, points);
    }
    // True when each vertex of the mesh is in the selection; one missing vertex makes it false.
    bool selected(const C2DMesh* mesh) const
    {
        for (C2DVertex* v : mesh->vertices)
            if (!canvas->selectionMesh->hasVertex(v))
                return false;
        return true;
    }
};

} // namespace

TEST_F(StapleTool, AClickAddsAOneVertexStapleSizedByTheDocumentWidth)
{
    // The pen width grows in proportion to the document: 1920 gives 0.5 and 3840 gives 1.0.
    for (const auto& [width, penWidth] : {std::pair{1920, 0.5f}, std::pair{3840, 1.0f}}) {
        canvas->drawn->width = width;
        C2DMesh* staple = insertStaple(200, 150);
        EXPECT_EQ(staple->kind, 8799);
        EXPECT_EQ(toolOf(staple), staples());
        ASSERT_EQ(staple->vertexCount(), 1);
        EXPECT_FLOAT_EQ(staple->vertices[0]->pen->width, penWidth);
        // One click completes a staple, so the tool must not be left in the middle of a drawing.
        EXPECT_EQ(staples()->drawingState(), DrawingState::Idle);
    }
    // A right click adds nothing: the two staples from the loop remain.
    click(staples(), 10, 10, ToolButton::Right);
    EXPECT_EQ(meshes().size(), 2u);
}

TEST_F(StapleTool, StapleShowsOnlyInEditionModeWithASquareHitArea)
{
    C2DMesh* staple = insertStaple(200, 150);
    canvas->renderFrame();
    EXPECT_EQ(staple->renderPointCount(), 0u);
    const QImage picture = canvas->renderMeshesToImage({staple});
    // Compares the pixel at the staple with one far from it, so the test does not depend on the
    // background colour.
    EXPECT_EQ(picture.pixel(200, 150), picture.pixel(5, 5)); // never in the picture

    canvas->toggleEditionMode();
    canvas->renderFrame();
    ASSERT_EQ(staple->renderPointCount(), 5u);
    // The square is centred on the staple at (200, 150): 200 - 50 puts its left edge at 150, and
    // 150 + 50 puts its lower edge at 200.
    EXPECT_EQ(staple->renderPoints()[0].x, 150.0f); // half-size 50 at zoom 1
    EXPECT_EQ(staple->renderPoints()[2].y, 200.0f);
}

TEST_F(StapleTool, StaplePlacedOnALaterFrameShowsAtOnceThereAndNotBefore)
{
    canvas->drawn->currentFrame = 12;
    C2DMesh* staple = insertStaple(200, 150);
    canvas->toggleEditionMode();
    canvas->renderFrame();
    EXPECT_EQ(staple->renderPointCount(), 5u); // drawn, and its square can be clicked
    EXPECT_FALSE(staple->isHiddenAtFrame(12));
    // Frame 11 is the last one before the staple was placed, so this pins the edge exactly.
    EXPECT_TRUE(staple->isHiddenAtFrame(11));
}

// Ctrl+G with nothing selected made an empty group; it says so and makes none.
TEST_F(StapleTool, GroupingNothingSaysThatNothingIsSelected)
{
    shape({{400, 300}, {500, 300}, {500, 400}});
    canvas->clearSelection();
    host->groupAnswer = {true, QStringLiteral("Arm"), false, false};
    QString told;
    // Queued beforehand because the message box blocks showGroupDialog until it is closed. If no
    // box appears, told stays empty and the check below fails.
    QTimer::singleShot(0, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    canvas->showGroupDialog(false);
    EXPECT_TRUE(told.startsWith("Nothing is selected")) << told.toStdString();
    EXPECT_TRUE(canvas->drawn->groupNames().isEmpty());
}

TEST_F(StapleTool, StapleOfTheGroupDialogOnALaterFrameShowsAtOnceThereAndNotBefore)
{
    C2DMesh* outline = shape({{400, 300}, {500, 300}, {500, 400}});
    canvas->drawn->currentFrame = 12;
    outline->saveKeyFrame(12);
    canvas->selectMeshPoints(outline, false, false, false);
    // The last value asks for a staple along with the group; the test above leaves it false.
    host->groupAnswer = {true, QStringLiteral("Arm"), false, true};
    canvas->showGroupDialog(false);
    C2DMesh* staple = meshes().at(int(meshes().size()) - 1);
    // Makes sure that the last mesh really is the staple before its frames are checked.
    ASSERT_EQ(toolOf(staple), staples());
    EXPECT_FALSE(staple->isHiddenAtFrame(12));
    EXPECT_TRUE(staple->isHiddenAtFrame(11));
    canvas->toggleEditionMode();
    canvas->renderFrame();
    EXPECT_EQ(staple->renderPointCount(), 5u); // drawn, and its square can be clicked
}

TEST_F(StapleTool, ClickingInsideItsSquareAwayFromAnyPointSelectsItsGroup)
{
    C2DMesh* outline = shape({{400, 300}, {500, 300}, {500, 400}});
    C2DMesh* staple = insertStaple(200, 150);
    group("Arm", {staple, outline});
    canvas->toggleEditionMode();
    canvas->renderFrame();
    C2DMeshRender* selector = tool(ToolKind::Selection);
    // The square spans 150 to 250 by 100 to 200. This position is 35 px right and 35 px down from
    // the point, which is inside the square but far from any vertex.
    move(selector, 235, 185); // about 50 px from the staple's point
    click(selector, 235, 185);
    EXPECT_TRUE(selected(outline));
    EXPECT_TRUE(selected(staple));

    // Labelled with the group's name, at the staple only.
    QImage overlay(canvas->size(), QImage::Format_ARGB32);
    overlay.fill(Qt::white);
    QPainter painter(&overlay);
    painter.setPen(Qt::black);
    // Painting without a mesh must work as well; the label is expected from the call that names
    // the staple.
    staples()->paintOverlay(nullptr, &painter);
    staples()->paintOverlay(staple, &painter);
    painter.end();
    // Counts dark pixels in a 40 by 22 px area just above and to the right of the staple's point,
    // on a white ground.
    int dark = 0;
    for (int y = 120; y < 142; ++y)
        for (int x = 200; x < 240; ++x)
            dark += qGray(overlay.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
}

TEST_F(StapleTool, GroupsBelongToTheirFirstVisibleStapleAndSelectionFollowsNestedStaples)
{
    C2DMesh* arm = shape({{400, 300}, {500, 300}});
    C2DMesh* hand = shape({{400, 400}, {500, 400}});
    C2DMesh* finger = shape({{400, 450}, {500, 450}});
    C2DMesh* outer = insertStaple(100, 100);
    C2DMesh* inner = insertStaple(200, 100);
    C2DMesh* spare = insertStaple(300, 100);
    group("Spotlight", {outer, finger});
    group("Arm", {outer, arm, inner});
    group("Hand", {outer, hand});
    group("Finger", {inner, finger, outer}); // a cycle back to the outer staple
    group("Shared", {spare, outer});

    EXPECT_EQ(staples()->stapleGroupName(outer), "Arm");
    // Inner is also a member of Arm, but outer comes first there, so inner is named after Finger,
    // where it comes first itself.
    EXPECT_EQ(staples()->stapleGroupName(inner), "Finger");
    EXPECT_EQ(staples()->stapleGroupName(spare), "Shared");
    EXPECT_EQ(staples()->stapleGroupOf(nullptr), nullptr);

    // Finger brings in outer, and outer brings in its own groups Arm and Hand. Arm contains inner
    // again, so following the staples has to end despite the cycle.
    staples()->onWholeMeshSelected(inner);
    EXPECT_TRUE(selected(finger));
    EXPECT_TRUE(selected(arm) && selected(hand)) << "through the outer staple in Finger";

    canvas->clearSelection();
    inner->vertices[0]->invalidateKeyFrame(0); // hidden: Finger passes to the outer staple
    EXPECT_EQ(staples()->stapleGroupName(inner), "");
    staples()->onWholeMeshSelected(outer);
    EXPECT_TRUE(selected(finger) && selected(arm) && selected(hand));
    // Shared belongs to spare, its first staple. Outer is merely a member, so selecting outer does
    // not reach spare.
    EXPECT_FALSE(selected(spare));
}

TEST_F(StapleTool, PenSizeEditsSpareTheStapleOnceItsGroupIsSelected)
{
    C2DMesh* arm = shape({{400, 300}, {500, 300}});
    C2DMesh* staple = insertStaple(100, 100);
    group("Arm", {staple, arm});
    canvas->selectionMesh->appendVertex(staple->vertices[0]);
    // The same staple gives two answers: editable while it is selected alone, not editable once
    // arm is selected with it. A new pen size for the group then leaves the staple's size as it
    // was.
    EXPECT_TRUE(staples()->isPenEditable(staple)); // selected alone: resizable
    staples()->onWholeMeshSelected(staple);
    EXPECT_FALSE(staples()->isPenEditable(staple));
}

TEST_F(StapleTool, StaplesAndTheirGroupsSurviveSavingAndReopening)
{
    C2DMesh* arm = shape({{400, 300}, {500, 300}});
    C2DMesh* staple = insertStaple(100, 100);
    group("Arm", {staple, arm});
    const QString path = QDir::temp().filePath("staples.lmv");
    canvas->drawn->filePath = path;
    ASSERT_TRUE(canvas->drawn->save());

    // Starts a new drawing in between, so that what is found afterwards comes from the file. The
    // mesh pointers from before are not used again; the staple is looked up by its kind.
    canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
    canvas->loadDrawn(path);
    C2DMesh* reopened = nullptr;
    for (C2DMesh* mesh : meshes())
        if (mesh->kind == 8799)
            reopened = mesh;
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(toolOf(reopened), staples());
    ASSERT_EQ(reopened->vertexCount(), 1);
    EXPECT_FLOAT_EQ(reopened->vertices[0]->pen->width, 0.5f);
    EXPECT_EQ(staples()->stapleGroupName(reopened), "Arm");
    staples()->onWholeMeshSelected(reopened);
    // One vertex of the staple and two of arm, which shows that the group's members came back too.
    EXPECT_EQ(canvas->selectionMesh->vertexCount(), 3);
}
