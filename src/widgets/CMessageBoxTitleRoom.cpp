#include "CMessageBoxTitleRoom.h"

#include "LineBreaks.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace {

// The empty row that holds a box as wide as its title; a class of its own so that a box shown
// again finds the row it already has.
class TitleRow : public QSpacerItem
{
public:
    explicit TitleRow(int width) : QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
};

// Whether a box's text left to Qt to guess its kind is meant as rich text. Qt guesses rich for a
// first line with anything that looks like a tag or "&lt;", and a user's file name may hold one
// ("draft<i>2.lmv"): shown as rich text, its characters vanish. The program's own rich texts
// close a tag or break a line; a name alone does not.
bool meantAsRichText(const QString& text)
{
    return Qt::mightBeRichText(text) && (text.contains(QLatin1String("</")) ||
                                         text.contains(QLatin1String("<br"), Qt::CaseInsensitive));
}

TitleRow* titleRowOf(QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i)
        if (auto* row = dynamic_cast<TitleRow*>(layout.itemAt(i)))
            return row;
    return nullptr;
}

} // namespace

CMessageBoxTitleRoom::CMessageBoxTitleRoom(QObject* parent) : QObject(parent)
{
    keepLineBreaksOutOfClipboard(this);
}

bool CMessageBoxTitleRoom::eventFilter(QObject* watched, QEvent* event)
{
    // The box sizes itself in its own show handler, which runs after this filter.
    if (event->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            breakLongWords(*box);
            makeRoom(*box);
        }
    return QObject::eventFilter(watched, event);
}

int CMessageBoxTitleRoom::neededWidth(const QMessageBox& box)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // An icon, three buttons and their spacing: about eight lines of text high.
    const int decoration = 8 * metrics.height();
    const int needed = metrics.horizontalAdvance(box.windowTitle()) + decoration;
    const QScreen* screen = box.screen();
    return screen ? std::min(needed, screen->availableGeometry().width() / 2) : needed;
}

void CMessageBoxTitleRoom::makeRoom(QMessageBox& box)
{
    // The box decides its width from its layout's minimum width, measured once with its text on
    // one line and once wrapped, and then wraps the text to that width. A minimum width forced
    // on the text itself hid the first measure: a long text was kept on one line and cut off.
    // An empty row spanning every column raises both measures and leaves the text alone.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int needed = box.windowTitle().isEmpty() ? 0 : neededWidth(box);
    if (TitleRow* row = titleRowOf(*grid)) {
        row->changeSize(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->invalidate();
    } else if (needed > 0) {
        grid->addItem(new TitleRow(needed), grid->rowCount(), 0, 1, grid->columnCount());
    }
}

int CMessageBoxTitleRoom::textRoom(const QMessageBox& box)
{
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    int room = std::min(screenWidth / 2, 500);
    if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        room -= icon->sizeHint().width();
    if (const QLayout* layout = box.layout()) {
        const QMargins margins = layout->contentsMargins();
        room -= margins.left() + margins.right() + 2 * std::max(layout->spacing(), 0);
    }
    return room;
}

void CMessageBoxTitleRoom::breakLongWords(QMessageBox& box)
{
    // A long path may be wanted elsewhere: the text can be selected and copied whole.
    box.setTextInteractionFlags(box.textInteractionFlags() | Qt::TextSelectableByMouse);
    const int room = textRoom(box);
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto* label = box.findChild<QLabel*>(QLatin1String(name));
        if (!label || label->text().isEmpty())
            continue;
        if (label->textFormat() == Qt::AutoText && !meantAsRichText(label->text()))
            label->setTextFormat(Qt::PlainText);
        // A box shown again has its breaks already: each part fits, and nothing changes.
        const QString broken =
            withLineBreaks(label->text(), label->font(), room, label->textFormat());
        if (broken != label->text())
            label->setText(broken);
    }
}
