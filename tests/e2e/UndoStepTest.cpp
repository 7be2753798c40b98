// One command, one undo: every key of the menus and window, each pressed on a small saved drawing
// with one shape selected, and one gesture of each drawing tool, are taken back by one Ctrl+Z to
// the bytes saved before, or change nothing and take no step.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ToolId.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

void collectKeys(QMenu* menu, QStringList& into)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collectKeys(action->menu(), into);
        else if (!action->shortcut().isEmpty())
            into << action->shortcut().toString(QKeySequence::PortableText);
    }
}

// The keys of the menus and of the window's own shortcuts, in menu order.
QStringList tableKeys(CRenderWindow& window)
{
    QStringList keys;
    for (QAction* entry : window.menuBar()->actions())
        if (entry->menu())
            collectKeys(entry->menu(), keys);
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
};

} // namespace

TEST(UndoSteps, EveryKeyAndToolGestureIsTakenBackByOneUndo)
{
    QTemporaryDir folder;
    const QString drawing = folder.filePath("steps.lmv");

    DialogWatcher watcher; // closes what the keys open: choosers, preferences, export forms
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(e2e::waitUntil([&] { return canvas->selectionTool() != nullptr; }));
    e2e::closeOtherWindows(*window);
    CDrawn* drawn = canvas->drawn;
    auto press = [&](const char* keys) {
        e2e::pressKeys(window.get(), QKeySequence(keys));
    };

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
    const QSet<QString> savedWithoutStep = {"Right", "Ctrl+F2", "Space"};
    std::vector<UndoRow> rows;
    press("Tab");
    press("Ctrl+C"); // so that pasting has shapes
    for (const QString& keys : tableKeys(*window))
        if (!notRun.contains(keys))
            rows.push_back({keys, [&, keys] {
                                press(keys.toLatin1().constData());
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

    QStringList noStep, emptyStep, changedWithoutStep, notUndone;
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
        selectSecond();
        const QByteArray before = savedBytes();
        ASSERT_FALSE(drawn->isModified()) << row.name.toStdString();

        const QByteArray unchanged = e2e::documentBytes(*drawn);
        row.act();
        window->stopPlayback();
        e2e::closeOtherWindows(*window);
        const bool stepped = drawn->hasCommits();
        if (stepped && e2e::documentBytes(*drawn) == unchanged)
            emptyStep << row.name;
        if (stepped)
            press("Ctrl+Z");
        const QByteArray after = savedBytes();
        if (after == before) {
            if (!stepped)
                noStep << row.name;
        } else if (stepped) {
            notUndone << row.name;
        } else if (!savedWithoutStep.contains(row.name)) {
            changedWithoutStep << row.name;
        }
    }
    EXPECT_TRUE(notUndone.isEmpty()) << notUndone.join(" | ").toStdString();
    EXPECT_TRUE(changedWithoutStep.isEmpty()) << changedWithoutStep.join(" | ").toStdString();
    std::cout << "No step: " << noStep.join(" | ").toStdString() << '\n'
              << "A step that changes nothing: " << emptyStep.join(" | ").toStdString() << '\n';
}
