// The main window's side of the timeline's commands: forwards each one to the window.
#pragma once

#include "animation/IAnimationCommands.h"

class CRenderWindow;

class CWindowAnimationCommands : public IAnimationCommands
{
public:
    explicit CWindowAnimationCommands(CRenderWindow* window) : m_window(window) {}

    CDrawn* animationDrawn() const override;
    void commitDrawn() override;
    void goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                   bool scrubAudio) override;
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
    QAction* playAction() const override;
    QAction* stopAction() const override;
    QAction* goToBeginningAction() const override;
    QAction* interpolateAnimationFramesAction() const override;

private:
    CRenderWindow* m_window;
};
