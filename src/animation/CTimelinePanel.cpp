#include "CTimelinePanel.h"

#include "CTimelineWidget.h"
#include "IAnimationCommands.h"

#include "audio/CAudioDevice.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CTrack.h"
#include "widgets/CSlider.h"
#include "widgets/CSpinBox.h"
#include "widgets/UiHelpers.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

#include <QPushButton>
#include <algorithm>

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

    m_trackTabs = new QTabWidget(this);
    m_trackTabs->addTab(new QWidget(m_trackTabs), QIcon(QStringLiteral(":images/groupTrack.png")),
                        QStringLiteral("Default"));
    m_trackTabs->setTabsClosable(true);
    m_trackTabs->setMovable(false);
    m_trackTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_trackTabs, &QTabWidget::currentChanged, this,
            &CTimelinePanel::onTabTacksCurrentChanged);
    connect(m_trackTabs, &QTabWidget::tabBarClicked, this, &CTimelinePanel::onTabTacksClicked);
    connect(m_trackTabs, &QTabWidget::tabCloseRequested, this,
            &CTimelinePanel::onTabTacksCloseRequested);
    connect(m_trackTabs, &QWidget::customContextMenuRequested, this,
            &CTimelinePanel::onTabCustomContextMenuRequested);
    m_trackMenu = new QMenu(m_trackTabs);
    QAction* rename = m_trackMenu->addAction(tr("Rename track"));
    connect(rename, &QAction::triggered, this, &CTimelinePanel::onTabTrackRenameActionTriggered);

    // TODO: the four group buttons of the track (add, remove, select and unselect its points)
    // once the groups tree exists.
    m_addTrackButton = new QPushButton(this);
    m_addTrackButton->setFocusPolicy(Qt::NoFocus);
    m_addTrackButton->setCheckable(false);
    m_addTrackButton->setIcon(QIcon(QStringLiteral(":images/trackIcon.png")));
    m_addTrackButton->setIconSize(QSize(19, 19));
    m_addTrackButton->setObjectName(QStringLiteral("TimelineButtons"));
    m_addTrackButton->setToolTip(tr("Add new track"));
    setSingleSegmentStyle(m_addTrackButton);
    connect(m_addTrackButton, &QPushButton::clicked, this, &CTimelinePanel::onAddTrackButtonClick);
}

void CTimelinePanel::rebuildTrackTabs()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    {
        const QSignalBlocker blocker(m_trackTabs);
        while (m_trackTabs->count() > 0) {
            QWidget* page = m_trackTabs->widget(0);
            m_trackTabs->removeTab(0);
            delete page;
        }
        for (const CTrack& track : std::as_const(drawn->tracks))
            m_trackTabs->addTab(new QWidget(m_trackTabs),
                                QIcon(QStringLiteral(":images/groupTrack.png")), track.name);
        m_trackTabs->setCurrentIndex(drawn->currentTrackIndex);
    }
    loadCurrentTrackPoints();
}

void CTimelinePanel::loadCurrentTrackPoints()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || drawn->tracks.isEmpty())
        return;
    const int index =
        std::max(0, std::min(drawn->currentTrackIndex, int(drawn->tracks.size()) - 1));
    drawn->keyFrames = drawn->tracks[index].keyFrames;
    m_timelineWidget->update();
}

void CTimelinePanel::switchToTrack(int index)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || index < 0 || index == drawn->currentTrackIndex)
        return;
    animationCommands()->commitDrawn();
    drawn->storeCurrentTrackPoints();
    drawn->currentTrackIndex = index;
}

void CTimelinePanel::onTabTacksCurrentChanged(int index)
{
    switchToTrack(index);
    loadCurrentTrackPoints();
}

void CTimelinePanel::onTabTacksClicked(int index)
{
    switchToTrack(index);
    if (index >= 0 && m_trackTabs->currentIndex() != index)
        m_trackTabs->setCurrentIndex(index);
    loadCurrentTrackPoints();
}

QString CTimelinePanel::askTrackName(const QString& proposed)
{
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("New Keyframe Track"), tr("Track name:"),
                                               QLineEdit::Normal, proposed, &accepted);
    return accepted ? name : QString();
}

void CTimelinePanel::onAddTrackButtonClick(bool)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    const QString name = askTrackName(QStringLiteral("Default"));
    if (name.isEmpty())
        return;
    animationCommands()->commitDrawn();
    drawn->storeCurrentTrackPoints();
    const int index = m_trackTabs->addTab(new QWidget(m_trackTabs),
                                          QIcon(QStringLiteral(":images/groupTrack.png")), name);
    drawn->tracks.append(CTrack::named(name));
    m_trackTabs->setCurrentIndex(index);
    // TODO: the track's own group of points in the groups tree once it exists.
}

void CTimelinePanel::onTabTacksCloseRequested(int index)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    if (drawn->tracks.size() <= 1) {
        QMessageBox box(QMessageBox::Warning, tr("Wait a minute!"),
                        tr("You can't delete your only track."), QMessageBox::Ok);
        box.exec();
        return;
    }
    if (QMessageBox::question(this, tr("Hold on!"),
                              tr("Are you really sure you want to delete this track?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    animationCommands()->commitDrawn();
    if (index != m_trackTabs->currentIndex())
        drawn->storeCurrentTrackPoints();
    {
        // The records are settled below; the tab widget's own change of tab must not store or
        // load by the old numbering.
        const QSignalBlocker blocker(m_trackTabs);
        QWidget* page = m_trackTabs->widget(index);
        m_trackTabs->removeTab(index);
        delete page;
    }
    if (index >= 0 && index < drawn->tracks.size())
        drawn->tracks.remove(index);
    drawn->currentTrackIndex = m_trackTabs->currentIndex();
    loadCurrentTrackPoints();
}

void CTimelinePanel::onTabCustomContextMenuRequested(QPoint pos)
{
    m_trackMenu->popup(m_trackTabs->mapToGlobal(pos));
}

void CTimelinePanel::onTabTrackRenameActionTriggered(bool)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    const int index = drawn ? drawn->currentTrackIndex : -1;
    if (index < 0 || index >= drawn->tracks.size())
        return;
    const QString name = askTrackName(drawn->tracks[index].name);
    if (name.isEmpty())
        return;
    animationCommands()->commitDrawn();
    drawn->tracks[index].name = name;
    m_trackTabs->setTabText(index, name);
    // The bound group is renamed too, so the name survives saving and reopening.
    if (C2DMesh* group = drawn->tracks[index].group)
        group->name = name;
    // TODO: the group's row in the groups tree follows once the tree exists.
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
    m_trackTabs->setGeometry(90, 0, W - 90, 24);
    m_addTrackButton->setGeometry(0, 0, 18, Q);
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
