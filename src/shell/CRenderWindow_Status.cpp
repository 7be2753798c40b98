// Status bar of the main window: tool hints, messages, the cursor position and the zoom box.
#include "CRenderWindow.h"

#include "animation/CAudioSampleViewer.h"
#include "canvas/CRenderArea.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "widgets/CSpinBox.h"
#include "widgets/CStatusBar.h"

#include <QLabel>
#include <QStatusBar>
#include <QTextStream>

namespace {

// Three seconds, counted from the latest restartStatusMessageTimer() call, until the tool hint
// comes back.
constexpr int kStatusRestoreMs = 3000;

} // namespace

// The label, the zoom caption and the box are permanent widgets, so a temporary message does not
// cover them. m_statusBar must exist before showToolHint() runs, as that writes to it.
void CRenderWindow::createStatusBar()
{
    m_statusBar = new CStatusBar(this);
    m_statusBar->setSizeGripEnabled(false); // the frameless window resizes by its own buttons
    m_cursorPositionLabel = new QLabel(m_statusBar);
    m_statusBar->addPermanentWidget(m_cursorPositionLabel);
    m_statusBar->addPermanentWidget(new QLabel(tr("Zoom: "), m_statusBar));
    m_zoomSpinBox = new CSpinBox(m_statusBar);
    m_zoomSpinBox->setSuffix(QStringLiteral("%"));
    m_zoomSpinBox->setRange(1, 10000);
    // Not in the tab chain: when playback disables the canvas the focus must not land here,
    // where Space would be typed instead of stopping playback.
    m_zoomSpinBox->setFocusPolicy(Qt::ClickFocus);
    m_statusBar->addPermanentWidget(m_zoomSpinBox);
    showToolHint(0);
    // Connected after setRange(), which can move the box's value into 1 to 10000 and emit
    // valueChanged: set up this way, that change does not zoom the canvas.
    connect(m_zoomSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CRenderWindow::onZoomSpingBoxChanged);
}

void CRenderWindow::onZoomSpingBoxChanged(int value)
{
    if (!m_renderArea)
        return;
    // The box holds percent and the canvas takes a factor: 250 becomes 2.5.
    m_renderArea->zoomTo(float(value) / 100.f, false);
    m_renderArea->refresh(false);
}

// Shows the hint of a tool and remembers it in m_requestedHint, so that
// restoreStatusMessageTimerTimeout() can bring it back after another message has replaced it.
void CRenderWindow::showToolHint(int hint)
{
    // Done even when the hint is already on show: a pending restore is no longer needed then, and
    // the bar no longer holds a selection count.
    m_statusRestoreTimer.stop();
    m_showsSelectionCount = false;
    if (hint == m_shownHint)
        return;
    m_requestedHint = hint;
    // QT_TR_NOOP only marks the texts for the translation tools; the tr() call below looks up the
    // translation when the hint is shown.
    static const char* const hints[] = {
        QT_TR_NOOP("You can draw by clicking mouse at render area. Then, you can edit any shape "
                   "hiting TAB to switch to edition mode"),
        QT_TR_NOOP("You can select one or more points or you can double click any point to "
                   "select entire object. If you wish to select anothers objects to same "
                   "selection, just keep Ctrl key down and continue double clicking"),
        QT_TR_NOOP("You can paint freely using a brush. To paint only inside another object, "
                   "select all these objects points using double click, then, switch again to "
                   "brush tool."),
        QT_TR_NOOP("You can erase only inside one or more objects. Just select all these "
                   "objects points using double click, then, switch again to eraser tool."),
        QT_TR_NOOP("You can modify deforming and moving anothers objects points, modifying its "
                   "shapes. Just select all these objects points using double click, then, "
                   "switch again to spatula tool."),
    };
    // The index runs from 0 to 4. Another number, such as 7, clears the message, and 7 is still
    // remembered as the hint on show.
    const bool known = hint >= 0 && hint < int(std::size(hints));
    m_statusBar->showMessage(known ? tr(hints[hint]) : QString());
    m_shownHint = hint;
}

void CRenderWindow::showSelectionCount(const QString& text)
{
    // The flag is set after this call because showStatusMessage() clears it.
    showStatusMessage(text, 0, false);
    m_showsSelectionCount = true;
}

// A timeoutMs of 0 keeps the text until another message replaces it.
void CRenderWindow::showStatusMessage(const QString& text, int timeoutMs, bool repaintNow)
{
    m_statusRestoreTimer.stop();
    m_showsSelectionCount = false;
    // Marks that no hint is on show. Otherwise showToolHint() with the earlier number would take
    // its early return and leave this message standing.
    m_shownHint = -1;
    m_statusBar->showMessage(text, timeoutMs);
    // repaint() draws at once instead of waiting for the event loop, so the text is seen even if
    // the caller then keeps the thread busy.
    if (repaintNow)
        m_statusBar->repaint();
}

void CRenderWindow::restartStatusMessageTimer()
{
    m_statusRestoreTimer.stop();
    m_statusRestoreTimer.start(kStatusRestoreMs);
}

// Stopping the timer here makes the restore happen once per start, even if the timer repeats.
void CRenderWindow::restoreStatusMessageTimerTimeout()
{
    m_statusRestoreTimer.stop();
    showToolHint(m_requestedHint);
}

void CRenderWindow::updateCursorPositionLabel(int x, int y)
{
    if (!m_renderArea)
        return;
    const C2DVertex p = m_renderArea->screenToWorld(float(x), float(y));
    QString text;
    QTextStream stream(&text);
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(2);
    CDrawn* document = drawn();
    // A grid size read from a file may be 0 or negative: the grid part is left out then.
    const bool showGrid = document && document->gridEnabled && document->gridSize.width() >= 1 &&
                          document->gridSize.height() >= 1;
    if (!showGrid) {
        stream << "XY: " << p.x << " " << p.y;
    } else {
        // The offset from the grid line, in whole units: x 47.8 on a grid 20 wide gives 47 % 20 =
        // 7. The remainder takes the sign of the coordinate, so -47.8 gives -7. showGrid has ruled
        // out a division by zero.
        const int rx = int(p.x) % document->gridSize.width();
        const int ry = int(p.y) % document->gridSize.height();
        stream << "XY: " << p.x << "  " << p.y << " Grid: (" << rx << "  " << ry << ")";
    }
    stream.flush();
    m_cursorPositionLabel->setText(text);
}

// Call this again after the FPS synch setting changes: the viewer's alert is set from the value
// read here.
void CRenderWindow::updateAlertOnAudioViewer()
{
    CAudioSampleViewer* viewer = audioSampleViewer();
    if (!viewer)
        return;
    if (CLumevoraSettings::instance->playIsSynchedToFps())
        viewer->setAlert(false, QString());
    else
        viewer->setAlert(true, tr("Exhibition is not synched to your project FPS. You must "
                                  "enable it otherwise audio synch with video can be "
                                  "inaccurate"));
}
