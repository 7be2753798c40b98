// The timeline's frame range and view, as the canvas and the tools ask for them.
#include "CRenderWindow.h"

#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "model/CDrawn.h"

// Without a timeline panel the answer is {-1, -1}, so callers must test for it before using the
// numbers as frames.
std::pair<qint64, qint64> CRenderWindow::frameInOut() const
{
    if (!m_timelinePanel)
        return {-1, -1};
    return m_timelinePanel->timelineWidget()->frameInOut();
}

void CRenderWindow::clearFrameInOut()
{
    if (m_timelinePanel)
        m_timelinePanel->timelineWidget()->clearFrameInOut();
}

void CRenderWindow::fitFramesToWidth()
{
    if (m_timelinePanel)
        m_timelinePanel->timelineWidget()->fitFramesToWidth();
}

// update() queues a paint instead of drawing now, so several calls before control returns to the
// event loop merge into one. The widget and the panel around it are both marked.
void CRenderWindow::repaintTimeline()
{
    if (m_timelinePanel) {
        m_timelinePanel->timelineWidget()->update();
        m_timelinePanel->update();
    }
}

void CRenderWindow::showAnimationMenu(QPoint localPos, QMenu* hostMenu)
{
    if (m_timelinePanel)
        m_timelinePanel->timelineWidget()->showAnimationMenu(localPos, hostMenu);
}

void CRenderWindow::rebuildTrackTabs()
{
    if (m_timelinePanel)
        m_timelinePanel->rebuildTrackTabs();
}
