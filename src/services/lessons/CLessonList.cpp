/*
 * Turns the JSON index into lesson entries. load() reads the whole file and passes each element of
 * "lessons_data" through readEntry(), which reads the kind first because the form of the path
 * depends on it. A malformed element becomes an empty entry instead of being dropped, so positions
 * match the index. Pointers returned by find() point into the list and last only until the next
 * load().
 */
#include "CLessonList.h"

#include "base/WholeFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

namespace {

// Gives -1, which counts as SVG pages, for a kind that is missing, not a number, fractional or
// outside int: 2.0 gives 2, while 2.5 and the string "2" give -1.
int readKindId(const QJsonObject& object)
{
    const QJsonValue value = object.value(QLatin1String("kindId"));
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // The range first: converting a number beyond qint64 to one is undefined.
    if (number < INT_MIN || number > INT_MAX || number != double(qint64(number)))
        return -1;
    return int(number);
}

} // namespace

// With folder "/l" and path "intro", kind 0 gives "/l/intro", and kind 1 or 2 gives
// "/l/intro/intro.slide".
QString CLessonList::resolvePath(const QString& lessonsFolder, const QString& path, int kindId)
{
    if (kindId <= int(LessonKind::SvgPages))
        return lessonsFolder + QLatin1Char('/') + path;
    return lessonsFolder + QLatin1Char('/') + path + QLatin1Char('/') + path +
           QStringLiteral(".slide");
}

CLessonEntry CLessonList::readEntry(const QJsonValue& value, const QString& lessonsFolder)
{
    if (!value.isObject())
        return CLessonEntry(QString(), QString(), QString(), -1);
    const QJsonObject object = value.toObject();
    const QString path = object.value(QLatin1String("path")).toString();
    const int kindId = readKindId(object);
    return CLessonEntry(object.value(QLatin1String("name")).toString(),
                        object.value(QLatin1String("description")).toString(),
                        resolvePath(lessonsFolder, path, kindId), kindId);
}

bool CLessonList::load(const QString& path)
{
    m_entries.clear();
    // The index lists lessons by name and path: a few kilobytes.
    const WholeFileRead read = readWholeFile(path, 16 * kMebibyte);
    if (read.status == WholeFileStatus::TooLarge)
        qWarning("CLessonList::load() %s", qUtf8Printable(read.failure));
    if (read.status != WholeFileStatus::Read)
        return false;
    // The index is UTF-8 whatever the system's encoding.
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
    if (document.isNull())
        return false;
    const QString lessonsFolder = QFileInfo(path).absolutePath();
    // Valid JSON without this array yields an empty list and still counts as loaded.
    const QJsonArray lessons = document.object().value(QLatin1String("lessons_data")).toArray();
    for (const QJsonValue& value : lessons)
        m_entries.append(readEntry(value, lessonsFolder));
    return true;
}

const CLessonEntry* CLessonList::find(const QString& name) const
{
    for (const CLessonEntry& entry : m_entries)
        if (entry.name() == name)
            return &entry;
    return nullptr;
}
