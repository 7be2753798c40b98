#include "CTimelinePanel.h"

#include "CTimelineWidget.h"
#include "IAnimationCommands.h"

#include "audio/CAudioDevice.h"
#include "model/CDrawn.h"
#include "widgets/CSlider.h"
#include "widgets/CSpinBox.h"
#include "widgets/UiHelpers.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QPushButton* makePlaybackButton(QWidget* parent, const char* icon, int iconSize,
                                const QAction* action, void (*segmentStyle)(QWidget*))
{
    auto* button = new QPushButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(false);
    button->setObjectName(QStringLiteral("TimelineButtons"));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(actionButtonToolTip(action));
    segmentStyle(button);
    return button;
}

} // namespace

CTimelinePanel::CTimelinePanel(QWidget* parent) : QWidget(parent)
{
    m_timelineWidget = new CTimelineWidget(this);
    connect(m_timelineWidget, &CTimelineWidget::onUpdateStatus, this,
            &CTimelinePanel::onTimelineUpdateStatus);

    // TODO: the waveform view (CAudioSampleViewer) in the band above the grid once it exists.

    m_volumeSlider = new CSlider(Qt::Horizontal, this);
    m_volumeSlider->setMaximum(300);
    m_volumeSlider->setMinimum(0);
    m_volumeSlider->setValue(100);
    m_volumeSlider->setValueEditable(false);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    connect(m_volumeSlider, &CSlider::valueChanged, this,
            &CTimelinePanel::onAudioVolumeSliderChange);

    m_audioOnOffCheckBox = new QCheckBox(this);
    m_audioOnOffCheckBox->setFocusPolicy(Qt::NoFocus);
    m_audioOnOffCheckBox->setIconSize(QSize(25, 25));
    m_audioOnOffCheckBox->setToolTip(tr("Mute/Unmute audio"));
    m_audioOnOffCheckBox->setStyleSheet(QStringLiteral(
        "QCheckBox {background-color: transparent;}QCheckBox::indicator {width:20px; height: "
        "20px;}QCheckBox::indicator:checked {image:  url(:/images/audioOn.png);background-color: "
        "transparent; border: 0px;}QCheckBox::indicator:unchecked {image:  "
        "url(:/images/audioOff.png);background-color: transparent; border: 0px;}"));
    m_audioOnOffCheckBox->setChecked(true);
    connect(m_audioOnOffCheckBox, &QCheckBox::stateChanged, this,
            &CTimelinePanel::onAudioOnOffStateChanged);

    IAnimationCommands* commands = animationCommands();
    m_playButton =
        makePlaybackButton(this, ":images/btnPlayAnimation.png", 25,
                           commands->animationAction(EAnimationAction::Play), setLeftSegmentStyle);
    connect(m_playButton, &QPushButton::clicked, this, &CTimelinePanel::onPlayButtonClick);
    m_stopButton = makePlaybackButton(this, ":images/btnStopAnimation.png", 25,
                                      commands->animationAction(EAnimationAction::Stop),
                                      setMiddleSegmentStyle);
    connect(m_stopButton, &QPushButton::clicked, this, &CTimelinePanel::onStopButtonClick);
    m_rewindButton = makePlaybackButton(this, ":images/btnRewindAnimation.png", 25,
                                        commands->animationAction(EAnimationAction::GoToBeginning),
                                        setRightSegmentStyle);
    connect(m_rewindButton, &QPushButton::clicked, this, &CTimelinePanel::onRewindButtonClick);
    m_interpolateButton =
        makePlaybackButton(this, ":images/btnInterpolate.png", 16,
                           commands->animationAction(EAnimationAction::InterpolateAnimationFrames),
                           setRightSegmentStyle);
    connect(m_interpolateButton, &QPushButton::clicked, this,
            &CTimelinePanel::onInterpolateButtonClick);

    m_currentFrameSpinBox = new CSpinBox(this);
    m_currentFrameSpinBox->setMinimum(0);
    m_currentFrameSpinBox->setMaximum(2147483647);
    connect(m_currentFrameSpinBox, SIGNAL(valueChanged(int)), this,
            SLOT(onCurrentFrameSpinBoxChanged(int)));
    // TODO: the key-frame track tabs and their five buttons in the top band.
}

void CTimelinePanel::updateCurrentFrame()
{
    if (CDrawn* drawn = animationCommands()->animationDrawn()) {
        const QSignalBlocker blocker(m_currentFrameSpinBox);
        m_currentFrameSpinBox->setValue(drawn->currentFrame);
    }
    update();
    m_timelineWidget->update();
}

void CTimelinePanel::onPlayButtonClick(bool checked)
{
    Q_UNUSED(checked)
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || drawn->frameRate <= 0)
        return;
    animationCommands()->play(double(int(1000.0f / float(drawn->frameRate))));
}

void CTimelinePanel::onStopButtonClick(bool checked)
{
    Q_UNUSED(checked)
    animationCommands()->stop();
}

void CTimelinePanel::onRewindButtonClick(bool checked)
{
    Q_UNUSED(checked)
    animationCommands()->goToBeginning();
}

void CTimelinePanel::onInterpolateButtonClick(bool checked)
{
    Q_UNUSED(checked)
    animationCommands()->interpolateToCurrentFrame();
}

void CTimelinePanel::onCurrentFrameSpinBoxChanged(int value)
{
    if (0 <= value && value <= animationCommands()->currentFrameEnd())
        animationCommands()->goToFrame(value, true, true, true, true);
}

void CTimelinePanel::onTimelineUpdateStatus(QString text)
{
    animationCommands()->showStatusMessage(text);
}

void CTimelinePanel::onAudioVolumeSliderChange(int value)
{
    const float factor = float(value) / 100.0f;
    if (g_audioDevice)
        g_audioDevice->setVolume(factor);
    m_volumeSlider->setToolTipText(QString::asprintf("vol %3.2fx", double(factor)), true);
}

void CTimelinePanel::onAudioOnOffStateChanged(int state)
{
    if (g_audioDevice)
        g_audioDevice->setMuted(state == 0);
}

void CTimelinePanel::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    const int W = width();
    const int Q = height() / 4;
    m_audioOnOffCheckBox->setGeometry(1, 25, 25, 24);
    m_volumeSlider->setGeometry(26, 30, 62, 15);
    m_timelineWidget->setGeometry(90, 50, W - 90, 50);
    m_timelineWidget->update();
    m_playButton->setGeometry(0, 50, 30, Q);
    m_stopButton->setGeometry(30, 50, 30, Q);
    m_rewindButton->setGeometry(60, 50, 30, Q);
    m_currentFrameSpinBox->setGeometry(0, 78, 60, 21);
    m_interpolateButton->setGeometry(60, 78, 30, 21);
}
