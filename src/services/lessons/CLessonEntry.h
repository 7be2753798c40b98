// One lesson of the lessons index: its name (the list row and the title), a description, the
// absolute path of its content and the kind of that content.
#pragma once

#include <QString>

// The content kinds of the index's "kindId"; 0 or less also means SVG pages.
enum class LessonKind
{
    SvgPages = 0,
    SlideAlbum = 1,
    HtmlPage = 2,
};

class CLessonEntry
{
public:
    CLessonEntry() = default;
    CLessonEntry(const QString& name, const QString& description, const QString& path, int kindId);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString description() const { return m_description; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] int kindId() const { return m_kindId; }

private:
    QString m_name;
    QString m_description;
    QString m_path;
    int m_kindId = -1;
};
