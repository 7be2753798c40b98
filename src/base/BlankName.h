// Names a user types that become a file or an entry (a document, an export, a preset, a
// palette, a group, a track, a skeleton): one of only white space names nothing, and every
// place that takes such a name refuses it in the same words.
#pragma once

#include <QString>

// Whether `name` names nothing: empty or white space only, once `extension` (".lmv", in any
// letter case) is left off its end.
[[nodiscard]] bool isBlankName(const QString& name, const QString& extension = QString());
// The same for the last part of a path, whose folder says nothing of the name typed.
[[nodiscard]] bool isBlankFileName(const QString& path, const QString& extension = QString());
// The name a user typed as it is kept: without the white space at its ends, which nobody sees,
// so that "Body_2 " names the group "Body_2" instead of a second one that looks the same. A name
// of only white space is left as typed, so that the place that refuses it says what was typed.
[[nodiscard]] QString keptName(const QString& typed);
// Why a blank name was refused, for a message box or the status line: a name that is missing
// (nothing typed, or only the extension) is told so; one of only spaces names nothing.
QString blankNameText(const QString& name, const QString& extension = QString());
// The same for the last part of a path.
QString blankFileNameText(const QString& path, const QString& extension = QString());
