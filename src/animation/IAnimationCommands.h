// The timeline's way up to the main window: the document, frame moves, playback and the
// animation commands. The window installs one implementation at start-up; without it (tests,
// the start before the window is complete) every call is inert.
#pragma once

#include <QString>

class C2DMesh;
class CAudioSampleViewer;
class CDrawn;
class CTimelineWidget;
class QAction;

// The main window's Animation-menu actions that buttons repeat.
enum class EAnimationAction
{
    Play,
    Stop,
    GoToBeginning,
    SetCopyStart,
    SetCopyStop,
    PasteAnimation,
    PasteAnimationInReverse,
    MoveAnimationFrames,
    InterpolateAnimationFrames,
    HideSelectedOnBackFrames,
    ShowSelectedOnBackFrames,
    ShowSelectedOnCurrentFrame,
    HideSelectedOnCurrentFrame,
    ShowSelectedOnFrontFrames,
    HideSelectedOnFrontFrames
};

class IAnimationCommands
{
public:
    virtual ~IAnimationCommands() = default;

    // ---- document and canvas ---------------------------------------------------------------
    virtual CDrawn* animationDrawn() const { return nullptr; }
    // An undo snapshot of the whole document.
    virtual void commitDrawn() {}
    // Tells the selection tool whether the "follow last segment" preview is showing.
    virtual void setHoverPreviewFlag(bool on) { Q_UNUSED(on) }

    // ---- frames and playback ---------------------------------------------------------------
    // Clamps frame to the document range, stores the live pose into the frame left and loads
    // the frame entered.
    virtual void goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                           bool scrubAudio)
    {
        Q_UNUSED(frame)
        Q_UNUSED(commitFirst)
        Q_UNUSED(refresh)
        Q_UNUSED(seekAudio)
        Q_UNUSED(scrubAudio)
    }
    // A frame change of its own, taking its undo step with it: none when the frame entered is
    // the one shown.
    virtual void enterFrame(long frame, bool scrubAudio)
    {
        goToFrame(frame, true, true, true, scrubAudio);
    }
    virtual void timelineSeekToFrame(double frame) { Q_UNUSED(frame) }
    virtual void play(double intervalMs) { Q_UNUSED(intervalMs) }
    virtual void stop() {}
    virtual void goToBeginning() {}
    virtual int currentFrameEnd() const { return 0; }
    virtual void showStatusMessage(const QString& text) { Q_UNUSED(text) }
    virtual void repaintTimeline() {}
    // The frame strip of the timeline panel; null before the panel exists.
    virtual CTimelineWidget* timelineWidget() const { return nullptr; }
    // The play range; a start above the end or an end below the start is refused (false).
    virtual bool setCurrentFrameStart(int frame)
    {
        Q_UNUSED(frame)
        return false;
    }
    virtual bool setCurrentFrameEnd(int frame)
    {
        Q_UNUSED(frame)
        return false;
    }
    virtual int currentFrameStart() const { return 0; }
    // The waveform view shows or hides its out-of-sync alert after the sync setting changed.
    virtual void updateAudioAlert() {}

    // ---- key frames and ranges -------------------------------------------------------------
    virtual void insertKeyFrame() {}
    virtual void copyFrameInAndFrameOutToCurrentFrame() {}
    virtual void moveFrameInAndFrameOutToCurrentFrame() {}
    virtual void interpolateToCurrentFrame() {}
    virtual void stretchInterpolateToCurrentFrame() {}
    virtual void reverseCopyFrameInAndFrameOutToCurrentFrame() {}
    virtual void defineSelectedToFrameIn() {}
    virtual void defineSelectedToFrameOut() {}
    virtual void insertFrameOnCurrentFrameIndex() {}
    virtual void removeFrameOnCurrentFrameIndex() {}
    virtual void hookSelectedObjectsToAnimatedSegment() {}
    virtual void makeSelectedBrushesFollowParentObjects() {}

    // ---- showing and hiding the selection over frames --------------------------------------
    virtual void invalidateSelectedToBackFrames() {}
    virtual void fixSelectedToBackFrames() {}
    virtual void fixSelectedToCurrentFrame() {}
    virtual void invalidateSelectedAtCurrentFrame() {}
    virtual void fixSelectedToFrontFrames() {}
    virtual void invalidateSelectedToFrontFrames() {}

    // ---- audio -----------------------------------------------------------------------------
    virtual void importAudioFile() {}
    virtual void clearAudio() {}
    // The timeline's waveform view; null before the timeline panel exists.
    virtual CAudioSampleViewer* audioSampleViewer() const { return nullptr; }

    // ---- groups of the track ---------------------------------------------------------------
    // The group's points join the canvas selection (after clearing it with clearFirst).
    virtual void selectGroupPoints(C2DMesh* group, bool clearFirst)
    {
        Q_UNUSED(group)
        Q_UNUSED(clearFirst)
    }
    virtual void unselectGroupPoints(C2DMesh* group) { Q_UNUSED(group) }
    // The group's row in the groups tree shows text as its name.
    virtual void setGroupRowText(C2DMesh* group, const QString& text)
    {
        Q_UNUSED(group)
        Q_UNUSED(text)
    }
    // Only the group's points stay unlocked and selected, in edition mode.
    virtual void spotlightGroup(C2DMesh* group) { Q_UNUSED(group) }

    // ---- menu actions that buttons repeat --------------------------------------------------
    virtual QAction* animationAction(EAnimationAction which) const
    {
        Q_UNUSED(which)
        return nullptr;
    }
};

// The installed commands; never null (an inert instance until one is installed).
[[nodiscard]] IAnimationCommands* animationCommands();
// Installs commands (not owned); null restores the inert instance.
void setAnimationCommands(IAnimationCommands* commands);

// The tool tip of a button that repeats action: its tool tip, a tab and its shortcut.
[[nodiscard]] QString actionButtonToolTip(const QAction* action);
