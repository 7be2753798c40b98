#include "base/CDataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString& localOverride()
{
    static QString folder;
    return folder;
}

const char* const shippedSubFolders[] = {"pen", "shapes", "examples", "textures"};

bool holdsShippedData(const QString& folder)
{
    for (const char* sub : shippedSubFolders)
        if (QFileInfo(folder + "/" + sub).isDir())
            return true;
    return false;
}

} // namespace

QString CDataFolders::shippedDataFolder()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    if (holdsShippedData(appDir))
        return appDir;
    const QString installed = QDir::cleanPath(appDir + "/../share/lumevora");
    if (holdsShippedData(installed))
        return installed;
    return appDir;
}

bool CDataFolders::isWritableFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + "/.write-probe-XXXXXX");
    return probe.open();
}

QString CDataFolders::localDataFolder()
{
    if (!localOverride().isEmpty()) {
        QDir().mkpath(localOverride());
        return localOverride();
    }
    // Decided once per run: the probe writes a file, and seeding copies the shipped data.
    static const QString folder = [] {
        const QString shipped = shippedDataFolder();
        const QString appDir = QCoreApplication::applicationDirPath();
        if (shipped == appDir && isWritableFolder(appDir))
            return appDir;
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(user);
        // Missing seed files only cost the user the shipped samples; the folder itself works.
        (void)seed(shipped, user);
        return user;
    }();
    QDir().mkpath(folder);
    return folder;
}

QString CDataFolders::shapesFolder()
{
    const QString folder = localDataFolder() + "/shapes";
    QDir().mkpath(folder);
    return folder;
}

bool CDataFolders::seed(const QString& from, const QString& to)
{
    if (from.isEmpty() || QDir(from).absolutePath() == QDir(to).absolutePath())
        return true;
    bool ok = true;
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + source.relativeFilePath(file);
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

void CDataFolders::setLocalDataFolderOverride(const QString& folder)
{
    localOverride() = folder;
}
