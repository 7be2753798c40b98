#include "base/CDataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

QString CDataFolders::localDataFolder()
{
    if (!localOverride().isEmpty()) {
        QDir().mkpath(localOverride());
        return localOverride();
    }
    // Decided once per run, since seeding copies the shipped data. Even a writable program
    // folder is never the user's: presets and shapes saved there would be lost with the next
    // installation, and every user of the machine would share them.
    static const QString folder = [] {
        const QString shipped = shippedDataFolder();
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(user);
        // Missing seed files only cost the user the shipped samples; the folder itself works.
        (void)seedOnce(shipped, user);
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
    // Only the data folders: the program folder also holds the executable and the lessons.
    for (const char* sub : shippedSubFolders) {
        QDirIterator it(from + "/" + sub, QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + "/" + source.relativeFilePath(file);
            if (QFileInfo::exists(target))
                continue;
            QDir().mkpath(QFileInfo(target).absolutePath());
            ok = QFile::copy(file, target) && ok;
        }
    }
    return ok;
}

bool CDataFolders::seedOnce(const QString& from, const QString& to)
{
    // A shipped preset or shape that the user deleted must stay deleted.
    const QString stamp = to + "/.seeded";
    if (QFileInfo::exists(stamp))
        return true;
    if (!seed(from, to))
        return false;
    QFile mark(stamp);
    return mark.open(QIODevice::WriteOnly);
}

void CDataFolders::setLocalDataFolderOverride(const QString& folder)
{
    localOverride() = folder;
}

QString CDataFolders::nearestExistingFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break; // the root
        path = parent;
    }
    return path;
}

QString CDataFolders::nearestExistingStart(const QString& file)
{
    if (file.isEmpty())
        return file;
    const QFileInfo info(QDir(file).absolutePath());
    if (info.isDir() || QFileInfo(info.absolutePath()).isDir())
        return file;
    return QDir(nearestExistingFolder(info.absolutePath())).filePath(info.fileName());
}
