/*
 * Stores the values unchanged; the path must already be resolved.
 */
#include "CLessonEntry.h"

CLessonEntry::CLessonEntry(const QString& name, const QString& description, const QString& path,
                           int kindId)
    : m_name(name), m_description(description), m_path(path), m_kindId(kindId)
{}
