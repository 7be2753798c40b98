// Every entry of the window's menus, triggered in turn on a small saved drawing with one shape
// selected: none crashes or leaves a modal window open, each command that changes what is saved
// leaves the document modified, so that leaving the program asks first, and one undo gives back
// the saved bytes.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

namespace {

QString plainText(const QAction* action)
{
    return action->text().remove('&');
}

// The title marks unsaved changes with a "*" just before the file path.
bool modified(const CRenderWindow& window)
{
    return window.windowTitle().startsWith("Lumevora - *");
}

} // namespace

TEST(MenuSweep, EveryEntryRunsAndEveryEditLeavesTheDocumentModifiedUntilOneUndo)
{
    QTemporaryDir folder;
    const QString drawing = folder.filePath("sweep.lmv");
    DialogWatcher watcher;
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();

    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    e2e::drawTriangle(canvas, {900, 400}, {1100, 420}, {1000, 600});
    ASSERT_GE(canvas->drawn->meshes()->size(), 2u);
    auto selectSecond = [&] {
        canvas->clearSelection();
        CMeshList* meshes = canvas->drawn->meshes();
        canvas->selectMeshPoints(meshes->at(int(meshes->size()) - 1), true, false, false);
    };
    selectSecond();

    watcher.expectFile(drawing);
    window->onSaveAsDrawingActionTriggered();
    ASSERT_TRUE(e2e::waitUntil([&] { return QFile::exists(drawing) && !modified(*window); }));

    // Commands that change what is saved, given a selected closed shape on a one-frame drawing.
    // The range pastes with no range marked, the show commands on a shape shown everywhere and
    // the layer moves of the topmost shape alone find nothing to change: they take no step.
    const QSet<QString> changesDocument = {
        "Cut",
        "Delete",
        "Past",
        "Interpolate animation frames",
        "Hide all selected objects on back frames",
        "Hide all selected objects on current frame",
        "Hide all selected objects on front frames",
        "Open or close",
        "Horizontally flip",
        "Vertically flip",
        "Enable or disable background filling",
        "Smooth",
        "Simplifly",
        "Freeze/Unfreeze textures",
        "Send to back",
        "Send to back of all others",
    };
    // Leaving the program and the entries that open a web page are not run here.
    const QSet<QString> skipped = {"Exit", "Online Manual", "Illustration Tutorials",
                                   "Animation Tutorials"};

    // Opening a drawing (a recent file's entry among others) builds the recent files' entries
    // anew: an entry gone by then is looked up again by its text.
    QList<QPointer<QAction>> actions;
    QStringList texts;
    for (QAction* action : e2e::menuEntries(window->menuBar())) {
        actions << action;
        texts << plainText(action);
    }
    ASSERT_GT(actions.size(), 50);
    const auto entryNow = [&](int i) -> QAction* {
        if (actions[i])
            return actions[i];
        for (QAction* action : e2e::menuEntries(window->menuBar()))
            if (plainText(action) == texts[i])
                return action;
        return nullptr;
    };

    QAction* undo = nullptr;
    QAction* copy = nullptr;
    for (int i = 0; i < actions.size(); ++i) {
        if (texts[i] == "Undo")
            undo = actions[i];
        if (texts[i] == "Copy")
            copy = actions[i];
    }
    ASSERT_TRUE(undo && copy);
    copy->trigger(); // so that Past has shapes to paste

    const auto savedBytes = [&drawing] {
        QFile file(drawing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray saved = savedBytes();
    ASSERT_FALSE(saved.isEmpty());

    QStringList leftModal, notModified, modifiedBy, notUndone;
    QString previous;
    for (int i = 0; i < actions.size(); ++i) {
        QAction* action = entryNow(i);
        const QString text = texts[i];
        if (!action || skipped.contains(text) || !action->isEnabled())
            continue;
        // A clean, saved document with the second shape selected before each entry; one undo
        // after an entry that changed it gives back the saved bytes. Playing keys the frames it
        // reaches: "Play" is stopped before the next entry, whose bytes are taken after that.
        window->stopPlayback();
        if (modified(*window)) {
            undo->trigger();
            window->onSaveDrawingActionTriggered();
            if (savedBytes() != saved)
                notUndone << previous;
        }
        window->onSaveDrawingActionTriggered();
        saved = savedBytes();
        ASSERT_FALSE(modified(*window)) << "after " << text.toStdString();
        selectSecond();
        previous = text;

        action->trigger();
        QTest::qWait(100);
        if (QApplication::activeModalWidget())
            leftModal << text;
        if (modified(*window))
            modifiedBy << text;
        else if (changesDocument.contains(text))
            notModified << text;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isWindow() && top->isVisible() &&
                !qobject_cast<QMenu*>(top))
                top->close();
    }
    EXPECT_TRUE(leftModal.isEmpty()) << leftModal.join(" | ").toStdString();
    EXPECT_TRUE(notUndone.isEmpty()) << notUndone.join(" | ").toStdString();
    EXPECT_TRUE(notModified.isEmpty()) << notModified.join(" | ").toStdString();
    std::cout << "Modified the document: " << modifiedBy.join(" | ").toStdString() << '\n'
              << "Dialogs answered by closing: " << watcher.unexpected().join(" | ").toStdString()
              << '\n';
}
