// The keyboard as a user meets it in the real window: every key a menu entry, the tool column or
// the window lists is bound once and runs its own command, and a table of keys, each pressed on
// a small drawing, shows what it does: tool and mode switches, frames, edits and transforms.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The portable form spells a key the same way on every platform and in every interface language,
// so the text can serve as a map key as well as in failure messages.
QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

// Looks at the primary shortcut of each entry alone: QAction::shortcut() gives the first key of an
// action's list, so a second key on the same entry would not reach the checks below.
QList<QAction*> keyedMenuActions(CRenderWindow& window)
{
    QList<QAction*> actions;
    for (QAction* entry : e2e::menuEntries(window.menuBar()))
        if (!entry->shortcut().isEmpty())
            actions << entry;
    return actions;
}

} // namespace

// Works in three passes: group all keys by their text to find double bindings, press each key and
// compare what fired with its owner, then press the keys of the tool column and compare the
// current tool.
TEST(Shortcuts, EveryListedKeyIsBoundOnceAndRunsItsOwnCommand)
{
    // Declared ahead of the window, so it is destroyed after it and can still deal with a dialog
    // while the window goes down.
    DialogWatcher watcher; // closes what the keys open: choosers, preferences, export forms
    watcher.ignore("Lumevora - draw, rig and animate"); // the start screen, closed at start
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    // The tool column and its keys come with the canvas's first GL initialisation.
    ASSERT_TRUE(e2e::waitUntil([&] { return canvas->selectionTool() != nullptr; }));
    // A key reaches the main window's shortcuts only while that window is active, so nothing else
    // may stay open.
    e2e::closeOtherWindows(*window);

    const QList<QAction*> actions = keyedMenuActions(*window);
    // Direct children only: shortcuts that belong to a nested widget stay out of the list.
    const QList<QShortcut*> shortcuts =
        window->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    // Lower bounds, since with empty lists the loops below would have nothing to press and the
    // test would pass without testing.
    ASSERT_GT(actions.size(), 50);
    ASSERT_GT(shortcuts.size(), 30);

    // A key held by a menu entry and a window shortcut gets a list of two and is reported as a
    // clash. Qt treats such a key as ambiguous and does not run either command in the normal way.
    QMap<QString, QStringList> owners; // key -> what claims it
    // The ampersand marks the mnemonic letter in a menu text; it is taken out of a copy, so the
    // entry itself keeps it.
    for (QAction* action : actions)
        owners[portable(action->shortcut())] << action->text().remove('&');
    for (QShortcut* shortcut : shortcuts)
        owners[portable(shortcut->key())] << "window shortcut";
    QStringList clashes;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            clashes << it.key() + ": " + it->join(", ");
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(" | ").toStdString();

    // Holds plain QObject pointers so that menu actions and window shortcuts share one record, in
    // the order they fire.
    QList<QObject*> fired;
    // The sender is also the context object, so each connection ends with its action.
    for (QAction* action : actions)
        QObject::connect(action, &QAction::triggered, action,
                         [&fired, action] { fired << action; });
    for (QShortcut* shortcut : shortcuts)
        QObject::connect(shortcut, &QShortcut::activated, shortcut,
                         [&fired, shortcut] { fired << shortcut; });

    QStringList wrong;
    for (QAction* action : actions) {
        const QString text = action->text().remove('&');
        if (text == "Exit") // would end the program on this unmodified drawing
            continue;
        // Emptied before each press, so that the comparison below sees this key's effects alone.
        fired.clear();
        e2e::pressKeys(window.get(), action->shortcut());
        // Runs before the comparison: a window left open would take the next key, and whatever
        // fires during the closing still counts against this one.
        e2e::closeOtherWindows(*window);
        // Comparing the whole list catches three failures at once: nothing fired, another command
        // fired, or the right one fired more than once. An entry run twice is listed with "2
        // fired".
        if (fired != QList<QObject*>{action})
            wrong << portable(action->shortcut()) + " (" + text + ", " +
                         QString::number(fired.size()) + " fired)";
    }
    for (QShortcut* shortcut : shortcuts) {
        fired.clear();
        e2e::pressKeys(window.get(), shortcut->key());
        e2e::closeOtherWindows(*window);
        if (fired != QList<QObject*>{shortcut})
            wrong << portable(shortcut->key());
    }
    EXPECT_TRUE(wrong.isEmpty()) << "keys that did not run their own entry alone: "
                                 << wrong.join(" | ").toStdString();

    // The tool column shows each tool's key in its tool tip; that key makes the tool current.
    QStringList toolTips;
    for (auto* button : window->findChildren<QPushButton*>("ToolBar_QPushButton"))
        toolTips << button->toolTip();
    // The loops above opened and closed many windows, so the focus is put back on the canvas
    // before the tool keys are pressed.
    canvas->setFocus();
    for (C2DMeshRender* tool : canvas->editListeningTools) {
        const QString keys = tool->shortcut();
        // The whole tool tip has to match, not a part of it. For a tool without a key the expected
        // text still ends in the space, and only the key press is skipped.
        EXPECT_TRUE(toolTips.contains(tool->toolTip() + ' ' + keys)) << keys.toStdString();
        if (keys.isEmpty())
            continue;
        e2e::pressKeys(window.get(), QKeySequence(keys));
        EXPECT_EQ(canvas->currentTool(), tool) << keys.toStdString();
    }
}

namespace {

// One key (or a few in turn) and what the user then sees; rows run in order on one drawing.
struct KeyRow
{
    // Read by QKeySequence, which takes at most four keys separated by commas; "F9, Right, Right,
    // F10" uses them all.
    const char* keys;
    // Serves only to name the row in the failure message.
    const char* effect;
    // Polled until true or timed out, so it may run many times for one row and has to bear that.
    std::function<bool()> holds;
    // Runs just before the keys are pressed. Left empty, the row starts from the state the row
    // above it left behind.
    std::function<void()> before = {};
};

} // namespace

// Two shapes are drawn by mouse, then the table drives the rest. The rows form one continuous
// session: mode, selection, frame and undo history pass from row to row, so adding, moving or
// removing a row can change what later ones start from.
TEST(Shortcuts, EachKeyDoesItsJobOnADrawing)
{
    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate"); // the start screen, closed at start
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    CDrawn* drawn = canvas->drawn;
    ISelectionTool* selection = canvas->selectionTool();
    ASSERT_TRUE(selection);
    e2e::closeOtherWindows(*window);

    e2e::pressKeys(window.get(), QKeySequence("Ctrl+1"));
    // Kept to check later that leaving edition mode brings back this very tool.
    C2DMeshRender* pen = canvas->currentTool();
    auto hover = [&](QPoint p) {
        e2e::moveMouse(canvas, p);
    };
    auto clickAt = [&](QPoint p) {
        e2e::clickAt(canvas, p);
    };
    // The fourth click lands two pixels from the first, near enough to close the shape: for the
    // first origin the clicks are (600,300), (800,320), (700,480) and (602,302). The shapes lie
    // apart, so the second one's clicks do not touch the first.
    for (const QPoint origin : {QPoint(600, 300), QPoint(900, 400)}) {
        clickAt(origin);
        clickAt(origin + QPoint(200, 20));
        clickAt(origin + QPoint(100, 180));
        clickAt(origin + QPoint(2, 2));
    }
    ASSERT_EQ(drawn->meshes()->size(), 2u);
    // Undo brings back copies of the shapes: each row looks them up anew.
    auto meshAt = [&](int index) {
        return drawn->meshes()->at(index);
    };
    auto meshCount = [&] {
        return drawn->meshes()->size();
    };
    // Compares addresses without following them. A mesh that is not in the list gives the list's
    // size, 2 for two shapes, which matches neither position the rows ask for.
    auto indexOf = [&](const C2DMesh* mesh) {
        const CMeshList& meshes = *drawn->meshes();
        return std::find(meshes.begin(), meshes.end(), mesh) - meshes.begin();
    };
    auto selected = [&] {
        return canvas->selectionMesh->vertices.size();
    };
    // Clears first, so that the selection is exactly the second shape whatever the row before left
    // selected.
    auto selectSecond = [&] {
        canvas->clearSelection();
        canvas->selectMeshPoints(meshAt(1), true, false, false);
    };
    // Returns a copy of the values, so a list taken before an edit can be compared with the shape
    // after it. The pointer to member picks x or y.
    auto coordinates = [&](float C2DVertex::*axis) {
        std::vector<float> out;
        for (const C2DVertex* v : meshAt(1)->vertices)
            out.push_back(v->*axis);
        return out;
    };
    auto xs = [&] {
        return coordinates(&C2DVertex::x);
    };
    auto ys = [&] {
        return coordinates(&C2DVertex::y);
    };
    // Each coordinate mirrored about the middle of its range.
    auto mirrored = [](const std::vector<float>& before, const std::vector<float>& after) {
        const auto [lo, hi] = std::minmax_element(before.begin(), before.end());
        for (size_t i = 0; i < before.size(); ++i)
            if (std::abs(after[i] - (*lo + *hi - before[i])) > 0.5f)
                return false;
        return true;
    };
    // The width and angle helpers below follow this pointer without a check of their own.
    ASSERT_TRUE(meshAt(1)->vertices.front()->pen);
    auto penWidth = [&] {
        return meshAt(1)->vertices.front()->pen->width;
    };
    auto penAngle = [&] {
        return meshAt(1)->vertices.front()->pen->angle;
    };
    auto frame = [&] {
        return drawn->currentFrame;
    };
    // The dialog a key opens, closed again: a modal one answered by the watcher, another found
    // among the shown windows.
    bool dialogSeen = false;
    // Has to run before the key is pressed, so that the watcher already knows the title when a
    // modal dialog comes up. It also clears the flag left by an earlier dialog row.
    auto expectDialog = [&](const QString& title) {
        dialogSeen = false;
        watcher.expect(title, [&](QWidget* dialog) {
            dialogSeen = true;
            dialog->close();
        });
    };
    // Builds the condition for a row. The title is captured by value because the parameter is gone
    // by the time the condition is polled; the flag is shared, so a dialog already closed by the
    // watcher counts too.
    auto dialogShown = [&](const QString& title) {
        return [&, title] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowTitle() == title) {
                    top->close();
                    dialogSeen = true;
                }
            return dialogSeen;
        };
    };

    // Values noted by one row's preparation and read by its condition, sometimes by the next row's
    // too. The lambdas hold them by reference, so they are declared ahead of the table.
    std::vector<float> x0, y0;
    float width0 = 0, angle0 = 0;
    bool opaque0 = true;
    const C2DMesh* moved = nullptr;
    const KeyRow rows[] = {
        // Edition mode and its working and selection modes.
        {"Tab", "edition mode with the selection tool",
         [&] {
             // The current tool comes as a C2DMeshRender and the selection tool as an
             // ISelectionTool; the cast brings both to one type so the addresses can be compared.
             return canvas->editionMode &&
                    dynamic_cast<ISelectionTool*>(canvas->currentTool()) == selection;
         }},
        {"2", "scissor",
         [&] {
             // The mode is the digit less one: key 2 gives mode 1, key 4 gives mode 3. The Shift
             // keys follow the same count for the selection mode.
             return selection->workingMode() == 1;
         }},
        {"3", "eraser",
         [&] {
             return selection->workingMode() == 2;
         }},
        {"4", "key-frame range",
         [&] {
             return selection->workingMode() == 3;
         }},
        {"1", "selector",
         [&] {
             // Pressed after the others, so mode 0 has to be reached from mode 3 and cannot simply
             // have been there from the start.
             return selection->workingMode() == 0;
         }},
        {"Shift+2", "circular area",
         [&] {
             return selection->selectionMode() == 1;
         }},
        {"Shift+3", "circular area that moves",
         [&] {
             return selection->selectionMode() == 2;
         }},
        {"Shift+1", "pointer",
         [&] {
             return selection->selectionMode() == 0;
         }},
        {"Tab", "back to drawing with the pen",
         [&] {
             return !canvas->editionMode && canvas->currentTool() == pen;
         }},
        {"2", "edition mode and the scissor at once",
         [&] {
             return canvas->editionMode && selection->workingMode() == 1;
         }},
        {"1", "selector",
         [&] {
             return selection->workingMode() == 0;
         }},

        // Selection.
        {"Ctrl+A", "every point selected",
         [&] {
             return selected() == meshAt(0)->vertices.size() + meshAt(1)->vertices.size();
         }},
        {"Escape", "nothing selected",
         [&] {
             return selected() == 0;
         }},
        {"Ctrl+I", "the selection inverted: the first shape",
         [&] { return selected() == meshAt(0)->vertices.size(); },
         [&] {
             selectSecond();
         }},

        // Edits of the selected second shape.
        {"F3", "mirrored left to right", [&] { return mirrored(x0, xs()) && ys() == y0; },
         [&] {
             // The y values must stay exactly equal, which tells a left to right mirror from a
             // turn. This selection also serves the rows down to Delete.
             selectSecond();
             x0 = xs();
             y0 = ys();
         }},
        {"F4", "mirrored top to bottom", [&] { return mirrored(y0, ys()); },
         [&] {
             y0 = ys();
         }},
        {"Ctrl+E", "opened",
         [&] {
             return !meshAt(1)->isClosed;
         }},
        {"Ctrl+E", "closed again",
         [&] {
             return meshAt(1)->isClosed;
         }},
        {"Ctrl+T", "fill switched", [&] { return meshAt(1)->isOpaque != opaque0; },
         [&] {
             opaque0 = meshAt(1)->isOpaque;
         }},
        {"PgDown", "sent below the first shape", [&] { return indexOf(moved) == 0; },
         [&] {
             // Remembers the shape itself, because after the move index 1 means the other one. The
             // next row restores the order that the later uses of index 1 count on.
             moved = meshAt(1);
         }},
        {"PgUp", "brought above it again",
         [&] {
             return indexOf(moved) == 1;
         }},
        {"=", "pen widths grow", [&] { return penWidth() > width0; },
         [&] {
             width0 = penWidth();
         }},
        {"-", "and shrink back",
         [&] {
             // Still measured against the width noted before the growth, so the two keys have to
             // cancel out.
             return std::abs(penWidth() - width0) < 1e-4f;
         }},
        {"*", "pen angles turn by 10 degrees",
         [&] { return std::abs(penAngle() - angle0 - 10) < 1e-3f; },
         [&] {
             angle0 = penAngle();
         }},
        {"Delete", "gone",
         [&] {
             return meshCount() == 1;
         }},
        {"Ctrl+Z", "back",
         [&] {
             return meshCount() == 2;
         }},
        {"Ctrl+C, Ctrl+V", "pasted as a third shape", [&] { return meshCount() == 3; },
         [&] {
             // Undo brought back a copy of the shape, so it is selected anew before the copy.
             selectSecond();
         }},
        {"Ctrl+Z", "the paste undone",
         [&] {
             return meshCount() == 2;
         }},
        {"Ctrl+X", "cut", [&] { return meshCount() == 1; },
         [&] {
             selectSecond();
         }},
        {"Ctrl+Z", "back",
         [&] {
             return meshCount() == 2;
         }},
        {"Ctrl+G", "the group dialog", dialogShown("Groups"),
         [&] {
             selectSecond();
             expectDialog("Groups");
         }},
        {"Ctrl+Shift+G", "the group dialog, to lock", dialogShown("Groups"),
         [&] {
             expectDialog("Groups");
         }},
        {"Ctrl+K", "curve handles to edit",
         [&] { return meshAt(1)->vertices.front()->isControlPointsEditables; },
         [&] {
             selectSecond();
         }},
        {"Ctrl+Z", "and back",
         [&] {
             return !meshAt(1)->vertices.front()->isControlPointsEditables;
         }},

        // Transforms started by key and confirmed by Space, Return or a key of their own.
        {"G", "a move follows the mouse", [&] { return selection->isMovePending(); },
         [&] {
             selectSecond();
             x0 = xs();
             // Places the mouse before G is pressed; the next row moves it on by 40 and 20 pixels,
             // which gives the move a distance to confirm.
             hover({1000, 500});
         }},
        {"Space", "the move is confirmed, nothing plays",
         [&] { return !selection->isMovePending() && !window->isPlaying() && xs() != x0; },
         [&] {
             hover({1040, 520});
         }},
        {"R", "a rotation",
         [&] {
             return selection->isRotatePending();
         }},
        {"Return", "confirmed",
         [&] {
             return !selection->hasPendingTransform();
         }},
        {"S", "a scale",
         [&] {
             return selection->isScalePending();
         }},
        {"Space", "confirmed",
         [&] {
             return !selection->hasPendingTransform();
         }},
        {"X", "a horizontal scale",
         [&] {
             return selection->isScalePending();
         }},
        {"Return", "confirmed",
         [&] {
             return !selection->hasPendingTransform();
         }},
        {"Y", "a vertical scale",
         [&] {
             return selection->isScalePending();
         }},
        {"Escape", "ended",
         [&] {
             // Each transform is ended before the next begins, and this last one leaves nothing
             // pending for the frame keys.
             return !selection->hasPendingTransform();
         }},

        // Frames.
        {"Right", "next frame",
         [&] {
             return frame() == 1;
         }},
        {"Right, Right", "two more",
         [&] {
             return frame() == 3;
         }},
        {"Left", "prior frame",
         [&] {
             return frame() == 2;
         }},
        {"End", "last frame",
         [&] {
             return frame() == drawn->frameEnd;
         }},
        {"Backspace", "first frame",
         [&] {
             return frame() == 0;
         }},
        {"Ctrl+F2", "a key frame marked", [&] { return drawn->hasKeyFrame(5); },
         [&] {
             window->goToFrame(5, true, true, true, true);
         }},
        {"Ctrl+Left", "prior key frame: none, stays",
         [&] {
             // Frame 5 holds the only key frame, so there is none to go back to.
             return frame() == 5;
         }},
        {"Backspace, Ctrl+Right", "next key frame",
         [&] {
             // Backspace first returns to frame 0, so that arriving at 5 shows a real jump.
             return frame() == 5;
         }},
        {"Shift+Right", "a frame inserted before the key",
         [&] { return drawn->hasKeyFrame(6) && !drawn->hasKeyFrame(5); },
         [&] {
             // From frame 2, an inserted frame pushes the key from 5 to 6; removing it in the next
             // row brings the key back to 5.
             window->goToFrame(2, true, true, true, true);
         }},
        {"Shift+Left", "and removed",
         [&] {
             return drawn->hasKeyFrame(5);
         }},
        {"F9, Right, Right, F10", "a copy range marked",
         [&] {
             // Starts at frame 2, where the two rows above worked: F9 marks 2, two steps lead to
             // 4, and F10 marks 4.
             return window->frameInOut() == std::pair<qint64, qint64>(2, 4);
         }},
        {"Space", "plays",
         [&] {
             return window->isPlaying();
         }},
        {"Space", "stops",
         [&] {
             return !window->isPlaying();
         }},

        // Drawing mode.
        {"Tab, Ctrl+T", "the pen's next shapes change fill",
         [&] { return !canvas->editionMode && pen->opaque != opaque0; },
         [&] {
             // Reuses the variable for the pen's own fill, read before Tab leaves edition mode.
             opaque0 = pen->opaque;
         }},
        {"Alt+2", "a half quad grows from the first point",
         [&] { return pen->drawingState() >= DrawingState::FirstLiveShape; },
         [&] {
             // Sets the first point and draws the mouse 100 pixels to the right, so the half quad
             // has a side to grow from.
             clickAt({300, 700});
             hover({400, 700});
         }},
        {"Escape", "the half quad kept, drawing goes on point by point",
         [&] {
             return pen->drawingState() == DrawingState::Drawing;
         }},
        {"Escape", "the shape ends",
         [&] {
             return pen->drawingState() == DrawingState::Idle;
         }},
    };

    QStringList failed;
    // A failed row is noted and the run goes on. As later rows build on earlier ones, one failure
    // can bring others with it, so the first in the list is the one to look at.
    for (const KeyRow& row : rows) {
        if (row.before)
            row.before();
        e2e::pressKeys(window.get(), QKeySequence(row.keys));
        if (!e2e::waitUntil(row.holds, 2000))
            failed << QString("%1 (%2)").arg(row.keys, row.effect);
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(" | ").toStdString();
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}
