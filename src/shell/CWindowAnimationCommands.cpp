#include "CWindowAnimationCommands.h"

#include "CRenderWindow.h"

#include "canvas/CRenderArea.h"

CDrawn* CWindowAnimationCommands::animationDrawn() const
{
    CRenderArea* area = m_window->renderArea();
    return area ? area->drawn : nullptr;
}

void CWindowAnimationCommands::commitDrawn()
{
    if (CRenderArea* area = m_window->renderArea())
        area->commitDrawn();
}

void CWindowAnimationCommands::goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                                         bool scrubAudio)
{
    m_window->goToFrame(frame, commitFirst, refresh, seekAudio, scrubAudio);
}

void CWindowAnimationCommands::timelineSeekToFrame(double frame)
{
    m_window->onTimelineSeekToFrame(frame);
}

void CWindowAnimationCommands::play(double intervalMs)
{
    m_window->play(intervalMs);
}

void CWindowAnimationCommands::stop()
{
    m_window->stop();
}

void CWindowAnimationCommands::goToBeginning()
{
    m_window->goToBeginning();
}

int CWindowAnimationCommands::currentFrameEnd() const
{
    return m_window->getCurrentFrameEnd();
}

void CWindowAnimationCommands::showStatusMessage(const QString& text)
{
    m_window->showStatusMessage(text, 0, false);
}

void CWindowAnimationCommands::repaintTimeline()
{
    m_window->repaintTimeline();
}

void CWindowAnimationCommands::insertKeyFrame()
{
    m_window->insertKeyFrame();
}

void CWindowAnimationCommands::copyFrameInAndFrameOutToCurrentFrame()
{
    m_window->copyFrameInAndFrameOutToCurrentFrame(false);
}

void CWindowAnimationCommands::moveFrameInAndFrameOutToCurrentFrame()
{
    m_window->moveFrameInAndFrameOutToCurrentFrame(false);
}

void CWindowAnimationCommands::interpolateToCurrentFrame()
{
    m_window->interpolateToCurrentFrame();
}

void CWindowAnimationCommands::importAudioFile()
{
    m_window->onImportAudioFile();
}

void CWindowAnimationCommands::clearAudio()
{
    m_window->onUnloadAudioFile();
}

QAction* CWindowAnimationCommands::playAction() const
{
    return m_window->playAction();
}

QAction* CWindowAnimationCommands::stopAction() const
{
    return m_window->stopAction();
}

QAction* CWindowAnimationCommands::goToBeginningAction() const
{
    return m_window->goToBeginningAction();
}

QAction* CWindowAnimationCommands::interpolateAnimationFramesAction() const
{
    return m_window->interpolateAnimationFramesAction();
}
