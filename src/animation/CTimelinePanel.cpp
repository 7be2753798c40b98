/*
 * Lays out the timeline's controls and turns their signals into calls on animationCommands() and
 * edits of the current drawing, which is fetched anew for each action. A tab's index is also the
 * index of its record in drawn->tracks. The keys being worked on sit in drawn->keyFrames: they are
 * stored into the current track before currentTrackIndex moves, and loadCurrentTrackPoints then
 * copies in those of the new track. Edits of tracks and groups call commitDrawn() first, so that
 * the snapshot holds the state before the change; a pointer to a track record must be looked up
 * again after it.
 */
#include "CTimelinePanel.h"

#include "CAudioSampleViewer.h"
#include "CTimelineWidget.h"
#include "IAnimationCommands.h"

#include "audio/CAudioDevice.h"
#include "base/BlankName.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CTrack.h"
#include "model/IGroupsView.h"
#include "widgets/CSlider.h"
#include "widgets/CSpinBox.h"
#include "widgets/LineBreaks.h"
#include "widgets/UiHelpers.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The scrub cursor is shown only where scrubbing can be heard.
bool isScrubbingShown()
{
    // Device and settings may each be absent; the scrub cursor then stays off.
    return g_audioDevice && CLumevoraSettings::instance &&
           CLumevoraSettings::instance->useAudioScrubbing();
}

QPushButton* makePlaybackButton(QWidget* parent, const char* icon, int iconSize,
                                const QAction* action, void (*segmentStyle)(QWidget*))
{
    auto* button = new QPushButton(parent);
    // Clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(false);
    button->setObjectName(QStringLiteral("TimelineButtons"));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(actionButtonToolTip(action));
    segmentStyle(button);
    return button;
}

// One row of the track button table. The tool tip is kept untranslated and goes through tr() when
// the button is made, so the table can be a constant.
struct TrackButton
{
    const char* icon;
    const char* toolTip;
    void (*segmentStyle)(QWidget*);
    void (CTimelinePanel::*slot)(bool);
};

// The rows must stay in the order of the member list in createTrackButtons(), which pairs them by
// index. The styles follow the position as well: left end, middle parts, right end.
const TrackButton kTrackButtons[] = {
    {":images/trackIcon.png", QT_TRANSLATE_NOOP("CTimelinePanel", "Add new track"),
     setLeftSegmentStyle, &CTimelinePanel::onAddTrackButtonClick},
    {":images/addTotrackIcon.png",
     QT_TRANSLATE_NOOP("CTimelinePanel", "Add selected points to current track"),
     setMiddleSegmentStyle, &CTimelinePanel::onAddToTrackGroupButtonClick},
    {":images/removeFromtrackIcon.png",
     QT_TRANSLATE_NOOP("CTimelinePanel", "Remove selected points from current track"),
     setMiddleSegmentStyle, &CTimelinePanel::onRemoveFromTrackGroupButtonClick},
    {":images/selectFromTrackIcon.png",
     QT_TRANSLATE_NOOP("CTimelinePanel", "Add track group points to selection"),
     setMiddleSegmentStyle, &CTimelinePanel::onSelectFromTrackButtonClick},
    {":images/unselectFromTackIcon.png",
     QT_TRANSLATE_NOOP("CTimelinePanel", "Remove track group points from selection"),
     setRightSegmentStyle, &CTimelinePanel::onUnselectFromTrackButtonClick}};

} // namespace

CTimelinePanel::CTimelinePanel(QWidget* parent) : QWidget(parent)
{
    // The grid comes first: createAudioControls() reads its frame width and scroll offset and
    // connects to its view changes.
    m_timelineWidget = new CTimelineWidget(this);
    connect(m_timelineWidget, &CTimelineWidget::onUpdateStatus, this,
            &CTimelinePanel::onTimelineUpdateStatus);

    createAudioControls();
    createPlaybackControls();
    createTrackTabs();
    createTrackButtons();
}

// The waveform strip under the grid, its volume slider and its mute switch.
void CTimelinePanel::createAudioControls()
{
    m_audioSampleViewer = new CAudioSampleViewer(this);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onNewPosition, this,
            &CTimelinePanel::onAudioViewerNewPosition);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onMouseDown, this,
            &CTimelinePanel::onAudioViewerMouseDown);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onMouseUp, this,
            &CTimelinePanel::onAudioViewerMouseUp);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onNewSamplePosition, this,
            &CTimelinePanel::onAudioSamplePositionChange);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onMenuImportAudio, this,
            &CTimelinePanel::onMenuImportAudio);
    connect(m_audioSampleViewer, &CAudioSampleViewer::onMenuClearAudio, this,
            &CTimelinePanel::onMenuClearAudio);
    // The strip starts aligned with the grid and follows its zoom and scrolling.
    m_audioSampleViewer->setFrameWidthAndScrollOffset(m_timelineWidget->frameWidth(),
                                                      m_timelineWidget->scrollOffset());
    connect(m_timelineWidget, &CTimelineWidget::onViewChanged, m_audioSampleViewer,
            &CAudioSampleViewer::setFrameWidthAndScrollOffset);

    m_volumeSlider = new CSlider(Qt::Horizontal, this);
    // The slider counts in percent: 100 is the unchanged volume and 300 three times as loud.
    m_volumeSlider->setMaximum(300);
    m_volumeSlider->setMinimum(0);
    m_volumeSlider->setValue(100);
    m_volumeSlider->setValueEditable(false);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    // Connected after the initial value is set, so building the panel does not touch the device's
    // volume. The mute switch below keeps the same order.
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
}

void CTimelinePanel::createPlaybackControls()
{
    using A = EAnimationAction;
    // Each row holds a pointer to the member that receives the button, so the loop below can
    // create, connect and store all of them alike.
    const struct
    {
        QPushButton* CTimelinePanel::*button;
        const char* icon;
        int iconSize;
        EAnimationAction action; // the menu entry whose tip and shortcut the button shows
        void (*segmentStyle)(QWidget*);
        void (CTimelinePanel::*slot)(bool);
    } rows[] = {
        {&CTimelinePanel::m_playButton, ":images/btnPlayAnimation.png", 25, A::Play,
         setLeftSegmentStyle, &CTimelinePanel::onPlayButtonClick},
        {&CTimelinePanel::m_stopButton, ":images/btnStopAnimation.png", 25, A::Stop,
         setMiddleSegmentStyle, &CTimelinePanel::onStopButtonClick},
        {&CTimelinePanel::m_rewindButton, ":images/btnRewindAnimation.png", 25, A::GoToBeginning,
         setRightSegmentStyle, &CTimelinePanel::onRewindButtonClick},
        {&CTimelinePanel::m_interpolateButton, ":images/btnInterpolate.png", 16,
         A::InterpolateAnimationFrames, setRightSegmentStyle,
         &CTimelinePanel::onInterpolateButtonClick},
    };
    // Used without a test for null: the animation commands must be in place before the panel is
    // built.
    IAnimationCommands* commands = animationCommands();
    for (const auto& row : rows) {
        QPushButton* button = makePlaybackButton(
            this, row.icon, row.iconSize, commands->animationAction(row.action), row.segmentStyle);
        connect(button, &QPushButton::clicked, this, row.slot);
        this->*row.button = button;
    }

    m_currentFrameSpinBox = new CSpinBox(this);
    m_currentFrameSpinBox->setMinimum(0);
    // The spin box itself sets no practical upper limit; onCurrentFrameSpinBoxChanged() checks the
    // value against the current end of the animation.
    m_currentFrameSpinBox->setMaximum(2147483647);
    connect(m_currentFrameSpinBox, SIGNAL(valueChanged(int)), this,
            SLOT(onCurrentFrameSpinBoxChanged(int)));
}

// The widest a track's tab shows its name, in characters of average width.
constexpr int kLongestTrackTab = 30;

// Appends a tab and returns its index. The page is an empty placeholder, since one timeline widget
// serves all tracks; the caption is set by showTrackName(), so new and renamed tabs look alike.
int CTimelinePanel::addTrackTab(const QString& name)
{
    const int index = m_trackTabs->addTab(
        new QWidget(m_trackTabs), QIcon(QStringLiteral(":images/groupTrack.png")), QString());
    showTrackName(index, name);
    return index;
}

void CTimelinePanel::showTrackName(int index, const QString& name)
{
    // The tab shows the name as typed ("&" included). A long one shows its middle elided, so
    // that its tab leaves room for the others; the tool tip holds it whole.
    const QFontMetrics metrics(m_trackTabs->tabBar()->font());
    // With an average character 7 pixels wide the limit is 210 pixels; a name that fits comes back
    // unchanged.
    const QString shown =
        metrics.elidedText(name, Qt::ElideMiddle, kLongestTrackTab * metrics.averageCharWidth());
    m_trackTabs->setTabText(index, captionText(shown));
    m_trackTabs->setTabToolTip(index, wholeToolTip(name));
}

// One tab per track, with a menu to rename it.
void CTimelinePanel::createTrackTabs()
{
    m_trackTabs = new QTabWidget(this);
    // Added before the signals are connected: the first tab becomes current at once, and that must
    // not reach the track slots. rebuildTrackTabs() later replaces it with the drawing's own
    // tracks.
    addTrackTab(QStringLiteral("Default"));
    m_trackTabs->setTabsClosable(true);
    // Moving a tab would break the match between tab index and track index.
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

    connect(m_trackTabs, &QTabWidget::tabBarDoubleClicked, this,
            &CTimelinePanel::onTabBarDoubleClicked);
}

void CTimelinePanel::createTrackButtons()
{
    QPushButton** const trackButtons[] = {&m_addTrackButton, &m_addToTrackButton,
                                          &m_removeFromTrackButton, &m_selectFromTrackButton,
                                          &m_unselectFromTrackButton};
    // This catches a differing number of entries, not a differing order.
    static_assert(std::size(trackButtons) == std::size(kTrackButtons));
    for (size_t i = 0; i < std::size(kTrackButtons); ++i) {
        const TrackButton& entry = kTrackButtons[i];
        auto* button = new QPushButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(false);
        button->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        button->setIconSize(QSize(19, 19));
        button->setObjectName(QStringLiteral("TimelineButtons"));
        button->setToolTip(tr(entry.toolTip));
        entry.segmentStyle(button);
        connect(button, &QPushButton::clicked, this, entry.slot);
        *trackButtons[i] = button;
    }
}

// Makes the tabs match drawn->tracks after the list has changed as a whole. Without a drawing the
// old tabs stay.
void CTimelinePanel::rebuildTrackTabs()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    {
        // Removing and adding tabs changes the current one several times. Let through, those
        // signals would run switchToTrack(), which would commit and store keys under passing
        // indexes.
        const QSignalBlocker blocker(m_trackTabs);
        while (m_trackTabs->count() > 0) {
            // removeTab() does not delete the page, so it is fetched first and deleted here.
            QWidget* page = m_trackTabs->widget(0);
            m_trackTabs->removeTab(0);
            delete page;
        }
        for (const CTrack& track : std::as_const(drawn->tracks))
            addTrackTab(track.name);
        m_trackTabs->setCurrentIndex(drawn->currentTrackIndex);
    }
    loadCurrentTrackPoints();
}

// Copies the current track's stored keys into the working list, replacing what is there. Unsaved
// keys must therefore be stored before the track changes.
void CTimelinePanel::loadCurrentTrackPoints()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || drawn->tracks.isEmpty())
        return;
    // An index outside the list is clamped for this reading only: with 3 tracks, 5 reads track 2
    // and -1 reads track 0, while currentTrackIndex keeps its value.
    const int index =
        std::max(0, std::min(drawn->currentTrackIndex, int(drawn->tracks.size()) - 1));
    drawn->keyFrames = drawn->tracks[index].keyFrames;
    m_timelineWidget->update();
}

// Makes another track current without loading its keys; the callers do that next. An index of -1,
// as for a click beside the tabs, or the track already current changes nothing and takes no
// snapshot.
void CTimelinePanel::switchToTrack(int index)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || index < 0 || index == drawn->currentTrackIndex)
        return;
    // The order matters: the snapshot comes before any change, and the keys are stored while
    // currentTrackIndex still names the track they belong to.
    animationCommands()->commitDrawn();
    drawn->storeCurrentTrackPoints();
    drawn->currentTrackIndex = index;
}

void CTimelinePanel::onTabTacksCurrentChanged(int index)
{
    switchToTrack(index);
    loadCurrentTrackPoints();
}

// A click is reported for the right button too, so the track under the pointer becomes current
// before the menu opens and a rename applies to it. If the tab widget then reports its own change
// of tab, switchToTrack() finds the index already set and does not commit twice.
void CTimelinePanel::onTabTacksClicked(int index)
{
    switchToTrack(index);
    if (index >= 0 && m_trackTabs->currentIndex() != index)
        m_trackTabs->setCurrentIndex(index);
    loadCurrentTrackPoints();
}

// Returns an empty string both when the user cancels and when the name is blank, and the callers
// treat either as no change. Only the blank name is answered with a message.
QString CTimelinePanel::askTrackName(const QString& proposed)
{
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("New Keyframe Track"), tr("Track name:"),
                                               QLineEdit::Normal, proposed, &accepted);
    if (!accepted)
        return QString();
    if (isBlankName(name)) {
        tellBlankName(this, blankNameText(name));
        return QString();
    }
    return keptName(name);
}

void CTimelinePanel::onAddTrackButtonClick(bool)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    // The name is asked for before anything is touched, so cancelling leaves neither a snapshot
    // nor a tab.
    const QString name = askTrackName(QStringLiteral("Default"));
    if (name.isEmpty())
        return;
    animationCommands()->commitDrawn();
    drawn->storeCurrentTrackPoints();
    const int index = addTrackTab(name);
    drawn->tracks.append(CTrack::named(name));
    // With two tracks before, the new index is 2. The change of tab runs switchToTrack() and loads
    // the new track's keys, so the record must already be in the list; otherwise the clamp would
    // load the keys of track 1.
    m_trackTabs->setCurrentIndex(index);
    // Group only: the new track gets its group, but the selected points are not put into it.
    addSelectedPointsToCurrentTrack(true);
}

void CTimelinePanel::onTabTacksCloseRequested(int index)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    // At least one track has to remain, as the working keys need a record to be stored in.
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
    // Taken after the question, so a refusal leaves no snapshot.
    animationCommands()->commitDrawn();
    // When another tab is closed, the current track lives on and its working keys must reach its
    // record before the reload below overwrites them. When the current tab is closed, its keys go
    // with it.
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
    // The tab widget has already renumbered: with tab 2 current, closing tab 0 makes it tab 1,
    // which is the place of its record after the removal too.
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
    // Without a drawing the index is -1, so the first test also keeps the second from using a null
    // pointer.
    if (index < 0 || index >= drawn->tracks.size())
        return;
    const QString name = askTrackName(drawn->tracks[index].name);
    if (name.isEmpty())
        return;
    animationCommands()->commitDrawn();
    drawn->tracks[index].name = name;
    showTrackName(index, name);
    // The bound group is renamed too, so the name survives saving and reopening.
    if (C2DMesh* group = drawn->tracks[index].group) {
        group->name = name;
        animationCommands()->setGroupRowText(group, name);
    }
}

// Returns a pointer into drawn->tracks, or null without a drawing or with an index outside the
// list. It is meant for immediate use: adding or removing tracks, or a snapshot, can leave it
// outdated.
CTrack* CTimelinePanel::currentTrack() const
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn || drawn->currentTrackIndex < 0 || drawn->currentTrackIndex >= drawn->tracks.size())
        return nullptr;
    return &drawn->tracks[drawn->currentTrackIndex];
}

// Works in two stages: first it gives the track a group if it has none, named after the track and
// entered in the groups view, then it adds the selected points. With groupOnly it stops after the
// first.
void CTimelinePanel::addSelectedPointsToCurrentTrack(bool groupOnly)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    CTrack* track = currentTrack();
    if (!track)
        return;
    if (!track->group) {
        animationCommands()->commitDrawn();
        // The snapshot copies the tracks: the record is looked up again afterwards.
        track = currentTrack();
        track->group = drawn->createGroup(nullptr, track->name, false);
        if (IGroupsView* tree = drawn->groupsView()) {
            tree->addGroupItem(track->group);
            tree->updateGroupItem(track->group, false, true);
        }
    }
    if (groupOnly)
        return;
    // A separate snapshot for the points: when the group was just created, this one already
    // contains it, still without the new members.
    animationCommands()->commitDrawn();
    track = currentTrack();
    if (C2DMesh* selection = drawn->selectionMesh())
        track->group->appendVerticesOf(selection, true);
    // Adding the same selection twice therefore leaves each point in the group once.
    track->group->removeDuplicateVertices();
}

void CTimelinePanel::removeSelectedPointsFromCurrentTrack()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    CTrack* track = currentTrack();
    if (!track || !track->group)
        return;
    // The group's address is copied out of the record before the snapshot, so the record need not
    // be looked up again afterwards.
    C2DMesh* group = track->group;
    animationCommands()->commitDrawn();
    C2DMesh* selection = drawn->selectionMesh();
    if (!selection)
        return;
    // A set keeps the test for each member quick even when group and selection are both large.
    const QSet<C2DVertex*> selected(selection->vertices.begin(), selection->vertices.end());
    auto& members = group->vertices;
    // The remaining members keep their order: from a, b, c, d with b and d selected, a and c are
    // left. The points leave only the group's list; they are not deleted.
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&selected](C2DVertex* v) { return selected.contains(v); }),
                  members.end());
}

// A track may have no group yet; selecting, unselecting and spotlighting then do nothing.
void CTimelinePanel::selectCurrentTrackPoints()
{
    if (CTrack* track = currentTrack(); track && track->group)
        animationCommands()->selectGroupPoints(track->group, false);
}

void CTimelinePanel::unselectCurrentTrackPoints()
{
    if (CTrack* track = currentTrack(); track && track->group)
        animationCommands()->unselectGroupPoints(track->group);
}

void CTimelinePanel::spotlightCurrentTrack()
{
    if (CTrack* track = currentTrack(); track && track->group)
        animationCommands()->spotlightGroup(track->group);
}

void CTimelinePanel::onAddToTrackGroupButtonClick(bool)
{
    addSelectedPointsToCurrentTrack(false);
}

void CTimelinePanel::onRemoveFromTrackGroupButtonClick(bool)
{
    removeSelectedPointsFromCurrentTrack();
}

void CTimelinePanel::onSelectFromTrackButtonClick(bool)
{
    selectCurrentTrackPoints();
}

void CTimelinePanel::onUnselectFromTrackButtonClick(bool)
{
    unselectCurrentTrackPoints();
}

// The index is not needed: the press that begins a double click has already made that tab current.
void CTimelinePanel::onTabBarDoubleClicked(int)
{
    spotlightCurrentTrack();
}

// Shows the drawing's current frame after it has changed elsewhere. The spin box is silenced
// meanwhile, since its signal would enter the same frame again.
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
    // The time per frame is cut to whole milliseconds: 24 frames per second give 41.67, so 41. The
    // test above keeps a rate of 0 out of the division.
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
    // A number past the end is ignored rather than clamped: with the end at 100, entering 101
    // leaves the current frame as it is.
    if (0 <= value && value <= animationCommands()->currentFrameEnd())
        animationCommands()->enterFrame(value, true);
}

void CTimelinePanel::onTimelineUpdateStatus(QString text)
{
    animationCommands()->showStatusMessage(text);
}

// Converts a position in the sound to the nearest frame within the animation's range: at 24 frames
// per second, 1.48 seconds are 35.52 and give frame 36, or 30 if the animation ends there.
void CTimelinePanel::onAudioViewerNewPosition(float seconds)
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    // Clamped here too, so that synced playback restarts its clock from the frame shown.
    const long frame = std::clamp<long>(std::lround(float(drawn->frameRate) * seconds),
                                        drawn->frameStart, drawn->frameEnd);
    animationCommands()->goToFrame(frame, false, true, true, true);
    animationCommands()->timelineSeekToFrame(double(frame));
}

void CTimelinePanel::onAudioViewerMouseDown(Qt::MouseButtons buttons)
{
    // Kept for the release, which compares these buttons and not its own argument to learn whether
    // a left press had turned the cursor on.
    m_viewerMouseButtons = int(buttons);
    if (isScrubbingShown() && buttons == Qt::LeftButton)
        m_audioSampleViewer->setAudioCursor(true);
}

void CTimelinePanel::onAudioViewerMouseUp(Qt::MouseButtons buttons)
{
    if (isScrubbingShown() && m_viewerMouseButtons == Qt::LeftButton)
        m_audioSampleViewer->setAudioCursor(false);
    m_viewerMouseButtons = int(buttons);
    // A press without a move, or a drag that came back where it began, is no step.
    CDrawn* drawn = std::exchange(m_offsetDragDrawn, nullptr);
    // The drawing may have been replaced during the drag, so the remembered pointer is used only
    // if it is still the current one. The exchange has cleared it, so a later release without a
    // new drag drops nothing.
    if (drawn && drawn == animationCommands()->animationDrawn())
        drawn->dropCommitIfUnchangedSince(m_offsetDragSerial);
}

// Takes a snapshot as the sound's offset is dragged. The serial is read before commitDrawn(), so
// it marks the state ahead of this step, and onAudioViewerMouseUp() can drop the step if nothing
// has changed since.
void CTimelinePanel::onAudioSamplePositionChange(float, float)
{
    m_offsetDragDrawn = animationCommands()->animationDrawn();
    if (m_offsetDragDrawn)
        m_offsetDragSerial = m_offsetDragDrawn->commitSerial();
    animationCommands()->commitDrawn();
}

void CTimelinePanel::onMenuImportAudio()
{
    animationCommands()->importAudioFile();
}

void CTimelinePanel::onMenuClearAudio()
{
    animationCommands()->clearAudio();
}

// Turns percent into a factor: 150 becomes 1.5 and the tip "vol 1.50x". The tip is updated even
// when there is no audio device.
void CTimelinePanel::onAudioVolumeSliderChange(int value)
{
    const float factor = float(value) / 100.0f;
    if (g_audioDevice)
        g_audioDevice->setVolume(factor);
    m_volumeSlider->setToolTipText(QString::asprintf("vol %3.2fx", double(factor)), true);
}

void CTimelinePanel::onAudioOnOffStateChanged(int state)
{
    // State 0 is unchecked, the position that shows the "audio off" picture.
    if (g_audioDevice)
        g_audioDevice->setMuted(state == 0);
}

// The left column is 90 pixels wide, filled by five track buttons of 18 or three playback buttons
// of 30. To its right lie the tabs, the waveform and the grid. The rows sit at fixed heights that
// add up to 100; only the track and playback buttons scale, being 25 high in a panel of 100.
void CTimelinePanel::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    const int W = width();
    const int Q = height() / 4;
    m_trackTabs->setGeometry(90, 0, W - 90, 24);
    m_addTrackButton->setGeometry(0, 0, 18, Q);
    m_addToTrackButton->setGeometry(18, 0, 18, Q);
    m_removeFromTrackButton->setGeometry(36, 0, 18, Q);
    m_selectFromTrackButton->setGeometry(54, 0, 18, Q);
    m_unselectFromTrackButton->setGeometry(72, 0, 18, Q);
    m_audioOnOffCheckBox->setGeometry(1, 25, 25, 24);
    m_volumeSlider->setGeometry(26, 30, 62, 15);
    // Waveform and grid share the left edge and the width, so a moment in the sound stands above
    // its frame.
    m_audioSampleViewer->setGeometry(90, 25, W - 90, 25);
    m_timelineWidget->setGeometry(90, 50, W - 90, 50);
    m_timelineWidget->update();
    m_playButton->setGeometry(0, 50, 30, Q);
    m_stopButton->setGeometry(30, 50, 30, Q);
    m_rewindButton->setGeometry(60, 50, 30, Q);
    m_currentFrameSpinBox->setGeometry(0, 78, 60, 21);
    m_interpolateButton->setGeometry(60, 78, 30, 21);
}
