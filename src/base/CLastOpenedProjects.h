// The five documents most recently opened or saved, most recent first, kept in the settings
// file under "lastOpenedProject_0" to "lastOpenedProject_4". Empty entries are free slots.
#pragma once

#include <QString>
#include <QStringList>

class CLastOpenedProjects
{
public:
    static constexpr int kCapacity = 5;

    // settingsFile: the INI file of the settings store; the list is loaded and saved at once.
    explicit CLastOpenedProjects(QString settingsFile);

    void load();
    void save() const;
    // Moves or inserts path at the front and drops what falls beyond five entries.
    void addProject(const QString& path);

    QStringList projects() const { return m_projects; }
    QString settingsFile() const { return m_settingsFile; }

private:
    QString m_settingsFile;
    QStringList m_projects;
};
