// A seeded random run in the real main window: tool keys, mouse gestures on the canvas and the
// timeline, the window's own menu commands and shortcuts (undo, frames, New, Open, paste, import,
// ...), entries of the right-click menus, the timeline's track buttons and the pages of the
// window's tab sets, with their dialogs answered at random. After every action the drawing keeps
// its rules on every frame, each window met fits its screen and shows its whole text, no file is
// written under a blank name and no failed save goes untold; after some actions an undo is
// checked. Every few hundred actions the drawing is saved and opened again, and every shape must
// come back as it was.
//
// LUMEVORA_RANDOM_SEED and LUMEVORA_RANDOM_ACTIONS choose the run (a short one by default),
// LUMEVORA_RANDOM_CHECKPOINT how often it saves, LUMEVORA_RANDOM_UNDO_SHARE the share of actions
// whose undo is checked (one in so many); LUMEVORA_RANDOM_DUMP, a path prefix, keeps each
// checkpoint as saved and as written again after reopening; LUMEVORA_RANDOM_TRACE, when set,
// prints every action as it is taken. The seed, the action and the last actions are printed on
// failure (timers make a run close to, not exactly, repeatable).
#include "../audio/AudioTestFiles.h"
#include "DocumentDifference.h"
#include "DrawingRules.h"
#include "E2eSupport.h"
#include "ProgramStart.h"
#include "WindowFit.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "animation/CAudioSampleViewer.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CMeshList.h"
#include "model/CTexture.h"
#include "model/IMeshTool.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <random>

namespace {

qint64 envNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// The names the answerer gives a save chooser: ordinary ones, and hard ones a user may type.
struct SaveName
{
    QString path;
    bool writable; // a save there succeeds
};

// Answers whatever modal window an action opens, the way a hurried user would: file choosers get
// one of the run's files (or are cancelled), other dialogs a random button or Escape. Each window
// is checked for fit before it is answered; each save chooser given a name that cannot be written
// expects the failure to be told.
class RandomAnswerer : public QObject
{
public:
    RandomAnswerer(std::mt19937& random, const QTemporaryDir& folder, const QString& readOnly)
        : m_random(random), m_folder(folder), m_readOnly(readOnly)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &RandomAnswerer::poll);
        m_timer.start();
    }

    QStringList seen;
    // The first window met that did not fit, described; empty while all fitted.
    QString misfit;
    // A save given a name that cannot be written, not yet told by a warning; empty when none.
    QString untoldFailure;
    // During the current action: a chooser was answered with a file to open or a name to save
    // under, or a dialog other than a message box was accepted (an open may give the window
    // another document; a save stores the sound's path as seen from the folder saved into).
    bool openedOrAccepted = false;
    // During the current action: a save was given a name that cannot be written.
    bool failingSave = false;

    void startAction()
    {
        openedOrAccepted = false;
        failingSave = false;
    }

    // Checks a window the run meets itself (a right-click menu).
    void checkFit(QWidget* window)
    {
        if (misfit.isEmpty())
            misfit = e2e::firstMisfit(window);
    }

private:
    void poll()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || m_pending.contains(dialog))
            return;
        // The start screen is a modal window of its own: it goes as the user closes it.
        QPointer<QWidget> guarded(dialog);
        m_pending << guarded;
        QTimer::singleShot(0, this, [this, guarded] {
            m_pending.removeAll(guarded);
            if (guarded && guarded->isVisible())
                answer(guarded);
        });
    }

    void answer(QWidget* dialog)
    {
        seen << dialog->windowTitle();
        checkFit(dialog);
        if (auto* chooser = qobject_cast<QFileDialog*>(dialog)) {
            answerFile(chooser);
            return;
        }
        if (dialog == g_splashForm) {
            dialog->close();
            return;
        }
        auto* asDialog = qobject_cast<QDialog*>(dialog);
        const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && (box->icon() == QMessageBox::Critical || box->icon() == QMessageBox::Warning))
            untoldFailure.clear();
        // Dialogs beyond message boxes (export settings, templates) are mostly left with Escape
        // or accepted as they stand: their own buttons may start long exports.
        if (box && !buttons.isEmpty() && pick(4) != 0) {
            QAbstractButton* button = buttons.at(int(pick(buttons.size())));
            if (button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        if (asDialog) {
            if (!box && dialog->windowTitle().contains("template") && pick(2) == 0) {
                openedOrAccepted = true;
                asDialog->accept();
            } else {
                asDialog->reject();
            }
        } else {
            dialog->close();
        }
    }

    // Ordinary names, and the hard ones: a long name without a space, one of only spaces, one
    // in other scripts, one in a folder that cannot be written and one in a missing folder.
    SaveName saveName()
    {
        const QString ordinary = m_folder.filePath(QString("saved-%1.lmv").arg(pick(3)));
        switch (pick(10)) {
        case 0:
            return {m_folder.filePath(QString(250, QLatin1Char('n'))), true};
        case 1:
            return {m_folder.filePath("   "), false};
        case 2:
            return {m_folder.filePath(QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe6\xa1\x9c "
                                                        "\xd0\xbc\xd0\xb8\xd1\x80.lmv")),
                    true};
        case 3:
            return {m_readOnly + "/locked.lmv", false};
        case 4:
            return {m_folder.filePath("missing folder/drawn.lmv"), false};
        default:
            return {ordinary, true};
        }
    }

    void answerFile(QFileDialog* chooser)
    {
        QString path;
        if (chooser->acceptMode() == QFileDialog::AcceptSave) {
            const SaveName name = saveName();
            path = name.path;
            openedOrAccepted = true;
            if (!name.writable) {
                failingSave = true;
                untoldFailure = "a save to \"" + path + "\" (" + chooser->windowTitle() +
                                ") failed without a warning";
            }
        } else {
            const QString filters = chooser->nameFilters().join(' ').toLower();
            QStringList candidates;
            for (const QFileInfo& file : QDir(m_folder.path()).entryInfoList(QDir::Files)) {
                // Importing a drawing into itself doubles it: past a size the sanitizer build
                // draws slowly, the run's own files are no longer offered.
                const QString suffix = "*." + file.suffix().toLower();
                if (filters.contains(suffix) && file.size() <= kLargestOfferedFile)
                    candidates << file.filePath();
            }
            if (!candidates.isEmpty() && pick(5) != 0)
                path = candidates.at(int(pick(candidates.size())));
            if (!path.isEmpty())
                openedOrAccepted = true;
        }
        if (path.isEmpty()) {
            chooser->reject();
            return;
        }
        chooser->selectFile(path);
        if (auto* edit = chooser->findChild<QLineEdit*>())
            edit->setText(path);
        static_cast<QDialog*>(chooser)->accept();
    }

    qint64 pick(qint64 count) { return qint64(m_random() % quint64(count)); }

    static constexpr qint64 kLargestOfferedFile = 1 << 20;

    std::mt19937& m_random;
    const QTemporaryDir& m_folder;
    const QString m_readOnly;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_pending;
};

// A folder the run cannot write into. A user who may write anywhere is given one of the
// system's own read-only folders.
QString readOnlyFolder(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("read-only");
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QFile probe(path + "/probe");
    if (!probe.open(QIODevice::WriteOnly))
        return path;
    probe.remove();
    return QStringLiteral("/proc");
}

// A file whose name is blank (spaces, or nothing before its extension) under folder, or empty.
QString blankNamedFile(const QString& folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // A dot file of the program's own (".seeded") is not a name a user gave.
        static const QStringList userSuffixes = {"lmv", "png", "avi", "svg", "wav", "json"};
        const bool dotFile =
            file.fileName().startsWith('.') && !userSuffixes.contains(file.suffix().toLower());
        if (file.fileName().trimmed().isEmpty() ||
            (file.completeBaseName().trimmed().isEmpty() && !dotFile))
            return file.filePath();
    }
    return {};
}

// Small files for Open and the imports: an svg, a png, a short sound, and the run's own
// checkpoints.
void writeFixtures(const QTemporaryDir& folder)
{
    QFile svg(folder.filePath("shapes.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
              "<path d=\"M10 10 C 40 80 120 80 150 10 Z\" fill=\"#3080c0\"/>"
              "<rect x=\"20\" y=\"100\" width=\"60\" height=\"40\" fill=\"red\"/></svg>");
    svg.close();
    QImage image(32, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(4, 4, 20, 12, Qt::darkGreen);
    painter.end();
    ASSERT_TRUE(image.save(folder.filePath("picture.png")));
    audiotest::writeFloatWav(folder.filePath("beep.wav"), 22050, 1, 11025,
                             [](int frame, int) { return std::sin(float(frame) * 0.1f) * 0.5f; });
}

// Each mesh's tool, vertex count, key count and rounded positions, to tell where two documents
// part.
QStringList meshSummaries(CDrawn& drawn)
{
    QStringList lines;
    const CMeshList& list = *drawn.meshes();
    for (size_t m = 0; m < list.size(); ++m) {
        const C2DMesh* mesh = list[m];
        QString line = QString("mesh %1 tool %2:").arg(m).arg(mesh->tool ? mesh->tool->toolId : -1);
        for (const C2DVertex* v : mesh->vertices)
            line += QString(" (%1,%2 k%3)")
                        .arg(qRound(v->x))
                        .arg(qRound(v->y))
                        .arg(v->keyFrames.size());
        lines << line;
    }
    return lines;
}

// The window's menu commands a run may trigger: not Exit, not the links that open a browser,
// and not the exports that write a whole film.
QList<QAction*> commandActions(CRenderWindow& window)
{
    QList<QAction*> actions;
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                collect(action->menu());
                continue;
            }
            const QString text = action->text().remove('&');
            if (action->isSeparator() || text.isEmpty() || text == "Exit" ||
                text.contains("Render") || text.contains("video", Qt::CaseInsensitive))
                continue;
            actions << action;
        }
    };
    for (QAction* top : window.menuBar()->actions()) {
        const QString title = top->text().remove('&');
        if (top->menu() && title != "Help")
            collect(top->menu());
    }
    return actions;
}

// The keys of the window's own shortcuts that no menu lists (key frames, join, groups, ...).
QList<QKeySequence> windowShortcuts(CRenderWindow& window)
{
    QList<QKeySequence> keys;
    for (const QShortcut* shortcut :
         window.findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        if (!shortcut->key().isEmpty())
            keys << shortcut->key();
    return keys;
}

// Every entry of a menu and of its sub-menus.
QList<QAction*> menuEntries(const QMenu* menu)
{
    QList<QAction*> entries;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            entries << menuEntries(action->menu());
        else if (!action->isSeparator())
            entries << action;
    }
    return entries;
}

class RandomRun
{
public:
    // met: told of each window the run opens itself (the right-click menus).
    RandomRun(CRenderWindow& window, std::mt19937& random, std::function<void(QWidget*)> met)
        : m_window(window), m_random(random), m_commands(commandActions(window)),
          m_shortcuts(windowShortcuts(window)), m_met(std::move(met))
    {}

    void step()
    {
        // Each action with its weight among all.
        struct Kind
        {
            int weight;
            void (RandomRun::*act)();
        };
        static const Kind kinds[] = {
            {6, &RandomRun::gesture},    {2, &RandomRun::click},     {4, &RandomRun::keyPress},
            {3, &RandomRun::command},    {1, &RandomRun::shortcut},  {2, &RandomRun::wheel},
            {2, &RandomRun::undoOrRedo}, {1, &RandomRun::menuEntry}, {1, &RandomRun::timeline},
            {1, &RandomRun::panelTab},
        };
        int total = 0;
        for (const Kind& kind : kinds)
            total += kind.weight;
        int chosen = int(pick(total));
        for (const Kind& kind : kinds) {
            if (chosen < kind.weight) {
                (this->*kind.act)();
                break;
            }
            chosen -= kind.weight;
        }
        // Painting the whole window is the slow part: let a few actions share one repaint.
        if (++m_steps % 8 == 0)
            QApplication::processEvents();
    }

    const std::deque<QString>& history() const { return m_history; }
    qint64 pick(qint64 count) { return qint64(m_random() % quint64(count)); }
    void note(const QString& what)
    {
        if (m_trace)
            std::fprintf(stderr, "action %lld: %s\n", static_cast<long long>(m_steps + 1),
                         qPrintable(what));
        m_history.push_back(what);
        if (m_history.size() > 30)
            m_history.pop_front();
    }

private:
    CRenderArea* canvas() const { return m_window.renderArea(); }

    CTimelinePanel* timelinePanel() const { return m_window.timelinePanel(); }

    QPoint point(const QWidget* widget)
    {
        const QSize size = widget->size();
        return QPoint(int(pick(qMax(1, size.width()))), int(pick(qMax(1, size.height()))));
    }

    QPoint point() { return point(canvas()); }

    Qt::KeyboardModifiers modifiers()
    {
        static const Qt::KeyboardModifiers choices[] = {
            Qt::NoModifier,      Qt::NoModifier,    Qt::NoModifier,
            Qt::ShiftModifier,   Qt::ShiftModifier, Qt::ControlModifier,
            Qt::ControlModifier, Qt::AltModifier,   Qt::ControlModifier | Qt::ShiftModifier};
        return choices[pick(int(sizeof choices / sizeof choices[0]))];
    }

    Qt::MouseButton button()
    {
        const qint64 which = pick(8);
        return which < 6 ? Qt::LeftButton : which == 6 ? Qt::RightButton : Qt::MiddleButton;
    }

    void gesture() { dragOn(canvas(), 40); }

    void dragOn(QWidget* target, int reach)
    {
        const Qt::MouseButton b = button();
        const Qt::KeyboardModifiers m = modifiers();
        QPoint p = point(target);
        const int steps = 2 + int(pick(12));
        note(QString("drag on %1 button %2 modifiers %3 from %4,%5 in %6 steps")
                 .arg(target->metaObject()->className())
                 .arg(int(b))
                 .arg(int(m))
                 .arg(p.x())
                 .arg(p.y())
                 .arg(steps));
        e2e::moveMouse(target, p);
        QTest::mousePress(target, b, m, p);
        for (int i = 0; i < steps; ++i) {
            p += QPoint(int(pick(2 * reach + 1)) - reach, int(pick(2 * reach + 1)) - reach);
            e2e::moveMouse(target, p, b, m);
        }
        QTest::mouseRelease(target, b, m, p);
    }

    void click() { clickOn(canvas()); }

    void clickOn(QWidget* target)
    {
        const Qt::MouseButton b = button();
        const Qt::KeyboardModifiers m = modifiers();
        const QPoint p = point(target);
        const bool twice = pick(4) == 0;
        note(QString("%1 on %2 button %3 modifiers %4 at %5,%6")
                 .arg(twice ? "double-click" : "click")
                 .arg(target->metaObject()->className())
                 .arg(int(b))
                 .arg(int(m))
                 .arg(p.x())
                 .arg(p.y()));
        e2e::moveMouse(target, p);
        if (twice)
            e2e::doubleClick(target, b, m, p);
        else
            QTest::mouseClick(target, b, m, p);
    }

    void keyPress()
    {
        // Tool keys, editing keys and the canvas's own shortcuts; Ctrl+Q is left out.
        static const Qt::Key keys[] = {
            Qt::Key_1,         Qt::Key_2,      Qt::Key_3,        Qt::Key_4,      Qt::Key_5,
            Qt::Key_6,         Qt::Key_7,      Qt::Key_8,        Qt::Key_9,      Qt::Key_0,
            Qt::Key_T,         Qt::Key_B,      Qt::Key_E,        Qt::Key_P,      Qt::Key_S,
            Qt::Key_A,         Qt::Key_D,      Qt::Key_G,        Qt::Key_H,      Qt::Key_R,
            Qt::Key_Tab,       Qt::Key_Delete, Qt::Key_Escape,   Qt::Key_Return, Qt::Key_Space,
            Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,   Qt::Key_Plus,
            Qt::Key_Minus,     Qt::Key_Z,      Qt::Key_C,        Qt::Key_V,      Qt::Key_X,
            Qt::Key_Y,         Qt::Key_I,      Qt::Key_K,        Qt::Key_L,      Qt::Key_J,
            Qt::Key_O,         Qt::Key_Equal,  Qt::Key_Asterisk, Qt::Key_PageUp, Qt::Key_PageDown,
            Qt::Key_Backspace, Qt::Key_End,    Qt::Key_F2,       Qt::Key_F3,     Qt::Key_F4,
            Qt::Key_F6,        Qt::Key_F7,     Qt::Key_F8,       Qt::Key_F9,     Qt::Key_F10,
            Qt::Key_F11};
        const Qt::Key key = keys[pick(int(sizeof keys / sizeof keys[0]))];
        const Qt::KeyboardModifiers m = modifiers();
        note(QString("key %1 modifiers %2").arg(QKeySequence(int(key)).toString()).arg(int(m)));
        QWidget* target = pick(2) == 0 ? static_cast<QWidget*>(canvas()) : &m_window;
        QTest::keyClick(target, key, m);
    }

    void command()
    {
        if (m_commands.isEmpty())
            return;
        QAction* action = m_commands.at(int(pick(m_commands.size())));
        note("command " + action->text());
        if (action->isEnabled())
            action->trigger();
    }

    void shortcut()
    {
        if (m_shortcuts.isEmpty())
            return;
        const QKeySequence keys = m_shortcuts.at(int(pick(m_shortcuts.size())));
        note("shortcut " + keys.toString());
        const int combined = keys[0];
        QTest::keyClick(&m_window, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    }

    // An entry of the open right-click menu, of the canvas or of the timeline; a right click
    // opens one first when none is open.
    void menuEntry()
    {
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QWidget* target = pick(3) == 0
                                  ? static_cast<QWidget*>(timelinePanel()->timelineWidget())
                                  : static_cast<QWidget*>(canvas());
            const QPoint p = point(target);
            note(QString("right click on %1 at %2,%3")
                     .arg(target->metaObject()->className())
                     .arg(p.x())
                     .arg(p.y()));
            e2e::moveMouse(target, p);
            QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, p);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        m_met(menu);
        const QList<QAction*> entries = menuEntries(menu);
        if (entries.isEmpty())
            return;
        QAction* entry = entries.at(int(pick(entries.size())));
        note("menu entry " + entry->text());
        const QPointer<QMenu> guarded(menu);
        if (entry->isEnabled())
            entry->trigger();
        if (guarded)
            guarded->close();
    }

    // A drag or a click on the frame grid or the waveform, or one of the track buttons.
    void timeline()
    {
        CTimelinePanel* panel = timelinePanel();
        switch (pick(4)) {
        case 0:
            dragOn(panel->timelineWidget(), 30);
            break;
        case 1:
            clickOn(pick(4) == 0 ? static_cast<QWidget*>(panel->audioSampleViewer())
                                 : static_cast<QWidget*>(panel->timelineWidget()));
            break;
        case 2: {
            QPushButton* const buttons[] = {panel->addTrackButton(),
                                            panel->addToTrackButton(),
                                            panel->removeFromTrackButton(),
                                            panel->selectFromTrackButton(),
                                            panel->unselectFromTrackButton(),
                                            panel->interpolateButton(),
                                            panel->rewindButton()};
            QPushButton* button = buttons[pick(int(sizeof buttons / sizeof buttons[0]))];
            note("timeline button " + button->objectName() + " " + button->toolTip());
            if (button->isVisible() && button->isEnabled())
                button->click();
            break;
        }
        default: {
            QTabWidget* tabs = panel->trackTabs();
            if (tabs->count() == 0)
                break;
            const int tab = int(pick(tabs->count()));
            QWidget* close = tabs->tabBar()->tabButton(tab, QTabBar::RightSide);
            auto* closeButton = qobject_cast<QAbstractButton*>(close);
            if (closeButton && pick(3) == 0) {
                note(QString("close track tab %1").arg(tab));
                closeButton->click();
            } else {
                note(QString("track tab %1").arg(tab));
                tabs->setCurrentIndex(tab);
            }
            break;
        }
        }
    }

    // Another page of one of the window's tab sets: the right panel's pages, the timeline's
    // tracks, the tool options.
    void panelTab()
    {
        QList<QTabWidget*> shown;
        for (QTabWidget* tabs : m_window.findChildren<QTabWidget*>())
            if (tabs->isVisible() && tabs->count() > 1)
                shown << tabs;
        if (shown.isEmpty())
            return;
        QTabWidget* tabs = shown.at(int(pick(shown.size())));
        const int page = int(pick(tabs->count()));
        note(QString("page %1 of tabs \"%2\"").arg(page).arg(tabs->objectName()));
        tabs->setCurrentIndex(page);
    }

    void wheel()
    {
        const QPoint p = point();
        const int delta = pick(2) == 0 ? 120 : -120;
        note(QString("wheel %1 at %2,%3").arg(delta).arg(p.x()).arg(p.y()));
        QWheelEvent event(p, canvas()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers(), Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &event);
    }

    void undoOrRedo()
    {
        const bool redo = pick(3) == 0;
        note(redo ? "redo" : "undo");
        QTest::keyClick(&m_window, Qt::Key_Z,
                        redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    }

    CRenderWindow& m_window;
    std::mt19937& m_random;
    QList<QAction*> m_commands;
    QList<QKeySequence> m_shortcuts;
    std::function<void(QWidget*)> m_met;
    std::deque<QString> m_history;
    qint64 m_steps = 0;
    const bool m_trace = qEnvironmentVariableIsSet("LUMEVORA_RANDOM_TRACE");
};

std::string lastActions(const RandomRun& run)
{
    QStringList lines;
    for (const QString& line : run.history())
        lines << line;
    return lines.join("\n").toStdString();
}

// The document as a save writes it: the live state stored at the current frame and the working
// key-frame marks in their track first.
QByteArray savedForm(CDrawn& drawn)
{
    drawn.saveCurrentFrame();
    drawn.storeCurrentTrackPoints();
    return e2e::documentBytes(drawn);
}

// The undo steps taken since the document's serial-th snapshot that are still on the stack.
int stepsSince(const CDrawn& drawn, quint64 serial)
{
    int steps = 0;
    for (const CDrawnCommit* commit : drawn.commitStack)
        steps += commit->serial > serial ? 1 : 0;
    return steps;
}

// Every point's keys as they were, shared with the document until either changes.
struct KeysBefore
{
    std::vector<C2DVertex*> points;
    std::vector<QVector<C2DKeyFrame>> keys;

    static std::vector<C2DVertex*> pointsOf(CDrawn& drawn)
    {
        std::vector<C2DVertex*> points;
        for (C2DMesh* mesh : *drawn.meshes())
            if (mesh)
                points.insert(points.end(), mesh->vertices.begin(), mesh->vertices.end());
        return points;
    }

    explicit KeysBefore(CDrawn& drawn) : points(pointsOf(drawn))
    {
        keys.reserve(points.size());
        for (const C2DVertex* v : points)
            keys.push_back(v->keyFrames);
    }

    // Entering a frame beyond the keys gives every point keys up to it, each a copy of its last:
    // whether that is all that parts bytes from the document's saved form now.
    bool onlyGrownTo(CDrawn& drawn, const QByteArray& bytes) const
    {
        if (pointsOf(drawn) != points)
            return false;
        std::vector<QVector<C2DKeyFrame>> now;
        now.reserve(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const QVector<C2DKeyFrame>& grown = std::as_const(points[i]->keyFrames);
            const QVector<C2DKeyFrame>& was = keys[i];
            if (grown.size() < was.size() || was.isEmpty())
                return false;
            for (int f = 0; f < grown.size(); ++f)
                if (grown[f] != was[std::min(f, was.size() - 1)])
                    return false;
            now.push_back(points[i]->keyFrames);
        }
        for (size_t i = 0; i < points.size(); ++i)
            points[i]->keyFrames = keys[i];
        const bool same = e2e::documentBytes(drawn) == bytes;
        for (size_t i = 0; i < points.size(); ++i)
            points[i]->keyFrames = now[i];
        return same;
    }
};

// The pages shown by the window's tab sets and stacks, and its size: when these change, the
// window shows other controls and is checked for fit again.
std::vector<int> shownPages(QWidget& window)
{
    std::vector<int> pages{window.width(), window.height()};
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        pages.push_back(tabs->isVisible() ? tabs->currentIndex() : -2);
    for (const QStackedWidget* stack : window.findChildren<QStackedWidget*>())
        pages.push_back(stack->isVisible() ? stack->currentIndex() : -2);
    return pages;
}

// The point that follows the mouse while a shape is drawn point by point, or null.
const C2DVertex* rubberBandOf(CRenderArea& canvas)
{
    const C2DMeshRender* tool = canvas.currentTool();
    if (!tool || tool->drawingState() != DrawingState::Drawing || !tool->currentMesh ||
        tool->currentMesh->vertices.empty())
        return nullptr;
    const C2DMesh& mesh = *tool->currentMesh;
    return mesh.growingEnd() == 0 ? mesh.vertices.back() : mesh.vertices.front();
}

// The shapes' points (but for the rubber band, which follows the mouse, and its handles, which
// follow the Ctrl key at its last move) and the document's other parts, to tell where two
// documents part.
QStringList documentSummary(CRenderArea& canvas)
{
    CDrawn& drawn = *canvas.drawn;
    const C2DVertex* band = rubberBandOf(canvas);
    QStringList lines;
    for (size_t m = 0; m < drawn.meshes()->size(); ++m) {
        const C2DMesh* mesh = drawn.meshes()->at(m);
        if (band && mesh->joinVertex() == band)
            continue;
        QString line = QString("mesh %1 tool %2%3:")
                           .arg(m)
                           .arg(mesh->kind)
                           .arg(mesh->isHidden ? " hidden" : "");
        for (const C2DVertex* v : mesh->vertices)
            if (v != band)
                line += QString(" (%1,%2 k%3%4)")
                            .arg(qRound(v->x))
                            .arg(qRound(v->y))
                            .arg(v->keyFrames.size())
                            .arg(v->pen ? "" : " no pen");
        lines << line;
    }
    QStringList textures;
    for (const CTexture* texture : drawn.textures)
        textures << texture->textureName;
    lines << "textures: " + textures.join(", ");
    QStringList groups;
    for (const C2DMesh* group : drawn.groups)
        groups << QString("%1 (%2 points%3)")
                      .arg(group->name)
                      .arg(group->vertexCount())
                      .arg(group->locked ? ", locked" : "");
    lines << "groups: " + groups.join(", ");
    QStringList tracks;
    for (const CTrack& track : drawn.tracks)
        tracks << QString("%1 (%2 marks)").arg(track.name).arg(track.keyFrames.size());
    lines << "tracks: " + tracks.join(", ");
    lines << QString("page %1x%2, background %3, grid %4, marks %5, export \"%6\" \"%7\" \"%8\"")
                 .arg(drawn.width)
                 .arg(drawn.height)
                 .arg(drawn.backgroundColor.name())
                 .arg(drawn.gridEnabled)
                 .arg(drawn.keyFrames.size())
                 .arg(drawn.targetPath, drawn.pngSequencePath, drawn.videoFileName);
    return lines;
}

// Where two document summaries part, for a failure message.
std::string firstDifference(const QStringList& before, const QStringList& after)
{
    for (int m = 0; m < qMax(before.size(), after.size()); ++m)
        if (before.value(m) != after.value(m))
            return QString("; before: %1; after: %2")
                .arg(before.value(m, "no shape"), after.value(m, "no shape"))
                .toStdString();
    return "; the shapes' points and key counts and the parts summed up are the same";
}

// With LUMEVORA_RANDOM_DUMP set, the two forms of a failed comparison are kept beside the
// checkpoints.
void keepForLooking(const QByteArray& before, const QByteArray& after)
{
    const QString dump = qEnvironmentVariable("LUMEVORA_RANDOM_DUMP");
    if (dump.isEmpty())
        return;
    for (const auto& [suffix, bytes] :
         {std::pair{".before.lmv", &before}, {".after.lmv", &after}}) {
        QFile file(dump + suffix);
        if (file.open(QIODevice::WriteOnly))
            file.write(*bytes);
    }
}

bool transformPending(CRenderArea& canvas)
{
    const ISelectionTool* selection = canvas.selectionTool();
    return canvas.editionMode && selection && selection->hasPendingTransform();
}

qint64 share(const char* name, qint64 fallback)
{
    return qMax<qint64>(1, envNumber(name, fallback));
}

// The pen drawing a shape point by point: two points fixed, the rubber band at (700, 600).
void drawTwoPointsWithThePen(CRenderWindow& window)
{
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    for (const QPoint p : {QPoint(600, 400), QPoint(800, 420)})
        QTest::mouseClick(window.renderArea(), Qt::LeftButton, Qt::NoModifier, p);
    e2e::moveMouse(window.renderArea(), QPoint(700, 600));
}

} // namespace

// After every action: the drawing's rules on every frame, every window met and the main window
// after a change of page fitting its screen, no file under a blank name and no failed save
// untold; after one action in LUMEVORA_RANDOM_UNDO_SHARE (3 by default) one Ctrl+Z for each step
// it took gives back the saved bytes from before it, or, when it took none, the bytes are as they
// were (but for keys grown by entering a frame, and for what a move, rotation or scale started
// earlier does under the step it took then).
TEST(RandomRun, EveryRuleHoldsAfterEveryActionAndEveryCheckpointReopensTheSame)
{
    const quint32 seed = quint32(envNumber("LUMEVORA_RANDOM_SEED", 1));
    const qint64 actions = envNumber("LUMEVORA_RANDOM_ACTIONS", 500);
    const qint64 checkpointEvery = share("LUMEVORA_RANDOM_CHECKPOINT", 100);
    const qint64 undoShare = share("LUMEVORA_RANDOM_UNDO_SHARE", 3);
    std::printf("random run: seed %u, %lld actions, interface scale %s\n", seed,
                static_cast<long long>(actions),
                qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").data()
                                                             : "1");
    QElapsedTimer clock;
    clock.start();

    QTemporaryDir folder;
    writeFixtures(folder);
    std::mt19937 random(seed);
    RandomAnswerer answerer(random, folder, readOnlyFolder(folder));
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    RandomRun run(*window, random, [&](QWidget* met) { answerer.checkFit(met); });
    const QString checkpoint = folder.filePath("checkpoint.lmv");
    std::vector<int> pages = shownPages(*window);
    // A move, rotation or scale started by a key or a menu entry follows the mouse over the
    // actions after it until it is confirmed: what it does there belongs to the step it took
    // when it started, this step's serial (0: it started without one).
    quint64 transformStep = 0;

    for (qint64 done = 1; done <= actions; ++done) {
        const auto at = [&] {
            const C2DMeshRender* tool = canvas->currentTool();
            return "seed " + std::to_string(seed) + ", action " + std::to_string(done) + " (tool " +
                   std::to_string(tool ? tool->toolId : -1) +
                   (canvas->editionMode ? ", edition mode" : "") + "): ";
        };
        CDrawn& drawn = *canvas->drawn;
        const bool checkUndo = run.pick(undoShare) == 0 && !window->isPlaying();
        const quint64 serial = drawn.commitSerial();
        const size_t stackBefore = drawn.commitStack.size();
        const int frameBefore = drawn.currentFrame;
        const QVector<QPair<int, int>> marksBefore = drawn.keyFrames;
        const std::vector<C2DMesh*> meshesBefore(drawn.meshes()->begin(), drawn.meshes()->end());
        const QByteArray bytesBefore = checkUndo ? savedForm(drawn) : QByteArray();
        const std::unique_ptr<KeysBefore> keysBefore(checkUndo ? new KeysBefore(drawn) : nullptr);
        const QPoint mouseBefore = canvas->previewPos;
        // A shape drawn point by point ends its rubber band when it is finished, inside the step
        // of the press that made the band: no step of its own.
        const C2DMeshRender* toolBefore = canvas->currentTool();
        const bool drawingBefore =
            toolBefore && toolBefore->drawingState() >= DrawingState::Drawing;
        const QStringList shapesBefore = checkUndo ? documentSummary(*canvas) : QStringList();
        const bool transformBefore = transformPending(*canvas);
        const quint64 transformStepBefore = transformStep;
        // The action went on with a running transform whose step is still the newest once the
        // action's own are taken back: the bytes it changed are that step's to give back.
        const auto continuedTransform = [&] {
            return transformBefore && transformStepBefore != 0 && !drawn.commitStack.empty() &&
                   drawn.commitStack.back()->serial == transformStepBefore;
        };
        answerer.startAction();

        run.step();
        ASSERT_TRUE(window->isVisible()) << at() << "\n" << lastActions(run);
        if (!transformPending(*canvas))
            transformStep = 0;
        else if (stepsSince(drawn, serial) > 0)
            transformStep = drawn.commitSerial();
        else if (!transformBefore)
            transformStep = 0;

        const QString broken = e2e::firstBrokenDrawingRule(*canvas);
        ASSERT_TRUE(broken.isEmpty()) << at() << broken.toStdString() << "\n" << lastActions(run);

        if (const std::vector<int> now = shownPages(*window); now != pages) {
            pages = now;
            answerer.checkFit(window.get());
        }
        ASSERT_TRUE(answerer.misfit.isEmpty())
            << at() << "window fit: " << answerer.misfit.toStdString() << "\n"
            << lastActions(run);

        ASSERT_TRUE(answerer.untoldFailure.isEmpty())
            << at() << "files: " << answerer.untoldFailure.toStdString() << "\n"
            << lastActions(run);
        for (const QString& where : {folder.path(), QDir::homePath()}) {
            const QString blank = blankNamedFile(where);
            ASSERT_TRUE(blank.isEmpty())
                << at() << "files: a file was written under a blank name: " << blank.toStdString()
                << "\n"
                << lastActions(run);
        }
        const bool replaced =
            !meshesBefore.empty() &&
            std::none_of(meshesBefore.begin(), meshesBefore.end(), [&](const C2DMesh* mesh) {
                return std::find(drawn.meshes()->begin(), drawn.meshes()->end(), mesh) !=
                       drawn.meshes()->end();
            });
        ASSERT_FALSE(answerer.failingSave && replaced)
            << at() << "files: the drawing was given up after a save that failed\n"
            << lastActions(run);

        // A document replaced, an undo, a save or a playback make no comparison.
        const bool compare = checkUndo && !window->isPlaying() && !replaced &&
                             !answerer.openedOrAccepted && drawn.commitStack.size() >= stackBefore;
        if (const int steps = compare ? stepsSince(drawn, serial) : 0; compare && steps > 0) {
            run.note(QString("(%1 Ctrl+Z to check the undo)").arg(steps));
            for (int step = 0; step < steps; ++step)
                QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
            // A shape drawn point by point goes on after the undo, its rubber band at the mouse:
            // the mouse goes back where it was.
            const C2DMeshRender* tool = canvas->currentTool();
            if (tool && tool->drawingState() == DrawingState::Drawing)
                e2e::moveMouse(canvas, mouseBefore);
            ASSERT_EQ(stepsSince(drawn, serial), 0)
                << at() << "undo: Ctrl+Z did not take back the action's step\n"
                << lastActions(run);
            // A rubber band brought back by the undo is made anew, its pen as a new point's: a
            // shape being drawn is compared by its points.
            const QByteArray undone = savedForm(drawn);
            const bool same =
                continuedTransform() ||
                (drawingBefore ? documentSummary(*canvas) == shapesBefore : undone == bytesBefore);
            if (!same)
                keepForLooking(bytesBefore, undone);
            ASSERT_TRUE(same)
                << at() << "undo: " << steps
                << " Ctrl+Z did not give back the document as it was before the action"
                << (drawingBefore
                        ? firstDifference(shapesBefore, documentSummary(*canvas))
                        : "; " + e2e::whereSavedFormsPart(bytesBefore, undone).toStdString())
                << "\n"
                << lastActions(run);
        } else if (compare && !drawingBefore) {
            // Entering another frame takes no step: the drawing is compared at the frame shown
            // before, and the run goes on at the frame reached.
            // The timeline's key-frame marks are saved with the drawing but set without a step,
            // as the frame shown is: they are compared as they were.
            const int reached = drawn.currentFrame;
            if (reached != frameBefore)
                drawn.setCurrentFrame(frameBefore);
            const QVector<QPair<int, int>> marks = drawn.keyFrames;
            drawn.keyFrames = marksBefore;
            const QByteArray after = savedForm(drawn);
            const bool same = continuedTransform() || after == bytesBefore ||
                              keysBefore->onlyGrownTo(drawn, bytesBefore);
            if (!same)
                keepForLooking(bytesBefore, after);
            drawn.keyFrames = marks;
            drawn.storeCurrentTrackPoints();
            if (reached != frameBefore)
                drawn.setCurrentFrame(reached);
            ASSERT_TRUE(same) << at()
                              << "undo: the action changed the document without an undo step"
                              << "; " << e2e::whereSavedFormsPart(bytesBefore, after).toStdString()
                              << "\n"
                              << lastActions(run);
        }

        if (done % checkpointEvery != 0)
            continue;
        // Save where the run keeps its checkpoint and open it again. A drawing opens on its
        // first frame, where the live positions are that frame's pose, so the run goes there
        // first.
        window->goToBeginningAction()->trigger();
        const QStringList meshesBeforeSave = meshSummaries(*canvas->drawn);
        QFile::remove(checkpoint);
        canvas->drawn->filePath = checkpoint;
        ASSERT_TRUE(canvas->saveDrawn()) << at();
        canvas->loadDrawn(checkpoint);
        ASSERT_EQ(canvas->drawn->filePath, checkpoint);
        QTest::qWait(50); // the reopened drawing is shown before it is compared
        // Every shape comes back with its tool, its points and their keys.
        const QStringList meshesAfter = meshSummaries(*canvas->drawn);
        for (int m = 0; m < qMax(meshesBeforeSave.size(), meshesAfter.size()); ++m)
            ASSERT_EQ(meshesBeforeSave.value(m), meshesAfter.value(m)) << at() << "\n"
                                                                       << lastActions(run);
        // A point without a pen of its own reads back with a default pen, which the next save
        // stores: from the first reopening on, another round gives the same bytes.
        const QByteArray settled = e2e::documentBytes(*canvas->drawn);
        const QString secondRound = folder.filePath("checkpoint-again.lmv");
        QFile::remove(secondRound);
        canvas->drawn->filePath = secondRound;
        ASSERT_TRUE(canvas->saveDrawn()) << at();
        canvas->loadDrawn(secondRound);
        QTest::qWait(50);
        ASSERT_TRUE(e2e::documentBytes(*canvas->drawn) == settled)
            << at() << "the file changed on a second round\n"
            << lastActions(run);
        const QString dump = qEnvironmentVariable("LUMEVORA_RANDOM_DUMP");
        if (!dump.isEmpty()) {
            QFile::remove(dump + ".saved.lmv");
            QFile(checkpoint).copy(dump + ".saved.lmv");
            QFile again(dump + ".reopened.lmv");
            if (again.open(QIODevice::WriteOnly))
                again.write(e2e::documentBytes(*canvas->drawn));
        }
    }
    std::printf("random run: %lld actions in %.1f s\n", static_cast<long long>(actions),
                double(clock.elapsed()) / 1000.0);
}

// Found by a run: a group made from the shape being drawn listed its rubber band, which was
// deleted when the shape was finished and then read by the next undo step.
TEST(RandomRunFindings, AGroupMadeWhileDrawingForgetsTheRubberBand)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    const int before = int(canvas->drawn->meshes()->size());
    for (const QPoint p : {QPoint(600, 400), QPoint(800, 420)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    e2e::moveMouse(canvas, QPoint(700, 600));
    ASSERT_GT(int(canvas->drawn->meshes()->size()), before);
    C2DMesh* drawing = canvas->drawn->meshes()->back();
    C2DMesh* group = canvas->drawn->createGroup(drawing, "while drawing", false);
    ASSERT_NE(group, nullptr);
    const int listed = group->vertexCount();

    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(700, 600));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_LT(group->vertexCount(), listed);
    for (const C2DVertex* v : group->vertices)
        EXPECT_TRUE(drawing->hasVertex(const_cast<C2DVertex*>(v)));
}

// Found by a run: an entry of the canvas's right-click menu read the point it was opened on after
// an undo had freed it.
TEST(RandomRunFindings, AMenuEntryOpenedOnAPointIgnoresItOnceUndoFreedIt)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    for (const QPoint p : {QPoint(600, 400), QPoint(800, 420), QPoint(700, 600)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(700, 600));
    canvas->toggleEditionMode();
    ASSERT_TRUE(canvas->editionMode);
    const C2DVertex* vertex = canvas->drawn->meshes()->back()->vertices.front();
    const QPoint at(int(vertex->x * canvas->zoom + canvas->panX),
                    int(vertex->y * canvas->zoom + canvas->panY));
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_NE(canvas->contextMenu, nullptr);
    QList<QAction*> behind;
    for (QAction* entry : menuEntries(canvas->contextMenu))
        if (entry->text().contains("behind"))
            behind << entry;
    ASSERT_FALSE(behind.isEmpty());

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    for (QAction* entry : behind)
        entry->trigger();
    canvas->contextMenu->close();
    EXPECT_TRUE(window->isVisible());
}

// Found by a run: a drawing opened from its file gives every point a pen; the undo snapshot's
// copy of a handle mesh made its two points anew without one, so any undo after reopening a
// drawing with editable handles gave back other bytes than were saved.
TEST(RandomRunFindings, AnUndoAfterReopeningGivesBackTheHandlePointsAsSaved)
{
    QTemporaryDir folder;
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    canvas->drawn->meshes()->front()->vertices.front()->setControlPointsEditables(true);
    const QString path = folder.filePath("handles.lmv");
    canvas->drawn->filePath = path;
    ASSERT_TRUE(canvas->saveDrawn());
    canvas->loadDrawn(path);
    ASSERT_EQ(canvas->drawn->meshes()->size(), 2u);
    const QByteArray before = savedForm(*canvas->drawn);

    canvas->commitDrawn();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(canvas->drawn->hasCommits());
    EXPECT_TRUE(savedForm(*canvas->drawn) == before);
}

// Found by a run: a step taken through the document while a shape was drawn point by point (a
// change of frame, a timeline menu entry) did not note the shape, so its undo kept the rubber
// band as a point of the shape instead of going on drawing it.
TEST(RandomRunFindings, AnUndoOfAnyStepTakenWhileDrawingGoesOnDrawingTheShape)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    for (const QPoint p : {QPoint(600, 400), QPoint(800, 420)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    e2e::moveMouse(canvas, QPoint(700, 600));
    const QStringList before = documentSummary(*canvas);
    const C2DMesh* shape = canvas->drawn->meshes()->back();
    const int points = shape->vertexCount();

    window->goToFrame(3, true, true, true, true);
    for (QAction* entry : e2e::menuEntries(window->menuBar()))
        if (entry->text().remove('&') == "Undo")
            entry->trigger();
    e2e::moveMouse(canvas, QPoint(700, 600));
    EXPECT_EQ(canvas->currentTool()->drawingState(), DrawingState::Drawing);
    EXPECT_EQ(canvas->drawn->meshes()->back()->vertexCount(), points);
    EXPECT_EQ(documentSummary(*canvas), before);
}

// Found by a run: the rubber band made at a later frame had no keys before it, so it came in
// hidden there; fixed back at an earlier frame, it stayed a hidden point of a shown shape.
TEST(RandomRunFindings, APointFixedAfterAFrameChangeWhileDrawingKeepsTheShapeWhole)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(600, 400));
    window->goToFrame(5, true, true, true, true);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(800, 420));
    window->goToFrame(0, true, true, true, true);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(700, 600));
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
    QTest::keyClick(canvas, Qt::Key_Escape);
    ASSERT_EQ(canvas->currentTool()->drawingState(), DrawingState::Idle);
    const C2DMesh* shape = canvas->drawn->meshes()->back();
    ASSERT_EQ(shape->vertexCount(), 3);
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
    for (int frame : {0, 3, 5})
        for (const C2DVertex* v : shape->vertices)
            EXPECT_FALSE(v->isHiddenAtFrame(frame)) << "frame " << frame;
}

// Found by a run: handles given to a point of a shape drawn at a later frame were keyed shown on
// every frame, the earlier ones too, where the point is absent.
TEST(RandomRunFindings, HandlesGivenOnAFrameWhereThePointIsAbsentAreAbsentThere)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    window->goToFrame(5, true, true, true, true);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    C2DMesh* shape = canvas->drawn->meshes()->back();
    for (int at : {0, 5}) {
        window->goToFrame(at, true, true, true, true);
        C2DVertex* v = shape->vertices[size_t(at == 0 ? 0 : 1)];
        v->setControlPointsEditables(true);
        ASSERT_NE(v->handleMesh, nullptr);
        EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "")
            << "handles given at " << at;
        window->goToFrame(7, true, true, true, true);
        EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
        EXPECT_FALSE(v->handleMesh->vertices.front()->isHiddenAtFrame(7));
    }
}

// Found by a run: the handle points have no pen, and their keys on the frames before the handles
// were given kept a new point's width of 0; stepping onto such a frame and off it again stored a
// width of 1 there, a change of the drawing that no undo step held.
TEST(RandomRunFindings, SteppingThroughFramesLeavesTheDrawingAsItWas)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    window->goToFrame(3, true, true, true, true);
    canvas->drawn->meshes()->back()->vertices.front()->setControlPointsEditables(true);
    CDrawn& drawn = *canvas->drawn;
    const QByteArray before = savedForm(drawn);
    const size_t steps = drawn.commitStack.size();

    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right})
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(drawn.currentFrame, 3);
    EXPECT_EQ(drawn.commitStack.size(), steps);
    EXPECT_TRUE(savedForm(drawn) == before);
}

// Found by a run: Ctrl held over a shape being drawn shows the segment to the rubber band
// straight by giving the last fixed point a handle on itself. Released, the point kept it; and a
// step taken while Ctrl was held (a change of frame, a pen key) held it too, so its undo gave
// back a handle the drawing never had. A Ctrl+click still makes the straight corner.
TEST(RandomRunFindings, CtrlsStraightSegmentIsAPreviewThatNoStepKeeps)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    for (const QPoint p : {QPoint(600, 400), QPoint(800, 420)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    e2e::moveMouse(canvas, QPoint(700, 600));
    const C2DMesh* shape = canvas->drawn->meshes()->back();
    const C2DVertex* fixed = shape->vertices[1];
    const std::string before = documentSummary(*canvas).join("\n").toStdString();
    const size_t meshes = canvas->drawn->meshes()->size();

    QTest::keyPress(window.get(), Qt::Key_Control);
    ASSERT_TRUE(fixed->isControlPointsEditables) << "Ctrl shows the segment straight";
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_FALSE(fixed->isControlPointsEditables);
    EXPECT_EQ(canvas->drawn->meshes()->size(), meshes);
    EXPECT_EQ(documentSummary(*canvas).join("\n").toStdString(), before);

    QTest::keyPress(window.get(), Qt::Key_Control);
    window->goToFrame(3, true, true, true, true);
    EXPECT_TRUE(shape->vertices[1]->isControlPointsEditables) << "shown again at the new frame";
    QTest::keyRelease(window.get(), Qt::Key_Control);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    e2e::moveMouse(canvas, QPoint(700, 600));
    EXPECT_EQ(canvas->currentTool()->drawingState(), DrawingState::Drawing);
    EXPECT_EQ(canvas->drawn->meshes()->size(), meshes);
    EXPECT_EQ(documentSummary(*canvas).join("\n").toStdString(), before);

    QTest::keyPress(window.get(), Qt::Key_Control);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(700, 600));
    QTest::keyRelease(window.get(), Qt::Key_Control);
    const C2DMesh* drawing = canvas->drawn->meshes()->at(meshes - 1);
    ASSERT_EQ(drawing->vertexCount(), 4);
    const C2DVertex* previous = drawing->vertices[1];
    ASSERT_TRUE(previous->isControlPointsEditables);
    EXPECT_EQ(previous->cp2, (C2DPoint{previous->x, previous->y}));
    EXPECT_TRUE(drawing->vertices[2]->isControlPointsEditables);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    e2e::moveMouse(canvas, QPoint(700, 600));
    EXPECT_EQ(documentSummary(*canvas).join("\n").toStdString(), before);
}

namespace {
// The program with one triangle drawn by the pen, in edition mode.
std::unique_ptr<CRenderWindow> triangleInEditionMode()
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    canvas->toggleEditionMode();
    return window;
}
} // namespace

// Found by a run: an undo during a move took back the move's step but left the move running, so
// the points selected afterwards followed the mouse with no step to take them back. A move that
// has moved nothing yet is only ended: the edit before it stays.
TEST(RandomRunFindings, AnUndoDuringAMoveEndsTheMove)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(canvas->editionMode);
    const QByteArray drawnBytes = savedForm(*canvas->drawn);
    const size_t drawnSteps = canvas->drawn->commitStack.size();
    for (const QPoint to : {QPoint(700, 400), QPoint(740, 430)}) {
        canvas->selectMeshPoints(canvas->drawn->meshes()->back(), true, false, false);
        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_G);
        ASSERT_TRUE(canvas->selectionTool()->hasPendingTransform());
        e2e::moveMouse(canvas, to);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
        EXPECT_EQ(canvas->drawn->commitStack.size(), drawnSteps);
        EXPECT_TRUE(savedForm(*canvas->drawn) == drawnBytes) << "moved to " << to.x();
    }
    const QByteArray undone = savedForm(*canvas->drawn);
    const size_t steps = canvas->drawn->commitStack.size();

    canvas->selectAll(false);
    e2e::moveMouse(canvas, QPoint(800, 500));
    EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
    EXPECT_EQ(canvas->drawn->commitStack.size(), steps);
    EXPECT_TRUE(savedForm(*canvas->drawn) == undone);
}

// Found by a run: S in key-frame range mode with nothing selected took no step, as nothing was
// to scale, but visited every frame to compare the drawing's bounds and to apply the scale,
// which left every point with keys up to the last frame.
TEST(RandomRunFindings, AKeyFrameRangeScaleOfNothingLeavesTheDrawingAsItWas)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(canvas->editionMode);
    canvas->selectionTool()->setWorkingMode(3);
    canvas->clearSelection();
    const QByteArray before = savedForm(*canvas->drawn);
    const size_t steps = canvas->drawn->commitStack.size();

    e2e::moveMouse(canvas, QPoint(700, 400));
    QTest::keyClick(canvas, Qt::Key_S);
    e2e::moveMouse(canvas, QPoint(760, 420));
    e2e::clickAt(canvas, QPoint(760, 420));
    EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
    EXPECT_EQ(canvas->drawn->commitStack.size(), steps);
    EXPECT_TRUE(savedForm(*canvas->drawn) == before);
}

// Found by a run: Y in key-frame range mode with nothing selected went on counting the mouse's
// scale; the point a right click's menu then selected was scaled by it over every frame when the
// click ended the scale, with no step. Points selected while a scale runs start from the factor
// the drawing shows, and whatever the key-frame pass writes has its step, also when another
// command took a step while the scale ran.
TEST(RandomRunFindings, AKeyFrameRangeScaleScalesOnlyWhatItShowsAndInAStep)
{
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "a right click's menu entry" : "Ctrl+A");
        auto window = triangleInEditionMode();
        CRenderArea* canvas = window->renderArea();
        ASSERT_TRUE(canvas->editionMode);
        canvas->selectionTool()->setWorkingMode(3);
        canvas->clearSelection();
        const QByteArray before = savedForm(*canvas->drawn);
        const size_t steps = canvas->drawn->commitStack.size();

        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_Y);
        ASSERT_TRUE(canvas->selectionTool()->hasPendingTransform());
        e2e::moveMouse(canvas, QPoint(900, 400));
        const C2DVertex* vertex = canvas->drawn->meshes()->back()->vertices.front();
        const QPoint at(int(vertex->x * canvas->zoom + canvas->panX),
                        int(vertex->y * canvas->zoom + canvas->panY));
        if (byMenu) {
            e2e::moveMouse(canvas, at);
            QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at);
            ASSERT_NE(canvas->contextMenu, nullptr);
            QAction* brushes = nullptr;
            for (QAction* entry : menuEntries(canvas->contextMenu))
                if (entry->text() == "Select all brushes from this point")
                    brushes = entry;
            ASSERT_NE(brushes, nullptr);
            brushes->trigger();
            canvas->contextMenu->close();
        } else {
            QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
            e2e::clickAt(canvas, QPoint(900, 400));
        }
        EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
        EXPECT_EQ(canvas->drawn->commitStack.size(), steps);
        EXPECT_TRUE(savedForm(*canvas->drawn) == before);

        // Once selected, the points do scale, over the range, and one undo takes it back.
        canvas->selectAll(false);
        const QByteArray selected = savedForm(*canvas->drawn);
        const size_t selectedSteps = canvas->drawn->commitStack.size();
        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_Y);
        e2e::moveMouse(canvas, QPoint(900, 400));
        e2e::clickAt(canvas, QPoint(900, 400));
        EXPECT_FALSE(savedForm(*canvas->drawn) == selected);
        EXPECT_EQ(canvas->drawn->commitStack.size(), selectedSteps + 1);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(savedForm(*canvas->drawn) == selected);
        // An undo while the scale runs ends it and takes back the whole of it.
        canvas->selectAll(false);
        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_Y);
        e2e::moveMouse(canvas, QPoint(900, 400));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
        EXPECT_EQ(canvas->drawn->commitStack.size(), selectedSteps);
        EXPECT_TRUE(savedForm(*canvas->drawn) == selected);

        // A command that takes a step while the scale runs leaves the pass a step of its own.
        canvas->selectAll(false);
        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_Y);
        e2e::moveMouse(canvas, QPoint(900, 400));
        canvas->commitDrawn();
        const QByteArray between = savedForm(*canvas->drawn);
        const size_t betweenSteps = canvas->drawn->commitStack.size();
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(900, 400));
        ASSERT_FALSE(savedForm(*canvas->drawn) == between);
        ASSERT_EQ(canvas->drawn->commitStack.size(), betweenSteps + 1);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(savedForm(*canvas->drawn) == between);
    }
}

// A key-frame range scale writes every frame from what the frame it ran on showed, in its own
// step: a point selected while it ran takes only the steps made since, and a frame change or the
// next transform ends it first. On a drawing that stands still, every frame then shows the frame
// the scale was seen on (Ctrl+A once gave the triangle's other corners, unscaled on screen, the
// whole factor on every other frame; a frame change gave the first frame the factor twice; G
// took its step before the pass took one of its own, so one undo left the other frames unscaled).
TEST(RandomRunFindings, AKeyFrameRangeScaleLeavesEveryFrameAsTheFrameItWasSeenOn)
{
    struct Case
    {
        const char* name;
        bool selectAllWhileScaling;
        bool frameChangeWhileScaling;
        bool moveOverIt; // G, then a click that ends the move
        bool flipOverIt; // a command on the selection from the menus, here the flip
    };
    const Case cases[] = {
        {"Ctrl+A while it runs", true, false, false, false},
        {"a frame change while it runs", false, true, false, false},
        {"a move started over it", false, false, true, false},
        {"a flip over it", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = triangleInEditionMode();
        CRenderArea* canvas = window->renderArea();
        ASSERT_TRUE(canvas->editionMode);
        canvas->selectionTool()->setWorkingMode(3);
        C2DMesh* triangle = canvas->drawn->meshes()->back();
        canvas->clearSelection();
        // One corner alone is the scale's pivot: it stays where it is.
        if (c.selectAllWhileScaling)
            canvas->selectionMesh->appendVertex(triangle->vertices.front());
        else
            canvas->selectAll(false);
        const QByteArray before = savedForm(*canvas->drawn);
        const size_t steps = canvas->drawn->commitStack.size();
        e2e::moveMouse(canvas, QPoint(700, 400));
        QTest::keyClick(canvas, Qt::Key_Y);
        e2e::moveMouse(canvas, QPoint(800, 400));
        if (c.selectAllWhileScaling)
            QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
        if (c.frameChangeWhileScaling)
            QTest::keyClick(window.get(), Qt::Key_Right);
        if (c.moveOverIt)
            QTest::keyClick(canvas, Qt::Key_G);
        if (c.flipOverIt)
            canvas->flipSelection(true, false);
        e2e::moveMouse(canvas, QPoint(1000, 400));
        e2e::clickAt(canvas, QPoint(1000, 400));
        EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
        const size_t undos = c.moveOverIt || c.flipOverIt ? 2 : 1;
        EXPECT_EQ(canvas->drawn->commitStack.size(), steps + undos);

        const int shown = canvas->drawn->currentFrame;
        auto pose = [&] {
            std::vector<QPointF> points;
            for (const C2DVertex* v : triangle->vertices)
                points.emplace_back(v->x, v->y);
            return points;
        };
        const std::vector<QPointF> seen = pose();
        for (int f = 0; f <= 5; ++f) {
            window->goToFrame(f, false, true, true, false);
            const std::vector<QPointF> atFrame = pose();
            for (size_t i = 0; i < seen.size(); ++i) {
                EXPECT_NEAR(atFrame[i].x(), seen[i].x(), 1e-3) << "frame " << f << ", point " << i;
                EXPECT_NEAR(atFrame[i].y(), seen[i].y(), 1e-3) << "frame " << f << ", point " << i;
            }
        }
        window->goToFrame(shown, false, true, true, false);
        for (size_t i = 0; i < undos; ++i)
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(savedForm(*canvas->drawn) == before);
    }
}

// Found by a run: G with nothing selected started a move without a step, and the points selected
// while it ran (by a menu entry, Ctrl+A) then followed the mouse with no step to take them back.
TEST(RandomRunFindings, AMoveStartedWithNothingSelectedTakesItsStepWhenItMovesPoints)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(canvas->editionMode);
    canvas->clearSelection();
    const QByteArray before = savedForm(*canvas->drawn);
    const size_t steps = canvas->drawn->commitStack.size();

    e2e::moveMouse(canvas, QPoint(700, 400));
    QTest::keyClick(canvas, Qt::Key_G);
    ASSERT_TRUE(canvas->selectionTool()->hasPendingTransform());
    EXPECT_EQ(canvas->drawn->commitStack.size(), steps);
    canvas->selectAll(false);
    e2e::moveMouse(canvas, QPoint(760, 430));
    e2e::clickAt(canvas, QPoint(760, 430));
    EXPECT_FALSE(canvas->selectionTool()->hasPendingTransform());
    ASSERT_EQ(canvas->drawn->commitStack.size(), steps + 1);
    EXPECT_FALSE(savedForm(*canvas->drawn) == before);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(savedForm(*canvas->drawn) == before);
}

// Found by review: the handles Ctrl's straight segment gives the last fixed point are written
// into each of its keys, and releasing Ctrl gave back only the pose shown, so every other frame
// kept the preview's handles without a step (and a step taken while Ctrl was held kept them too).
TEST(RandomRunFindings, CtrlsStraightSegmentLeavesTheKeysOfEveryFrameAsTheyWere)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    drawTwoPointsWithThePen(*window);
    ASSERT_EQ(canvas->currentTool()->drawingState(), DrawingState::Drawing);
    const C2DVertex* fixed = canvas->currentTool()->currentMesh->vertices[1];
    const auto leaveFrameAndComeBack = [&] {
        window->goToFrame(3, false, true, true, true);
        window->goToFrame(0, false, true, true, true);
    };
    const auto handleKeys = [&] {
        QStringList keys;
        for (const C2DKeyFrame& key : fixed->keyFrames)
            keys << QString("(%1,%2 %3,%4)")
                        .arg(double(key.cp1.x))
                        .arg(double(key.cp1.y))
                        .arg(double(key.cp2.x))
                        .arg(double(key.cp2.y));
        return keys.join(" ").toStdString();
    };
    leaveFrameAndComeBack(); // the keys up to frame 3 are made
    const std::string before = handleKeys();
    const size_t meshes = canvas->drawn->meshes()->size();

    // Pressed and released; then held across a change of frame there and back.
    for (const bool leave : {false, true}) {
        QTest::keyPress(window.get(), Qt::Key_Control);
        e2e::moveMouse(canvas, QPoint(700, 600));
        ASSERT_TRUE(fixed->isControlPointsEditables) << "Ctrl shows the segment straight";
        if (leave) {
            leaveFrameAndComeBack();
            EXPECT_TRUE(fixed->isControlPointsEditables) << "shown again at the frame entered";
        }
        QTest::keyRelease(window.get(), Qt::Key_Control);
        e2e::moveMouse(canvas, QPoint(700, 600));
        EXPECT_FALSE(fixed->isControlPointsEditables);
        EXPECT_EQ(canvas->drawn->meshes()->size(), meshes);
        EXPECT_EQ(handleKeys(), before) << (leave ? "held across a change of frame" : "pressed");
    }
}

// Found by a run: a key edit of some of a shape's points completes the frames it left partly
// shown, but it first grew every key list one frame past them by its own last key; where they
// were the last keyed frames, the grown frame repeated the partly shown one. A reverse paste at
// the last keyed frame, whose second target no key list reached yet, showed it.
TEST(RandomRunFindings, AKeyEditPastTheLastKeyedFrameKeepsTheShapeWhole)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    C2DMesh* shape = canvas->drawn->meshes()->back();
    window->goToFrame(2, true, true, true, true);
    canvas->selectMeshPoints(shape, false, false, false);
    window->invalidateSelectedAtCurrentFrame();
    window->defineSelectedToFrameIn();
    window->goToFrame(3, true, true, true, true);
    window->defineSelectedToFrameOut();
    window->goToFrame(6, true, true, true, true);
    ASSERT_EQ(shape->vertices[1]->keyFrames.size(), 7);
    ASSERT_TRUE(shape->vertices[1]->isHiddenAtFrame(2));
    ASSERT_FALSE(shape->vertices[1]->isHiddenAtFrame(6));
    canvas->clearSelection();
    canvas->selectVertex(shape->vertices[1], false);

    window->reverseCopyFrameInAndFrameOutToCurrentFrame(false);
    EXPECT_TRUE(shape->vertices[0]->isHiddenAtFrame(7));
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
}

// Hiding a shape on the frames after the current one hides it on every frame its longest key
// list reaches: the lists of a shape need not end together, a paste on some of its points
// having keyed them further than the others.
TEST(RandomRunFindings, HidingAShapeOnTheFramesAfterReachesItsLongestKeyList)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    C2DMesh* shape = canvas->drawn->meshes()->back();
    window->goToFrame(3, true, true, true, true);
    window->defineSelectedToFrameIn();
    window->goToFrame(5, true, true, true, true);
    window->defineSelectedToFrameOut();
    window->goToFrame(6, true, true, true, true);
    canvas->clearSelection();
    canvas->selectVertex(shape->vertices[1], false);
    window->copyFrameInAndFrameOutToCurrentFrame(false);
    ASSERT_EQ(shape->vertices[1]->keyFrames.size(), 9);
    ASSERT_EQ(shape->vertices[0]->keyFrames.size(), 7);

    window->goToFrame(3, true, true, true, true);
    canvas->selectMeshPoints(shape, false, false, false);
    window->invalidateSelectedToFrontFrames();
    for (const C2DVertex* v : shape->vertices)
        for (int f = 3; f <= 9; ++f)
            EXPECT_TRUE(v->isHiddenAtFrame(f)) << "frame " << f;
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
}

// Found by a run: an edit over a range of key frames (the flip, a move, a turn, a scale) wrote
// the keys of the handle points it reached but not the handles their point holds in its own
// keys. A later visit to such a frame put the handle back into the point's key, a change of the
// drawing that no undo step held.
TEST(RandomRunFindings, AKeyFrameRangeEditOfHandlesLeavesNothingForAVisitToRewrite)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    CDrawn& drawn = *canvas->drawn;
    ASSERT_EQ(drawn.meshes()->size(), 1u);
    // Absent on frame 1, where the range edits reach the hidden keys too.
    window->goToFrame(1, true, true, true, true);
    canvas->selectMeshPoints(drawn.meshes()->front(), false, false, false);
    window->invalidateSelectedAtCurrentFrame();
    window->goToFrame(3, true, true, true, true);
    drawn.meshes()->front()->vertices.front()->setControlPointsEditables(true);
    ASSERT_NE(drawn.meshes()->front()->vertices.front()->handleMesh, nullptr);
    const auto byKey = [&](Qt::Key key) {
        return [&, key] {
            e2e::moveMouse(canvas, QPoint(760, 420));
            QTest::keyClick(canvas, key);
            ASSERT_TRUE(canvas->selectionTool()->hasPendingTransform());
            e2e::moveMouse(canvas, QPoint(800, 440));
            e2e::moveMouse(canvas, QPoint(820, 450));
            e2e::clickAt(canvas, QPoint(820, 450));
        };
    };
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"flip",
         [&] {
             QTest::keyClick(window.get(), Qt::Key_F3);
         }},
        {"move", byKey(Qt::Key_G)},
        {"turn", byKey(Qt::Key_R)},
        {"scale", byKey(Qt::Key_S)}};
    const QByteArray base = savedForm(drawn);
    for (const int mode :
         {SelectionWorkingMode::KeyFrameRange, SelectionWorkingMode::InterpolatedKeyFrameRange})
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(std::string(name) + " in working mode " + std::to_string(mode));
            canvas->selectionTool()->setWorkingMode(mode);
            canvas->clearSelection();
            canvas->selectMeshPoints(drawn.meshes()->front(), false, true, false); // undo renews it
            const size_t steps = drawn.commitStack.size();
            edit();
            ASSERT_EQ(drawn.commitStack.size(), steps + 1);
            const QByteArray edited = savedForm(drawn);
            EXPECT_FALSE(edited == base);
            EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
            for (const int frame : {0, 1, 2, 3})
                window->goToFrame(frame, false, true, true, true);
            EXPECT_TRUE(savedForm(drawn) == edited) << "the frames visited kept the edit";
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(savedForm(drawn) == base) << "one undo gave back the drawing";
        }

    // Saved and opened again, the flipped handles stand where they were on every frame.
    canvas->selectionTool()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    canvas->selectMeshPoints(drawn.meshes()->front(), false, true, false);
    QTest::keyClick(window.get(), Qt::Key_F3);
    window->goToFrame(0, false, true, true, true);
    const auto everyKey = [&] {
        QStringList keys;
        for (const C2DMesh* mesh : *canvas->drawn->meshes())
            for (const C2DVertex* v : mesh->vertices)
                for (const C2DKeyFrame& k : v->keyFrames)
                    keys << QString("%1,%2 %3,%4 %5,%6")
                                .arg(double(k.x))
                                .arg(double(k.y))
                                .arg(double(k.cp1.x))
                                .arg(double(k.cp1.y))
                                .arg(double(k.cp2.x))
                                .arg(double(k.cp2.y));
        return keys.join(" | ").toStdString();
    };
    const std::string flipped = everyKey();
    QTemporaryDir folder;
    drawn.filePath = folder.filePath("flipped.lmv");
    ASSERT_TRUE(canvas->saveDrawn());
    canvas->loadDrawn(folder.filePath("flipped.lmv"));
    EXPECT_EQ(everyKey(), flipped);
}

// Found beside the range edits, of the same kind: following an animated segment turned the keys
// of the handle points of the points that follow it, but not the handles those points hold in
// their own keys, which a visit to the frame then rewrote with no step.
TEST(RandomRunFindings, PointsFollowingASegmentKeepTheirHandlesInTheirOwnKeys)
{
    auto window = triangleInEditionMode();
    CRenderArea* canvas = window->renderArea();
    CDrawn& drawn = *canvas->drawn;
    canvas->toggleEditionMode();
    e2e::drawTriangle(canvas, {1000, 400}, {1200, 420}, {1100, 600});
    canvas->toggleEditionMode();
    ASSERT_EQ(drawn.meshes()->size(), 2u);
    C2DMesh* object = drawn.meshes()->front();
    C2DMesh* segment = drawn.meshes()->back();
    window->goToFrame(1, true, true, true, true);
    object->vertices.front()->setControlPointsEditables(true);
    segment->vertices[1]->y += 150; // the segment turns at frame 1
    window->goToFrame(0, true, true, true, true);
    canvas->clearSelection();
    canvas->selectMeshPoints(object, false, true, false);
    canvas->selectVertex(segment->vertices[0], false);
    canvas->selectVertex(segment->vertices[1], false);

    window->hookSelectedObjectsToAnimatedSegment();
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
    const QByteArray followed = savedForm(drawn);
    for (const int frame : {1, 0})
        window->goToFrame(frame, false, true, true, true);
    EXPECT_TRUE(savedForm(drawn) == followed) << "the frames visited kept what was written";
}

namespace {
// Every key of every point of the drawing: whether it is shown, its place and its handles.
std::string pointKeys(CDrawn& drawn)
{
    drawn.saveCurrentFrame();
    QStringList lines;
    for (const C2DMesh* mesh : *drawn.meshes())
        for (const C2DVertex* v : mesh->vertices) {
            QString line = QString("%1:").arg(mesh->kind);
            for (const C2DKeyFrame& key : v->keyFrames)
                line += QString(" %1%2,%3 (%4,%5 %6,%7)")
                            .arg(key.hidden ? "hidden " : "")
                            .arg(double(key.x))
                            .arg(double(key.y))
                            .arg(double(key.cp1.x))
                            .arg(double(key.cp1.y))
                            .arg(double(key.cp2.x))
                            .arg(double(key.cp2.y));
            lines << line;
        }
    return lines.join("\n").toStdString();
}
} // namespace

// Found by a run: a key-frame range edit of a handle point moved the handle's own keys, but its
// point kept the old handle in the same keys; entering such a frame stored the handle shown into
// the point's key, a change no undo step held. Every edit that writes the keys of handle points
// over frames, on a handle alone and on the whole shape, on a shape absent from the frames before
// it: each frame, entered and left, keeps what the edit wrote, and the drawing reopens the same.
TEST(RandomRunFindings, AnEditOfAHandlesKeysOverFramesKeepsEveryFrameAsItWrote)
{
    const struct
    {
        const char* name;
        int mode;         // of the selection tool
        const char* keys; // a transform that follows the mouse, or a command
    } edits[] = {{"key-frame range move", 3, "G"},
                 {"key-frame range rotation", 3, "R"},
                 {"key-frame range scale", 3, "S"},
                 {"interpolated key-frame range move", 4, "G"},
                 {"interpolated key-frame range rotation", 4, "R"},
                 {"interpolated key-frame range scale", 4, "S"},
                 {"key-frame range flip", 3, "F3"},
                 {"hook to the last segment", 0, "Ctrl+F5"}};
    QTemporaryDir folder;
    for (const auto& edit : edits)
        for (const bool wholeShape : {false, true}) {
            const std::string row =
                std::string(edit.name) + (wholeShape ? " of the whole shape" : " of a handle");
            auto window = e2e::startProgram(false);
            CRenderArea* canvas = window->renderArea();
            QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
            window->goToFrame(3, true, true, true, true);
            e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
            canvas->drawn->meshes()->back()->vertices[1]->setControlPointsEditables(true);
            e2e::drawTriangle(canvas, {300, 600}, {400, 600}, {350, 700});
            window->goToFrame(7, true, true, true, true); // keyed through frame 7
            C2DVertex* turning = canvas->drawn->meshes()->back()->vertices[1];
            for (int f = 4; f <= 7; ++f)
                turning->keyFrames[f].y += 20.0f * float(f - 3);
            // Opened from its file, the handle points have the pens a reopening gives them.
            const QString path = folder.filePath("handles.lmv");
            QFile::remove(path);
            canvas->drawn->filePath = path;
            ASSERT_TRUE(canvas->saveDrawn()) << row;
            canvas->loadDrawn(path);
            CDrawn& drawn = *canvas->drawn;
            ASSERT_EQ(drawn.meshes()->size(), 3u) << row;
            window->goToFrame(3, true, true, true, true);
            if (!canvas->editionMode)
                canvas->toggleEditionMode();
            C2DMesh* shape = drawn.meshes()->front();
            C2DVertex* point = shape->vertices[1];
            ASSERT_NE(point->handleMesh, nullptr) << row;
            canvas->clearSelection();
            if (wholeShape)
                canvas->selectMeshPoints(shape, false, true, false);
            else
                canvas->selectVertex(point->handleMesh->vertices[0], false);

            const QString keys(edit.keys);
            if (keys == "Ctrl+F5") // the second triangle's first side, which turns after
                for (const size_t end : {0, 1})
                    canvas->selectVertex(drawn.meshes()->at(2)->vertices[end], false);
            canvas->selectionTool()->setWorkingMode(edit.mode);

            const size_t stepsBefore = drawn.commitStack.size();
            if (keys.size() == 1) {
                const QPoint from(760, 420);
                e2e::moveMouse(canvas, from);
                QTest::keyClick(canvas, Qt::Key(keys.at(0).unicode()));
                e2e::moveMouse(canvas, from + QPoint(40, 30));
                e2e::clickAt(canvas, from + QPoint(40, 30));
            } else {
                e2e::pressKeys(window.get(), QKeySequence(keys));
            }
            ASSERT_EQ(drawn.commitStack.size(), stepsBefore + 1) << row;
            const QByteArray edited = savedForm(drawn);
            const std::string editedKeys = pointKeys(drawn);

            const size_t steps = drawn.commitStack.size();
            for (int f = 3; f > 0; --f)
                QTest::keyClick(window.get(), Qt::Key_Left);
            for (int f = 0; f < 7; ++f)
                QTest::keyClick(window.get(), Qt::Key_Right);
            for (int f = 7; f > 3; --f)
                QTest::keyClick(window.get(), Qt::Key_Left);
            ASSERT_EQ(drawn.currentFrame, 3) << row;
            EXPECT_EQ(drawn.commitStack.size(), steps) << row;
            EXPECT_EQ(e2e::whereSavedFormsPart(edited, savedForm(drawn)).toStdString(), "")
                << row << ": stepping through the frames";

            ASSERT_TRUE(canvas->saveDrawn()) << row;
            canvas->loadDrawn(path);
            EXPECT_EQ(pointKeys(*canvas->drawn), editedKeys) << row << ": reopened";
        }
}

// Found by a run: an undo gave back handle points whose keys on the frames where their point is
// absent held a place of their own, other than the point's handle there; entering such a frame
// stored that place into the point's key, a change no undo step held. The handle of an absent
// point stands on the point's handle, and its key stays as it is.
TEST(RandomRunFindings, EnteringAFrameWhereAPointIsAbsentLeavesItsHandleKeysAsTheyWere)
{
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    window->goToFrame(3, true, true, true, true);
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    C2DVertex* point = canvas->drawn->meshes()->back()->vertices[1];
    point->setControlPointsEditables(true);
    ASSERT_NE(point->handleMesh, nullptr);
    for (C2DVertex* handle : point->handleMesh->vertices)
        for (int f = 0; f < 3; ++f) {
            ASSERT_TRUE(handle->isHiddenAtFrame(f));
            handle->keyFrames[f].x = 55.0f;
            handle->keyFrames[f].y = 41.0f;
        }
    CDrawn& drawn = *canvas->drawn;
    const QByteArray before = savedForm(drawn);
    const size_t steps = drawn.commitStack.size();

    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right})
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(drawn.currentFrame, 3);
    EXPECT_EQ(drawn.commitStack.size(), steps);
    EXPECT_EQ(e2e::whereSavedFormsPart(before, savedForm(drawn)).toStdString(), "");
    EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
}

// Found beside the range edits: the free interpolation finds its spans on each key list apart, so
// a point moved alone at one frame ends a span of its own keys but not of its handles'. The point's
// key then held another handle than its handle point's, and stepping onto the frame and off again
// changed the drawing without a step.
TEST(RandomRunFindings, AnInterpolationOfAPointMovedAloneKeepsItsKeysOnItsHandles)
{
    QTemporaryDir folder;
    // Stepping onto every keyed frame and back to the one shown leaves the drawing as it was.
    const auto steppingChangesNothing = [](CRenderWindow& window) {
        CDrawn& drawn = *window.renderArea()->drawn;
        const QByteArray before = savedForm(drawn);
        const size_t steps = drawn.commitStack.size();
        const int at = drawn.currentFrame;
        for (int f = 0; f <= 4; ++f)
            window.goToFrame(f, false, true, true, true);
        window.goToFrame(at, false, true, true, true);
        EXPECT_EQ(drawn.commitStack.size(), steps);
        EXPECT_TRUE(savedForm(drawn) == before);
    };
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole shape" : "one point");
        auto window = triangleInEditionMode();
        CRenderArea* canvas = window->renderArea();
        C2DMesh* shape = canvas->drawn->meshes()->back();
        C2DVertex* point = shape->vertices.front();
        point->setControlPointsEditables(true);
        ASSERT_NE(point->handleMesh, nullptr);
        window->goToFrame(4, true, true, true, true);
        window->goToFrame(0, true, true, true, true);
        canvas->clearSelection();
        if (whole) {
            canvas->selectMeshPoints(shape, false, true, false);
        } else {
            canvas->selectVertex(point, false);
            canvas->selectMeshPoints(point->handleMesh, false, false, false);
        }
        const QByteArray before = savedForm(*canvas->drawn);
        window->goToFrame(2, true, true, true, true);
        point->x += 20.0f;
        window->goToFrame(4, true, true, true, true);
        for (C2DVertex* v : canvas->selectionMesh->vertices) {
            v->x += 30.0f;
            v->syncBoundPosition();
        }
        window->goToFrame(0, true, true, true, true);
        window->interpolateToCurrentFrame();
        ASSERT_FALSE(savedForm(*canvas->drawn) == before);

        steppingChangesNothing(*window);
        EXPECT_EQ(e2e::firstBrokenDrawingRule(*canvas).toStdString(), "");
        const QString path = folder.filePath("handles.lmv");
        canvas->drawn->filePath = path;
        ASSERT_TRUE(canvas->saveDrawn());
        canvas->loadDrawn(path);
        steppingChangesNothing(*window);
    }
}
