// Start to a usable window: the program against a bare Qt window with a GL widget, both
// launched from here in a fresh home and watched on the X server; and the program's memory
// once idle.
#include "StartBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGLWidget>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

// Set by runBareWindow() and searched for by bareGLWindowStart(), so both must use this one
// constant.
const char* const kBareTitle = "Bare GL window";

// A home where the program starts as after its first start.
QProcessEnvironment freshHome(const QTemporaryDir& home)
{
    const QString config = home.filePath(".config/Dorvane/Lumevora");
    // QFile does not create missing folders, so the path must exist before the file is opened.
    QDir().mkpath(config);
    QFile ini(config + "/Lumevora.ini");
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nV_2_7_2=false\n");
    // Starts from the full environment because the child still needs values such as DISPLAY; only
    // the home folders are replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    // The XDG variables take precedence over HOME, so values inherited from the user's session
    // must be replaced too.
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    return environment;
}

// Runs one xdotool process per call and blocks until it ends. Empty output means no match, which
// is also the answer when xdotool cannot be started.
bool hasVisibleWindow(qint64 pid, const QString& title)
{
    QProcess search;
    search.start("xdotool",
                 {"search", "--pid", QString::number(pid), "--onlyvisible", "--name", title});
    search.waitForFinished();
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

double residentMiB(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line "VmRSS:   204800 kB" loses its six-character label, leaves 204800 as its first field
    // and gives 200 MiB. A process that is gone gives 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Launches the program, waits for its window, and ends it; false when no window came.
bool startOnce(benchmark::State& state, const QString& program, const QStringList& arguments,
               const QString& title, double* idleMiB)
{
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(freshHome(home));
    QElapsedTimer clock;
    // Started before the process, so the cost of launching it counts.
    clock.start();
    process.start(program, arguments);
    bool shown = process.waitForStarted();
    // Ends with shown still true only when the window was found; an ended process or 120 seconds
    // of waiting makes it false. The sleep and the search itself limit how finely the time is
    // resolved.
    while (shown && !hasVisibleWindow(process.processId(), title)) {
        shown = process.state() == QProcess::Running && clock.elapsed() < 120000;
        QThread::msleep(20);
    }
    // Taken before the idle wait, so the three seconds below are not part of the reported start.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (shown && idleMiB) {
        state.PauseTiming();
        QThread::sleep(3);
        *idleMiB = residentMiB(process.processId());
        state.ResumeTiming();
    }
    process.kill();
    // Waits for the process to be gone before the temporary home is removed on return.
    process.waitForFinished();
    return shown;
}

void programStart(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationDirPath() + "/lumevora";
    // Overwritten by every successful start, so the counter shows the last one, or 0 if no window
    // ever came.
    double idle = 0;
    for (auto _ : state)
        if (!startOnce(state, program, {}, "Lumevora", &idle))
            state.SkipWithError("the program showed no window");
    state.counters["idle MiB"] = idle;
}

void bareGLWindowStart(benchmark::State& state)
{
    double idle = 0;
    for (auto _ : state)
        if (!startOnce(state, QCoreApplication::applicationFilePath(), {"--bare-window"},
                       kBareTitle, &idle))
            state.SkipWithError("the bare window never showed");
    state.counters["bare idle MiB"] = idle;
}

} // namespace

// Needs an existing QApplication, whose event loop it runs until the window closes. The window
// owns the GL widget.
int runBareWindow()
{
    QMainWindow window;
    window.setWindowTitle(kBareTitle);
    window.setCentralWidget(new QGLWidget);
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}

// Manual time makes the benchmark report what startOnce() sets, not the duration of the loop body.
BENCHMARK(bareGLWindowStart)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(programStart)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
