#include "WindowFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace e2e {

namespace {

// Rounding of the scaled geometry, and buttons drawn smaller than their box (a tab's close
// button), may leave a control a few pixels over its parent's edge.
constexpr int kSlack = 3;

QString nameOf(const QWidget& widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    if (text.size() > 60)
        text = text.left(57) + "...";
    return QString("%1 \"%2\"%3")
        .arg(widget.metaObject()->className(), widget.objectName(),
             text.isEmpty() ? QString() : " showing \"" + text + "\"");
}

bool isControl(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    // A label without text is a picture or a spacer: what matters is the text of the others.
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget);
}

bool within(const QRect& part, const QRect& whole)
{
    return part.left() >= whole.left() - kSlack && part.top() >= whole.top() - kSlack &&
           part.right() <= whole.right() + kSlack && part.bottom() <= whole.bottom() + kSlack;
}

// The scroll area whose viewport widget is, or null.
const QAbstractScrollArea* scrollAreaOfViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

// The part of a control that must be seen: a label's text where its alignment puts it, any
// other control whole; in its parent's coordinates.
QRect shownPart(const QWidget& control)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (!label)
        return control.geometry();
    const QRect box = label->contentsRect();
    const QSize needed = label->sizeHint().boundedTo(label->size());
    const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed,
                                           box.isEmpty() ? label->rect() : box);
    return text.translated(label->pos());
}

// Whether the control can be seen within its window: inside each parent up to the window, or
// inside a scrolled area that can scroll to it.
QString reachFault(const QWidget& control, const QWidget& window)
{
    QRect rect = shownPart(control);
    for (const QWidget* parent = control.parentWidget(); parent && parent != window.parentWidget();
         parent = parent->parentWidget()) {
        if (const QAbstractScrollArea* area = scrollAreaOfViewport(parent)) {
            const QRect view = parent->rect();
            const bool wider =
                rect.left() < view.left() - kSlack || rect.right() > view.right() + kSlack;
            const bool taller =
                rect.top() < view.top() - kSlack || rect.bottom() > view.bottom() + kSlack;
            if ((wider && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                (taller && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
                return QString("lies beyond a scroll area that cannot scroll there");
            // Scrolled to, the control takes at most the view: that part must be seen above.
            rect = rect.intersected(view).translated(parent->mapTo(area->parentWidget(), QPoint()));
            parent = area;
            if (parent == &window)
                break;
            continue;
        }
        if (!within(rect, parent->rect()))
            return QString("is cut by %1 (%2,%3 %4x%5 in %6x%7)")
                .arg(nameOf(*parent))
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(parent->width())
                .arg(parent->height());
        if (parent == &window)
            break;
        rect.translate(parent->pos());
    }
    return {};
}

// A wrapping label needs the width of its longest word and the height of its wrapped lines;
// any other label its whole line.
QString textFault(const QLabel& label)
{
    if (label.text().trimmed().isEmpty() || label.pixmap() || label.movie())
        return {};
    if (label.wordWrap()) {
        if (label.minimumSizeHint().width() > label.width() + kSlack)
            return QString("has a word wider than the label (%1 > %2)")
                .arg(label.minimumSizeHint().width())
                .arg(label.width());
        if (label.heightForWidth(label.width()) > label.height() + kSlack)
            return QString("has its text cut at the bottom (%1 > %2)")
                .arg(label.heightForWidth(label.width()))
                .arg(label.height());
        return {};
    }
    const QSize needed = label.sizeHint();
    if (needed.width() > label.width() + kSlack || needed.height() > label.height() + kSlack)
        return QString("has its text cut at the edge (needs %1x%2, has %3x%4)")
            .arg(needed.width())
            .arg(needed.height())
            .arg(label.width())
            .arg(label.height());
    return {};
}

QRect screenOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QScreen* screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

QString firstMisfit(QWidget* window)
{
    if (!window || !window->isVisible())
        return {};
    // A label given a longer text is laid out again by a posted request: the window is judged
    // as it is drawn, after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString title =
        QString("window \"%1\" (%2)").arg(window->windowTitle(), window->metaObject()->className());
    const QRect screen = screenOf(*window);
    if (screen.isValid() && !within(window->geometry(), screen))
        return QString("%1 lies outside the screen: %2,%3 %4x%5 on %6x%7")
            .arg(title)
            .arg(window->x())
            .arg(window->y())
            .arg(window->width())
            .arg(window->height())
            .arg(screen.width())
            .arg(screen.height());
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window || !isControl(*widget) ||
            widget->size().isEmpty())
            continue;
        if (const QString fault = reachFault(*widget, *window); !fault.isEmpty())
            return title + ": " + nameOf(*widget) + " " + fault;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            if (const QString fault = textFault(*label); !fault.isEmpty())
                return title + ": " + nameOf(*widget) + " " + fault;
    }
    return {};
}

} // namespace e2e
