/*
 * Carries out animation commands by handing them to the main window, or to the canvas, timeline
 * panel and groups tree reached through it. The class does little work of its own beyond
 * spotlightGroup(), which combines several canvas and tree calls into one undoable step. It does
 * not test m_window, so a window must be set before a command is called. The canvas, the panel and
 * the tree are fetched anew on each call and may be absent: a command then does nothing and a
 * getter returns null.
 */
#include "CWindowAnimationCommands.h"

#include "CRenderWindow.h"

#include "animation/CTimelinePanel.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "model/EmptyStepGuard.h"
#include "model/OneStepGuard.h"
#include "panels/CGroupsTree.h"
#include "panels/CGroupsWidget.h"

#include <QTreeWidgetItem>

namespace {

// Ask again for each command instead of keeping the result, because the active tree can change.
// Null if there is no groups widget.
CGroupsTree* activeGroupsTree(const CRenderWindow* window)
{
    return window->m_groupsWidget ? window->m_groupsWidget->activeTree() : nullptr;
}

} // namespace

// Null without a canvas, so callers must test the result.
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

void CWindowAnimationCommands::setHoverPreviewFlag(bool on)
{
    CRenderArea* area = m_window->renderArea();
    // Both the canvas and its selection tool may be missing; the flag is then dropped and not
    // remembered for later. The tool takes it as 1 or 0.
    if (ISelectionTool* selection = area ? area->selectionTool() : nullptr)
        selection->setHoverPreviewFlag(on ? 1 : 0);
}

// The switches go through unchanged and in the same order. Four neighbouring bools are easy to
// swap without the compiler noticing, so check the order when changing either signature.
void CWindowAnimationCommands::goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                                         bool scrubAudio)
{
    m_window->goToFrame(frame, commitFirst, refresh, seekAudio, scrubAudio);
}

void CWindowAnimationCommands::enterFrame(long frame, bool scrubAudio)
{
    m_window->enterFrame(frame, scrubAudio);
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
    // Timeout 0 keeps the text until the next message, and false leaves the painting to the event
    // loop. The window also forgets which tool hint was on show, so the next hint is written
    // again.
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
    // The false is fixed here, so users of this interface cannot choose the window method's other
    // mode. The move, reverse copy and back frames commands do the same.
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

// The widget belongs to the timeline panel. Fetch it when needed and test it for null.
CTimelineWidget* CWindowAnimationCommands::timelineWidget() const
{
    CTimelinePanel* panel = m_window->timelinePanel();
    return panel ? panel->timelineWidget() : nullptr;
}

bool CWindowAnimationCommands::setCurrentFrameStart(int frame)
{
    // Hands back the window's own answer, so a caller can tell whether it reported success.
    return m_window->setCurrentFrameStart(frame);
}

bool CWindowAnimationCommands::setCurrentFrameEnd(int frame)
{
    return m_window->setCurrentFrameEnd(frame);
}

int CWindowAnimationCommands::currentFrameStart() const
{
    return m_window->getCurrentFrameStart();
}

void CWindowAnimationCommands::updateAudioAlert()
{
    // The window reads the FPS synch setting itself, so nothing has to be passed in.
    m_window->updateAlertOnAudioViewer();
}

void CWindowAnimationCommands::stretchInterpolateToCurrentFrame()
{
    // The window spells its method "strech", so a search for the name used here does not find it.
    m_window->strechInterpolateToCurrentFrame();
}

void CWindowAnimationCommands::reverseCopyFrameInAndFrameOutToCurrentFrame()
{
    m_window->reverseCopyFrameInAndFrameOutToCurrentFrame(false);
}

void CWindowAnimationCommands::defineSelectedToFrameIn()
{
    m_window->defineSelectedToFrameIn();
}

void CWindowAnimationCommands::defineSelectedToFrameOut()
{
    m_window->defineSelectedToFrameOut();
}

void CWindowAnimationCommands::insertFrameOnCurrentFrameIndex()
{
    m_window->insertFrameOnCurrentFrameIndex();
}

void CWindowAnimationCommands::removeFrameOnCurrentFrameIndex()
{
    m_window->removeFrameOnCurrentFrameIndex();
}

void CWindowAnimationCommands::hookSelectedObjectsToAnimatedSegment()
{
    m_window->hookSelectedObjectsToAnimatedSegment();
}

void CWindowAnimationCommands::makeSelectedBrushesFollowParentObjects()
{
    m_window->makeSelectedBrushesFollowParentObjects();
}

void CWindowAnimationCommands::invalidateSelectedToBackFrames()
{
    m_window->invalidateSelectedToBackFrames();
}

void CWindowAnimationCommands::fixSelectedToBackFrames()
{
    m_window->fixSelectedToBackFrames(false);
}

void CWindowAnimationCommands::fixSelectedToCurrentFrame()
{
    m_window->fixSelectedToCurrentFrame();
}

void CWindowAnimationCommands::invalidateSelectedAtCurrentFrame()
{
    m_window->invalidateSelectedAtCurrentFrame();
}

void CWindowAnimationCommands::fixSelectedToFrontFrames()
{
    // Unlike the back frames command, this one fixes two arguments, true and false; callers cannot
    // vary either.
    m_window->fixSelectedToFrontFrames(true, false);
}

void CWindowAnimationCommands::invalidateSelectedToFrontFrames()
{
    m_window->invalidateSelectedToFrontFrames();
}

// Maps each listed command to the window's action for it, so that other views can share the same
// QAction. A new EAnimationAction value needs its own case here.
QAction* CWindowAnimationCommands::animationAction(EAnimationAction which) const
{
    // There is no default label, which lets a compiler warn about an enumerator without a case.
    switch (which) {
    case EAnimationAction::Play:
        return m_window->playAction();
    case EAnimationAction::Stop:
        return m_window->stopAction();
    case EAnimationAction::GoToBeginning:
        return m_window->goToBeginningAction();
    case EAnimationAction::SetCopyStart:
        return m_window->setCopyStartAction();
    case EAnimationAction::SetCopyStop:
        return m_window->setCopyStopAction();
    case EAnimationAction::PasteAnimation:
        return m_window->pastAnimationAction();
    case EAnimationAction::PasteAnimationInReverse:
        return m_window->pastAnimationInReverseAction();
    case EAnimationAction::MoveAnimationFrames:
        return m_window->moveAnimationFramesAction();
    case EAnimationAction::InterpolateAnimationFrames:
        return m_window->interpolateAnimationFramesAction();
    case EAnimationAction::HideSelectedOnBackFrames:
        return m_window->hideSelectedOnBackFramesAction();
    case EAnimationAction::ShowSelectedOnBackFrames:
        return m_window->showSelectedOnBackFramesAction();
    case EAnimationAction::ShowSelectedOnCurrentFrame:
        return m_window->showSelectedOnCurrentFrameAction();
    case EAnimationAction::HideSelectedOnCurrentFrame:
        return m_window->hideSelectedOnCurrentFrameAction();
    case EAnimationAction::ShowSelectedOnFrontFrames:
        return m_window->showSelectedOnFrontFramesAction();
    case EAnimationAction::HideSelectedOnFrontFrames:
        return m_window->hideSelectedOnFrontFramesAction();
    }
    // Reached for a value that matches no case; callers should be ready for null.
    return nullptr;
}

CAudioSampleViewer* CWindowAnimationCommands::audioSampleViewer() const
{
    CTimelinePanel* panel = m_window->timelinePanel();
    return panel ? panel->audioSampleViewer() : nullptr;
}

// The tree's return value is dropped on purpose, so the caller does not learn whether the
// selection changed.
void CWindowAnimationCommands::selectGroupPoints(C2DMesh* group, bool clearFirst)
{
    if (CGroupsTree* tree = activeGroupsTree(m_window))
        (void)tree->selectGroup(group, clearFirst);
}

void CWindowAnimationCommands::unselectGroupPoints(C2DMesh* group)
{
    if (CGroupsTree* tree = activeGroupsTree(m_window))
        (void)tree->unselectGroup(group);
}

void CWindowAnimationCommands::setGroupRowText(C2DMesh* group, const QString& text)
{
    CGroupsTree* tree = activeGroupsTree(m_window);
    // Writes the text to column 1, the second one. Without a tree, or without a row for the group,
    // nothing happens.
    if (QTreeWidgetItem* row = tree ? tree->findGroupItem(group) : nullptr)
        row->setData(1, Qt::DisplayRole, text);
}

// Moves the spotlight to one group and leaves that group selected with edition mode on. Both the
// canvas and the tree are needed, and this is checked before anything is changed.
void CWindowAnimationCommands::spotlightGroup(C2DMesh* group)
{
    CRenderArea* area = m_window->renderArea();
    CGroupsTree* tree = activeGroupsTree(m_window);
    if (!area || !tree)
        return;
    // The old spotlight's removal and the new one are one step, none when it lit the same.
    const EmptyStepGuard unchanged(area->drawn);
    // Both guards are named locals so that they last to the end of the method. They end in reverse
    // order: this one closes the joined step first, then the one above can judge whether it was
    // empty.
    const OneStepGuard together(area->drawn);
    if (area->hasSpotlight())
        area->toggleSpotlight(false);
    (void)tree->selectGroup(group, true);
    // toggleSpotlight() is not told which group to light, so the group is selected beforehand. The
    // second selection makes sure it is the selected one at the end, whatever the toggle did to
    // the selection.
    area->toggleSpotlight(true);
    (void)tree->selectGroup(group, true);
    // This call is a toggle, so the test is needed: without it, edition mode would be switched off
    // when it is already on.
    if (!area->editionMode)
        area->toggleEditionMode();
}
