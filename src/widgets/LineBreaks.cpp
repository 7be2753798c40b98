#include "LineBreaks.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include <vector>

namespace {

const QChar kBreakPlace(0x200B); // zero-width space

// One thing a label shows, as it stands in the text: a character with its combining marks, an
// entity of a rich text, or a tag, which shows nothing.
struct Piece
{
    QString source;
    QString shown;
    bool endsWord = false; // white space, a break place, or a tag that starts a new line
};

bool isPathSeparator(const QString& shown)
{
    return shown == QLatin1String("/") || shown == QLatin1String("\\");
}

bool startsNewLine(const QString& tag)
{
    static const char* const kLineTags[] = {"br", "p",  "div", "li", "tr", "td", "th",   "hr",
                                            "h1", "h2", "h3",  "h4", "h5", "h6", "table"};
    QString name = tag.mid(1).trimmed();
    if (name.startsWith(QLatin1Char('/')))
        name = name.mid(1);
    int end = 0;
    while (end < name.size() && name.at(end).isLetterOrNumber())
        ++end;
    name = name.left(end).toLower();
    for (const char* lineTag : kLineTags)
        if (name == QLatin1String(lineTag))
            return true;
    return false;
}

QString shownEntity(const QString& entity)
{
    const QString body = entity.mid(1, entity.size() - 2);
    if (body.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = body.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? body.mid(2).toUInt(&ok, 16)
                              : body.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF)
            return QString::fromUcs4(&code, 1);
    }
    if (body == QLatin1String("nbsp"))
        return QString(QChar(0xA0));
    // Any other entity is one character; the widest stands in for it.
    return QStringLiteral("W");
}

// The length of the character at `at` with the marks and second halves that belong to it.
int characterLength(const QString& text, int at)
{
    int end = at + 1;
    if (text.at(at).isHighSurrogate() && end < text.size() && text.at(end).isLowSurrogate())
        ++end;
    while (end < text.size() && (text.at(end).isMark() || text.at(end).isLowSurrogate() ||
                                 text.at(end) == QChar(0x200D)))
        ++end;
    return end - at;
}

std::vector<Piece> piecesOf(const QString& text, bool rich)
{
    std::vector<Piece> pieces;
    int at = 0;
    while (at < text.size()) {
        Piece piece;
        const QChar c = text.at(at);
        if (rich && c == QLatin1Char('<') && text.indexOf(QLatin1Char('>'), at) > at) {
            piece.source = text.mid(at, text.indexOf(QLatin1Char('>'), at) - at + 1);
            piece.endsWord = startsNewLine(piece.source);
        } else if (rich && c == QLatin1Char('&') && text.indexOf(QLatin1Char(';'), at) > at &&
                   text.indexOf(QLatin1Char(';'), at) - at <= 10) {
            piece.source = text.mid(at, text.indexOf(QLatin1Char(';'), at) - at + 1);
            piece.shown = shownEntity(piece.source);
            piece.endsWord = piece.shown.at(0).isSpace() && piece.shown.at(0) != QChar(0xA0);
        } else {
            piece.source = text.mid(at, characterLength(text, at));
            piece.shown = piece.source;
            piece.endsWord = c.isSpace() || c == kBreakPlace;
        }
        at += piece.source.size();
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Writes one word, with break places after its separators and wherever a part would still be
// wider than `width`.
void appendBrokenWord(QString& out, const std::vector<Piece>& word, const QFontMetrics& metrics,
                      int width)
{
    int run = 0;
    for (const Piece& piece : word) {
        const int advance = piece.shown.isEmpty() ? 0 : metrics.horizontalAdvance(piece.shown);
        if (run > 0 && run + advance > width) {
            out += kBreakPlace;
            run = 0;
        }
        out += piece.source;
        run += advance;
        if (isPathSeparator(piece.shown)) {
            out += kBreakPlace;
            run = 0;
        }
    }
}

// Shows a list's current entry whole when the closed list has to cut it.
class CurrentTextTip : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const QString text = combo->currentText();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = text;
        int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            room -= combo->iconSize().width() + 4;
        if (text.isEmpty() || combo->fontMetrics().horizontalAdvance(text) <= room)
            return QObject::eventFilter(watched, event);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), wholeToolTip(text), combo);
        return true;
    }
};

} // namespace

QString withLineBreaks(const QString& text, const QFont& font, int width, Qt::TextFormat format)
{
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Measured one character at a time, a word may come out a little narrower than it is drawn.
    const int room = std::max(width - metrics.averageCharWidth(), 4 * metrics.averageCharWidth());
    QString out;
    out.reserve(text.size() + text.size() / 16);
    std::vector<Piece> word;
    int wordWidth = 0;
    auto flushWord = [&] {
        if (wordWidth > room) {
            appendBrokenWord(out, word, metrics, room);
        } else {
            for (const Piece& piece : word)
                out += piece.source;
        }
        word.clear();
        wordWidth = 0;
    };
    for (Piece& piece : piecesOf(text, rich)) {
        if (piece.endsWord) {
            flushWord();
            out += piece.source;
            continue;
        }
        if (!piece.shown.isEmpty())
            wordWidth += metrics.horizontalAdvance(piece.shown);
        word.push_back(std::move(piece));
    }
    flushWord();
    return out;
}

QString withoutLineBreaks(const QString& text)
{
    QString out = text;
    out.remove(kBreakPlace);
    return out;
}

QString wholeToolTip(const QString& text)
{
    const QFont font = QToolTip::font();
    const int width = 40 * QFontMetrics(font).averageCharWidth();
    // As rich text a tool tip wraps; kept in pre-wrap, its spaces stay as the user typed them.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
        .arg(withLineBreaks(text.toHtmlEscaped(), font, width, Qt::RichText));
}

void tipWholeCurrentText(QComboBox* combo)
{
    combo->installEventFilter(new CurrentTextTip(combo));
}

QString captionText(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void keepLineBreaksOutOfClipboard(QObject* context)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto clean = [clipboard](QClipboard::Mode mode) {
        // Only what this program put there: another program's text is not ours to change.
        if (mode == QClipboard::Selection ? !clipboard->ownsSelection()
                                          : !clipboard->ownsClipboard())
            return;
        const QString text = clipboard->text(mode);
        if (text.contains(kBreakPlace))
            clipboard->setText(withoutLineBreaks(text), mode);
    };
    QObject::connect(clipboard, &QClipboard::changed, context, clean);
}
