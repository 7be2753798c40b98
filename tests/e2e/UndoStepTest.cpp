// One command, one undo: every key of the menus and window and every menu entry without a key,
// each run on a small saved drawing with one shape selected (and again with nothing selected),
// and the gestures of every tool, are taken back by one Ctrl+Z (a point-by-point shape by one
// for each press) to the bytes saved before, or change nothing and take no step.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "../audio/AudioTestFiles.h"
#include "CMainToolBar.h"
#include "CRenderWindow.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "canvas/ToolId.h"
#include "colour/CSimpleColorSelector.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "panels/CRendererSettingsPanelForImporter.h"
#include "widgets/CSlider.h"
#include "widgets/CSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <tuple>

namespace {

// The keys of the menus and of the window's own shortcuts, in menu order.
QStringList tableKeys(CRenderWindow& window)
{
    QStringList keys;
    for (QAction* entry : e2e::menuEntries(window.menuBar()))
        if (!entry->shortcut().isEmpty())
            keys << entry->shortcut().toString(QKeySequence::PortableText);
    for (QShortcut* shortcut :
         window.findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        keys << shortcut->key().toString(QKeySequence::PortableText);
    return keys;
}

struct UndoRow
{
    QString name;
    std::function<void()> act;
    bool editsOutsideEditionMode = false;
    // The undo steps of the gesture: a point-by-point shape takes one for each press (a live
    // shape one for the whole piece), and each undo takes back something.
    int steps = 1;
    // Puts into the saved drawing what the gesture works on.
    std::function<void()> prepare = nullptr;
    bool nothingSelected = false; // else the second shape is selected before the row runs
};

} // namespace

// The program with its tools ready and the windows of a first start closed.
class UndoSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        watcher.ignore("Lumevora - draw, rig and animate");
        window = e2e::startProgram(false);
        canvas = window->renderArea();
        ASSERT_TRUE(e2e::waitUntil([&] { return canvas->selectionTool() != nullptr; }));
        e2e::closeOtherWindows(*window);
        drawn = canvas->drawn;
    }
    void press(const char* keys) { e2e::pressKeys(window.get(), QKeySequence(keys)); }

    QTemporaryDir folder;
    DialogWatcher watcher; // closes what the keys open: choosers, preferences, export forms
    std::unique_ptr<CRenderWindow> window;
    CRenderArea* canvas = nullptr;
    CDrawn* drawn = nullptr;
};

TEST_F(UndoSteps, EveryKeyAndToolGestureIsTakenBackByOneUndo)
{
    const QString drawing = folder.filePath("steps.lmv");

    press("Ctrl+1");
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    e2e::drawTriangle(canvas, {900, 400}, {1100, 420}, {1000, 600});
    ASSERT_EQ(drawn->meshes()->size(), 2u);
    auto selectSecond = [&] {
        canvas->clearSelection();
        canvas->selectMeshPoints(drawn->meshes()->at(1), true, false, false);
    };
    watcher.expectFile(drawing);
    window->onSaveAsDrawingActionTriggered();
    ASSERT_TRUE(e2e::waitUntil([&] { return QFile::exists(drawing) && !drawn->isModified(); }));
    const auto savedBytes = [&] {
        window->onSaveDrawingActionTriggered();
        QFile file(drawing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Keys run in edition mode with the selector on the second shape; transforms started by key
    // follow the mouse until confirmed.
    const QSet<QString> notRun = {"Ctrl+Q", "Ctrl+Z"}; // leaving, and undo itself
    // The frame shown and the key-frame marks are saved with the drawing but take no step; so
    // is what playing writes into the frames it reaches before it is stopped.
    const QSet<QString> savedWithoutStep = {"Right", "Ctrl+F2", "Space", "Stop"};
    std::vector<UndoRow> rows;
    press("Tab");
    press("Ctrl+C"); // so that pasting has shapes
    // Each key once with the second shape selected and once with nothing selected, where the
    // commands on the selection have nothing to work on.
    for (const bool nothingSelected : {false, true})
        for (const QString& keys : tableKeys(*window))
            if (!notRun.contains(keys)) {
                UndoRow row{nothingSelected ? keys + " with nothing selected" : keys, [&, keys] {
                                press(keys.toLatin1().constData());
                            }};
                row.nothingSelected = nothingSelected;
                rows.push_back(row);
            }
    // Menu entries without a key, triggered as a click would; those that open or save another
    // file or leave for a web page are left out, as for the keys (recent files, web links).
    const QSet<QString> unkeyedNotRun = {"Import &svg file",        "Import audio sample",
                                         "Export as png image",     "Online Manual",
                                         "&Illustration Tutorials", "&Animation Tutorials"};
    for (QAction* entry : e2e::menuEntries(window->menuBar())) {
        const bool recentFile = !entry->data().toString().isEmpty();
        if (entry->shortcut().isEmpty() && !recentFile && !unkeyedNotRun.contains(entry->text()))
            rows.push_back({entry->text().remove('&'), [entry] {
                                entry->trigger();
                            }});
    }
    // The tool bar's two grid toggles have no menu entry.
    const std::pair<const char*, QPushButton*> toggles[] = {
        {"grid toggle", window->mainToolBar()->m_gridButton},
        {"snap toggle", window->mainToolBar()->m_snapButton}};
    for (const auto& [name, toggle] : toggles)
        rows.push_back({name, [toggle = toggle] {
                            toggle->click();
                        }});
    // A press on the timeline or a frame typed in its box enters that frame as one step; on
    // the frame shown (every row starts on frame 0) it changes nothing and takes none. The
    // right press opens the animation menu, closed again here.
    CTimelinePanel* timelinePanel = window->timelinePanel();
    CTimelineWidget* timeline = timelinePanel->timelineWidget();
    const auto pressTimeline = [timeline](int frame, Qt::MouseButton button,
                                          Qt::KeyboardModifiers keys) {
        const QPoint at(qRound(timeline->xForFrame(frame) + timeline->pixelsPerFrame() / 2),
                        timeline->height() * 3 / 4);
        QTest::mousePress(timeline, button, keys, at);
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        else
            QTest::mouseRelease(timeline, button, Qt::NoModifier, at);
        timeline->clearFrameInOut(); // the range an Alt, Shift or Ctrl press marked
    };
    const std::tuple<const char*, Qt::MouseButton, Qt::KeyboardModifiers> timelinePresses[] = {
        {"", Qt::LeftButton, Qt::NoModifier},
        {" with Ctrl", Qt::LeftButton, Qt::ControlModifier},
        {" with Alt", Qt::LeftButton, Qt::AltModifier},
        {" with Shift", Qt::LeftButton, Qt::ShiftModifier},
        {" of the right button", Qt::RightButton, Qt::NoModifier}};
    for (const int frame : {0, 3}) {
        for (const auto& [kind, button, keys] : timelinePresses)
            rows.push_back({QStringLiteral("timeline press on frame %1%2").arg(frame).arg(kind),
                            [=, button = button, keys = keys] {
                                pressTimeline(frame, button, keys);
                            }});
        rows.push_back({QStringLiteral("timeline frame box set to %1").arg(frame), [=] {
                            CSpinBox* box = timelinePanel->currentFrameSpinBox();
                            {
                                // the box may still show a frame of the row before
                                const QSignalBlocker still(box);
                                box->setValue(frame == 0 ? 1 : 0);
                            }
                            box->setValue(frame);
                        }});
    }
    // Keys the selection tool reads itself, no window shortcut taking them first: smoothing and
    // the line after it are one step.
    rows.push_back({"Ctrl+Shift+L to the selection tool", [&] {
                        press("Ctrl+Shift+L");
                    }});
    for (const char* transform : {"G", "R", "S", "X", "Y"})
        rows.push_back({QString(transform) + " and a move", [&, transform] {
                            e2e::moveMouse(canvas, {1000, 500});
                            press(transform);
                            e2e::moveMouse(canvas, {1040, 530});
                            press("Return");
                        }});

    // One gesture of each tool, from the drawing mode.
    auto drag = [&](std::initializer_list<QPoint> path) {
        const QPoint start = *path.begin();
        e2e::moveMouse(canvas, start);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
        for (const QPoint p : path)
            e2e::moveMouse(canvas, p, Qt::LeftButton);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, *(path.end() - 1));
        QTest::qWait(50);
    };
    auto useTool = [&](ToolKind kind) {
        C2DMeshRender* tool = e2e::toolOfKind(*canvas, kind);
        ASSERT_TRUE(tool);
        canvas->setCurrentTool(tool);
    };
    // A wavy stroke over empty paper, long enough to be simplified at release.
    const std::initializer_list<QPoint> stroke = {
        QPoint(200, 600), QPoint(230, 590), QPoint(260, 610), QPoint(290, 585),
        QPoint(320, 615), QPoint(350, 590), QPoint(380, 612), QPoint(410, 600)};
    const QString picture = folder.filePath("picture.png");
    QImage pictureImage(40, 30, QImage::Format_ARGB32);
    pictureImage.fill(Qt::darkCyan);
    ASSERT_TRUE(pictureImage.save(picture));
    const std::vector<UndoRow> gestures = {
        {"bucket fill of the first shape",
         [&] {
             press("Ctrl+8");
             e2e::clickAt(canvas, {700, 370});
         }},
        {"spatula drag over the selected second shape",
         [&] {
             selectSecond();
             press("Ctrl+7");
             drag({QPoint(920, 410), QPoint(930, 425), QPoint(940, 440)});
         }},
        {"staple",
         [&] {
             useTool(ToolKind::Staple);
             e2e::clickAt(canvas, {300, 300});
         }},
        {"free-hand pen stroke",
         [&] {
             press("Ctrl+4");
             drag(stroke);
         }},
        {"free-hand brush stroke",
         [&] {
             press("Ctrl+5");
             drag(stroke);
         }},
        {"image import",
         [&] {
             ASSERT_TRUE(canvas->importImage(picture));
         }},
    };
    for (const UndoRow& gesture : gestures)
        rows.push_back({gesture.name, gesture.act, true});

    // Point-by-point shapes and live shapes, finished with a right click away from the last
    // point; skeletons; the edits of the selection tool's modes; the image and handle meshes.
    auto clicks = [&](std::initializer_list<QPoint> points) {
        for (const QPoint p : points)
            e2e::clickAt(canvas, p);
    };
    auto finish = [&] {
        e2e::clickAt(canvas, {460, 560}, Qt::RightButton);
    };
    auto liveShape = [&](const char* toolKeys, const char* shapeKeys) {
        press(toolKeys);
        e2e::clickAt(canvas, {200, 700});
        e2e::moveMouse(canvas, {320, 700});
        press(shapeKeys);
        const C2DMeshRender* tool = canvas->currentTool();
        ASSERT_GT(tool->drawingState(), DrawingState::Unused);
        for (int i = 0; tool->drawingState() > DrawingState::Unused && i < 9; ++i)
            e2e::clickAt(canvas, QPoint(320 + 6 * i, 700 - 15 * i));
        EXPECT_EQ(tool->drawingState(), DrawingState::Drawing);
        finish();
    };
    auto screenOf = [&](const C2DVertex* v) {
        const C2DVertex s = canvas->vertexToScreen(v);
        return QPoint(qRound(s.x), qRound(s.y));
    };
    auto secondShapePoint = [&](int index) {
        return screenOf(drawn->meshes()->at(1)->vertices[size_t(index)]);
    };
    auto dragBy = [&](QPoint from, QPoint by) {
        drag({from, from + by / 2, from + by});
    };
    auto transformByKey = [&](const char* keys) {
        const QPoint from = secondShapePoint(0) + QPoint(60, 40);
        e2e::moveMouse(canvas, from);
        press(keys);
        e2e::moveMouse(canvas, from + QPoint(50, 20));
        e2e::clickAt(canvas, from + QPoint(50, 20));
    };
    auto acceptSkeletonName = [&] {
        watcher.expect("New Sketon",
                       [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    };
    const std::vector<UndoRow> shapes = {
        {"pen shape left open",
         [&] {
             press("Ctrl+1");
             clicks({{200, 700}, {300, 690}, {260, 800}});
             finish();
         },
         true, 3},
        {"pen shape closed on its first point",
         [&] {
             press("Ctrl+1");
             clicks({{200, 700}, {300, 690}, {260, 800}, {202, 702}});
         },
         true, 4},
        {"brush shape left open",
         [&] {
             press("Ctrl+2");
             clicks({{200, 700}, {300, 690}, {260, 800}});
             finish();
         },
         true, 3},
        {"brush shape closed on its first point",
         [&] {
             press("Ctrl+2");
             clicks({{200, 700}, {300, 690}, {260, 800}, {202, 702}});
         },
         true, 4},
        {"pen semicircle", [&] { liveShape("Ctrl+1", "Alt+1"); }, true, 2},
        {"pen half quad", [&] { liveShape("Ctrl+1", "Alt+2"); }, true, 2},
        {"pen round corner", [&] { liveShape("Ctrl+1", "Alt+3"); }, true, 2},
        {"brush semicircle", [&] { liveShape("Ctrl+2", "Alt+1"); }, true, 2},
        {"brush half quad", [&] { liveShape("Ctrl+2", "Alt+2"); }, true, 2},
        {"brush round corner", [&] { liveShape("Ctrl+2", "Alt+3"); }, true, 2},
        {"eraser tool stroke over the first shape",
         [&] {
             press("Ctrl+6");
             clicks({{620, 330}, {700, 360}, {760, 340}});
             finish();
         },
         true, 3},
        {"new skeleton of three joints",
         [&] {
             press("Ctrl+3");
             acceptSkeletonName();
             clicks({{200, 700}, {300, 700}, {400, 650}});
             finish();
         },
         true, 3},
    };
    for (const UndoRow& row : shapes)
        rows.push_back(row);

    // The entries that open or save other files, their dialogs answered: each is taken back by
    // one undo, or takes no step and changes nothing.
    const QString svg = folder.filePath("square.svg");
    {
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                   "<rect x='20' y='30' width='80' height='60' fill='#ff0000'/></svg>");
    }
    const QString clip = folder.filePath("tick.wav");
    audiotest::writeFloatWav(clip, 48000, 1, 4800,
                             [](int frame, int) { return frame % 100 < 50 ? 0.2f : -0.2f; });
    const auto clickExport = [](QWidget* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Export" || button->objectName() == "exportButton") {
                button->click();
                return;
            }
    };
    const auto pngExport = [&, clickExport](const QColor& background) {
        return [&, clickExport, background] {
            watcher.expect("Render", [&, clickExport, background](QWidget* dialog) {
                dialog->findChild<CSimpleColorSelector*>()->setColor(background);
                dialog->findChild<QLineEdit*>()->setText(folder.filePath("page.png"));
                clickExport(dialog);
            });
            window->onExportDrawingActionTriggered();
        };
    };
    // The animation exports, over a short play range saved with the drawing.
    const auto shortRange = [&] {
        drawn->frameEnd = 2;
    };
    const auto animationExport = [&, clickExport](int tab) {
        return [&, clickExport, tab] {
            watcher.expect("Animation Render", [&, clickExport, tab](QWidget* dialog) {
                dialog->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(tab);
                dialog->findChild<QLineEdit*>("nameEdit")->setText("frame");
                dialog->findChild<QLineEdit*>("pathEdit")->setText(folder.path());
                dialog->findChild<QLineEdit*>("spriteSheetPath")
                    ->setText(folder.filePath("sheet.png"));
                dialog->findChild<QLineEdit*>("videoNameEdit")
                    ->setText(folder.filePath("movie.avi"));
                clickExport(dialog);
            });
            window->onExportAnimationActionTriggered();
        };
    };
    const std::vector<UndoRow> fileEntries = {
        {"Export as png image on a red page", pngExport(Qt::red), true},
        {"Export as png image on a transparent page", pngExport(Qt::transparent), true},
        {"Export as png image on the page as it is", pngExport(Qt::white), true},
        {"png sequence export", animationExport(0), true, 1, shortRange},
        {"sprite sheet export", animationExport(1), true, 1, shortRange},
        {"video export", animationExport(2), true, 1, shortRange},
        {"Import svg file",
         [&] {
             watcher.expectFile(svg);
             window->onImportSvgFile();
         },
         true},
        {"Import audio sample",
         [&] {
             watcher.expectFile(clip);
             window->onImportAudioFile();
         },
         true},
        {"Export to shape library",
         [&] {
             watcher.expectFile(folder.filePath("exported-shape.lmv"));
             window->onExportShape();
         },
         true},
        {"recent file: the drawing itself",
         [&] {
             for (QAction* entry : e2e::menuEntries(window->menuBar()))
                 if (entry->data().toString() == drawing) {
                     entry->trigger();
                     return;
                 }
             ADD_FAILURE() << "the drawing is not among the recent files";
         },
         true},
    };
    for (const UndoRow& row : fileEntries)
        rows.push_back(row);

    // In edition mode with the selector on the second shape.
    rows.push_back({"click on a point", [&] {
                        e2e::clickAt(canvas, secondShapePoint(0));
                    }});
    rows.push_back({"drag of a point", [&] {
                        dragBy(secondShapePoint(0), {40, 30});
                    }});
    rows.push_back({"R, a move and a click", [&] {
                        transformByKey("R");
                    }});
    rows.push_back({"S, a move and a click", [&] {
                        transformByKey("S");
                    }});
    // The selection stays when edition mode is left, and Ctrl+K gives its points handles there
    // too.
    rows.push_back({"Ctrl+K outside edition mode", [&] { press("Ctrl+K"); }, true});
    // A transform started by a key or a menu entry goes on through what the hand does next
    // (a right click that opens the canvas's menu, a middle press) until a click confirms it:
    // all of it is the one step taken when it started.
    const std::pair<const char*, std::function<void()>> carriedTransforms[] = {
        {"G",
         [&] {
             press("G");
         }},
        {"R",
         [&] {
             press("R");
         }},
        {"Scale Vertically(keeping pen size)", [&] {
             QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, canvas->previewPos);
             ASSERT_TRUE(canvas->contextMenu);
             for (QAction* entry : canvas->contextMenu->findChildren<QAction*>())
                 if (entry->text() == "Scale Vertically(keeping pen size)")
                     entry->trigger();
             canvas->contextMenu->close();
             ASSERT_TRUE(canvas->selectionTool()->isScalePending());
         }}};
    for (const auto& [name, start] : carriedTransforms)
        rows.push_back({QString(name) + " carried through a right click and a middle press",
                        [&, start = start] {
                            const QPoint from = secondShapePoint(0) + QPoint(60, 40);
                            e2e::moveMouse(canvas, from);
                            start();
                            const QPoint menuAt = from + QPoint(40, 10);
                            e2e::moveMouse(canvas, menuAt);
                            QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, menuAt);
                            if (QWidget* menu = QApplication::activePopupWidget())
                                menu->close();
                            const QPoint middleAt = from + QPoint(70, 30);
                            e2e::moveMouse(canvas, middleAt);
                            QTest::mouseClick(canvas, Qt::MiddleButton, Qt::NoModifier, middleAt);
                            e2e::clickAt(canvas, from + QPoint(90, 40));
                        }});
    rows.push_back({"circular area with move dragged from a point", [&] {
                        press("Shift+3");
                        dragBy(secondShapePoint(1), {40, 30});
                    }});
    rows.push_back({"circular area dragged over a point", [&] {
                        press("Shift+2");
                        dragBy(secondShapePoint(1), {40, 30});
                    }});
    rows.push_back({"scissor on a segment", [&] {
                        press("2");
                        const std::vector<C2DVertex>& outline =
                            drawn->meshes()->at(1)->renderPoints();
                        ASSERT_GT(outline.size(), 10u);
                        const C2DVertex& on = outline[outline.size() / 6];
                        e2e::clickAt(canvas, QPoint(qRound(on.x), qRound(on.y)));
                    }});
    rows.push_back({"eraser on a point", [&] {
                        press("3");
                        e2e::clickAt(canvas, secondShapePoint(2));
                    }});
    rows.push_back({"key-frame range scale by S, a move and a click", [&] {
                        press("4");
                        transformByKey("S");
                    }});
    rows.push_back({"key-frame range drag of a point", [&] {
                        press("4");
                        dragBy(secondShapePoint(0), {40, 30});
                    }});
    // What the following gestures work on stays in the drawing.
    rows.push_back({"drag of a Bezier handle",
                    [&] {
                        const C2DVertex* v = drawn->meshes()->at(1)->vertices.front();
                        ASSERT_TRUE(v->handleMesh);
                        dragBy(screenOf(v->handleMesh->vertices[1]), {30, 25});
                    },
                    false, 1,
                    [&] {
                        C2DVertex* v = drawn->meshes()->at(1)->vertices.front();
                        v->setControlPointsEditables(true);
                    }});
    rows.push_back({"drag of an image corner",
                    [&] {
                        const C2DMesh* image = drawn->meshes()->back();
                        ASSERT_EQ(image->vertexCount(), 4);
                        dragBy(screenOf(image->vertices[2]), {30, 25});
                    },
                    false, 1,
                    [&] {
                        ASSERT_TRUE(canvas->importImage(picture));
                    }});
    rows.push_back({"skeleton continued from its end joint",
                    [&] {
                        press("Ctrl+3");
                        acceptSkeletonName();
                        window->setShiftPressed(true);
                        clicks({screenOf(drawn->meshes()->back()->vertices.back())});
                        window->setShiftPressed(false);
                        clicks({{500, 700}, {560, 640}});
                        finish();
                    },
                    true, 3,
                    [&] {
                        C2DMesh* skeleton = canvas->bonesRender->createMesh();
                        for (const QPoint p : {QPoint(300, 800), QPoint(400, 760)}) {
                            const C2DVertex at = canvas->screenToWorld(p.x(), p.y());
                            skeleton->addVertex(at.x, at.y, nullptr, -1);
                        }
                        drawn->meshes()->append(skeleton);
                    }});
    rows.push_back({"library shape inserted with a click",
                    [&] {
                        press("Ctrl+9");
                        e2e::clickAt(canvas, {300, 750});
                    },
                    true, 1,
                    [&] {
                        const QString shape =
                            CLumevoraSettings::instance->shapesFolder() + "/steps-shape.lmv";
                        QDir().mkpath(CLumevoraSettings::instance->shapesFolder());
                        QFile::remove(shape);
                        ASSERT_TRUE(QFile::copy(drawing, shape));
                        auto* library = dynamic_cast<CRendererSettingsPanelForImporter*>(
                            canvas->importerRender->settingsPanel());
                        ASSERT_TRUE(library);
                        library->reloadShapes();
                        library->widget()->findChild<QTableWidget*>()->setCurrentCell(0, 0);
                    }});
    // The waveform under the timeline, with the clip in the saved drawing a quarter second
    // early: an offset drag takes one step, a press without a move none; a double click is two
    // presses; the viewer's modes are settings, not the drawing.
    CAudioSampleViewer* waveform = window->timelinePanel()->audioSampleViewer();
    const auto withClip = [&, waveform] {
        if (!drawn->hasAudio()) {
            ASSERT_TRUE(canvas->loadAudio(clip));
        }
        waveform->setAudioOffset(0.25f);
    };
    const auto offsetGesture = [&, waveform](Qt::MouseButton button, Qt::KeyboardModifiers keys,
                                             std::vector<QPoint> moves, bool twice) {
        return [=] {
            const QPoint from(200, waveform->height() / 2);
            e2e::moveMouse(waveform, from);
            if (twice)
                e2e::doubleClick(waveform, button, keys, from, true);
            else
                QTest::mousePress(waveform, button, keys, from);
            for (const QPoint by : moves)
                e2e::moveMouse(waveform, from + by, button, keys);
            QTest::mouseRelease(waveform, button, keys,
                                from + (moves.empty() ? QPoint() : moves.back()));
        };
    };
    // The menu's own entries and those of its "Viewer" menu.
    const auto viewerEntry = [waveform](const QString& text) {
        return [waveform, text] {
            QList<QAction*> entries = waveform->contextMenu()->actions();
            entries << waveform->defaultModeAction() << waveform->phasedModeAction();
            for (QAction* entry : entries)
                if (entry->text() == text) {
                    entry->trigger();
                    return;
                }
            ADD_FAILURE() << "no waveform menu entry " << text.toStdString();
        };
    };
    const std::vector<UndoRow> waveformGestures = {
        {"waveform middle drag", offsetGesture(Qt::MiddleButton, {}, {{20, 0}, {45, 2}}, false)},
        {"waveform Alt and left drag",
         offsetGesture(Qt::LeftButton, Qt::AltModifier, {{-20, 0}, {-45, 1}}, false)},
        {"waveform middle drag back to where it began",
         offsetGesture(Qt::MiddleButton, {}, {{30, 0}, {0, 0}}, false)},
        {"waveform middle press without a move", offsetGesture(Qt::MiddleButton, {}, {}, false)},
        {"waveform Alt and left press without a move",
         offsetGesture(Qt::LeftButton, Qt::AltModifier, {}, false)},
        {"waveform middle double click", offsetGesture(Qt::MiddleButton, {}, {}, true)},
        {"waveform menu Clear audio",
         [&, viewerEntry] {
             watcher.expect("clear current audio sample", DialogWatcher::press("&Yes"));
             viewerEntry("Clear audio")();
         }},
        {"waveform menu Clear audio declined",
         [&, viewerEntry] {
             watcher.expect("clear current audio sample", DialogWatcher::press("&No"));
             viewerEntry("Clear audio")();
         }},
        // The clip's own file again: the offset goes back to 0, so at 0 nothing changes.
        {"waveform menu Import audio sample of the clip's own file",
         [&, viewerEntry] {
             watcher.expectFile(clip);
             viewerEntry("Import audio sample")();
         }},
        {"waveform menu Import audio sample of the clip's own file at offset 0",
         [&, viewerEntry] {
             watcher.expectFile(clip);
             viewerEntry("Import audio sample")();
         },
         true, 1,
         [withClip, waveform] {
             withClip();
             waveform->setAudioOffset(0.0f);
         }},
        {"waveform menu Phased", viewerEntry("Phased")},
        {"waveform menu Default", viewerEntry("Default")},
        // The volume and the mute switch are the player's, not the drawing's.
        {"audio volume slider",
         [&] {
             window->timelinePanel()->volumeSlider()->setValue(180);
         }},
        {"audio mute switch",
         [&] {
             window->timelinePanel()->audioOnOffCheckBox()->click();
         }},
    };
    for (UndoRow row : waveformGestures) {
        row.editsOutsideEditionMode = true;
        if (!row.prepare)
            row.prepare = withClip;
        rows.push_back(row);
    }

    // A double click with Alt lights the shape alone in place of the spotlight there was: one
    // step, or none when that spotlight lit the same. The spotlight stays for the rows after.
    const std::pair<const char*, std::vector<int>> spotlights[] = {{"the same shape", {1}},
                                                                   {"both shapes", {0, 1}}};
    for (const auto& [lit, shapes] : spotlights)
        rows.push_back(
            {QString("double click with Alt inside a shape, a spotlight on ") + lit,
             [&] {
                 const QPoint inside =
                     (secondShapePoint(0) + secondShapePoint(1) + secondShapePoint(2)) / 3;
                 e2e::moveMouse(canvas, inside);
                 // A hand's double click: the test library's own sends its second press later
                 // than the canvas counts as the same click.
                 const ulong start = ulong(QTest::lastMouseTimestamp) + 1000;
                 ulong at = start;
                 for (const QEvent::Type type :
                      {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                       QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                     const bool press = type == QEvent::MouseButtonPress;
                     QMouseEvent event(type, inside, canvas->mapToGlobal(inside), Qt::LeftButton,
                                       press ? Qt::LeftButton : Qt::NoButton, Qt::AltModifier);
                     event.setTimestamp(at += 50);
                     QSpontaneKeyEvent::setSpontaneous(&event);
                     QApplication::instance()->notify(canvas, &event);
                 }
                 QTest::lastMouseTimestamp = int(at + 1000);
                 ASSERT_TRUE(canvas->hasSpotlight());
             },
             false, 1,
             [&, shapes = shapes] {
                 if (canvas->hasSpotlight())
                     canvas->toggleSpotlight(false);
                 canvas->clearSelection();
                 for (const int shape : shapes)
                     canvas->selectMeshPoints(drawn->meshes()->at(size_t(shape)), true, false,
                                              false);
                 canvas->toggleSpotlight(false);
                 ASSERT_TRUE(canvas->hasSpotlight());
             }});
    // The view tools change no drawing; they come last, as they move the page on the screen.
    rows.push_back({"pan drag",
                    [&] {
                        press("H");
                        drag({QPoint(700, 700), QPoint(720, 690), QPoint(740, 680)});
                    },
                    true});
    rows.push_back({"zoom click",
                    [&] {
                        press("Z");
                        e2e::clickAt(canvas, {700, 700});
                    },
                    true});

    // Last, as their preparation leaves the second shape made of lines.
    rows.push_back({"Ctrl+Shift+L to the selection tool with nothing selected",
                    [&] { press("Ctrl+Shift+L"); }, false, 1, nullptr, true});
    for (const char* keys : {"Shift+L", "Ctrl+Shift+L"})
        rows.push_back({QString(keys) + " to the selection tool on a shape made of lines",
                        [&, keys] { press(keys); }, false, 1,
                        [&, keys] {
                            selectSecond();
                            press(keys);
                        }});
    QStringList noStep, emptyStep, changedWithoutStep, notUndone, undoneNothing, wrongMark;
    for (const UndoRow& row : rows) {
        window->stopPlayback();
        press("Escape");
        e2e::closeOtherWindows(*window);
        window->goToFrame(0);
        if (canvas->editionMode == row.editsOutsideEditionMode)
            press("Tab");
        if (!row.editsOutsideEditionMode) {
            press("1");
            press("Shift+1");
        }
        if (row.prepare)
            row.prepare();
        if (row.nothingSelected)
            canvas->clearSelection();
        else
            selectSecond();
        const QByteArray before = savedBytes();
        ASSERT_FALSE(drawn->isModified()) << row.name.toStdString();

        // The frame shown and snapping are not saved, but a step that changes them is one the
        // undo takes back.
        const auto undoneState = [&] {
            return std::make_tuple(e2e::documentBytes(*drawn), drawn->currentFrame,
                                   drawn->snapToGrid);
        };
        const auto unchanged = undoneState();
        row.act();
        EXPECT_TRUE(watcher.allAnswered()) << row.name.toStdString();
        window->stopPlayback();
        e2e::closeOtherWindows(*window);
        const bool stepped = drawn->hasCommits();
        if (stepped && undoneState() == unchanged)
            emptyStep << row.name;
        for (int step = 0; stepped && step < row.steps; ++step) {
            const auto shown = undoneState();
            press("Ctrl+Z");
            // The undo of an empty step is listed as that step.
            if (undoneState() == shown && !(step == 0 && emptyStep.contains(row.name)))
                undoneNothing << row.name;
        }
        const bool markedAfterUndo = drawn->isModified();
        const QByteArray after = savedBytes();
        const bool savedWithoutAStep =
            savedWithoutStep.contains(row.name.section(QLatin1Char(' '), 0, 0));
        // The title's mark says whether the drawing differs from its file.
        if (markedAfterUndo != (after != before) && !savedWithoutAStep)
            wrongMark << row.name;
        if (after == before) {
            if (!stepped)
                noStep << row.name;
        } else if (stepped) {
            notUndone << row.name;
        } else if (!savedWithoutAStep) {
            changedWithoutStep << row.name;
        }
    }
    EXPECT_TRUE(notUndone.isEmpty()) << notUndone.join(" | ").toStdString();
    EXPECT_TRUE(changedWithoutStep.isEmpty()) << changedWithoutStep.join(" | ").toStdString();
    // A command that changes nothing takes no step, so the next undo takes back the change
    // before it.
    EXPECT_TRUE(emptyStep.isEmpty()) << emptyStep.join(" | ").toStdString();
    EXPECT_TRUE(undoneNothing.isEmpty()) << undoneNothing.join(" | ").toStdString();
    EXPECT_TRUE(wrongMark.isEmpty()) << wrongMark.join(" | ").toStdString();
    std::cout << "No step: " << noStep.join(" | ").toStdString() << '\n';
}

// The commands that take no step when they find nothing to change, where they do change
// something: on an animated drawing, reopened from its file for each, one step that survives
// stepping the frames around the current one and that one Ctrl+Z takes back to the saved bytes.
TEST_F(UndoSteps, CommandsThatCanFindNothingToDoStillTakeOneStepWhenTheyChangeSomething)
{
    const QString base = folder.filePath("animated.lmv");
    // Selects whole shapes in the order given: the last is the "last selected object".
    auto select = [&](std::initializer_list<int> shapes) {
        canvas->clearSelection();
        for (const int shape : shapes)
            canvas->selectMeshPoints(drawn->meshes()->at(size_t(shape)), true, false, false);
    };

    // Two triangles, the second drawn over the first and moved on frame 4; the first hidden on
    // frames 0 to 2 and on frame 6; keys up to frame 10.
    press("Ctrl+1");
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    e2e::drawTriangle(canvas, {650, 350}, {850, 370}, {750, 530});
    ASSERT_EQ(drawn->meshes()->size(), 2u);
    press("Tab");
    press("1");
    press("Shift+1");
    window->goToFrame(10);
    window->goToFrame(4);
    select({1});
    e2e::moveMouse(canvas, {750, 450});
    press("G");
    e2e::moveMouse(canvas, {800, 420});
    press("Return");
    window->goToFrame(2);
    select({0});
    press("Ctrl+F6");
    window->goToFrame(6);
    select({0});
    press("Ctrl+F7");
    window->goToFrame(0);
    drawn->filePath = base;
    ASSERT_TRUE(canvas->saveDrawn());

    struct ChangingRow
    {
        const char* keys;
        int frame;
        std::initializer_list<int> selection;
        int markIn = -1; // the copy range set with F9 and F10 first, when not -1
        int markOut = -1;
    };
    const ChangingRow rows[] = {
        {"Backspace", 5, {1}},
        {"End", 5, {1}},
        {"F11", 8, {1}, 3, 4},
        {"Ctrl+F3", 8, {1}, 3, 4},
        {"Ctrl+F4", 8, {1}, 3, 4},
        {"F6", 3, {0}},
        {"F7", 6, {0}},
        {"PgUp", 5, {0}},
        {"Ctrl+PgUp", 5, {0}},
        {"Shift+PgUp", 5, {0, 1}},
        {"Shift+PgDown", 5, {1, 0}},
    };
    for (const ChangingRow& row : rows) {
        canvas->loadDrawn(base);
        ASSERT_EQ(drawn->filePath, base);
        if (!canvas->editionMode)
            press("Tab");
        press("1");
        press("Shift+1");
        if (row.markIn >= 0) {
            window->goToFrame(row.markIn, false);
            press("F9");
            window->goToFrame(row.markOut, false);
            press("F10");
        }
        window->goToFrame(row.frame, false);
        select(row.selection);
        const QByteArray before = e2e::documentBytes(*drawn);
        drawn->clearCommits();

        press(row.keys);
        ASSERT_EQ(drawn->commits().size(), 1u) << row.keys;
        const int frame = drawn->currentFrame;
        EXPECT_TRUE(e2e::documentBytes(*drawn) != before || frame != row.frame) << row.keys;
        for (const int step : {-1, 1, 0}) // stepping stores the frame left: no step
            window->goToFrame(frame + step, false);
        EXPECT_EQ(drawn->currentFrame, frame) << row.keys;
        EXPECT_EQ(drawn->commits().size(), 1u) << row.keys;

        press("Ctrl+Z");
        EXPECT_FALSE(drawn->isModified()) << row.keys;
        EXPECT_EQ(drawn->currentFrame, row.frame) << row.keys;
        EXPECT_TRUE(e2e::documentBytes(*drawn) == before) << row.keys;
    }
}
