/*
 * Builds the animation panel, a scrolling tool box with sections for properties, playback, copying
 * and frame content, and turns its input into calls on animationCommands(). Most buttons come from
 * constant tables whose rows give place, icon, menu action and slots; the constructor turns the
 * rows into connected widgets. Clicks go straight to a command, while hovering over some buttons
 * sets a highlight kind on the timeline and leaving clears it. The spin boxes send their values to
 * the drawing, and the frame start and end are put back when the command refuses them. The
 * commands must be available before the panel is built, since the tool tips are taken from their
 * menu actions.
 */
#include "CAnimationTabWidget.h"

#include "CAudioSampleViewer.h"
#include "CTimelineWidget.h"
#include "IAnimationCommands.h"

#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "widgets/CHoverPushButtons.h"
#include "widgets/CPanelScrollArea.h"
#include "widgets/CSpinBox.h"
#include "widgets/CToolBox.h"
#include "widgets/ToolItem.h"
#include "widgets/UiHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <iterator>

// Null until a panel is constructed; the constructor stores itself here before it builds any page.
CAnimationTabWidget* g_animationTabWidget = nullptr;

namespace {

using Slot = void (CAnimationTabWidget::*)(bool);
using HoverSlot = void (CAnimationTabWidget::*)();

// One table row for addCommandButton(). The texts are not stored here: the tool tip is made from
// the menu action, so button and menu agree.
struct CommandButton
{
    // Left edge within the page. Buttons are 30 wide and the rows step by 30 (15, 45, 75), so
    // neighbours touch and look like one segmented bar.
    int x;
    const char* icon;
    EAnimationAction action;
    void (*style)(QWidget*);
    Slot slot;
    HoverSlot enter; // null: the button never highlights the timeline
    // Must be set whenever enter is, because both are connected under the one test of enter.
    HoverSlot leave;
};

CHoverPushButtons* addCommandButton(CAnimationTabWidget* tab, QWidget* page, const CommandButton& b)
{
    auto* button = new CHoverPushButtons(page);
    // A click must not take the keyboard focus away from the widget the user was working in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(false);
    button->setGeometry(b.x, 30, 30, 30);
    button->setIcon(QIcon(QString::fromLatin1(b.icon)));
    button->setIconSize(QSize(25, 25));
    QObject::connect(button, &QPushButton::clicked, tab, b.slot);
    b.style(button);
    button->setToolTip(actionButtonToolTip(animationCommands()->animationAction(b.action)));
    if (b.enter) {
        QObject::connect(button, &CHoverPushButtons::onEnter, tab, b.enter);
        QObject::connect(button, &CHoverPushButtons::onLeave, tab, b.leave);
    }
    return button;
}

// Has no parent yet; the page gets its place when it is handed to a ToolItem. Its children have
// fixed positions and no layout, so the height is set by hand: the lowest frame box ends at 80 +
// 25 = 105, within 130.
QWidget* makePage()
{
    auto* page = new QWidget(nullptr);
    page->setMinimumHeight(130);
    return page;
}

// The minimum also picks the upper limit: 1 means a frame rate, up to 120, and anything else a
// frame number, up to the largest int. The label is a text marked with QT_TR_NOOP and is
// translated here.
CSpinBox* addFrameBox(QWidget* page, const char* label, int y, int minimum, int value)
{
    auto* text = new QLabel(CAnimationTabWidget::tr(label), page);
    text->setGeometry(10, y, 100, 25);
    auto* box = new CSpinBox(page);
    box->setGeometry(130, y, 170, 25);
    // The range must come before the value. A new spin box stops at 99, so the default frame end
    // of 100 would be cut down.
    box->setRange(minimum, minimum == 1 ? 120 : 2147483647);
    box->setValue(value);
    return box;
}

using A = EAnimationAction;
using T = CAnimationTabWidget;

// Each section's buttons, left to right: position, icon, menu action (tool tip), segment style,
// click slot, and the hover slots that preview the command on the timeline.
const CommandButton kPlayButtons[] = {
    {15, ":images/btnPlayAnimation.png", A::Play, setLeftSegmentStyle, &T::onPlayButtonClick,
     nullptr, nullptr},
    {45, ":images/btnStopAnimation.png", A::Stop, setMiddleSegmentStyle, &T::onStopButtonClick,
     nullptr, nullptr},
    {75, ":images/btnRewindAnimation.png", A::GoToBeginning, setRightSegmentStyle,
     &T::onRewindButtonClick, nullptr, nullptr},
};

// The first two buttons only mark the range and have no highlight. Paste, reverse paste and move
// share one enter slot, and interpolate has its own; all four use the same leave slot, since
// leaving clears any highlight.
const CommandButton kCopyButtons[] = {
    {15, ":images/btnMarkCopyFrameIn.png", A::SetCopyStart, setLeftSegmentStyle,
     &T::onMarkCopyInButtonClick, nullptr, nullptr},
    {45, ":images/btnMarkCopyFrameOut.png", A::SetCopyStop, setMiddleSegmentStyle,
     &T::onMarkCopyOutButtonClick, nullptr, nullptr},
    {75, ":images/btnCopyInAndOutToCurrent.png", A::PasteAnimation, setMiddleSegmentStyle,
     &T::onCopyInAndOutToCurrentButtonClick, &T::btnMoveCopyOrReverseToCurrentEnter,
     &T::btnMoveCopyOrReverseToCurrentLeave},
    {105, ":images/btnReverseCopyInAndOutToCurrent.png", A::PasteAnimationInReverse,
     setMiddleSegmentStyle, &T::onReverseCopyInAndOutToCurrentButtonClick,
     &T::btnMoveCopyOrReverseToCurrentEnter, &T::btnMoveCopyOrReverseToCurrentLeave},
    {135, ":images/btnMoveInAndOutToCurrent.png", A::MoveAnimationFrames, setMiddleSegmentStyle,
     &T::onMoveInAndOutToCurrentButtonClick, &T::btnMoveCopyOrReverseToCurrentEnter,
     &T::btnMoveCopyOrReverseToCurrentLeave},
    {165, ":images/btnInterpolate.png", A::InterpolateAnimationFrames, setRightSegmentStyle,
     &T::onInterpolateToCurrentButtonClick, &T::btnInterpolateToCurrentEnter,
     &T::btnMoveCopyOrReverseToCurrentLeave},
};

// The order is tied to contentButtons in the constructor, which pairs rows and members by index.
// Moving a row here means moving its member there.
const CommandButton kFrameContentButtons[] = {
    {15, ":images/btnInvalidadeCurrentFrameToBack.png", A::HideSelectedOnBackFrames,
     setLeftSegmentStyle, &T::onBtnInvalidadeCurrentFrameToBackClick,
     &T::onBtnInvalidadeCurrentFrameToBackEnter, &T::onBtnInvalidadeCurrentFrameToBackLeave},
    {45, ":images/btnFixCurrentFrameToBack.png", A::ShowSelectedOnBackFrames, setMiddleSegmentStyle,
     &T::onBtnFixCurrentFrameToBack, &T::onBtnFixCurrentFrameToBackEnter,
     &T::onBtnFixCurrentFrameToBackLeave},
    {75, ":images/btnFixCurrentFrameToCurrent.png", A::ShowSelectedOnCurrentFrame,
     setMiddleSegmentStyle, &T::onBtnFixCurrentFrameToCurrent,
     &T::onBtnFixCurrentFrameToCurrentEnter, &T::onBtnFixCurrentFrameToCurrentLeave},
    {105, ":images/btnInvalidateCurrentFrame.png", A::HideSelectedOnCurrentFrame,
     setMiddleSegmentStyle, &T::onBtnInvalidateCurrentFrame, &T::onBtnInvalidateCurrentFrameEnter,
     &T::onBtnInvalidateCurrentFrameLeave},
    {135, ":images/btnFixCurrentFrameToFront.png", A::ShowSelectedOnFrontFrames,
     setMiddleSegmentStyle, &T::onBtnFixCurrentFrameToFront, &T::onBtnFixCurrentFrameToFrontEnter,
     &T::onBtnFixCurrentFrameToFrontLeave},
    {165, ":images/btnInvalidadeCurrentFrameToFront.png", A::HideSelectedOnFrontFrames,
     setRightSegmentStyle, &T::onBtnInvalidadeCurrentFrameToFront,
     &T::onBtnInvalidadeCurrentFrameToFrontEnter, &T::onBtnInvalidadeCurrentFrameToFrontLeave},
};

// For sections whose buttons need no later access; the pointers are dropped and the page owns the
// buttons.
template <size_t N>
void addCommandButtons(CAnimationTabWidget* tab, QWidget* page, const CommandButton (&rows)[N])
{
    for (const CommandButton& row : rows)
        addCommandButton(tab, page, row);
}

} // namespace

CAnimationTabWidget::CAnimationTabWidget(QWidget* parent) : QWidget(parent)
{
    g_animationTabWidget = this;
    m_scrollArea = new CPanelScrollArea(this);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_toolBox = new CToolBox(m_scrollArea);
    // A first value only; resizeEvent() replaces it with the height of the contents.
    m_toolBox->setMinimumHeight(height());
    m_scrollArea->setWidget(m_toolBox);

    m_toolBox->addItem(new ToolItem(tr("Properties"), createPropertiesPage(),
                                    QStringLiteral(":images/animationProperties.png")));
    m_toolBox->addItem(new ToolItem(tr("Play control"), createPlayControlPage(),
                                    QStringLiteral(":images/btnPlayAnimation.png")));
    QWidget* copy = makePage();
    addCommandButtons(this, copy, kCopyButtons);
    m_toolBox->addItem(new ToolItem(tr("Copy control"), copy,
                                    QStringLiteral(":images/btnCopyInAndOutToCurrent.png")));
    QWidget* content = makePage();
    CHoverPushButtons** const contentButtons[] = {
        &m_invalidateToBackButton,  &m_fixToBackButton,  &m_fixToCurrentButton,
        &m_invalidateCurrentButton, &m_fixToFrontButton, &m_invalidateToFrontButton};
    // Catches a missing or extra entry at compile time, but not two entries in the wrong order.
    static_assert(std::size(contentButtons) == std::size(kFrameContentButtons));
    for (size_t i = 0; i < std::size(kFrameContentButtons); ++i)
        *contentButtons[i] = addCommandButton(this, content, kFrameContentButtons[i]);
    m_toolBox->addItem(new ToolItem(tr("Frame content control"), content,
                                    QStringLiteral(":images/btnFixCurrentFrameToFront.png")));

    m_toolBox->setRoundedTitleBars(false);
}

// The boxes are connected after their starting values are set, so the defaults 0, 100 and 30 do
// not reach the drawing.
QWidget* CAnimationTabWidget::createPropertiesPage()
{
    QWidget* properties = makePage();
    m_frameStartSpinBox = addFrameBox(properties, QT_TR_NOOP("Frame start"), 10, 0, 0);
    m_frameEndSpinBox = addFrameBox(properties, QT_TR_NOOP("Frame end"), 45, 0, 100);
    m_frameRateSpinBox = addFrameBox(properties, QT_TR_NOOP("Frame rate"), 80, 1, 30);
    connect(m_frameStartSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CAnimationTabWidget::onFrameStartChanged);
    connect(m_frameEndSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CAnimationTabWidget::onFrameStopChanged);
    connect(m_frameRateSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CAnimationTabWidget::onFrameRateChanged);
    return properties;
}

QWidget* CAnimationTabWidget::createPlayControlPage()
{
    QWidget* play = makePage();
    addCommandButtons(this, play, kPlayButtons);
    auto* syncLabel = new QLabel(tr("Sync to FPS"), play);
    // The label is 40 high from -8, so its vertically centred text sits around y 12, above the
    // frame that starts at 25.
    syncLabel->setGeometry(145, -8, 150, 40);
    auto* syncFrame = new QFrame(play);
    syncFrame->setObjectName(QStringLiteral("CToolBoxOptions"));
    syncFrame->setGeometry(145, 25, 40, 40);
    auto* syncButton = new QPushButton(syncFrame);
    // Five pixels inside a frame at y 25 puts the button at 30, level with the play buttons.
    syncButton->setGeometry(5, 5, 30, 30);
    syncButton->setFocusPolicy(Qt::NoFocus);
    syncButton->setCheckable(true);
    syncButton->setIcon(QIcon(QStringLiteral(":images/playSyncToFpsIcon.png")));
    syncButton->setToolTip(tr("When enabled, animation is trully synched to fps, droping frames "
                              "when frames rendering is slow or late"));
    setSingleSegmentStyle(syncButton);
    // Checked means off, like every on/off switch of the panels.
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    // Without settings the button is checked, so synching shows as off.
    syncButton->setChecked(!(settings && settings->playIsSynchedToFps()));
    connect(syncButton, &QPushButton::clicked, this, &CAnimationTabWidget::onSyncToFpsButton);
    return play;
}

// Gives out the live widget: setting a value through it runs the change handler as typing does,
// unless the caller blocks its signals.
QSpinBox* CAnimationTabWidget::frameStartSpinBox() const
{
    return m_frameStartSpinBox;
}

QSpinBox* CAnimationTabWidget::frameEndSpinBox() const
{
    return m_frameEndSpinBox;
}

QSpinBox* CAnimationTabWidget::frameRateSpinBox() const
{
    return m_frameRateSpinBox;
}

void CAnimationTabWidget::onFrameStartChanged(int value)
{
    if (animationCommands()->setCurrentFrameStart(value))
        return;
    // The command refused the value, so the box goes back to the drawing's own. Without the
    // blocker this would call the handler again. The audio length is left alone, as it does not
    // depend on the start frame.
    const QSignalBlocker blocker(m_frameStartSpinBox);
    m_frameStartSpinBox->setValue(animationCommands()->currentFrameStart());
}

void CAnimationTabWidget::updateAudioDuration()
{
    const CDrawn* drawn = animationCommands()->animationDrawn();
    CAudioSampleViewer* viewer = animationCommands()->audioSampleViewer();
    // The length runs from frame 0 and not from the start frame: an end of 100 at 30 frames a
    // second gives about 3.33 seconds. The test of the rate keeps the division away from zero.
    if (drawn && viewer && drawn->frameRate > 0)
        viewer->setDuration(float(drawn->frameEnd) / float(drawn->frameRate));
}

void CAnimationTabWidget::onFrameStopChanged(int value)
{
    // Only an accepted end changes the audio length; a refused one is put back as in
    // onFrameStartChanged().
    if (animationCommands()->setCurrentFrameEnd(value)) {
        updateAudioDuration();
        return;
    }
    const QSignalBlocker blocker(m_frameEndSpinBox);
    m_frameEndSpinBox->setValue(animationCommands()->currentFrameEnd());
}

void CAnimationTabWidget::onFrameRateChanged(int value)
{
    // Writes the rate directly into the drawing, with no command that could refuse it; the box's
    // range of 1 to 120 is the limit.
    CDrawn* drawn = animationCommands()->animationDrawn();
    if (!drawn)
        return;
    // Setting the rate it already has must not mark the drawing as changed.
    if (drawn->frameRate != value) {
        drawn->frameRate = value;
        // No undo step, but the rate is saved with the drawing.
        drawn->markModified();
    }
    updateAudioDuration();
}

void CAnimationTabWidget::onPlayButtonClick(bool)
{
    // The time per frame is cut to whole milliseconds: 30 frames a second gives 33 and 120 gives
    // 8. The box's minimum of 1 rules out a division by zero.
    animationCommands()->play(double(int(1000.0f / float(m_frameRateSpinBox->value()))));
}

void CAnimationTabWidget::onStopButtonClick(bool)
{
    animationCommands()->stop();
}

void CAnimationTabWidget::onRewindButtonClick(bool)
{
    animationCommands()->goToBeginning();
}

void CAnimationTabWidget::onSyncToFpsButton(bool checked)
{
    // Turns the button's state round, as createPlayControlPage() does when it sets it; both places
    // must agree. The setting is saved at once, before the alert is brought up to date.
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setPlayIsSynchedToFps(!checked);
        settings->save();
    }
    animationCommands()->updateAudioAlert();
}

// Like the click slots below, this passes straight on to a command; the unnamed bool is the
// checked state that clicked() sends, which means nothing for a button that isn't checkable.
void CAnimationTabWidget::onMarkCopyInButtonClick(bool)
{
    animationCommands()->defineSelectedToFrameIn();
}

void CAnimationTabWidget::onMarkCopyOutButtonClick(bool)
{
    animationCommands()->defineSelectedToFrameOut();
}

void CAnimationTabWidget::onCopyInAndOutToCurrentButtonClick(bool)
{
    animationCommands()->copyFrameInAndFrameOutToCurrentFrame();
}

void CAnimationTabWidget::onReverseCopyInAndOutToCurrentButtonClick(bool)
{
    animationCommands()->reverseCopyFrameInAndFrameOutToCurrentFrame();
}

void CAnimationTabWidget::onMoveInAndOutToCurrentButtonClick(bool)
{
    animationCommands()->moveFrameInAndFrameOutToCurrentFrame();
}

void CAnimationTabWidget::onInterpolateToCurrentButtonClick(bool)
{
    animationCommands()->interpolateToCurrentFrame();
}

void CAnimationTabWidget::onStretchInterpolateToCurrentButtonClick(bool)
{
    animationCommands()->stretchInterpolateToCurrentFrame();
}

// In these slots "invalidate" goes with the menu's Hide actions and "fix" with its Show actions,
// as the rows of kFrameContentButtons pair them.
void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToBackClick(bool)
{
    animationCommands()->invalidateSelectedToBackFrames();
}

void CAnimationTabWidget::onBtnFixCurrentFrameToBack(bool)
{
    animationCommands()->fixSelectedToBackFrames();
}

void CAnimationTabWidget::onBtnFixCurrentFrameToCurrent(bool)
{
    animationCommands()->fixSelectedToCurrentFrame();
}

void CAnimationTabWidget::onBtnInvalidateCurrentFrame(bool)
{
    animationCommands()->invalidateSelectedAtCurrentFrame();
}

void CAnimationTabWidget::onBtnFixCurrentFrameToFront(bool)
{
    animationCommands()->fixSelectedToFrontFrames();
}

void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToFront(bool)
{
    animationCommands()->invalidateSelectedToFrontFrames();
}

// The kind is one of the timeline's Hover values. The timeline is asked for on each call and may
// be absent, in which case hovering does nothing.
void CAnimationTabWidget::setTimelineHoverKind(int kind)
{
    if (CTimelineWidget* timeline = animationCommands()->timelineWidget())
        timeline->setHoverKind(kind);
}

// There is one highlight, not a stack, so each enter slot overwrites it and each leave slot clears
// it. Since the buttons touch, the pointer can go straight from one to the next; Qt sends the
// leave before the enter, so the new highlight survives.
void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToBackEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverHideBack);
}

void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToBackLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToBackEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverShowBack);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToBackLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToCurrentEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverShowCurrent);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToCurrentLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToFrontEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverShowFront);
}

void CAnimationTabWidget::onBtnFixCurrentFrameToFrontLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToFrontEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverHideFront);
}

void CAnimationTabWidget::onBtnInvalidadeCurrentFrameToFrontLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

// Shared by paste, reverse paste and move, so the timeline highlights the three in the same way.
void CAnimationTabWidget::btnMoveCopyOrReverseToCurrentEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverCopy);
}

void CAnimationTabWidget::btnMoveCopyOrReverseToCurrentLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

// Has no leave slot of its own; the table pairs it with btnMoveCopyOrReverseToCurrentLeave().
void CAnimationTabWidget::btnInterpolateToCurrentEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverInterpolate);
}

void CAnimationTabWidget::onBtnInvalidateCurrentFrameEnter()
{
    setTimelineHoverKind(CTimelineWidget::HoverHideCurrent);
}

void CAnimationTabWidget::onBtnInvalidateCurrentFrameLeave()
{
    setTimelineHoverKind(CTimelineWidget::HoverNone);
}

void CAnimationTabWidget::resizeEvent(QResizeEvent* event)
{
    event->accept();
    const int h = m_toolBox->contentHeight();
    m_toolBox->setGeometry(0, 10, width(), h);
    // The scroll area resizes its widget to the viewport but not below this minimum, so the
    // minimum is what makes tall contents scroll. With contents of 600 in a panel 400 high, the
    // tool box stays 600 and the bar moves over it.
    m_toolBox->setMinimumHeight(h);
    // Leaves 10 pixels free at the top and at the right; starting at 10 with a height of 10 less,
    // the area still reaches the panel's bottom edge.
    m_scrollArea->setGeometry(0, 10, width() - 10, height() - 10);
}
