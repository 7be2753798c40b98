// What every fuzz target shares: one offscreen application for the whole run, and the input
// bytes as a file for readers that only take a path.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Readers that keep files beside the settings (palettes) must never touch the user's own.
inline void usePrivateHome()
{
    static QTemporaryDir root;
    const char* names[][2] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
    };
    for (const auto& name : names) {
        const QString path = root.path() + "/" + name[1];
        QDir().mkpath(path);
        qputenv(name[0], QFile::encodeName(path));
    }
}

// The application lives until the process ends: destroying it in the exit handlers, after the
// libraries' own statics, would crash the fuzzer's clean exit.
inline void startApplication()
{
    static QApplication* application = nullptr;
    if (application)
        return;
    usePrivateHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers report refused input on the debug channel; a run of millions would drown.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static int argc = 1;
    static char name[] = "lumevora-fuzz";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// The input as a file in the temporary folder, named with the given suffix; rewritten on every
// call.
inline QString writeInput(const uint8_t* data, size_t size, const QString& suffix)
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("lumevora-fuzz-%1%2").arg(QCoreApplication::applicationPid()).arg(suffix));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace fuzz
