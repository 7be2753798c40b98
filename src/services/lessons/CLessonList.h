// The lessons of the index file "Lessons.json", in index order, with their paths resolved
// against the folder that holds the index.
#pragma once

#include "CLessonEntry.h"

#include <QVector>

class QJsonValue;

class CLessonList
{
public:
    // Clears the list and reads the index; false when it cannot be opened or is not JSON.
    [[nodiscard]] bool load(const QString& path);

    [[nodiscard]] const QVector<CLessonEntry>& entries() const { return m_entries; }
    [[nodiscard]] int size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const CLessonEntry& at(int index) const { return m_entries.at(index); }
    // The first lesson with exactly this name; null when none has it.
    [[nodiscard]] const CLessonEntry* find(const QString& name) const;

    // Where a lesson's content lies: a folder of pages, an album, or the album path whose
    // ".slide" the HTML kind replaces by ".html".
    [[nodiscard]] static QString resolvePath(const QString& lessonsFolder, const QString& path,
                                             int kindId);

private:
    static CLessonEntry readEntry(const QJsonValue& value, const QString& lessonsFolder);

    QVector<CLessonEntry> m_entries;
};
