// A shape that comes into the drawing at a later frame: absent before that frame, or whole and
// in place on every frame, its handle points with it; the same after a save and reopen.
#include "ToolCanvasFixture.h"

#include "tools/bones/CNewSkeletonDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

// The state of a set of meshes at one frame, flattened so that two frames can be compared point by
// point.
struct Pose
{
    bool hidden = false;
    std::vector<QPointF> points; // every point, then every handle point, of the new shapes
};

class ShapesComingIn : public ToolCanvasTest
{
protected:
    static constexpr int kFrame = 30;

    void SetUp() override
    {
        ToolCanvasTest::SetUp();
        // The drawing runs past kFrame, so that frames on both sides of the way in can be visited.
        canvas->drawn->frameEnd = 60;
        canvas->drawn->setCurrentFrame(kFrame);
    }

    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. The
    // file closes as it goes out of scope, so the caller finds all its bytes on disk.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Relies on new meshes being appended: with before at 3 and five meshes now, those at index 3
    // and 4 are returned.
    std::vector<C2DMesh*> newMeshes(size_t before) const
    {
        std::vector<C2DMesh*> added;
        for (size_t i = before; i < meshes().size(); ++i)
            added.push_back(meshes()[i]);
        return added;
    }

    // Moves the drawing to the frame and leaves it there, so callers must set the current frame
    // again before they add or save anything.
    Pose poseAt(size_t before, int frame)
    {
        canvas->drawn->setCurrentFrame(frame);
        Pose pose;
        for (C2DMesh* mesh : newMeshes(before)) {
            // Meshes of a control-point tool do not count as shapes here; handle points are read
            // below through the handleMesh of each vertex.
            if (mesh->tool && mesh->tool->isControlPointTool())
                continue;
            // One hidden mesh is enough to mark the whole pose as hidden.
            pose.hidden |= mesh->isHiddenAtFrame(frame);
            for (C2DVertex* v : mesh->vertices) {
                pose.points.push_back(v->pos());
                pose.points.push_back(QPointF(v->cp1.x, v->cp1.y));
                pose.points.push_back(QPointF(v->cp2.x, v->cp2.y));
                if (v->isControlPointsEditables && v->handleMesh)
                    for (C2DVertex* h : v->handleMesh->vertices)
                        pose.points.push_back(h->pos());
            }
        }
        return pose;
    }

    // Every frame before, at and after the way in shows the shape as it came in, or nothing.
    void expectWholeOrAbsent(size_t before, const char* way)
    {
        // The reference pose is taken once the shape has come in. A shape dragged at frame 30 must
        // therefore stand at its dragged place on frame 0 too, or be hidden there.
        const Pose entered = poseAt(before, kFrame);
        ASSERT_FALSE(entered.hidden) << way;
        ASSERT_FALSE(entered.points.empty()) << way;
        // Frames 29, 30 and 31 test the edge itself, 0 and 60 the two ends of the drawing.
        for (int frame : {0, 10, kFrame - 1, kFrame, kFrame + 1, 60}) {
            const Pose pose = poseAt(before, frame);
            // Being hidden is accepted before frame 30; from there on the next check rejects it.
            if (frame < kFrame && pose.hidden)
                continue;
            EXPECT_FALSE(pose.hidden) << way << " frame " << frame;
            // This must stop the helper on a mismatch, because the loop below indexes both lists
            // with the same i.
            ASSERT_EQ(pose.points.size(), entered.points.size()) << way << " frame " << frame;
            for (size_t i = 0; i < pose.points.size(); ++i)
                EXPECT_LT(QLineF(pose.points[i], entered.points[i]).length(), 1e-3)
                    << way << " frame " << frame << " point " << i;
        }
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ShapesComingIn, StandWholeOrAbsentOnEveryFrameAndAfterReopening)
{
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString png = folder.filePath("picture.png");
    ASSERT_TRUE(picture.save(png));
    const QString rectangle =
        write("rectangle.svg", "<svg width='400' height='300'>"
                               "<rect x='100' y='80' width='120' height='60' fill='red'/></svg>");
    const QString holed = write("holed.svg", "<svg width='300' height='300'><path fill='#00f' d='"
                                             "M 10 10 L 200 10 L 200 200 L 10 200 Z "
                                             "M 50 50 L 150 50 L 150 150 L 50 150 Z'/></svg>");

    // A drawing of one static rectangle, made at the first frame.
    const QString empty = folder.filePath("empty.lmv");
    const QString library = folder.filePath("library.lmv");
    // SetUp left the drawing at frame 30. Back at 0, the library's rectangle is there from the
    // start, although it is imported at 30 later. writeToFile saves to filePath, so empty.lmv is
    // written before the import and library.lmv after it.
    canvas->drawn->setCurrentFrame(0);
    canvas->drawn->filePath = empty;
    ASSERT_TRUE(canvas->drawn->writeToFile());
    ASSERT_TRUE(canvas->importSvg(rectangle, nullptr));
    canvas->drawn->filePath = library;
    ASSERT_TRUE(canvas->drawn->writeToFile());
    // Drops the rectangle again, so that the first way in starts without it.
    ASSERT_TRUE(canvas->drawn->open(empty, true));

    // The order matters: each way adds to the drawing left by those before it, and the paste needs
    // the shapes of the two imports to have something to copy.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"drawing imported",
         [&] {
             ASSERT_TRUE(canvas->importDrawn(library, false, -1, false, false, true));
         }},
        {"drawing merged",
         [&] {
             canvas->clearSelection();
             ASSERT_TRUE(canvas->importDrawn(library, true, 0, false, false, true));
         }},
        {"paste",
         [&] {
             canvas->selectAll(false);
             canvas->copySelection();
             canvas->pasteSelection();
         }},
        {"svg rectangle",
         [&] {
             ASSERT_TRUE(canvas->importSvg(rectangle, nullptr));
         }},
        {"svg with a hole",
         [&] {
             ASSERT_TRUE(canvas->importSvg(holed, nullptr));
         }},
        {"picture",
         [&] {
             ASSERT_TRUE(canvas->importImage(png, nullptr));
         }},
        {"picture moved",
         [&] {
             ASSERT_TRUE(canvas->importImage(png, nullptr));
             canvas->renderFrame();
             if (!canvas->editionMode)
                 canvas->toggleEditionMode();
             C2DMeshRender* sel = canvas->currentTool();
             // Turns the corner from drawing to canvas coordinates, then steps 5 px off it. At
             // zoom 1 without pan, a corner at (100, 80) gives a press at (105, 85) and a release
             // at (145, 115).
             const C2DVertex* corner = meshes().back()->vertices[0];
             const int x = int(corner->x * canvas->zoom + canvas->panX) + 5;
             const int y = int(corner->y * canvas->zoom + canvas->panY) + 5;
             sel->onMouseMove(x, y, ToolButton::None);
             press(sel, x, y);
             sel->onMouseMove(x + 40, y + 30, ToolButton::Left);
             sel->onMouseRelease(x + 40, y + 30, ToolButton::Left);
             canvas->toggleEditionMode();
         }},
        {"skeleton",
         [&] {
             C2DMeshRender* bones = tool(ToolKind::Bones);
             canvas->setCurrentTool(bones);
             // The dialog is modal and would block the clicks below, so its answer is queued first
             // and runs inside the dialog's own event loop.
             QTimer::singleShot(0, [] {
                 if (auto* dialog =
                         qobject_cast<CNewSkeletonDialog*>(QApplication::activeModalWidget())) {
                     dialog->findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))
                         ->setText(QStringLiteral("Arm"));
                     dialog->accept();
                 }
             });
             for (int x : {100, 200, 300})
                 click(bones, x, 100);
             click(bones, 300, 100, ToolButton::Right);
         }},
        {"staple",
         [&] {
             C2DMeshRender* staple = tool(ToolKind::Staple);
             staple->activate();
             click(staple, 200, 150);
         }},
    };
    for (const auto& [way, comeIn] : ways) {
        // Counted afresh in each round, after the previous round has reopened its file, so that
        // the index fits the current mesh list.
        const size_t before = meshes().size();
        canvas->drawn->setCurrentFrame(kFrame);
        comeIn();
        expectWholeOrAbsent(before, way);
        const QString saved = folder.filePath(QString("after %1.lmv").arg(way));
        // The checks above end at frame 60; this puts the drawing back at the frame of entry
        // before it is saved.
        canvas->drawn->setCurrentFrame(kFrame);
        canvas->drawn->filePath = saved;
        ASSERT_TRUE(canvas->drawn->writeToFile()) << way;
        ASSERT_TRUE(canvas->drawn->open(saved, true)) << way;
        // Starting from 0 takes in the shapes of the earlier rounds as well. They also came in at
        // frame 30, so the same rule holds for the whole drawing.
        expectWholeOrAbsent(0, way);
    }
}
