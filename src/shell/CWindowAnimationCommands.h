// The main window's side of the timeline's commands: forwards each one to the window.
#pragma once

#include "animation/IAnimationCommands.h"

// Only a pointer to the window is stored, so this declaration is enough and including the header
// does not pull in the window's own.
class CRenderWindow;

// Callers can work through IAnimationCommands alone; override on each method makes the build fail
// when a signature there changes, instead of leaving a method that no longer takes part in the
// dispatch.
class CWindowAnimationCommands : public IAnimationCommands
{
public:
    // Takes the pointer as it is, without a null check or ownership, so the window has to outlive
    // the last command sent through this object.
    explicit CWindowAnimationCommands(CRenderWindow* window) : m_window(window) {}

    CDrawn* animationDrawn() const override;
    void commitDrawn() override;
    void setHoverPreviewFlag(bool on) override;
    // The four flags are neighbouring bools: a swapped pair still compiles, so check the order
    // commitFirst, refresh, seekAudio, scrubAudio at a call.
    void goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                   bool scrubAudio) override;
    void enterFrame(long frame, bool scrubAudio) override;
    // Takes a fractional frame; passing the same value to goToFrame or enterFrame would convert it
    // to long and drop the fraction, 12.7 becoming 12.
    void timelineSeekToFrame(double frame) override;
    void play(double intervalMs) override;
    void stop() override;
    void goToBeginning() override;
    int currentFrameEnd() const override;
    void showStatusMessage(const QString& text) override;
    void repaintTimeline() override;
    void insertKeyFrame() override;
    void copyFrameInAndFrameOutToCurrentFrame() override;
    void moveFrameInAndFrameOutToCurrentFrame() override;
    void interpolateToCurrentFrame() override;
    void importAudioFile() override;
    void clearAudio() override;
    CTimelineWidget* timelineWidget() const override;
    bool setCurrentFrameStart(int frame) override;
    bool setCurrentFrameEnd(int frame) override;
    int currentFrameStart() const override;
    void updateAudioAlert() override;
    void stretchInterpolateToCurrentFrame() override;
    void reverseCopyFrameInAndFrameOutToCurrentFrame() override;
    void defineSelectedToFrameIn() override;
    void defineSelectedToFrameOut() override;
    void insertFrameOnCurrentFrameIndex() override;
    void removeFrameOnCurrentFrameIndex() override;
    void hookSelectedObjectsToAnimatedSegment() override;
    void makeSelectedBrushesFollowParentObjects() override;
    void invalidateSelectedToBackFrames() override;
    void fixSelectedToBackFrames() override;
    void fixSelectedToCurrentFrame() override;
    void invalidateSelectedAtCurrentFrame() override;
    void fixSelectedToFrontFrames() override;
    void invalidateSelectedToFrontFrames() override;
    CAudioSampleViewer* audioSampleViewer() const override;
    void selectGroupPoints(C2DMesh* group, bool clearFirst) override;
    void unselectGroupPoints(C2DMesh* group) override;
    void setGroupRowText(C2DMesh* group, const QString& text) override;
    void spotlightGroup(C2DMesh* group) override;
    QAction* animationAction(EAnimationAction which) const override;

private:
    CRenderWindow* m_window;
};
