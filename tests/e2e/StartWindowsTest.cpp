// The windows the program opens by itself at start: each comes up as the active window, and the
// dialogs among them stand on the main window, so that none opens unseen under it while it
// blocks the main window.
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "E2eSupport.h"
#include "model/CLumevoraSettings.h"
#include "services/lessons/CLessonsWidget.h"
#include "widgets/CNewProjectDialog.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct SeenWindow
{
    QString title;
    bool active = false;
    bool onMainWindow = false; // its window stands on the main window's
};

// Waits for each modal window after the start screen to become the active one, notes how it
// came up, and closes it (or lets `answer` take it).
class StartWindowRecorder : public QObject
{
public:
    StartWindowRecorder(QWidget* mainWindow, std::function<void(QWidget*)> answer)
        : m_mainWindow(mainWindow), m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    QList<SeenWindow> seen;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == g_splashForm || modal == m_last || !modal->isVisible())
            return;
        m_last = modal;
        m_timer.stop();
        QPointer<QWidget> guard = modal;
        const bool active = e2e::waitUntil([&] {
            return guard && QApplication::activeWindow() == guard &&
                   QGuiApplication::focusWindow() == guard->windowHandle();
        });
        if (!guard) {
            m_timer.start();
            return;
        }
        seen.append({modal->windowTitle(), active,
                     modal->windowHandle()->transientParent() == m_mainWindow->windowHandle()});
        m_answer(modal);
        m_timer.start();
    }

    QWidget* m_mainWindow;
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

void closeModal(QWidget* modal)
{
    modal->close();
}

} // namespace

TEST(StartWindows, EachWindowOpenedAtStartIsActiveOverTheMainWindow)
{
    // A first run: no settings file, so the note of this release is due and a new drawing
    // opens the lessons window.
    std::unique_ptr<CRenderWindow> window = e2e::startProgram(true, true);
    ASSERT_TRUE(window->isFirstRun());
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);

    QPointer<CSplashForm> splash = g_splashForm;
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(e2e::waitUntil([&] { return QApplication::activeWindow() == splash; }))
        << "the start screen takes the input";
    EXPECT_EQ(splash->windowHandle()->transientParent(), window->windowHandle());

    StartWindowRecorder recorder(window.get(), [](QWidget* modal) {
        if (auto* templates = qobject_cast<CNewProjectDialog*>(modal))
            templates->accept();
        else
            closeModal(modal);
    });
    QMetaObject::invokeMethod(splash, "onNewProjectButtonClicked", Qt::QueuedConnection,
                              Q_ARG(bool, false));
    CLessonsWidget* lessons = window->lessonsWidget();
    ASSERT_TRUE(e2e::waitUntil([&] { return lessons->isVisible(); }))
        << "the first drawing's lesson";
    EXPECT_TRUE(e2e::waitUntil([&] { return QApplication::activeWindow() == lessons; }))
        << "the lessons window takes the input";

    ASSERT_EQ(recorder.seen.size(), 2);
    for (const SeenWindow& seen : recorder.seen) {
        SCOPED_TRACE(seen.title.toStdString());
        EXPECT_TRUE(seen.active);
        EXPECT_TRUE(seen.onMainWindow);
    }
    EXPECT_EQ(recorder.seen[0].title.toStdString(), "What's New In Lumevora 2.7.2");
    EXPECT_EQ(recorder.seen[1].title.toStdString(), "Select a project template");

    lessons->hide();
    // The window saves the settings as it goes: the other tests start without the note.
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", false);
}

TEST(StartWindows, TheMissingAudioQuestionOfARecentProjectIsActiveOverTheMainWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath("painted-scene.lmv");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMEVORA_DATA_DIR "/examples/painted-scene.lmv"),
                            document)); // without its sound beside it
    std::unique_ptr<CRenderWindow> window = e2e::startProgram(true);
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", false);
    QPointer<CSplashForm> splash = g_splashForm;
    ASSERT_FALSE(splash.isNull());

    StartWindowRecorder recorder(window.get(), closeModal);
    QMetaObject::invokeMethod(splash, "onLastProjectsLabelsClick", Qt::QueuedConnection,
                              Q_ARG(QString, document));
    ASSERT_TRUE(e2e::waitUntil([&] { return !recorder.seen.isEmpty(); }));
    EXPECT_EQ(recorder.seen[0].title.toStdString(), "Audio File Not Found");
    EXPECT_TRUE(recorder.seen[0].active);
    EXPECT_TRUE(recorder.seen[0].onMainWindow);
    EXPECT_TRUE(e2e::waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
}
