// The timeline's audio strip: the document's clip as a waveform aligned with the frame grid,
// a play cursor, and the clip's remote control (play, stop, seek, offset drag, context menu).
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class CAudioSample;
class QAction;
class QCursor;
class QMenu;

class CAudioSampleViewer : public QWidget
{
    Q_OBJECT
public:
    explicit CAudioSampleViewer(QWidget* parent);
    ~CAudioSampleViewer() override;

    [[nodiscard]] CAudioSample* sample() const { return m_sample; }
    // The clip is the document's; the view only shows and controls it.
    void setSample(CAudioSample* sample);
    // Unregisters the clip from the device and forgets it; the offset returns to 0.
    void clearSample();

    [[nodiscard]] float duration() const { return m_duration; }
    void setDuration(float seconds);
    // Clip time = timeline time + audio offset, in seconds.
    [[nodiscard]] float audioOffset() const { return m_audioOffset; }
    void setAudioOffset(float seconds);
    [[nodiscard]] float frameWidth() const { return m_frameWidth; }
    void setFrameWidth(float frameWidth);
    [[nodiscard]] float scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(float frames);
    void setFrameWidthAndScrollOffset(float frameWidth, float frames);

    void startPlayback();
    void stopPlayback();
    [[nodiscard]] bool isPlaybackRunning() const { return m_playTimer.isActive(); }
    // Timeline seconds; with scrub, a short window of sound is heard at the new place.
    void seekTo(float seconds, bool scrub);
    void setPosition(float seconds);
    [[nodiscard]] float position() const { return m_position; }

    void setAudioCursor(bool audio);
    void setAlert(bool on, const QString& text);
    [[nodiscard]] bool isAlertShown() const { return m_alert; }
    void refreshToolTip();

    // 0 Default, 1 Phased; the choice is kept in the settings.
    [[nodiscard]] int viewerMode() const { return m_viewerMode; }
    void setViewerMode(int mode);
    void syncViewerModeChecks();

    [[nodiscard]] QMenu* contextMenu() const { return m_contextMenu; }
    [[nodiscard]] QAction* defaultModeAction() const { return m_defaultAction; }
    [[nodiscard]] QAction* phasedModeAction() const { return m_phasedAction; }

    // PCM frames recorded by the last redraw of the waveform image.
    [[nodiscard]] qint64 drawnFirstFrame() const { return m_drawnFirstFrame; }
    [[nodiscard]] qint64 drawnLastFrame() const { return m_drawnLastFrame; }
    [[nodiscard]] qint64 timelineStartFrame() const { return m_timelineStartFrame; }

signals:
    // A plain left press or drag: the timeline time under the mouse, seconds.
    void onNewPosition(float seconds);
    // An offset drag begins; both values are the current offset.
    void onNewSamplePosition(float oldOffset, float newOffset);
    void onMenuImportAudio();
    void onMenuClearAudio();
    void onMouseDown(Qt::MouseButtons buttons);
    void onMouseUp(Qt::MouseButtons buttons);

public slots:
    void onAnimationUpdate();
    void onImportAudioSampleAction(bool checked);
    void onImportAudioSampleAction();
    void onClearAudioSampleAction(bool checked);
    void onClearAudioSampleAction();
    void onChangeViewerTypeAction(bool checked);
    void onChangeViewerTypeAction();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The document's frame rate, 30 while there is no document.
    [[nodiscard]] float frameRate() const;
    void markDirty();
    void redrawImage(double startPx, float clipSpan);
    [[nodiscard]] bool isOffsetDragGesture(Qt::MouseButtons buttons) const;
    [[nodiscard]] float timelineTimeAt(int x) const;

    int m_viewerMode = 0;
    QMenu* m_contextMenu = nullptr;
    bool m_alert = false;
    QString m_alertText;
    QPixmap m_alertIcon;
    bool m_offsetDragging = false;
    float m_offsetAtPress = 0.0f;
    float m_position = 0.0f;
    qint64 m_timelineStartFrame = 0;
    qint64 m_drawnFirstFrame = -1;
    qint64 m_drawnLastFrame = -1;
    int m_startPxAtPress = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dirty = false;
    float m_duration = 10.0f;
    QImage m_waveformImage;
    CAudioSample* m_sample = nullptr; // not owned
    QTimer m_playTimer;
    float m_audioOffset = 0.0f;
    float m_frameWidth = 1.0f;
    float m_scrollOffset = 1.0f;
    QAction* m_phasedAction = nullptr;
    QAction* m_defaultAction = nullptr;
    std::unique_ptr<QCursor> m_audioCursor;
};
