// The menu bar, the tool-bar twins of its actions, the window shortcuts and Recent Files.
#include "CRenderWindow.h"

#include "CMainToolBar.h"

#include "base/CLastOpenedProjects.h"
#include "canvas/CRenderArea.h"
#include "model/CLumevoraSettings.h"
#include "widgets/LineBreaks.h"
#include "widgets/UiHelpers.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

using Slot = void (CRenderWindow::*)();

// How an action carries its description: File, Edit, Drawing and Objects rows as status tip,
// Animation rows as tool tip (the animation tab shows it on its buttons).
enum class Tip
{
    // Needed for rows with a tool-bar twin, because twinToolTip reads the status tip.
    Status,
    // Leaves the status tip empty, so a row of this kind that gained a twin would show only its
    // shortcut on the button.
    Tool
};

// Describes one menu entry as plain data; addRows in createMenuBar turns it into a QAction. The
// texts are only marked for translation here and are looked up by tr when the menu is built, so
// the context in the macro must stay the class name. The last two fields may be left out and are
// then null.
struct MenuRow
{
    const char* text; // null: a separator
    // Key names as QKeySequence reads them. An empty string means no shortcut.
    const char* shortcut;
    // An empty string sets neither a status tip nor a tool tip.
    const char* tip;
    // Null when the handler does not fit this signature. Such a row needs a member, through which
    // createMenuBar connects it afterwards.
    Slot slot;
    // The tool-bar button that runs the same slot, named as a member pointer because the tool bar
    // does not exist when the tables are initialised.
    QPushButton* CMainToolBar::*twin = nullptr;
    // The window field that receives the created action, for code that needs it after the menu is
    // built.
    QAction* CRenderWindow::*member = nullptr;
};

// Tool-bar twins show the action's status tip, a blank and its shortcut.
QString twinToolTip(const QAction* action)
{
    // For the New row this gives "Creates a new drawing Ctrl+N". Both parts are read at the time
    // of the call, so the action needs its tip and shortcut first. PortableText spells the keys
    // alike on every platform.
    return action->statusTip() + QLatin1Char(' ') +
           action->shortcut().toString(QKeySequence::PortableText);
}

// The upper part of the File menu. It is separate from kFileImportRows because Save as and Recent
// Files, which are built by hand, go between the two.
const MenuRow kFileRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "&New"), "Ctrl+N",
     QT_TRANSLATE_NOOP("CRenderWindow", "Creates a new drawing"),
     &CRenderWindow::onNewDrawingActionTriggered, &CMainToolBar::m_newButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Open"), "Ctrl+O",
     QT_TRANSLATE_NOOP("CRenderWindow", "Open a existing drawing from file"),
     &CRenderWindow::onOpenDrawingActionTriggered, &CMainToolBar::m_openButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Save"), "Ctrl+S",
     QT_TRANSLATE_NOOP("CRenderWindow", "Save drawing to a file"),
     &CRenderWindow::onSaveDrawingActionTriggered, &CMainToolBar::m_saveButton},
};

// The lower part of the File menu, added after the separator below Recent Files. The png entry
// runs the same slot as Render in the Drawing menu, which is the one that carries Ctrl+F12.
const MenuRow kFileImportRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "Impo&rt drawn"), "Shift+Ctrl+I",
     QT_TRANSLATE_NOOP("CRenderWindow", "Import another drawn to yours"), &CRenderWindow::onImport},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Impor&t image"), "Shift+Ctrl+F8",
     QT_TRANSLATE_NOOP("CRenderWindow", "Import an image to your drawn"),
     &CRenderWindow::onImportImage},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Import &svg file"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Import an image to your drawn"),
     &CRenderWindow::onImportSvgFile},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Import audio sample"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Import an audio file to your drawn"),
     &CRenderWindow::onImportAudioFile},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Export to shape library"), "Shift+Ctrl+E",
     QT_TRANSLATE_NOOP("CRenderWindow", "Export your drawn to Lumevora shape library"),
     &CRenderWindow::onExportShape},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Export as png image"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Import your drawn as png"),
     &CRenderWindow::onExportDrawingActionTriggered},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Exit"), "Ctrl+Q",
     QT_TRANSLATE_NOOP("CRenderWindow", "Exit from Lumevora"),
     &CRenderWindow::onExitActionTriggered},
};

// Several keys here are plain ones: Tab, Delete and the digits 1 to 4. As shortcuts they are taken
// before the focused widget sees a key press, unless that widget claims them through
// ShortcutOverride, as Qt's line edits do with digits.
const MenuRow kEditRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Undo"), "Ctrl+Z",
     QT_TRANSLATE_NOOP("CRenderWindow", "Undo last modifications"),
     &CRenderWindow::onUnduDrawingActionTriggered},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Copy"), "Ctrl+C",
     QT_TRANSLATE_NOOP("CRenderWindow", "Copy selected shapes"),
     &CRenderWindow::onCopyDrawingActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Past"), "Ctrl+V",
     QT_TRANSLATE_NOOP("CRenderWindow", "Past shapes"),
     &CRenderWindow::onPastDrawingActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Cut"), "Ctrl+X",
     QT_TRANSLATE_NOOP("CRenderWindow", "Cut selected shapes"),
     &CRenderWindow::onCutDrawingActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Delete"), "Delete",
     QT_TRANSLATE_NOOP("CRenderWindow", "Delete selected points and shapes"),
     &CRenderWindow::onDeleteDrawingActionTriggered},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Edition mode"), "Tab",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode"),
     &CRenderWindow::onSwitchToEditDrawingActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Edit with Selector"), "1",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Selector"),
     &CRenderWindow::onSwitchToEditDrawingSelectorActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Edit with &Scissor"), "2",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Scissor"),
     &CRenderWindow::onSwitchToEditDrawingScissorActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Edit with &Eraser"), "3",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Eraser"),
     &CRenderWindow::onSwitchToEditDrawingEraserActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Select using pointer"), "Shift+1",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Selector using pointer"),
     &CRenderWindow::onSwitchToEditDrawingSelectorWithPointerActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Select using circular area"), "Shift+2",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Selector using circular area"),
     &CRenderWindow::onSwitchToEditDrawingSelectorWithCircularActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Select using circular area and starts move"), "Shift+3",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with Selector using circular "
                                        "area and starts move"),
     &CRenderWindow::onSwitchToEditDrawingSelectorWithCircularMoveActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Edit keyframes range"), "4",
     QT_TRANSLATE_NOOP("CRenderWindow", "Switch to edition mode with keyframe range selection"),
     &CRenderWindow::onSwitchToEditDrawingKeyFrameRangeActionTriggered},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Preferences"), "F5",
     QT_TRANSLATE_NOOP("CRenderWindow", "Show preferences dialog"),
     &CRenderWindow::onPreferencesActionTriggered},
};

// Follows the Render entry that createMenuBar adds by hand. Grid opens the settings dialog, while
// the tool bar's grid button only switches the grid on or off.
const MenuRow kDrawingRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "R&esize"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Resize drawing or animation"),
     &CRenderWindow::showResizeDialog},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Grid"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Settings for Background Grid"),
     &CRenderWindow::showGridSettingsDialog},
};

// Each action is stored in a window field. Play and Stop run the same slot, and only Play has a
// key. Space does not reach it while a selection transform is pending, see CRenderWindow::event.
// Three rows have no slot, because their handlers take the bool of triggered; createMenuBar
// connects them through their fields.
const MenuRow kAnimationRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "Play"), "Space",
     QT_TRANSLATE_NOOP("CRenderWindow", "Play animation"), &CRenderWindow::playOrStop, nullptr,
     &CRenderWindow::m_playAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Stop"), "",
     QT_TRANSLATE_NOOP("CRenderWindow", "Stop animation"), &CRenderWindow::playOrStop, nullptr,
     &CRenderWindow::m_stopAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Go to beginning"), "Backspace",
     QT_TRANSLATE_NOOP("CRenderWindow", "Go to the beginning of animation"),
     &CRenderWindow::goToBeginning, nullptr, &CRenderWindow::m_goToBeginningAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Go to end"), "End",
     QT_TRANSLATE_NOOP("CRenderWindow", "Go to the end of animation"), &CRenderWindow::goToEnd,
     nullptr, &CRenderWindow::m_goToEndAction},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Set copy start"), "F9",
     QT_TRANSLATE_NOOP("CRenderWindow", "Set where animation frames copy should start"),
     &CRenderWindow::defineSelectedToFrameIn, nullptr, &CRenderWindow::m_setCopyStartAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Set copy stop"), "F10",
     QT_TRANSLATE_NOOP("CRenderWindow", "Set where animation frames copy should stop"),
     &CRenderWindow::defineSelectedToFrameOut, nullptr, &CRenderWindow::m_setCopyStopAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Past animation"), "F11",
     QT_TRANSLATE_NOOP("CRenderWindow", "Past animation frames previously defined with F9 and "
                                        "F10 to current frame"),
     nullptr, nullptr, &CRenderWindow::m_pastAnimationAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Past animation in reverse"), "Ctrl+F3",
     QT_TRANSLATE_NOOP("CRenderWindow", "Past animation frames previously defined with F9 and "
                                        "F10 to current frame in reverse way"),
     nullptr, nullptr, &CRenderWindow::m_pastAnimationInReverseAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Move animation frames"), "Ctrl+F4",
     QT_TRANSLATE_NOOP("CRenderWindow", "Move animation frames previously defined with F9 and "
                                        "F10 to current frame position"),
     nullptr, nullptr, &CRenderWindow::m_moveAnimationFramesAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Interpolate animation frames"), "F2",
     QT_TRANSLATE_NOOP("CRenderWindow",
                       "Interpolates animation between keyframes or timeline selection"),
     &CRenderWindow::interpolateToCurrentFrame, nullptr,
     &CRenderWindow::m_interpolateAnimationFramesAction},
    {nullptr, nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on back frames"), "Ctrl+F6",
     QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on back frames(or inside "
                                        "timeline selection)"),
     &CRenderWindow::invalidateSelectedToBackFrames, nullptr,
     &CRenderWindow::m_hideSelectedOnBackFramesAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Show all selected objects on back frames"), "F6",
     QT_TRANSLATE_NOOP("CRenderWindow", "Show all selected objects on back frames(or inside "
                                        "timeline selection)"),
     &CRenderWindow::fixSelectedToBack, nullptr, &CRenderWindow::m_showSelectedOnBackFramesAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Show selected objects on current frame"), "F7",
     QT_TRANSLATE_NOOP("CRenderWindow", "Show selected objects on current frame, copying last "
                                        "visible content of selected objects to it"),
     &CRenderWindow::fixSelectedToCurrentFrame, nullptr,
     &CRenderWindow::m_showSelectedOnCurrentFrameAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on current frame"), "Ctrl+F7",
     QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on current frame or frames "
                                        "in timeline selection"),
     &CRenderWindow::invalidateSelectedAtCurrentFrame, nullptr,
     &CRenderWindow::m_hideSelectedOnCurrentFrameAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Show all selected objects on front frames"), "F8",
     QT_TRANSLATE_NOOP("CRenderWindow", "Show all selected objects on front frames(or inside "
                                        "timeline selection)"),
     &CRenderWindow::fixSelectedToFront, nullptr,
     &CRenderWindow::m_showSelectedOnFrontFramesAction},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on front frames"), "Ctrl+F8",
     QT_TRANSLATE_NOOP("CRenderWindow", "Hide all selected objects on front frames(or inside "
                                        "timeline selection)"),
     &CRenderWindow::invalidateSelectedToFrontFrames, nullptr,
     &CRenderWindow::m_hideSelectedOnFrontFramesAction},
};

// The tool-bar button of "Smooth" carries the icon named after Simplify, and the other way
// round: each icon file is named after the other command.
const MenuRow kObjectRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Open or close"), "Ctrl+E",
     QT_TRANSLATE_NOOP("CRenderWindow", "Open or close objects"),
     &CRenderWindow::onOpenCloseObjectsActionTriggered, &CMainToolBar::m_closeOpenButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Horizontally flip"), "F3",
     QT_TRANSLATE_NOOP("CRenderWindow", "Horizontally flip all selected points"),
     &CRenderWindow::onHorizontalInvertionActionTriggered, &CMainToolBar::m_horizontalFlipButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Vertically flip"), "F4",
     QT_TRANSLATE_NOOP("CRenderWindow", "Vertically flip all selected points"),
     &CRenderWindow::onVerticalInvertionActionTriggered, &CMainToolBar::m_verticalFlipButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Enable or disable background filling"), "Ctrl+T",
     QT_TRANSLATE_NOOP("CRenderWindow", "Enable or disable selected objects backgrounds filling"),
     &CRenderWindow::onFillUnfillObjectsActionTriggered, &CMainToolBar::m_fillUnfillButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Smooth"), "Ctrl+L",
     QT_TRANSLATE_NOOP("CRenderWindow", "Smooth all selected points"),
     &CRenderWindow::onSmoothActionTriggered, &CMainToolBar::m_simplifyIconButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Simplifl&y"), "Ctrl+U",
     QT_TRANSLATE_NOOP("CRenderWindow", "Simplifly all selected points"),
     &CRenderWindow::onSimpliflyActionTriggered, &CMainToolBar::m_smoothIconButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Divide segments"), "Ctrl+D",
     QT_TRANSLATE_NOOP("CRenderWindow", "Divide one selected segment"),
     &CRenderWindow::onDivideActionTriggered, &CMainToolBar::m_divideButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Spotlight"), "Ctrl+H",
     QT_TRANSLATE_NOOP("CRenderWindow", "Enable or disable Spotlight"),
     &CRenderWindow::onSpotlightActionTriggered, &CMainToolBar::m_spotlightButton},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Freeze/Unfreeze textures"), "Ctrl+P",
     QT_TRANSLATE_NOOP("CRenderWindow",
                       "Freeze/Unfreeze textures count used to render a line or curve"),
     &CRenderWindow::onFreezeTexturesActionTriggered, &CMainToolBar::m_freezeTexturesButton},
};

// The modifiers follow one scheme: PgUp goes to the front and PgDown to the back, Ctrl extends
// that past all others, and Shift relates it to the last selected object. The tips are empty, so
// these actions get no status tip.
const MenuRow kLayerRows[] = {
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Send to back"), "PgDown", "",
     &CRenderWindow::onSendToBackActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "&Bring to front"), "PgUp", "",
     &CRenderWindow::onBringToFrontActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "S&end to back of all others"), "Ctrl+PgDown", "",
     &CRenderWindow::onSendToBackOfAllOthersActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "B&ring to front of all others"), "Ctrl+PgUp", "",
     &CRenderWindow::onBringToFrontOfAllOthersActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Se&nd to back of last selected object"), "Shift+PgDown",
     "", &CRenderWindow::onSendToBackOfLastActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderWindow", "Brin&g to front of last selected object"), "Shift+PgUp",
     "", &CRenderWindow::onSendToFrontOfLastActionTriggered},
};

// A window shortcut without a menu entry.
struct ShortcutRow
{
    // A QString rather than the literal used in MenuRow, since some keys are supplied by the
    // settings at run time.
    QString keys;
    Slot slot;
};

} // namespace

// Builds the whole menu bar and ties the tool-bar buttons to it. The tool bar must exist before
// this runs, because its buttons are reached through m_mainToolBar without a null test. Menus
// appear in the order in which they are added here.
void CRenderWindow::createMenuBar()
{
    m_menuBarFrame = new QFrame(this);
    m_menuBarFrame->setObjectName(QStringLiteral("MenuBarFrame"));
    // The bar is a child of the frame, so its coordinates in layoutChildren are relative to the
    // frame, not to the window.
    m_menuBar = new QMenuBar(m_menuBarFrame);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));

    // One row becomes one action of this window; Tip::Tool keeps the description as tool tip.
    auto addRows = [this](QMenu* menu, const auto& rows, Tip tip) {
        for (const MenuRow& row : rows) {
            // Tested first: the other fields of a separator row are null and there is nothing to
            // translate.
            if (!row.text) {
                menu->addSeparator();
                continue;
            }
            // The window owns the action, not the menu, so an action outlives the menu that shows
            // it.
            auto* action = new QAction(tr(row.text), this);
            // Shortcut and tip are set before the twin is connected below, which copies both into
            // the button's tool tip.
            if (row.shortcut && *row.shortcut)
                setActionShortcut(action, QString::fromLatin1(row.shortcut));
            if (row.tip && *row.tip) {
                if (tip == Tip::Status)
                    action->setStatusTip(tr(row.tip));
                else
                    action->setToolTip(tr(row.tip));
            }
            // The slots take no argument, so Qt drops the checked state that triggered carries.
            if (row.slot)
                connect(action, &QAction::triggered, this, row.slot);
            // Stores the action in the field named by the row. The connections made after the
            // Animation rows rely on it.
            if (row.member)
                this->*row.member = action;
            if (row.twin)
                connectToolBarTwin(action, m_mainToolBar->*row.twin, row.slot);
            menu->addAction(action);
        }
    };

    QMenu* file = m_menuBar->addMenu(tr("&File"));
    addRows(file, kFileRows, Tip::Status);
    // The action comes back without a menu, so this line alone decides its place, between Save and
    // Recent Files.
    file->addAction(createSaveAsAction());
    // Stays empty here; updateRecentFilesMenu fills it and does nothing until this pointer is set.
    m_recentFilesMenu = file->addMenu(tr("Recent &Files"));
    file->addSeparator();
    addRows(file, kFileImportRows, Tip::Status);

    addRows(m_menuBar->addMenu(tr("&Edit")), kEditRows, Tip::Status);

    QMenu* drawing = m_menuBar->addMenu(tr("&Drawing"));
    // Built by hand because its button shows the status tip alone: the tool tip reads "Render
    // drawing to image file", without Ctrl+F12. A table row would append the shortcut.
    auto* render = new QAction(tr("&Render"), this);
    setActionShortcut(render, QStringLiteral("Ctrl+F12"));
    render->setStatusTip(tr("Render drawing to image file"));
    connect(render, &QAction::triggered, this, &CRenderWindow::onExportDrawingActionTriggered);
    connectToolBarTwin(render, m_mainToolBar->m_exportButton,
                       &CRenderWindow::onExportDrawingActionTriggered, true);
    drawing->addAction(render);
    addRows(drawing, kDrawingRows, Tip::Status);
    // These two buttons have no action behind them, so they are connected directly. clicked
    // reports the user's click only; setChecked, as used after the grid dialog, does not emit it.
    connect(m_mainToolBar->m_gridButton, &QPushButton::clicked, this,
            &CRenderWindow::onEnableGridButtonActionTriggered);
    connect(m_mainToolBar->m_snapButton, &QPushButton::clicked, this,
            &CRenderWindow::onEnableSnapToGridButtonActionTriggered);

    QMenu* animation = m_menuBar->addMenu(tr("&Animation"));
    // Has the same caption as the entry in the Drawing menu but another slot and key: F12 renders
    // the animation, Ctrl+F12 the drawing.
    auto* renderAnimation = new QAction(tr("&Render"), this);
    setActionShortcut(renderAnimation, QStringLiteral("F12"));
    renderAnimation->setStatusTip(tr("Render animation to file"));
    connect(renderAnimation, &QAction::triggered, this,
            &CRenderWindow::onExportAnimationActionTriggered);
    animation->addAction(renderAnimation);
    animation->addSeparator();
    // Has to run before the connections below, since it fills the three fields they use.
    addRows(animation, kAnimationRows, Tip::Tool);
    // The three range commands take the triggered signal's checked state (false here).
    connect(m_pastAnimationAction, &QAction::triggered, this,
            &CRenderWindow::copyFrameInAndFrameOutToCurrentFrame);
    connect(m_pastAnimationInReverseAction, &QAction::triggered, this,
            &CRenderWindow::reverseCopyFrameInAndFrameOutToCurrentFrame);
    connect(m_moveAnimationFramesAction, &QAction::triggered, this,
            &CRenderWindow::moveFrameInAndFrameOutToCurrentFrame);

    QMenu* objects = m_menuBar->addMenu(tr("&Objects"));
    addRows(objects, kObjectRows, Tip::Status);
    // Takes the first action of the menu, which is "Open or close" only as long as that row stays
    // first in kObjectRows and nothing is added to the menu before the table.
    m_mainToolBar->m_closeOpenButton->addAction(objects->actions().front());
    // Needs a parent of its own, because addMenu does not take ownership of a menu that is passed
    // in.
    auto* layer = new QMenu(this);
    layer->setTitle(tr("Layer"));
    addRows(layer, kLayerRows, Tip::Status);
    objects->addMenu(layer);

    createHelpMenus();
}

// The standard Save As key where the platform has one, Ctrl+Shift+S elsewhere.
QAction* CRenderWindow::createSaveAsAction()
{
    auto* saveAs = new QAction(tr("S&ave as"), this);
    // A standard key resolves to the platform's first binding, or to an empty sequence where it
    // has none. The emptiness test below depends on that.
    saveAs->setShortcut(QKeySequence::SaveAs);
    if (saveAs->shortcut().isEmpty())
        saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAs->setStatusTip(tr("Save drawing as another file"));
    connect(saveAs, &QAction::triggered, this, &CRenderWindow::onSaveAsDrawingActionTriggered);
    // Comes after the shortcut and the tip are settled, because the button's tool tip is put
    // together from them once, in this call.
    connectToolBarTwin(saveAs, m_mainToolBar->m_saveAsButton,
                       &CRenderWindow::onSaveAsDrawingActionTriggered);
    return saveAs;
}

void CRenderWindow::createHelpMenus()
{
    // Help and About entries are actions of the window, added to their menus.
    auto windowAction = [this](QMenu* menu, const QString& text) {
        // Parented to the window like the table-built actions, even for entries shown in the
        // Tutorials submenu.
        auto* action = new QAction(text, this);
        menu->addAction(action);
        return action;
    };
    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    auto* lessons = windowAction(help, tr("&Help and Lessons"));
    setActionShortcut(lessons, QStringLiteral("F1"));
    connect(lessons, &QAction::triggered, this,
            &CRenderWindow::onLumevoraHelpAndLessonsActionTriggered);
    auto* manual = windowAction(help, tr("Online Manual"));
    // The lambda hangs on the action itself, so the connection ends with it. The action is a child
    // of the window, so the captured this stays valid while the entry can be triggered.
    connect(manual, &QAction::triggered, manual,
            [this] { openWebLink(WebLinkKind::OnlineManual); });
    // Owned by the Help menu and deleted with it, while its entries belong to the window.
    auto* tutorials = new QMenu(tr("Tutorials"), help);
    help->addMenu(tutorials);
    connect(windowAction(tutorials, tr("&Illustration Tutorials")), &QAction::triggered, this,
            &CRenderWindow::onIllustrationTutorialsActionTriggered);
    connect(windowAction(tutorials, tr("&Animation Tutorials")), &QAction::triggered, this,
            &CRenderWindow::onAnimationTutorialsActionTriggered);

    QMenu* about = m_menuBar->addMenu(tr("&About"));
    connect(windowAction(about, tr("&About Lumevora")), &QAction::triggered, this,
            &CRenderWindow::onAboutLumevoraActionTriggered);
    connect(windowAction(about, tr("About &Qt")), &QAction::triggered, this,
            &CRenderWindow::onAboutQtActionTriggered);
    connect(windowAction(about, tr("&What's New In This Version")), &QAction::triggered, this,
            &CRenderWindow::onWhatsNewInThisVersionActionTriggered);
}

// Lets a button do what a menu action does. The button calls the slot itself and does not trigger
// the action, so disabling the action leaves the button working. The tool tip is a copy; a
// shortcut changed later does not show in it.
void CRenderWindow::connectToolBarTwin(QAction* action, QPushButton* button,
                                       void (CRenderWindow::*slot)(), bool statusTipOnly)
{
    // Without a button there is nothing to connect, and without a slot the button is left as it
    // is, tool tip included.
    if (!button || !slot)
        return;
    connect(button, &QPushButton::clicked, this, slot);
    button->setToolTip(statusTipOnly ? action->statusTip() : twinToolTip(action));
}

// Adds the keys that have no menu entry. A key may be used once per window: when two shortcuts
// match, Qt reports activatedAmbiguously instead of activated, and neither command runs. New keys
// must therefore differ from those in the menu tables and from those the settings supply.
void CRenderWindow::createShortcuts()
{
    auto add = [this](const QString& keys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        // The shortcut works while this window is the active one, whichever of its children has
        // the focus.
        shortcut->setContext(Qt::WindowShortcut);
        return shortcut;
    };
    connect(add(QStringLiteral("Shift+F12")), &QShortcut::activated, this,
            &CRenderWindow::onHarmonizeColors);
    // Group and group-and-lock differ only in the flag passed to the dialog. Their keys are read
    // from the settings once, when this runs. The canvas is tested at each activation, not here.
    connect(add(CLumevoraSettings::groupShortcut()), &QShortcut::activated, this, [this] {
        if (m_renderArea)
            m_renderArea->showGroupDialog(false);
    });
    connect(add(CLumevoraSettings::groupAndLockShortcut()), &QShortcut::activated, this, [this] {
        if (m_renderArea)
            m_renderArea->showGroupDialog(true);
    });
    const ShortcutRow before[] = {
        {QStringLiteral("L"), &CRenderWindow::onLinefy},
        {QStringLiteral("Ctrl+J"), &CRenderWindow::onJoin},
        {QStringLiteral("Shift+J"), &CRenderWindow::onUnjoin},
    };
    for (const ShortcutRow& row : before)
        connect(add(row.keys), &QShortcut::activated, this, row.slot);
    // All three keys run one slot. The shortcut objects are also kept in key order, with Alt+1 at
    // index 0, as the only record of which object belongs to which key.
    for (const char* keys : {"Alt+1", "Alt+2", "Alt+3"}) {
        QShortcut* shortcut = add(QString::fromLatin1(keys));
        connect(shortcut, &QShortcut::activated, this,
                &CRenderWindow::onLiveShapeActivatorShortCut);
        m_liveShapeShortcuts.append(shortcut);
    }
    // The arrow keys are claimed for the whole window: Left and Right act on single frames, and
    // with Ctrl on key frames. The canvas does not get them as key presses unless an override is
    // accepted. The last two keys come from the settings.
    const ShortcutRow after[] = {
        {QStringLiteral("Left"), &CRenderWindow::onPriorFrame},
        {QStringLiteral("Right"), &CRenderWindow::onNextFrame},
        {QStringLiteral("Ctrl+Left"), &CRenderWindow::onPriorKeyFrame},
        {QStringLiteral("Ctrl+Right"), &CRenderWindow::onNextKeyFrame},
        {QStringLiteral("Ctrl+F2"), &CRenderWindow::insertKeyFrame},
        {QStringLiteral("Ctrl+F5"), &CRenderWindow::hookSelectedObjectsToAnimatedSegment},
        {QStringLiteral("Shift+Ctrl+F5"), &CRenderWindow::makeSelectedBrushesFollowParentObjects},
        {QStringLiteral("Ctrl+B"), &CRenderWindow::makeSelectBoneParentOfSelection},
        {QStringLiteral("Shift+B"), &CRenderWindow::unmakeSelectBoneParentOfSelection},
        {CLumevoraSettings::insertFrameShortcut(), &CRenderWindow::insertFrameOnCurrentFrameIndex},
        {CLumevoraSettings::removeFrameShortcut(), &CRenderWindow::removeFrameOnCurrentFrameIndex},
    };
    for (const ShortcutRow& row : after)
        connect(add(row.keys), &QShortcut::activated, this, row.slot);
}

// Rebuilds the submenu from the canvas's list, and may be called before the menu or the canvas
// exists.
void CRenderWindow::updateRecentFilesMenu()
{
    if (!m_recentFilesMenu)
        return;
    // Clearing before the canvas test leaves the menu empty, not outdated, when there is no list.
    // The old entries belong to the menu and are deleted with this.
    m_recentFilesMenu->clear();
    if (!m_renderArea || !m_renderArea->recentProjects)
        return;
    const QStringList projects = m_renderArea->recentProjects->projects();
    // A path wider than half the screen would run the menu off it: its middle is elided, and its
    // tool tip shows it whole.
    const QScreen* shownOn = screen();
    // On a screen 1920 wide an entry may take 960 pixels; without a known screen the limit is 640.
    const int room = (shownOn ? shownOn->availableGeometry().width() : 1280) / 2;
    // Measured with the menu's own font, so the limit applies to the text as it is drawn.
    const QFontMetrics metrics(m_recentFilesMenu->font());
    // QMenu hides the tool tips of its actions by default, and the full path of an elided entry
    // would not be seen.
    m_recentFilesMenu->setToolTipsVisible(true);
    for (const QString& path : projects) {
        // An empty path would give a blank entry that opens nothing.
        if (path.isEmpty())
            continue;
        // "&" in a file name would become a mnemonic: doubled in the text, the path kept whole.
        const QString shown = metrics.elidedText(path, Qt::ElideMiddle, room);
        // Elided first and doubled afterwards: "a&b" becomes "a&&b" only once its width is
        // settled. The other way round, the extra sign would count towards the width and the cut
        // could split a pair.
        QAction* action = m_recentFilesMenu->addAction(captionText(shown));
        // The caption may be shortened and have its "&" doubled, so only this data is fit for
        // opening the file.
        action->setData(path);
        // The texts differ only when the path was cut; an entry shown in full needs no extra tool
        // tip.
        if (shown != path)
            action->setToolTip(wholeToolTip(path));
        // One slot serves all the entries; the path stored in an action's data tells them apart.
        connect(action, &QAction::triggered, this, &CRenderWindow::onRecentFilesActionTriggered);
    }
}
