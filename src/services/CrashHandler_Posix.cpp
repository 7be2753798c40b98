// The POSIX side of the crash handler: fatal signals on an alternate stack, the stack from
// backtrace(), and a handler that only calls async-signal-safe functions.
#include "services/CrashHandler.h"

#include "base/CSignalStack.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxFrames = 100;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Prepared at install, so that the handler needs no allocation.
char s_folder[4096];
long s_utcOffsetSeconds = 0;

// A fixed buffer that the handler formats into.
struct SignalSafeText
{
    char data[16384];
    size_t length = 0;

    void add(const char* text)
    {
        while (*text && length < sizeof(data))
            data[length++] = *text++;
    }
    void addNumber(unsigned long value, int width = 0, unsigned base = 10)
    {
        char digits[32];
        int n = 0;
        do {
            const unsigned digit = unsigned(value % base);
            digits[n++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= base;
        } while (value && n < 32);
        while (n < width && n < 32)
            digits[n++] = '0';
        while (n > 0 && length < sizeof(data))
            data[length++] = digits[--n];
    }
};

struct LocalTime
{
    int year, month, day, weekday, hour, minute, second;
};

// Civil date of a count of days since 1970-01-01 (proleptic Gregorian calendar).
LocalTime localTimeNow()
{
    const long long t = static_cast<long long>(time(nullptr)) + s_utcOffsetSeconds;
    long long days = t / 86400;
    long long rest = t % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalTime lt{};
    lt.hour = int(rest / 3600);
    lt.minute = int(rest / 60 % 60);
    lt.second = int(rest % 60);
    lt.weekday = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday; 0 is Sunday
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    lt.day = int(doy - (153 * mp + 2) / 5 + 1);
    lt.month = int(mp < 10 ? mp + 3 : mp - 9);
    lt.year = int(yoe + era * 400 + (lt.month <= 2 ? 1 : 0));
    return lt;
}

void addTextDate(SignalSafeText& text, const LocalTime& lt)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    text.add(days[lt.weekday]);
    text.add(" ");
    text.add(months[lt.month - 1]);
    text.add(" ");
    text.addNumber(unsigned(lt.day));
    text.add(" ");
    text.addNumber(unsigned(lt.hour), 2);
    text.add(":");
    text.addNumber(unsigned(lt.minute), 2);
    text.add(":");
    text.addNumber(unsigned(lt.second), 2);
    text.add(" ");
    text.addNumber(unsigned(lt.year));
}

void addStackTrace(SignalSafeText& text)
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    text.add("Stack trace:\n");
    for (int i = 0; i < count; ++i) {
        text.add("#");
        text.addNumber(unsigned(i));
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_sname) {
            text.add(" ");
            text.add(info.dli_sname);
        }
        text.add(" [0x");
        text.addNumber(reinterpret_cast<unsigned long>(frames[i]), 0, 16);
        text.add("]\n");
    }
}

void writeCrashLog()
{
    SignalSafeText text;
    const LocalTime lt = localTimeNow();
    text.add("=== CRASH DETECTED ===\n");
    addTextDate(text, lt);
    text.add("\n\n");
    addStackTrace(text);

    SignalSafeText name;
    name.add(s_folder);
    name.add("/lumevoracrash_");
    name.addNumber(unsigned(lt.year), 4);
    name.addNumber(unsigned(lt.month), 2);
    name.addNumber(unsigned(lt.day), 2);
    name.add("_");
    name.addNumber(unsigned(lt.hour), 2);
    name.addNumber(unsigned(lt.minute), 2);
    name.addNumber(unsigned(lt.second), 2);
    name.add(".log");
    if (name.length >= sizeof(name.data))
        return;
    name.data[name.length] = 0;

    const int fd = open(name.data, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < text.length) {
        const ssize_t n = write(fd, text.data + done, text.length - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
}

void onFatalSignal(int signalNumber)
{
    writeCrashLog();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

bool usesSanitizerHandlers()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace

QString crashFolder()
{
    const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString folder = temporary + QString("/lumevora-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    mkdir(path.constData(), 0700);
    struct stat info;
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return QString();
    if ((info.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0)
        return QString();
    return folder;
}

void installCrashHandler(QString folder)
{
    g_crashFolder = folder;
    const QByteArray path = QFile::encodeName(folder);
    if (size_t(path.size()) >= sizeof(s_folder) || usesSanitizerHandlers())
        return;
    std::memcpy(s_folder, path.constData(), size_t(path.size()) + 1);
    s_utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    // The first backtrace loads the unwinder, which must not happen inside the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    // Threads the program starts hold stacks of their own (CSignalStack in their run()).
    static const CSignalStack installingThreadStack;

    struct sigaction action
    {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
}

QString buildStackTrace()
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    QString text = "Stack trace:\n";
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        const QString address = QString::number(reinterpret_cast<quintptr>(frames[i]), 16);
        if (dladdr(frames[i], &info) && info.dli_sname)
            text += QString("#%1 %2 [0x%3]\n").arg(i).arg(info.dli_sname, address);
        else
            text += QString("#%1 [0x%2]\n").arg(i).arg(address);
    }
    return text;
}
