// The strip under the canvas: the frame grid, the waveform view, the playback buttons, the
// current-frame box, the audio volume and on/off controls and the key-frame track tabs with their
// buttons. It holds no animation state; every control forwards to the main window, the
// document or the audio device.
#pragma once

#include <QWidget>

class CAudioSampleViewer;
class CDrawn;
class CSlider;
class CSpinBox;
class CTimelineWidget;
struct CTrack;
class QCheckBox;
class QMenu;
class QTabWidget;
class QPushButton;

class CTimelinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CTimelinePanel(QWidget* parent);

    [[nodiscard]] CTimelineWidget* timelineWidget() const { return m_timelineWidget; }
    [[nodiscard]] CAudioSampleViewer* audioSampleViewer() const { return m_audioSampleViewer; }
    [[nodiscard]] CSpinBox* currentFrameSpinBox() const { return m_currentFrameSpinBox; }
    [[nodiscard]] CSlider* volumeSlider() const { return m_volumeSlider; }
    [[nodiscard]] QCheckBox* audioOnOffCheckBox() const { return m_audioOnOffCheckBox; }
    [[nodiscard]] QPushButton* playButton() const { return m_playButton; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stopButton; }
    [[nodiscard]] QPushButton* rewindButton() const { return m_rewindButton; }
    [[nodiscard]] QPushButton* interpolateButton() const { return m_interpolateButton; }

    [[nodiscard]] QTabWidget* trackTabs() const { return m_trackTabs; }
    [[nodiscard]] QPushButton* addTrackButton() const { return m_addTrackButton; }
    [[nodiscard]] QPushButton* addToTrackButton() const { return m_addToTrackButton; }
    [[nodiscard]] QPushButton* removeFromTrackButton() const { return m_removeFromTrackButton; }
    [[nodiscard]] QPushButton* selectFromTrackButton() const { return m_selectFromTrackButton; }
    [[nodiscard]] QPushButton* unselectFromTrackButton() const { return m_unselectFromTrackButton; }

    // Shows the document's current frame in the frame box without moving to it.
    void updateCurrentFrame();
    // One tab per document track, the current one selected; then its marks are loaded.
    void rebuildTrackTabs();
    // The working key-frame list becomes the current track's marks.
    void loadCurrentTrackPoints();

public slots:
    void onPlayButtonClick(bool checked);
    void onStopButtonClick(bool checked);
    void onRewindButtonClick(bool checked);
    void onInterpolateButtonClick(bool checked);
    void onCurrentFrameSpinBoxChanged(int value);
    void onTimelineUpdateStatus(QString text);
    void onAudioViewerNewPosition(float seconds);
    void onAudioViewerMouseDown(Qt::MouseButtons buttons);
    void onAudioViewerMouseUp(Qt::MouseButtons buttons);
    void onAudioSamplePositionChange(float oldOffset, float newOffset);
    void onMenuImportAudio();
    void onMenuClearAudio();
    void onAudioVolumeSliderChange(int value);
    void onAudioOnOffStateChanged(int state);
    void onAddTrackButtonClick(bool checked);
    void onAddToTrackGroupButtonClick(bool checked);
    void onRemoveFromTrackGroupButtonClick(bool checked);
    void onSelectFromTrackButtonClick(bool checked);
    void onUnselectFromTrackButtonClick(bool checked);
    void onTabTacksCurrentChanged(int index);
    void onTabTacksClicked(int index);
    void onTabTacksCloseRequested(int index);
    void onTabCustomContextMenuRequested(QPoint pos);
    void onTabTrackRenameActionTriggered(bool checked);
    void onTabBarDoubleClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createAudioControls();
    void createPlaybackControls();
    void createTrackTabs();
    // Adds a track's tab at the end; returns its index.
    int addTrackTab(const QString& name);
    // Shows a track's name on its tab, as typed, and whole in the tab's tool tip.
    void showTrackName(int index, const QString& name);
    void createTrackButtons();
    // Asks for a track name; empty when cancelled or left empty.
    [[nodiscard]] QString askTrackName(const QString& proposed);
    // The current track changes to index: the old one's marks are stored first.
    void switchToTrack(int index);
    // The current track, null when the document has none.
    [[nodiscard]] CTrack* currentTrack() const;
    // Gives the current track its group (named like it) when it has none; with groupOnly
    // false the selected points then join the group once each.
    void addSelectedPointsToCurrentTrack(bool groupOnly);
    void removeSelectedPointsFromCurrentTrack();
    void selectCurrentTrackPoints();
    void unselectCurrentTrackPoints();
    void spotlightCurrentTrack();

    QMenu* m_trackMenu = nullptr;
    QTabWidget* m_trackTabs = nullptr;
    CAudioSampleViewer* m_audioSampleViewer = nullptr;
    CTimelineWidget* m_timelineWidget = nullptr;
    CSlider* m_volumeSlider = nullptr;
    QCheckBox* m_audioOnOffCheckBox = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_rewindButton = nullptr;
    CSpinBox* m_currentFrameSpinBox = nullptr;
    QPushButton* m_interpolateButton = nullptr;
    QPushButton* m_addTrackButton = nullptr;
    QPushButton* m_addToTrackButton = nullptr;
    QPushButton* m_removeFromTrackButton = nullptr;
    QPushButton* m_selectFromTrackButton = nullptr;
    QPushButton* m_unselectFromTrackButton = nullptr;
    int m_viewerMouseButtons = 0;
    // The document whose offset drag took a step at the press, and the snapshots taken before
    // it: the release drops the step when the drag left the offset where it was.
    CDrawn* m_offsetDragDrawn = nullptr;
    quint64 m_offsetDragSerial = 0;
};
