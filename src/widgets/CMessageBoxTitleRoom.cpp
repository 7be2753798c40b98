#include "CMessageBoxTitleRoom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

bool CMessageBoxTitleRoom::eventFilter(QObject* watched, QEvent* event)
{
    // The box fixes its size in its own show handler, which runs after this filter and keeps
    // the layout's minimum width.
    if (event->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            widen(*box);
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

void CMessageBoxTitleRoom::widen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QLayout* layout = box.layout();
    if (!label || !layout || box.windowTitle().isEmpty())
        return;
    const int needed = neededWidth(box);
    layout->activate();
    if (layout->totalMinimumSize().width() >= needed)
        return;
    // The label's row is not always the widest: buttons or a details button may be wider than a
    // short text. Make the label's row the widest first, then take off what it is too wide, so
    // that the box comes out just as wide as its title needs.
    label->setMinimumWidth(needed);
    layout->activate();
    const int excess = layout->totalMinimumSize().width() - needed;
    label->setMinimumWidth(needed - excess);
}
