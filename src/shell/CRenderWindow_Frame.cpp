// Layout, painted title bar, title-bar drag, title buttons and key handling of the main window.
#include "CRenderWindow.h"

#include "CLayoutMetrics.h"
#include "CMainToolBar.h"
#include "CToolWindow.h"

#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/CLumevoraSettings.h"
#include "panels/CGroupsWidget.h"
#include "widgets/TitleDrag.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Shared by the three title buttons. The background is transparent at rest, so the gradient
// painted by paintEvent shows through until the pointer hovers or presses.
const char* const kTitleButtonStyle =
    "QPushButton {border-width: 0px;background-color: transparent;border-color: #1e1e1e;"
    "border-style: solid;border-radius: 0;padding: 3px;font-size: 12px;padding-left: 5px;"
    "padding-right: 5px;}QPushButton:hover{ background-color: #aeaeae;}"
    "QPushButton:pressed{ background-color: #fefefe;}";

// Places a child by its first and last pixel, both included.
void place(QWidget* widget, int left, int top, int right, int bottom)
{
    // A null widget is skipped, so layoutChildren can run while some children do not exist yet.
    // The two-point QRect counts both corners: left 0 and right 19 give a width of 20.
    if (widget)
        widget->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Looks the record up on each call, so a record created later takes effect from the next layout
// on.
const CLayoutMetrics& metrics()
{
    static const CLayoutMetrics defaults; // before main created the shared record
    return CLayoutMetrics::instance ? *CLayoutMetrics::instance : defaults;
}

} // namespace

// Places every child by hand; there is no QLayout behind it. W and H are the last pixel column and
// row, not the size: a window 1000 wide has W = 999. Neighbours therefore meet at "+ 1" and "- 1".
void CRenderWindow::layoutChildren()
{
    const CLayoutMetrics& m = metrics();
    const int W = width() - 1, H = height() - 1;
    const int T = m.titleBarHeight(), M = m.menuBarHeight(), B = m.mainToolBarHeight();
    const int S = m.spacing(), G = m.margin(), L = m.toolWindowWidth();
    const int R = m.rightPanelWidth(), Sb = m.statusBarHeight(), Tl = m.timelineHeight();
    // First row below the tool bar, which ends at T + M + B - 1, so S empty rows remain between
    // them.
    const int bandTop = T + M + B + S;

    place(m_menuBarFrame, 0, T, W, T + M - 1);
    if (m_menuBar) {
        place(m_menuBar, 0, 0, 19, M - 1);
        // Only the position set above survives: the 20 pixel width gives way to the size the menu
        // titles need.
        m_menuBar->resize(m_menuBar->sizeHint());
    }
    place(m_mainToolBar, 0, T + M + S, W, T + M + B - 1);
    // The status bar starts at H + 1 - Sb, so stopping at H - Sb - S leaves S rows free above it.
    // The canvas keeps the same distance from the timeline.
    place(m_toolWindow, 0, bandTop, L - 1, H - Sb - S);
    // The canvas and the right panel share the column W - 344; the rows between the bands
    // stay uncovered and show the window's own background.
    const int canvasRight = W + 2 * G + S - 5 - R;
    place(m_renderArea, L + G + S, bandTop, canvasRight, H - Sb - S - Tl);
    place(m_groupsWidget, W + 1 - R, bandTop, W, H - Sb - S);
    place(m_timelinePanel, L, H + 1 - Sb - Tl, canvasRight, H - Sb);
    place(m_statusBar, 0, H + 1 - Sb, W, H);

    // The buttons are chained from right to left, each 18 pixels wide with 4 pixels between. With
    // W = 999 close covers 978 to 995, maximize 956 to 973 and minimize 934 to 951.
    const int closeLeft = W - 21;
    place(m_closeButton, closeLeft, 2, W - 4, 19);
    const int maximizeLeft = closeLeft - 22;
    place(m_maximizeButton, maximizeLeft, 2, closeLeft - 5, 19);
    const int minimizeLeft = maximizeLeft - 22;
    place(m_minimizeButton, minimizeLeft, 2, maximizeLeft - 5, 19);
}

void CRenderWindow::resizeEvent(QResizeEvent*)
{
    layoutChildren();
}

void CRenderWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient gradient(0, 0, 0, 25);
    gradient.setColorAt(0, QColor(122, 122, 122));
    gradient.setColorAt(0.5, QColor(22, 22, 22));
    gradient.setColorAt(1, QColor(4, 4, 4));
    // From the left edge to two pixels short of the right one (W - 2, with W = width - 1).
    painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 3, 24)), gradient);
    painter.drawImage(QPoint(2, 4), m_titleIcon);
    QFont font = painter.font();
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(QColor(0xdd, 0xdd, 0xdd));
    painter.drawText(QPoint(26, 18), windowTitle());
}

// Creates the buttons without a position; layoutChildren places them. The table holds the address
// of each member field, so the loop can store the new button there. The window is the parent and
// deletes them.
void CRenderWindow::createTitleBarButtons()
{
    const struct
    {
        QPushButton** button;
        const char* icon;
        void (CRenderWindow::*slot)(bool);
    } buttons[] = {
        {&m_closeButton, ":images/buttonClose.png", &CRenderWindow::onCloseButtonClicked},
        {&m_maximizeButton, ":images/buttonMaximize.png", &CRenderWindow::onMaximizeButtonClicked},
        {&m_minimizeButton, ":images/buttonMinimize.png", &CRenderWindow::onMinimizeButtonClicked},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(this);
        // Without this a click would take the keyboard focus away from the widget that is handling
        // keys.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(QString::fromLatin1(b.icon)));
        button->setStyleSheet(QString::fromLatin1(kTitleButtonStyle));
        connect(button, &QPushButton::clicked, this, b.slot);
        *b.button = button;
    }
}

void CRenderWindow::onMaximizeButtonClicked(bool)
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void CRenderWindow::onMinimizeButtonClicked(bool)
{
    showMinimized();
}

void CRenderWindow::mousePressEvent(QMouseEvent* event)
{
    // Assigned on each press, so a press that does not start a title drag also ends a drag whose
    // release never arrived.
    m_dragging = startsTitleDrag(event);
    if (m_dragging)
        m_dragStart = mapToGlobal(roundedPosition(event)) - geometry().topLeft();
}

void CRenderWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Keeps the pointer at the same spot of the window. Pressed at (500, 210) with the window at
    // (480, 200), the offset is (20, 10); a move to (530, 215) then puts the corner at (510, 205).
    const QPoint topLeft = mapToGlobal(roundedPosition(event)) - m_dragStart;
    setGeometry(QRect(topLeft, size()));
}

void CRenderWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

bool CRenderWindow::event(QEvent* event)
{
    // Space confirms a running move, rotation or scale of the selection: while one runs, the key
    // goes past the Play shortcut to the canvas's key handling as a plain key press.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const ISelectionTool* selection = m_renderArea ? m_renderArea->selectionTool() : nullptr;
        // Accepting a ShortcutOverride makes Qt deliver the key as a normal key press instead of
        // firing the shortcut. Space with a modifier, or without a pending transform, takes the
        // usual way.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && selection &&
            m_renderArea->editionMode && selection->hasPendingTransform()) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CRenderWindow::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats its events; Q and B react to the first press only, which spares the
    // canvas a refresh per repeat.
    if (!event->isAutoRepeat()) {
        if (event->key() == Qt::Key_Q) {
            CLumevoraSettings::instance->setQKeyPressed(true);
            if (m_renderArea)
                m_renderArea->refresh(false);
        } else if (event->key() == Qt::Key_B) {
            m_bKeyPressed = true;
        }
    }
    if (event->key() == Qt::Key_Control)
        m_ctrlPressed = true;
    else if (event->key() == Qt::Key_Shift)
        m_shiftPressed = true;
    // The canvas gets the key after the flags above are updated, and Escape reaches it before the
    // selection is cleared below.
    if (m_renderArea)
        m_renderArea->handleKeyPress(event);
    if (event->key() == Qt::Key_Escape)
        onClearSelectionShortCut();
}

void CRenderWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        if (event->key() == Qt::Key_Q) {
            CLumevoraSettings::instance->setQKeyPressed(false);
            if (m_renderArea)
                m_renderArea->refresh(false);
        } else if (event->key() == Qt::Key_B) {
            m_bKeyPressed = false;
        }
    }
    if (event->key() == Qt::Key_Control)
        m_ctrlPressed = false;
    else if (event->key() == Qt::Key_Shift)
        m_shiftPressed = false;
    if (m_renderArea)
        m_renderArea->handleKeyRelease(event);
}

// Once the pointer has left, the release of Ctrl or Shift may go to another window, and the flags
// would stay set.
void CRenderWindow::leaveEvent(QEvent*)
{
    m_ctrlPressed = false;
    m_shiftPressed = false;
}

void CRenderWindow::onClearSelectionShortCut()
{
    const auto range = frameInOut();
    const CTimelineWidget* timeline = m_timelinePanel ? m_timelinePanel->timelineWidget() : nullptr;
    // Escape clears the frame range only with the pointer over the timeline and both ends set. A
    // negative end counts as unset: (-1, 12) falls through to the canvas selection, which is
    // cleared only in edition mode.
    if (timeline && timeline->underMouse() && range.first >= 0 && range.second >= 0) {
        clearFrameInOut();
        return;
    }
    if (!m_renderArea || !m_renderArea->editionMode)
        return;
    m_renderArea->clearSelection();
    m_renderArea->refresh(false);
    showToolHint(1);
}

// Only the tool window receives the sheet here. The text is stored even when that window does not
// exist yet.
void CRenderWindow::setApplicationStyleSheet(const QString& text)
{
    m_styleSheet = text;
    if (m_toolWindow)
        m_toolWindow->setStyleSheet(text);
}
