/*
 * Crashes child processes on purpose and checks from the parent that each leaves a readable log,
 * then covers how logs are merged and where they are kept. A crash test puts the path of a
 * temporary folder in g_crashFolder and runs a crashing function under EXPECT_EXIT. In the child
 * that function installs the handler and then writes through a null pointer or runs a stack out.
 * The path must be set before EXPECT_EXIT, because the forked child works on a copy of the
 * parent's memory.
 */
#include "services/CrashHandler.h"

#include "audio/AudioOutput.h"
#include "base/CSignalStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that can't be opened reads as empty text, so a caller sees it as a failed comparison.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readAll();
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << text;
}

bool sanitizersOwnTheSignals()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// The one crash log of the folder, or an empty text.
QString onlyCrashLog(const QString& folder)
{
    const QStringList logs = QDir(folder).entryList({"lumevoracrash_*.log"}, QDir::Files);
    return logs.size() == 1 ? readAll(QDir(folder).filePath(logs[0])) : QString();
}

} // namespace

// Not static, so that the crash log can name it. Recurses until the thread's stack runs out.
int overflowStack(int depth)
{
    // The volatile array makes each call take at least 512 bytes of stack, and reading it after
    // the inner call keeps the recursion from becoming a loop. On a 256 KiB stack that allows at
    // most 512 calls, so depth never gets near the int limit.
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth < 0)
        return 0;
    return overflowStack(depth + 1) + frame[0];
}

[[noreturn]] void overflowOnWorkerThread()
{
    installCrashHandler(g_crashFolder);
    QThread* worker = QThread::create([] {
        // Made on the worker itself, since an alternate signal stack belongs to one thread, and
        // still in scope when the recursion faults.
        const CSignalStack signalStack;
        overflowStack(0);
    });
    worker->setStackSize(256 * 1024);
    worker->start();
    worker->wait();
    // Reached only if the worker survives. The child then dies of SIGABRT, which the check for
    // SIGSEGV rejects.
    std::abort();
}

void overflowOnSoundThread(void*, uint8_t*, int)
{
    overflowStack(0);
}

[[noreturn]] void overflowOnSoundOutput()
{
    installCrashHandler(g_crashFolder);
    AudioOutput output;
    // The callback runs on the sound thread, so the main thread just has to stay alive until it
    // faults. If the output can't open or start, the abort below fails the test.
    if (output.open(QString(), 44100, overflowOnSoundThread, nullptr) && output.start())
        sleep(20);
    std::abort();
}

// Not static, so that the crash log can name it.
[[noreturn]] void crashNow()
{
    installCrashHandler(g_crashFolder);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    std::abort();
}

TEST(CrashHandler, ACrashingProcessLeavesALogWithItsStack)
{
    if (sanitizersOwnTheSignals())
        GTEST_SKIP() << "sanitizer builds keep their own fatal-signal handlers";
    QTemporaryDir folder;
    g_crashFolder = folder.path();
    // The fast style forks and goes straight to the statement. The threadsafe style would run the
    // test again from its start in the child, making a second temporary folder that the parent
    // never looks in.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(crashNow(), ::testing::KilledBySignal(SIGSEGV), "");

    const QStringList logs = QDir(folder.path()).entryList({"lumevoracrash_*.log"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(
        QRegularExpression("^lumevoracrash_\\d{8}_\\d{6}\\.log$").match(logs[0]).hasMatch());
    const QStringList lines = readAll(folder.filePath(logs[0])).split('\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], "=== CRASH DETECTED ===");
    EXPECT_TRUE(QRegularExpression("^\\w{3} \\w{3} \\d{1,2} \\d\\d:\\d\\d:\\d\\d \\d{4}$")
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Stack trace:");
    // The symbol is optional, so "#0 [0x7f12]" matches as well as "#3 name [0x55d0]".
    const QRegularExpression frame("^#(\\d+)( \\S+)? \\[0x[0-9a-f]+\\]$");
    int frames = 0;
    bool namedOurFunction = false;
    for (int i = 4; i < lines.size() && !lines[i].isEmpty(); ++i, ++frames) {
        const auto match = frame.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), frames);
        // A substring is enough, because a mangled C++ name still contains the plain one.
        namedOurFunction |= lines[i].contains("crashNow");
    }
    EXPECT_GT(frames, 2);
    EXPECT_LE(frames, 100);
    EXPECT_TRUE(namedOurFunction);
}

void expectAnOverflowToLeaveALog(void (*overflow)())
{
    QTemporaryDir folder;
    g_crashFolder = folder.path();
    EXPECT_EXIT(overflow(), ::testing::KilledBySignal(SIGSEGV), "");
    const QString log = onlyCrashLog(folder.path());
    EXPECT_TRUE(log.startsWith("=== CRASH DETECTED ===\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("overflowStack"));
}

// Each thread the program starts holds its own signal stack: without one, a stack overflow there
// leaves the handler no stack to run on, and the process ends without a log.
TEST(CrashHandler, AStackOverflowOnAWorkerOrTheSoundThreadLeavesALog)
{
    if (sanitizersOwnTheSignals())
        GTEST_SKIP() << "sanitizer builds keep their own fatal-signal handlers";
    GTEST_FLAG_SET(death_test_style, "fast");
    // The worker goes first, so it is tested even on a machine where the sound half is skipped.
    expectAnOverflowToLeaveALog(overflowOnWorkerThread);
    if (!AudioOutput().isAvailable() || AudioOutput::playbackDevices().isEmpty())
        GTEST_SKIP() << "no sound driver (SDL_AUDIODRIVER=dummy gives one)";
    expectAnOverflowToLeaveALog(overflowOnSoundOutput);
}

TEST(CrashHandler, MergesLogsOldestFirstAndDeletesThem)
{
    QTemporaryDir folder;
    // The later crash is written first, so the expected order can only come from the time in the
    // names, not from the order of writing.
    writeFile(folder.filePath("lumevoracrash_20261221_043325.log"), "second crash\n");
    writeFile(folder.filePath("lumevoracrash_20261220_120000.log"), "first crash\n");
    writeFile(folder.filePath("unrelated.log"), "keep me\n");
    QCoreApplication::setApplicationVersion("2.7.2");
    ASSERT_TRUE(hasCrashLogs(folder.path()));

    const QString dump = folder.filePath("fulldump.txt");
    ASSERT_TRUE(mergeCrashLogs(folder.path(), dump));
    // Each log keeps its own line end and gets two more: "first crash\n" becomes "first
    // crash\n\n\n".
    EXPECT_EQ(readAll(dump), "Windows Version\nVersion:2.7.2\n"
                             "===== lumevoracrash_20261220_120000.log =====\nfirst crash\n\n\n"
                             "===== lumevoracrash_20261221_043325.log =====\nsecond crash\n\n\n");
    EXPECT_FALSE(hasCrashLogs(folder.path()));
    EXPECT_TRUE(QFile::exists(folder.filePath("unrelated.log")));
    EXPECT_FALSE(mergeCrashLogs(folder.path(), dump)); // nothing left to merge
}

TEST(CrashHandler, NoFolderMeansNoCrashAndAPrivateFolderIsOnlyOurs)
{
    EXPECT_FALSE(hasCrashLogs("/nonexistent/folder"));
    EXPECT_FALSE(mergeCrashLogs("/nonexistent/folder", QDir::temp().filePath("out.txt")));

    const QString folder = crashFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: full access for the owner, none
    // for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(folder.startsWith(QDir::tempPath()));
}
