/*
 * Paints the status bar itself so that a long message can be elided. messageRect works out the
 * free room and shownMessage shortens the current message to it; painting and tool tip both rely
 * on these two, so the tip appears just where the drawn text was shortened.
 */
#include "widgets/CStatusBar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace {

// The gaps the base bar keeps around its message, in pixels.
constexpr int kMessageLeft = 6;
constexpr int kMessageRightMargin = 12;
constexpr int kGapBeforeWidget = 2;

} // namespace

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent) {}

QRect CStatusBar::messageRect() const
{
    int right = width() - kMessageRightMargin;
    // The leftmost visible child widget limits the room, whatever the order of the children. In a
    // bar 400 wide with a widget at x = 300, right goes from 388 to 298 and the message gets 292
    // pixels.
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            right = qMin(right, widget->x() - kGapBeforeWidget);
    }
    // Widgets reaching to the left edge would make the width negative; it stops at 0.
    return QRect(kMessageLeft, 0, qMax(0, right - kMessageLeft), height());
}

QString CStatusBar::shownMessage() const
{
    return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, messageRect().width());
}

QString CStatusBar::toolTipAt(const QPoint& pos) const
{
    const QString message = currentMessage();
    // Eliding returns a fitting text unchanged, so equality means the whole message is already
    // visible.
    if (!messageRect().contains(pos) || shownMessage() == message)
        return QString();
    // Rich text, so that the tip wraps instead of running off the screen.
    return QStringLiteral("<p>") + message.toHtmlEscaped() + QStringLiteral("</p>");
}

bool CStatusBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, messageRect());
        // Handled in both cases, so the base class does not process the tip event as well.
        return true;
    }
    return QStatusBar::event(event);
}

void CStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        // The frame goes one pixel outside the widget on each side, where the widget does not
        // paint over it.
        option.rect = widget->geometry().adjusted(-1, -1, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, widget);
    }
    if (currentMessage().isEmpty())
        return;
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownMessage());
}
