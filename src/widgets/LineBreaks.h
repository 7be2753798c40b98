// Places where a line may break in a word too wide for its room: a user's file name or a path
// has no spaces, and a label that wraps only between words cut it off at its edge. A path breaks
// after its separators first; any part still too wide breaks where the room ends. The places are
// zero-width spaces, which show as nothing and leave the clipboard (see keepLineBreaksOutOf-
// Clipboard), so that every character can be read and copied as it is.
#pragma once

#include <QString>
#include <Qt>

class QComboBox;
class QFont;
class QObject;

// `text` with a break place wherever a run without one would be wider than `width` pixels in
// `font` (measured bold, the widest a label may show it). Words that fit are left as they are. A
// rich text keeps its tags and entities whole.
[[nodiscard]] QString withLineBreaks(const QString& text, const QFont& font, int width,
                                     Qt::TextFormat format = Qt::PlainText);
// `text` without the break places that withLineBreaks adds.
[[nodiscard]] QString withoutLineBreaks(const QString& text);
// A tool tip that shows a user's name or path whole: it wraps within about half a screen of
// usual text instead of running off the screen.
[[nodiscard]] QString wholeToolTip(const QString& text);
// A closed list that cuts its current entry (a long palette name) shows the entry whole in its
// tool tip; an entry that fits leaves the list's own tool tip as it is.
void tipWholeCurrentText(QComboBox* combo);
// A user's name or path as the text of a menu entry or a tab, which take an "&" for the mark of a
// shortcut key and do not show it: each "&" is doubled, so that the name shows as typed.
[[nodiscard]] QString captionText(const QString& name);
// Text this program puts on the clipboard loses its break places from then on, wherever it was
// copied from (a message box's Ctrl+C, a selectable label). `context` ends the watch.
void keepLineBreaksOutOfClipboard(QObject* context);
