// The "Animation" page of the right-hand panel: the document's play range and frame rate, and
// buttons for the playback, copy, interpolation and frame-content commands in four collapsible
// sections. While the pointer rests on a copy, interpolation or frame-content button the
// timeline highlights the frames the command would touch.
#pragma once

#include <QWidget>

class CHoverPushButtons;
class CSpinBox;
class CToolBox;
class QScrollArea;
class QSpinBox;

class CAnimationTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAnimationTabWidget(QWidget* parent);

    [[nodiscard]] QSpinBox* frameStartSpinBox() const;
    [[nodiscard]] QSpinBox* frameEndSpinBox() const;
    [[nodiscard]] QSpinBox* frameRateSpinBox() const;

public slots:
    void onFrameStartChanged(int value);
    void onFrameStopChanged(int value);
    void onFrameRateChanged(int value);
    void onPlayButtonClick(bool checked);
    void onStopButtonClick(bool checked);
    void onRewindButtonClick(bool checked);
    void onSyncToFpsButton(bool checked);
    void onMarkCopyInButtonClick(bool checked);
    void onMarkCopyOutButtonClick(bool checked);
    void onCopyInAndOutToCurrentButtonClick(bool checked);
    void onReverseCopyInAndOutToCurrentButtonClick(bool checked);
    void onMoveInAndOutToCurrentButtonClick(bool checked);
    void onInterpolateToCurrentButtonClick(bool checked);
    void onStretchInterpolateToCurrentButtonClick(bool checked);
    void onBtnInvalidadeCurrentFrameToBackClick(bool checked);
    void onBtnFixCurrentFrameToBack(bool checked);
    void onBtnFixCurrentFrameToCurrent(bool checked);
    void onBtnInvalidateCurrentFrame(bool checked);
    void onBtnFixCurrentFrameToFront(bool checked);
    void onBtnInvalidadeCurrentFrameToFront(bool checked);
    void onBtnInvalidadeCurrentFrameToBackEnter();
    void onBtnInvalidadeCurrentFrameToBackLeave();
    void onBtnFixCurrentFrameToBackEnter();
    void onBtnFixCurrentFrameToBackLeave();
    void onBtnFixCurrentFrameToCurrentEnter();
    void onBtnFixCurrentFrameToCurrentLeave();
    void onBtnFixCurrentFrameToFrontEnter();
    void onBtnFixCurrentFrameToFrontLeave();
    void onBtnInvalidadeCurrentFrameToFrontEnter();
    void onBtnInvalidadeCurrentFrameToFrontLeave();
    void btnMoveCopyOrReverseToCurrentEnter();
    void btnMoveCopyOrReverseToCurrentLeave();
    void btnInterpolateToCurrentEnter();
    void onBtnInvalidateCurrentFrameEnter();
    void onBtnInvalidateCurrentFrameLeave();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* createPropertiesPage();
    QWidget* createPlayControlPage();
    // The waveform view spans the timeline: frame end / frame rate seconds.
    void updateAudioDuration();
    void setTimelineHoverKind(int kind);

    CSpinBox* m_frameStartSpinBox = nullptr;
    CSpinBox* m_frameEndSpinBox = nullptr;
    CSpinBox* m_frameRateSpinBox = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    CToolBox* m_toolBox = nullptr;
    CHoverPushButtons* m_invalidateToBackButton = nullptr;
    CHoverPushButtons* m_fixToBackButton = nullptr;
    CHoverPushButtons* m_fixToCurrentButton = nullptr;
    CHoverPushButtons* m_invalidateCurrentButton = nullptr;
    CHoverPushButtons* m_fixToFrontButton = nullptr;
    CHoverPushButtons* m_invalidateToFrontButton = nullptr;
};

// The one animation tab, or null before it is made.
extern CAnimationTabWidget* g_animationTabWidget;
