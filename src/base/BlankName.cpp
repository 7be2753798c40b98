/*
 * Judges a typed name by what is left once a trailing extension is cut off and white space is
 * trimmed. The path variants reduce a path to its last part and then use the name variants. The
 * message functions do not test for blankness themselves, so call them for a name already found
 * blank.
 */
#include "base/BlankName.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString withoutExtension(const QString& name, const QString& extension)
{
    QString kept = name;
    // One extension at most is cut: "a.lmv.lmv" keeps "a.lmv".
    if (!extension.isEmpty() && kept.endsWith(extension, Qt::CaseInsensitive))
        kept.chop(extension.size());
    return kept;
}

} // namespace

bool isBlankName(const QString& name, const QString& extension)
{
    return withoutExtension(name, extension).trimmed().isEmpty();
}

bool isBlankFileName(const QString& path, const QString& extension)
{
    // A path ending in a separator has no file name at all.
    return isBlankName(QFileInfo(path).fileName(), extension);
}

QString keptName(const QString& typed)
{
    const QString kept = typed.trimmed();
    return kept.isEmpty() ? typed : kept;
}

QString blankNameText(const QString& name, const QString& extension)
{
    // Not trimmed here, to tell the cases apart: ".lmv" leaves nothing and counts as missing,
    // while " .lmv" leaves a space and gets the second text.
    if (withoutExtension(name, extension).isEmpty())
        return QCoreApplication::translate("BlankName",
                                           "A name is missing: nothing was written. Type a name "
                                           "with at least one letter or digit.");
    return QCoreApplication::translate("BlankName",
                                       "A name of only spaces names nothing: nothing was written. "
                                       "Type a name with at least one letter or digit.");
}

QString blankFileNameText(const QString& path, const QString& extension)
{
    return blankNameText(QFileInfo(path).fileName(), extension);
}
