#include "base/BlankName.h"

#include <QCoreApplication>
#include <QFileInfo>

bool isBlankName(const QString& name, const QString& extension)
{
    QString kept = name;
    if (!extension.isEmpty() && kept.endsWith(extension, Qt::CaseInsensitive))
        kept.chop(extension.size());
    return kept.trimmed().isEmpty();
}

bool isBlankFileName(const QString& path, const QString& extension)
{
    // A path ending in a separator has no file name at all.
    return isBlankName(QFileInfo(path).fileName(), extension);
}

QString keptName(const QString& typed)
{
    return typed.trimmed();
}

QString blankNameText()
{
    return QCoreApplication::translate("BlankName",
                                       "A name of only spaces names nothing: nothing was written. "
                                       "Type a name with at least one letter or digit.");
}
