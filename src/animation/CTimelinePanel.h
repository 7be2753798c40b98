// The strip under the canvas: the frame grid, the playback buttons, the current-frame box and
// the audio volume and on/off controls. It holds no animation state; every control forwards to
// the main window, the document or the audio device.
#pragma once

#include <QWidget>

class CSlider;
class CSpinBox;
class CTimelineWidget;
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
    [[nodiscard]] CSpinBox* currentFrameSpinBox() const { return m_currentFrameSpinBox; }
    [[nodiscard]] CSlider* volumeSlider() const { return m_volumeSlider; }
    [[nodiscard]] QCheckBox* audioOnOffCheckBox() const { return m_audioOnOffCheckBox; }
    [[nodiscard]] QPushButton* playButton() const { return m_playButton; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stopButton; }
    [[nodiscard]] QPushButton* rewindButton() const { return m_rewindButton; }
    [[nodiscard]] QPushButton* interpolateButton() const { return m_interpolateButton; }

    [[nodiscard]] QTabWidget* trackTabs() const { return m_trackTabs; }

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
    void onAudioVolumeSliderChange(int value);
    void onAudioOnOffStateChanged(int state);
    void onAddTrackButtonClick(bool checked);
    void onTabTacksCurrentChanged(int index);
    void onTabTacksClicked(int index);
    void onTabTacksCloseRequested(int index);
    void onTabCustomContextMenuRequested(QPoint pos);
    void onTabTrackRenameActionTriggered(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Asks for a track name; empty when cancelled or left empty.
    [[nodiscard]] QString askTrackName(const QString& proposed);
    // The current track changes to index: the old one's marks are stored first.
    void switchToTrack(int index);

    QMenu* m_trackMenu = nullptr;
    QTabWidget* m_trackTabs = nullptr;
    CTimelineWidget* m_timelineWidget = nullptr;
    CSlider* m_volumeSlider = nullptr;
    QCheckBox* m_audioOnOffCheckBox = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_rewindButton = nullptr;
    CSpinBox* m_currentFrameSpinBox = nullptr;
    QPushButton* m_interpolateButton = nullptr;
    QPushButton* m_addTrackButton = nullptr;
};
