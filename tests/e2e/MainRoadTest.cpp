// The shortest real path through the program, as a new user takes it: a new project, a closed
// filled shape drawn with the pen, zoom and pan, undo, save, a new start with the file, and the
// drawing exported to a PNG that holds the shape in its colours.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/IToolPanel.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "panels/CRendererSettingsPanelForImporter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window, k, modifiers);
    QTest::qWait(50);
}

int meshCount(CRenderWindow& window)
{
    return window.renderArea()->drawn->meshes()->size();
}

} // namespace

TEST(MainRoad, DrawSaveReopenAndExportAPicture)
{
    QTemporaryDir folder;
    const QString drawing = folder.filePath("first.lmv");
    const QString picture = folder.filePath("first.png");
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate"); // the start screen

    {
        auto window = e2e::startProgram();
        CRenderArea* canvas = window->renderArea();
        ASSERT_NE(g_splashForm, nullptr);
        watcher.expect("Select a project template", DialogWatcher::press("Ok"));
        g_splashForm->newProjectButton()->click();
        ASSERT_TRUE(e2e::waitUntil([&] { return watcher.allAnswered(); }));
        QTest::qWait(200);

        // A closed filled shape with the pen: three points, then a click near the first.
        key(window.get(), Qt::Key_1, Qt::ControlModifier);
        key(window.get(), Qt::Key_T, Qt::ControlModifier);
        const QPoint a(700, 350), b(1000, 380), c(850, 600);
        e2e::clickAt(canvas, a);
        e2e::clickAt(canvas, b);
        e2e::clickAt(canvas, c);
        e2e::clickAt(canvas, a + QPoint(2, 2));
        ASSERT_GE(meshCount(*window), 1);
        EXPECT_TRUE(window->windowTitle().startsWith("Lumevora - *"));

        // Zoom with the wheel and pan with the middle button; neither changes the drawing.
        const float zoomBefore = canvas->zoom;
        QWheelEvent wheel(QPointF(800, 450), canvas->mapToGlobal(QPoint(800, 450)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        EXPECT_NE(canvas->zoom, zoomBefore);
        QTest::mousePress(canvas, Qt::MiddleButton, Qt::NoModifier, QPoint(400, 400));
        e2e::moveMouse(canvas, QPoint(450, 420), Qt::MiddleButton);
        QTest::mouseRelease(canvas, Qt::MiddleButton, Qt::NoModifier, QPoint(450, 420));

        key(window.get(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_GE(meshCount(*window), 1);

        watcher.expectFile(drawing);
        key(window.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(e2e::waitUntil([&] { return QFile::exists(drawing); }));
        EXPECT_FALSE(window->windowTitle().startsWith("Lumevora - *"));
        QFile saved(drawing);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.read(5), QByteArray("LMV22"));
    }

    {
        auto window = e2e::startProgram();
        window->renderArea()->loadDrawn(drawing);
        if (g_splashForm)
            g_splashForm->close();
        ASSERT_TRUE(e2e::waitUntil([&] { return meshCount(*window) >= 1; }));

        watcher.expect("Render", [picture](QWidget* dialog) {
            dialog->findChild<QLineEdit*>()->setText(picture);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "Export")
                    button->click();
        });
        key(window.get(), Qt::Key_F12, Qt::ControlModifier);
        ASSERT_TRUE(e2e::waitUntil([&] { return QFile::exists(picture); }, 30000));
    }
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();

    const QImage exported(picture);
    ASSERT_FALSE(exported.isNull());
    EXPECT_EQ(exported.size(), QSize(1920, 1080));
    // The shape's fill and its dark contour are both in the picture, on the white page.
    EXPECT_GT(e2e::countPixels(exported, QColor(255, 255, 127), 12), 5000);
    EXPECT_GT(e2e::countPixels(exported, QColor(0, 0, 0), 60), 100);
    EXPECT_GT(e2e::countPixels(exported, QColor(255, 255, 255), 4), 100000);
}

namespace {

// Imports a file that exists but cannot be read: the report naming it comes and no shape is added.
// `marked` tells whether the title shows the drawing as modified afterwards.
void expectImportReported(const QString& path, const char* report, void (CRenderWindow::*command)(),
                          bool* marked)
{
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram();
    if (g_splashForm)
        g_splashForm->close();
    const int before = meshCount(*window);
    watcher.expectFile(path);
    watcher.expect(report, DialogWatcher::press("OK"));
    (window.get()->*command)();
    ASSERT_TRUE(e2e::waitUntil([&] { return watcher.allAnswered(); }));
    EXPECT_EQ(meshCount(*window), before);
    *marked = window->windowTitle().startsWith("Lumevora - *");
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}

} // namespace

TEST(MainRoad, AnUnreadablePictureIsReportedAndAddsNoShape)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n but nothing of a picture after it");
    file.close();
    bool marked = false;
    expectImportReported(broken, "could not be read as a picture", &CRenderWindow::onImportImage,
                         &marked);
}

TEST(MainRoad, AnUnreadableSvgIsReportedAndChangesNothing)
{
    QTemporaryDir folder;
    // A sparse file larger than any text the parser takes: refused for its size, in words.
    const QString broken = folder.filePath("huge.svg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    file.close();
    bool marked = true;
    expectImportReported(broken, "is 3072 MB: a file of this kind may have at most 2047 MB",
                         &CRenderWindow::onImportSvgFile, &marked);
    EXPECT_FALSE(marked);
}

// Shift and a click with the shape importer merge a library shape; with something selected the
// user is first asked what to merge with, and Escape there leaves everything as it was.
TEST(MainRoad, EscapeOnTheMergeTargetLeavesTheShapeImporterCurrent)
{
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram();
    if (g_splashForm)
        g_splashForm->close();
    CRenderArea* canvas = window->renderArea();
    C2DMesh* shape = canvas->cubicRender->createMesh();
    CPen pen;
    for (const QPointF& p : {QPointF(100, 100), QPointF(300, 100), QPointF(200, 300)})
        shape->addVertex(float(p.x()), float(p.y()), &pen, -1);
    canvas->drawnMeshes()->append(shape);
    canvas->selectMeshPoints(shape, false, false, false);
    // The drawing itself, saved into the shape library, is the shape to merge.
    canvas->drawn->filePath = CLumevoraSettings::instance->shapesFolder() + "/triangle.lmv";
    ASSERT_TRUE(canvas->drawn->save());
    auto* library =
        dynamic_cast<CRendererSettingsPanelForImporter*>(canvas->importerRender->settingsPanel());
    ASSERT_NE(library, nullptr);
    library->reloadShapes();
    library->widget()->findChild<QTableWidget*>()->setCurrentCell(0, 0);
    canvas->importerRender->activate();
    const int before = meshCount(*window);

    watcher.expect("Import and Merge Content", DialogWatcher::press("Ok"));
    watcher.expect("Merge Target Selection",
                   [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    window->setShiftPressed(true);
    canvas->importerRender->onMousePress(400, 300, ToolButton::Left);
    ASSERT_TRUE(e2e::waitUntil([&] { return watcher.allAnswered(); }))
        << watcher.unexpected().join(" | ").toStdString();
    EXPECT_EQ(meshCount(*window), before);
    EXPECT_FALSE(canvas->editionMode);
    EXPECT_EQ(canvas->activeTool, canvas->importerRender);
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}

// Leaving the start screen with Escape gives the same drawing as New Project's Ok with the first
// template: every field of the saved file, the effects among them, agrees.
TEST(MainRoad, EscapeOnTheStartScreenGivesTheDrawingOfNewProjectsOk)
{
    QTemporaryDir folder;
    const QString drawing = folder.filePath("page.lmv");
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto savedPage = [&](CRenderWindow& window) {
        QFile::remove(drawing);
        watcher.expectFile(drawing);
        key(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(e2e::waitUntil([&] { return QFile::exists(drawing); }));
        QFile saved(drawing);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    };

    QByteArray afterEscape;
    {
        auto window = e2e::startProgram();
        ASSERT_NE(g_splashForm, nullptr);
        QTest::keyClick(g_splashForm, Qt::Key_Escape);
        ASSERT_TRUE(e2e::waitUntil([] { return !g_splashForm || !g_splashForm->isVisible(); }));
        afterEscape = savedPage(*window);
    }
    QByteArray afterOk;
    {
        auto window = e2e::startProgram();
        ASSERT_NE(g_splashForm, nullptr);
        watcher.expect("Select a project template", DialogWatcher::press("Ok"));
        g_splashForm->newProjectButton()->click();
        ASSERT_TRUE(e2e::waitUntil([&] { return watcher.allAnswered(); }));
        afterOk = savedPage(*window);
    }
    ASSERT_FALSE(afterOk.isEmpty());
    int firstDifference = 0;
    while (firstDifference < std::min(afterEscape.size(), afterOk.size()) &&
           afterEscape[firstDifference] == afterOk[firstDifference])
        ++firstDifference;
    EXPECT_TRUE(afterEscape == afterOk)
        << "sizes " << afterEscape.size() << " and " << afterOk.size()
        << ", first difference at byte " << firstDifference;
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}
