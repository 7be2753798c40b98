#include "CScreenFit.h"

#include "CBaseWindow.h"
#include "TitleDrag.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kExcluded = "screenFitExcluded";
const char* const kScrollAreaName = "screenFitScrollArea";
// The screen area a window was made smaller for.
const char* const kFittedArea = "screenFitArea";
const char* const kGivesWay = "screenFitGivesWay";

bool isFitted(const QWidget& window)
{
    return window.isWindow() && !window.property(kExcluded).toBool() &&
           (window.windowType() == Qt::Window || window.windowType() == Qt::Dialog) &&
           // A message box sizes itself in its own show handler, for a text it wraps.
           !qobject_cast<const QMessageBox*>(&window);
}

// The window manager's title band and borders, in interface pixels. Before the first show the
// frame is not known yet: a title bar's height is then assumed.
QSize frameExtent(const QWidget& window)
{
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return QSize(0, 0);
    const QSize measured = window.frameGeometry().size() - window.size();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QSize(std::max(measured.width(), 0), std::max(measured.height(), title));
}

// The rows a frameless dialog paints its title in and is dragged by: they stay above the scroll
// area, so the title stays in sight and in reach while the content scrolls.
int titleBand(const QWidget& window)
{
    return dynamic_cast<const CBaseWindow*>(&window) ? kTitleBandRows : 0;
}

// Moves the window's widgets and layout, as they are, onto a page of a scroll area that fills
// the window below its title band. The page keeps the size the window had, so nothing is
// squeezed, and its content keeps its place on the window until it is scrolled.
QScrollArea* moveContentIntoScrollArea(QWidget& window)
{
    const int band = titleBand(window);
    const QSize designed = window.size() - QSize(0, band);
    // A widget that changes parent loses the focus: the field a dialog gave it gets it back.
    QWidget* const focused = window.focusWidget();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("screenFitPage"));
    QList<std::pair<QWidget*, bool>> children; // and whether each is shown
    for (QObject* child : window.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.append({widget, widget->isVisibleTo(&window)});
    // The layout first: it takes its widgets along, and would drop any moved before it.
    if (QLayout* layout = window.layout()) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(std::max(margins.top() - band, 0));
        layout->setContentsMargins(margins);
        page->setLayout(layout);
    }
    for (const auto& [widget, shown] : children) {
        if (widget->parentWidget() != page) {
            const QRect geometry = widget->geometry().translated(0, -band);
            widget->setParent(page);
            widget->setGeometry(geometry);
        }
        widget->setVisible(shown); // a move hides a widget
    }
    page->setMinimumSize(designed.expandedTo(page->minimumSizeHint()));

    auto* area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(kScrollAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // Tab goes from field to field, each scrolled into view, and keys reach the dialog's own
    // fields, not the area.
    area->setFocusPolicy(Qt::NoFocus);
    if (focused && focused != &window)
        focused->setFocus();
    // The window paints its own background and title band: let it show through.
    page->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // Named one by one: a rule that cascaded would clear the backgrounds of the content too.
    area->setStyleSheet(
        QStringLiteral("QScrollArea#%1, QScrollArea#%1 > QWidget#qt_scrollarea_viewport,"
                       " QWidget#screenFitPage { background: transparent; }")
            .arg(QString::fromLatin1(kScrollAreaName)));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, band, 0, 0);
    layout->addWidget(area);
    return area;
}

// A window whose layout can give way down to the room: its own lists, views and wrapped texts
// take the smaller size, each with its own scroll bar where it needs one. Wrapped in a scroll
// area at its designed size instead, such a view would be cut at the screen's edge and scroll
// twice.
bool shrinksInto(QWidget& window, const QSize& room)
{
    if (CScreenFit::isGivingWay(window)) {
        const QSize needed = window.minimumSize();
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (!window.layout())
        return false;
    // The style sheet's fonts and margins count: before its first show a window is measured
    // without them.
    window.ensurePolished();
    // What the layout needs: a smallest size set on the window itself was chosen for a full-size
    // screen, and gives way on a smaller one.
    const QSize needed = window.minimumSizeHint();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void keepOnScreen(QWidget& window, const QRect& available)
{
    const QSize outer = window.size() + frameExtent(window);
    window.move(std::clamp(window.x(), available.left(), available.right() + 1 - outer.width()),
                std::clamp(window.y(), available.top(), available.bottom() + 1 - outer.height()));
}

} // namespace

bool CScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog places itself on its screen in its own show handler, which runs after this
    // filter and so already sees the fitted size.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (isFitted(*window))
            if (const QScreen* screen = window->screen())
                fit(*window, screen->availableGeometry());
    }
    // A window made smaller can grow again when its content changes after the show (a page
    // loaded, a button shown): fitted again, it scrolls where it no longer gives way.
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        auto* window = static_cast<QWidget*>(watched);
        const QVariant area = window->property(kFittedArea);
        if (area.isValid() && window->isVisible() && window->layout() &&
            !window->findChild<QScrollArea*>(QString::fromLatin1(kScrollAreaName),
                                             Qt::FindDirectChildrenOnly)) {
            window->layout()->activate();
            fit(*window, area.toRect());
        }
    }
    return QObject::eventFilter(watched, event);
}

void CScreenFit::exclude(QWidget& window)
{
    window.setProperty(kExcluded, true);
}

void CScreenFit::givesWay(QWidget& window)
{
    window.setProperty(kGivesWay, true);
}

bool CScreenFit::isGivingWay(const QWidget& window)
{
    return window.property(kGivesWay).toBool();
}

bool CScreenFit::fit(QWidget& window, const QRect& available)
{
    const QSize room = available.size() - frameExtent(window);
    auto* area = window.findChild<QScrollArea*>(QString::fromLatin1(kScrollAreaName),
                                                Qt::FindDirectChildrenOnly);
    const QSize wanted = area && area->widget()
                             ? area->widget()->minimumSize() + QSize(0, titleBand(window))
                             : window.size().expandedTo(window.minimumSize());
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) {
        // A window that grows itself later (to show a whole list, say) stops at the screen's
        // edge.
        window.setMaximumSize(window.maximumSize().boundedTo(room));
        return false;
    }
    if (!area && shrinksInto(window, room)) {
        window.setProperty(kFittedArea, available);
        // Lowered only where it is too large: once set here, the layout no longer raises it
        // when the content grows.
        const QSize smallest = window.minimumSize();
        if (smallest.width() > room.width() || smallest.height() > room.height())
            window.setMinimumSize(smallest.boundedTo(room));
        window.setMaximumSize(room);
        window.resize(window.size().boundedTo(room));
        keepOnScreen(window, available);
        return true;
    }
    if (!area)
        area = moveContentIntoScrollArea(window);
    // A scroll bar along one side takes room from the other.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize size = wanted;
    if (wanted.height() > room.height())
        size.rwidth() += bar;
    if (size.width() > room.width())
        size.rheight() += bar;
    size = size.boundedTo(room);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(room);
    // Held: a dialog that adjusts its size to its content would otherwise take the scroll
    // area's small preferred size.
    window.setMinimumSize(size);
    window.resize(size);
    keepOnScreen(window, available);
    return true;
}
