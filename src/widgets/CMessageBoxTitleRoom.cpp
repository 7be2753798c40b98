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
    layout->activate();
    const int missing = neededWidth(box) - layout->totalMinimumSize().width();
    if (missing > 0)
        label->setMinimumWidth(label->minimumSizeHint().width() + missing);
}
