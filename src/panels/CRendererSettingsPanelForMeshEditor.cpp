// The selection panel as a whole and its "Mode" page; the pen values of the selected points are
// in CRendererSettingsPanelForMeshEditor_Pen.cpp.
#include "panels/CRendererSettingsPanelForMeshEditor.h"

#include "canvas/CRenderArea.h"
#include "model/CLumevoraSettings.h"
#include "tools/bones/CBonesMeshRender.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "widgets/CSlider.h"
#include "widgets/CToolBox.h"
#include "widgets/ToolItem.h"
#include "widgets/UiHelpers.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QTimer>

namespace {

using ButtonSlot = void (CRendererSettingsPanelForMeshEditor::*)(bool);
using Panel = CRendererSettingsPanelForMeshEditor;

// One button of the "Mode" page.
struct ModeButtonRow
{
    QPushButton* CRendererSettingsPanelForMeshEditor::*member; // null: not kept
    const char* icon;
    bool smallIcon; // 20 x 20, else the style's size
    const char* toolTip;
    const char* shortcut; // appended after a tab, as it stands
    ButtonSlot onClick;
};

// Gives a button in a row its left, middle or right look. Index 0 is tested first, so a row with a
// single button gets the left style; in a row of three, index 1 is the middle and index 2 the
// right.
void setSegmentStyle(QWidget* button, int index, int count)
{
    if (index == 0)
        setLeftSegmentStyle(button);
    else if (index == count - 1)
        setRightSegmentStyle(button);
    else
        setMiddleSegmentStyle(button);
}

// Reads one switch through a pointer to its getter. The fallback stands in when no settings object
// exists, so the page can be built without one.
bool settingOf(bool (CLumevoraSettings::*get)() const, bool fallback)
{
    return CLumevoraSettings::instance ? (CLumevoraSettings::instance->*get)() : fallback;
}

void storeSetting(void (CLumevoraSettings::*set)(bool), bool value)
{
    // Writes to disk right after the change, so a switch is kept without a separate save step;
    // without a settings object the click has no lasting effect.
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        (settings->*set)(value);
        settings->save();
    }
}

} // namespace

// The button tables of the "Mode" page, in page order.
struct CMeshEditorModeRows
{
    // The rows take the addresses of the panel's private button members, which is possible because
    // the header names this struct a friend. It therefore has to stay outside the unnamed
    // namespace: moved inside, it would be another type and lose that access.
    static std::vector<ModeButtonRow> workingModes()
    {
        return {
            {&Panel::m_selectorModeButton, ":images/arrowIcon.png", false,
             QT_TR_NOOP("Enable selection working mode(default to select points and objects)"),
             nullptr, &Panel::onSelectionModeButtonClick},
            {&Panel::m_scissorModeButton, ":images/scissorIcon.png", false,
             QT_TR_NOOP("Enable scissor working mode(default to add and divide objects lines)"),
             nullptr, &Panel::onScissorModeButtonClick},
            {&Panel::m_eraserModeButton, ":images/eraserIcon.png", false,
             QT_TR_NOOP("Enable eraser working mode(default to delete object points"), nullptr,
             &Panel::onEraserModeButtonClick},
            {&Panel::m_keyFrameRangeModeButton, ":images/arrowKeyFrameIcon.png", false,
             QT_TR_NOOP("Enable keyframe range selection working mode(default to select points "
                        "and objects in a range of time)"),
             nullptr, &Panel::onSelectionKeyFrameModeButtonClick},
        };
    }

    static std::vector<ModeButtonRow> selectionModes()
    {
        return {
            {&Panel::m_pointerButton, ":images/selectionModeCursorIco.png", true,
             QT_TR_NOOP("Sets selection mode to pointer"), "Shitf+1",
             &Panel::onSelectionModePointerButtonClick},
            {&Panel::m_circleAreaButton, ":images/selectionModeCircleIco.png", true,
             QT_TR_NOOP("Sets selection mode to circular area"), "Shitf+2",
             &Panel::onSelectionModeCircleAreaButtonClick},
            {&Panel::m_circleAreaMoveButton, ":images/selectionModeCircleMoveIco.png", true,
             QT_TR_NOOP("Sets selection mode to circular area with move"), "Shitf+3",
             &Panel::onSelectionModeCircleAreaMoveButtonClick},
        };
    }

    static std::vector<ModeButtonRow> bonesModes()
    {
        // The order matters beyond the layout: buildModesPage sets the start state of these
        // buttons by index 0, 1 and 2. The two rows with a null member can be reached there only
        // through the returned list.
        return {
            {&Panel::m_liveApplierButton, ":images/boneLiveApplierIcon.png", true,
             QT_TR_NOOP("Enables bones live transformation applier between keyframes during bones "
                        "edition"),
             nullptr, &Panel::onBtnBoneLiveApplierModeButtonClick},
            {nullptr, ":images/boneHighlightSkinIcon.png", true,
             QT_TR_NOOP("Enables bone skin highlight when mouse cursor is over a bone"), nullptr,
             &Panel::onBtnBoneHighlightSkinMode},
            {nullptr, ":images/bonesIKIcon.png", true,
             QT_TR_NOOP("Enables bones Inverse Kinematics mode"), nullptr, &Panel::onBtnBoneIKMode},
        };
    }
};

CRendererSettingsPanelForMeshEditor::CRendererSettingsPanelForMeshEditor(C2DMeshRender* tool,
                                                                         QWidget* parent)
    : CRendererSettingsPanel(tool, parent)
{
    m_pressAlphas.clear();
    addPenValueButtons();
    // Runs before the loop below because findChildren sees only widgets that already exist. A
    // control added after the loop would neither open nor close a gesture by mouse unless it gets
    // the filter itself.
    buildModesPage();
    // Presses and releases on any control bound the gestures that share one undo snapshot.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

CRendererSettingsPanelForMeshEditor::~CRendererSettingsPanelForMeshEditor() = default;

QAbstractButton* CRendererSettingsPanelForMeshEditor::selectorModeButton() const
{
    return m_selectorModeButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::scissorModeButton() const
{
    return m_scissorModeButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::eraserModeButton() const
{
    return m_eraserModeButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::keyFrameRangeModeButton() const
{
    return m_keyFrameRangeModeButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::pointerButton() const
{
    return m_pointerButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::circleAreaButton() const
{
    return m_circleAreaButton;
}

QAbstractButton* CRendererSettingsPanelForMeshEditor::circleAreaMoveButton() const
{
    return m_circleAreaMoveButton;
}

QWidget* CRendererSettingsPanelForMeshEditor::circularAreaSlider() const
{
    return m_circularAreaSlider;
}

CSelectionMeshRender* CRendererSettingsPanelForMeshEditor::selectionTool() const
{
    // Gives null when the panel has no tool or one of another class, so callers test the result
    // before using it.
    return dynamic_cast<CSelectionMeshRender*>(m_tool);
}

// ---- the "Mode" page -------------------------------------------------------------------------

QFrame* CRendererSettingsPanelForMeshEditor::addButtonGroup(QWidget* page, const QString& caption,
                                                            int width)
{
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("CToolBoxOptions"));
    addLabeledControl(frame, caption, width, 40, 60, 0, false, 0);
    return frame;
}

void CRendererSettingsPanelForMeshEditor::buildModesPage()
{
    QWidget* page = createSectionPage(240);
    m_toolBox->addItem(new ToolItem(tr("Mode"), page, QStringLiteral(":images/textureIcon.png")));

    // Makes one row of buttons from a table and returns them in table order. Each button is also
    // stored in the panel member its row names, if it names one, so the members used further down
    // are valid only after their row has been built.
    auto addButtons = [this](QFrame* frame, const std::vector<ModeButtonRow>& rows) {
        std::vector<QPushButton*> made;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ModeButtonRow& row = rows[i];
            auto* button = new QPushButton(frame);
            // Buttons are 30 wide and start at 5, so the fourth begins at 95 and ends at 125,
            // inside the 131 given to the working modes.
            button->setGeometry(5 + 30 * int(i), 5, 30, 30);
            // A click leaves the keyboard focus where it was.
            button->setFocusPolicy(Qt::NoFocus);
            button->setCheckable(true);
            button->setIcon(QIcon(QString::fromLatin1(row.icon)));
            if (row.smallIcon)
                button->setIconSize(QSize(20, 20));
            QString tip = tr(row.toolTip);
            // The shortcut is tooltip text only; no key is bound here.
            if (row.shortcut)
                tip += QLatin1Char('\t') + QString::fromLatin1(row.shortcut);
            button->setToolTip(tip);
            setSegmentStyle(button, int(i), int(rows.size()));
            // Copied out of the row because the table is a temporary that is gone once the page is
            // built, while the lambda lives as long as the button.
            const ButtonSlot onClick = row.onClick;
            connect(button, &QPushButton::clicked, this,
                    [this, onClick](bool checked) { (this->*onClick)(checked); });
            if (row.member)
                this->*row.member = button;
            made.push_back(button);
        }
        return made;
    };

    addButtons(addButtonGroup(page, tr("Working modes"), 131), CMeshEditorModeRows::workingModes());
    // setChecked does not emit clicked, so the start state is only shown and the handler that
    // would set the tool's mode does not run.
    m_selectorModeButton->setChecked(true);
    addButtons(addButtonGroup(page, tr("Selection modes"), 100),
               CMeshEditorModeRows::selectionModes());
    m_pointerButton->setChecked(true);

    m_circularAreaSlider = new CSlider(Qt::Horizontal, page);
    addLabeledControl(m_circularAreaSlider, QString(), 200, 10, 60, 0, false, 0);
    // The range is set before the value, since a slider cuts its value to the current range: with
    // Qt's default maximum of 99, a radius of 150 would come out as 99. Without a selection tool
    // the handle stays at the minimum, 40.
    m_circularAreaSlider->setMaximum(400);
    m_circularAreaSlider->setMinimum(40);
    if (CSelectionMeshRender* tool = selectionTool())
        m_circularAreaSlider->setValue(
            sliderPositionFor(*m_circularAreaSlider, double(tool->circularAreaRadius())));
    m_circularAreaSlider->setToolTip(tr("Sets circular selection size"));
    // A click on the handle opens the typed-value field: what is typed there becomes the radius.
    m_circularAreaSlider->setShowsValueInEdit(true);
    // Hidden to match the pointer mode checked above; the two circle modes show it.
    m_circularAreaSlider->hide();
    // Connected after the start value is set, so building the page neither writes the radius back
    // to the tool nor refreshes the canvas.
    connect(m_circularAreaSlider, &QSlider::valueChanged, this,
            &CRendererSettingsPanelForMeshEditor::onSelectionModeCirclarAreaSliderValueChanged);

    const std::vector<QPushButton*> bones = addButtons(
        addButtonGroup(page, tr("Bones working mode"), 100), CMeshEditorModeRows::bonesModes());
    // These three show "off" when checked.
    bones[0]->setChecked(true);
    // The stored switch is inverted for display: highlighting on leaves the button unchecked.
    // Without settings the fallbacks leave this button unchecked and check the next one, as
    // inverse kinematics then counts as off.
    bones[1]->setChecked(!settingOf(&CLumevoraSettings::highlightBonesSkin, true));
    bones[2]->setChecked(!settingOf(&CLumevoraSettings::enableBoneIK, false));
}

void CRendererSettingsPanelForMeshEditor::showCircularAreaSlider(bool visible)
{
    m_circularAreaSlider->setVisible(visible);
}

void CRendererSettingsPanelForMeshEditor::onSelectionModeButtonClick(bool)
{
    // The clicked state is ignored here and in the other mode handlers: a click asks for the mode
    // even if the button was already checked and has just toggled itself off.
    if (CSelectionMeshRender* tool = selectionTool())
        tool->setWorkingMode(SelectionWorkingMode::Selector);
}

void CRendererSettingsPanelForMeshEditor::onScissorModeButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool())
        tool->setWorkingMode(SelectionWorkingMode::Scissor);
}

void CRendererSettingsPanelForMeshEditor::onEraserModeButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool())
        tool->setWorkingMode(SelectionWorkingMode::Eraser);
}

void CRendererSettingsPanelForMeshEditor::onSelectionKeyFrameModeButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool())
        tool->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
}

void CRendererSettingsPanelForMeshEditor::onSelectionInterpolatedKeyFrameModeButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool())
        tool->setWorkingMode(SelectionWorkingMode::InterpolatedKeyFrameRange);
}

void CRendererSettingsPanelForMeshEditor::onSelectionModePointerButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool()) {
        // Mode and slider change together, so the radius control is visible just while a circle
        // mode is chosen. Without a selection tool both stay as they are.
        tool->setSelectionMode(SelectionMode::Pointer);
        showCircularAreaSlider(false);
    }
}

void CRendererSettingsPanelForMeshEditor::onSelectionModeCircleAreaButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool()) {
        tool->setSelectionMode(SelectionMode::CircularArea);
        showCircularAreaSlider(true);
    }
}

void CRendererSettingsPanelForMeshEditor::onSelectionModeCircleAreaMoveButtonClick(bool)
{
    if (CSelectionMeshRender* tool = selectionTool()) {
        tool->setSelectionMode(SelectionMode::CircularAreaWithMove);
        showCircularAreaSlider(true);
    }
}

void CRendererSettingsPanelForMeshEditor::onSelectionModeCirclarAreaSliderValueChanged(int value)
{
    if (!m_tool)
        return;
    // The slider counts directly in radius units, so the value goes over unscaled; a handle at 120
    // gives a radius of 120.
    m_tool->canvas->selectionTool()->setCircularAreaRadius(float(value), false);
    m_tool->canvas->refresh(false);
}

void CRendererSettingsPanelForMeshEditor::onBtnBoneLiveApplierModeButtonClick(bool checked)
{
    if (!m_tool)
        return;
    // Checked means off, hence the negation. If the canvas's bones tool is of another class, the
    // click changes nothing.
    if (auto* bones = dynamic_cast<CBonesMeshRender*>(m_tool->canvas->bonesTool()))
        bones->setLiveApplierEnabled(!checked);
}

void CRendererSettingsPanelForMeshEditor::onBtnBoneHighlightSkinMode(bool checked)
{
    // Inverted in the same way as when the page is built, so the button comes back in the state it
    // was left: checking it stores false, and false is shown as checked.
    storeSetting(&CLumevoraSettings::setHighlightBonesSkin, !checked);
}

void CRendererSettingsPanelForMeshEditor::onBtnBoneIKMode(bool checked)
{
    storeSetting(&CLumevoraSettings::setEnableBoneIK, !checked);
}

// ---- gestures and their undo snapshot --------------------------------------------------------

bool CRendererSettingsPanelForMeshEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a double click in place of the second press. Without it in this test, the changes
    // of the second click would not count as a gesture of their own.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_gestureOpen = true;
        // Cleared here and not left to the timer, so that a press coming before the last reset has
        // run still gets its own snapshot.
        m_snapshotTaken = false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The filter sees the release before the control does, so a button's clicked handler runs
        // with the gesture already closed. The snapshot flag outlives the release until the event
        // loop turns, so what the release still changes in a slider joins the drag's undo step.
        endGesture();
    }
    return CRendererSettingsPanel::eventFilter(watched, event);
}

void CRendererSettingsPanelForMeshEditor::onStartMakingChanges()
{
    // A typed value, or a drag on the slider's pop-up: the change that may already have come
    // (a click on the pop-up's groove) keeps its snapshot.
    beginGesture();
}

void CRendererSettingsPanelForMeshEditor::beginGesture()
{
    m_gestureOpen = true;
}

void CRendererSettingsPanelForMeshEditor::endGesture()
{
    m_gestureOpen = false;
    scheduleSnapshotReset();
}

void CRendererSettingsPanelForMeshEditor::commitDrawn()
{
    // Sends commits asked for by inherited code through the same gate, so they too take at most
    // one snapshot in a gesture.
    prepareChange();
}

// Has to be called before the first write to the mesh, as the snapshot must hold the old state.
// Later calls in the same gesture return at once: a drag with 50 slider moves gives one undo step,
// while two wheel notches handled in separate events give two.
void CRendererSettingsPanelForMeshEditor::prepareChange()
{
    if (m_snapshotTaken)
        return;
    // The qualified name matters: a plain commitDrawn() would call the override above, which calls
    // this method again without end.
    CRendererSettingsPanel::commitDrawn();
    m_snapshotTaken = true;
    // Outside a gesture no release will follow to clear the flag, so the reset is queued here.
    if (!m_gestureOpen)
        scheduleSnapshotReset();
}

void CRendererSettingsPanelForMeshEditor::scheduleSnapshotReset()
{
    // Whatever else the same event changes (a colour shown with notification after a snapshot,
    // the value a typed entry puts into its slider) belongs to the same step.
    QTimer::singleShot(0, this, [this]() {
        // A press may have opened a new gesture between the queuing and this call; its flag must
        // then stand, or the gesture would take a second snapshot.
        if (!m_gestureOpen)
            m_snapshotTaken = false;
    });
}
