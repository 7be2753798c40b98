/*
 * Keeps a list of document paths in step with numbered keys in an INI file. Construction reads the
 * list and writes it straight back, and each addition rewrites every slot.
 */
#include "CLastOpenedProjects.h"

#include <QSettings>

namespace {

QString keyAt(int i)
{
    return QStringLiteral("lastOpenedProject_") + QString::number(i);
}

} // namespace

CLastOpenedProjects::CLastOpenedProjects(QString settingsFile)
    : m_settingsFile(std::move(settingsFile))
{
    load();
    save();
}

void CLastOpenedProjects::load()
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.sync();
    m_projects.clear();
    for (int i = 0; i < kCapacity; ++i)
        m_projects.append(settings.value(keyAt(i), QString()).toString());
}

void CLastOpenedProjects::save() const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.sync();
    for (int i = 0; i < kCapacity; ++i)
        settings.setValue(keyAt(i), i < m_projects.size() ? m_projects.at(i) : QString());
}

void CLastOpenedProjects::addProject(const QString& path)
{
    // Removing the path first keeps it from being listed twice: adding C to A, B, C gives C, A, B.
    m_projects.removeAll(path);
    m_projects.prepend(path);
    while (m_projects.size() > kCapacity)
        m_projects.removeAt(kCapacity);
    save();
}
