// Construction, destruction, accessors and the tool buttons of the main window.
#include "CRenderWindow.h"

#include "CMainToolBar.h"
#include "CSplashForm.h"
#include "CToolWindow.h"
#include "CWindowAnimationCommands.h"

#include "animation/CDrawnAudioTrack.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "audio/CAudioDevice.h"
#include "base/CLastOpenedProjects.h"
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/IToolPanel.h"
#include "canvas/TargetSampling.h"
#include "colour/CColorPaletteUIManager.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "panels/CEffectsWidget.h"
#include "panels/CGroupsDialog.h"
#include "panels/CGroupsWidget.h"
#include "panels/CPenSelectionDialog.h"
#include "panels/CToolPanelFactory.h"
#include "panels/ToolPanelAccess.h"
#include "services/lessons/CContinueLessonWidget.h"
#include "services/lessons/CLessonsWidget.h"
#include "tools/CToolFactory.h"
#include "tools/importer/CMergeTargetSelectionDialog.h"
#include "widgets/CScreenFit.h"
#include "widgets/CSpinBox.h"

#include <QFile>
#include <QGLFormat>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>

CRenderWindow* g_renderWindow = nullptr;

CRenderWindow::CRenderWindow(bool crashDetected, QString crashDumpFilePath, QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint),
      m_crashDetected(crashDetected), m_crashDumpFilePath(std::move(crashDumpFilePath))
{
    g_renderWindow = this;
    m_firstRun = !QFile::exists(CLumevoraSettings::settingsFilePath());
    CLumevoraSettings* settings = CLumevoraSettings::createInstance();
    settings->setNextHighProfileRendering(settings->useHighProfileRendering());
    m_elapsedTimer.start();

    m_splashForm = new CSplashForm(this);
    m_splashForm->showAndReportCrash();

    m_lessonsWidget = new CLessonsWidget(nullptr);
    m_bKeyPressed = false;

    setWindowTitle(QStringLiteral("Lumevora"));
    m_titleIcon = QImage(QStringLiteral(":images/icon.png"));
    if (!m_titleIcon.isNull())
        m_titleIcon = m_titleIcon.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    initResolutionList(logicalDpiX());
    createStatusBar();
    m_mainToolBar = new CMainToolBar(this);
    m_toolWindow = new CToolWindow(this);
    createMenuBar();

    // The timeline panel and the animation tab build their buttons from the menu's actions.
    m_animationCommands = std::make_unique<CWindowAnimationCommands>(this);
    setAnimationCommands(m_animationCommands.get());

    m_groupsWidget = new CGroupsWidget(this);
    m_toolOptionsStack = m_groupsWidget->toolOptionsStack();
    m_dragging = m_ctrlPressed = m_shiftPressed = false;

    createRenderArea();
    createTitleBarButtons();

    m_timelinePanel = new CTimelinePanel(this);
    connect(m_timelinePanel->timelineWidget(), &CTimelineWidget::onSeekToFrame, this,
            &CRenderWindow::onTimelineSeekToFrame);

    // At a large interface scale a small screen has fewer pixels than this: the window then
    // fills the screen rather than run past its edges.
    QSize smallest = CScreenFit::smallestMainWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        smallest = smallest.boundedTo(screen->availableGeometry().size());
    setMinimumSize(smallest);
    CScreenFit::exclude(*this);
    m_splashForm->setMessage(QString(), false);
    const QStringList recentProjects = m_renderArea->recentProjects->projects();
    createShortcuts();
    connect(&m_animationTimer, &QTimer::timeout, this, &CRenderWindow::onAnimationNextFrame);
    m_audioDevice = nullptr;
    openAudioDevice(settings->audioDeviceName(), unsigned(settings->audioSampleRate()));
    m_renderArea->refresh(false);
    QMetaObject::invokeMethod(m_splashForm, "setLastOpenedProjects", Qt::QueuedConnection,
                              Q_ARG(QStringList, recentProjects));
    connect(&m_statusRestoreTimer, &QTimer::timeout, this,
            &CRenderWindow::restoreStatusMessageTimerTimeout);
    updateAlertOnAudioViewer();
}

CRenderWindow::~CRenderWindow()
{
    // The clip leaves the device before the device goes.
    if (CDrawn* document = drawn()) {
        document->removeAudio();
        document->setAudio(nullptr);
    }
    // The canvas, a child, is destroyed after this window's own parts: what its destructor would
    // ask of the window happens here, while the window still exists.
    if (m_renderArea) {
        deleteColorPalettes();
        m_renderArea->releaseHost();
    }
    delete m_audioDevice; // stops the audio thread
    m_audioDevice = nullptr;
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setTotalSecondsUsed(settings->totalSecondsUsed() +
                                      unsigned(m_elapsedTimer.elapsed() / 1000));
        settings->save();
        settings->saveHighProfileRendering();
    }
    if (g_renderWindow == this)
        g_renderWindow = nullptr;
    setAnimationCommands(nullptr);
}

void CRenderWindow::createRenderArea()
{
    QGLFormat format;
    format.setDepth(true);
    format.setRgba(true);
    format.setAccum(true);
    format.setStencil(true);
    // A window that asks a driver without multisampling for sample buffers crashes its first
    // drawing under some software drivers.
    const bool highProfile = CLumevoraSettings::highProfileRenderingMode() == 1;
    format.setSampleBuffers(highProfile &&
                            drawTargetSamples(highProfile, probeDriverMaxSamples()) > 0);
    CToolFactory::install(); // the canvas makes its tools when it first shows
    CToolPanelFactory::install();
    m_renderArea = new CRenderArea(this, format);
    CSpinBox::setFocusHome([this]() -> QWidget* { return m_renderArea; });
    setContinueLessonHost({this, m_renderArea, m_lessonsWidget});
    updateRecentFilesMenu();
}

CDrawn* CRenderWindow::drawn() const
{
    return m_renderArea ? m_renderArea->drawn : nullptr;
}

void CRenderWindow::createToolButtons()
{
    if (!m_renderArea || m_toolButtonsCreated)
        return;
    const std::vector<C2DMeshRender*>& tools = m_renderArea->editListeningTools;
    for (size_t i = 0; i < tools.size(); ++i) {
        C2DMeshRender* tool = tools[i];
        if (IToolPanel* panel = tool->settingsPanel()) {
            if (QWidget* widget = panel->widget()) {
                widget->setStyleSheet(m_styleSheet);
                m_groupsWidget->addToolOptionsPanel(widget);
            }
        }

        auto* button = new QPushButton(m_toolWindow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(QStringLiteral("ToolBar_QPushButton"));
        const QString shortcut = tool->shortcut();
        button->setToolTip(tool->toolTip() + QLatin1Char(' ') + shortcut);
        button->show();
        connect(button, &QPushButton::clicked, tool, &C2DMeshRender::onButtonClick);

        QImage* image = tool->iconImage();
        if (!image || image->isNull())
            image = tool->cursorImage();
        if (image && !image->isNull())
            button->setIcon(QIcon(QPixmap::fromImage(*image)));
        m_toolWindow->addToolButton(button);

        if (!shortcut.trimmed().isEmpty()) {
            auto* key = new QShortcut(QKeySequence(shortcut, QKeySequence::NativeText), this);
            key->setContext(Qt::WindowShortcut);
            connect(key, &QShortcut::activated, tool, &C2DMeshRender::activated);
        }
    }
    m_toolButtonsCreated = true;
    m_renderArea->selectDefaultTool();
}

void CRenderWindow::showToolSettingsPanel(C2DMeshRender* tool)
{
    IToolPanel* panel = tool ? tool->settingsPanel() : nullptr;
    QWidget* widget = panel ? panel->widget() : nullptr;
    if (!widget)
        return;
    if (m_toolOptionsStack->indexOf(widget) < 0)
        m_toolOptionsStack->addWidget(widget);
    m_toolOptionsStack->setCurrentWidget(widget);
}

QWidget* CRenderWindow::groupsWidget() const
{
    return m_groupsWidget;
}

void CRenderWindow::documentCreated(CDrawn* drawn)
{
    if (!drawn)
        return;
    drawn->setGroupsView(m_groupsWidget);
    drawn->setAudio(CDrawnAudioTrack::instance());
}

void CRenderWindow::prepareGroupsBackTree()
{
    m_groupsWidget->prepareBackTree();
}

void CRenderWindow::swapGroupsTrees()
{
    m_groupsWidget->swapTrees();
}

void CRenderWindow::checkGroupLockButton(C2DMesh* group)
{
    m_groupsWidget->checkLockButton(group);
}

CGroupDialogResult CRenderWindow::askGroup(const QString& title, const QString& description,
                                           const QStringList& names, bool showOptions,
                                           bool lockedByDefault)
{
    CGroupsDialog dialog(description, names, showOptions, lockedByDefault, this);
    dialog.setWindowTitle(title);
    CGroupDialogResult result;
    result.accepted = dialog.exec() == QDialog::Accepted;
    if (result.accepted) {
        result.name = dialog.groupName();
        result.locked = dialog.isLockedChecked();
        result.staple = dialog.isStapleChecked();
    }
    return result;
}

int CRenderWindow::askMergeTarget()
{
    CMergeTargetSelectionDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.isSelectionOnly() ? 1 : 0;
}

void CRenderWindow::stepToolAlphaSlider(C2DMeshRender* tool, double delta)
{
    stepPanelAlphaSlider(tool, delta);
}

void CRenderWindow::selectBrushTexture(C2DMeshRender* tool, CTexture* texture)
{
    selectPanelTexture(tool, texture);
}

QRect CRenderWindow::groupsPanelGeometry() const
{
    if (!m_groupsWidget)
        return {};
    return QRect(m_groupsWidget->mapToGlobal(QPoint(0, 0)), m_groupsWidget->size());
}

QString CRenderWindow::chooseBrushPreset(C2DMeshRender* tool)
{
    return CPenSelectionDialog::choosePreset(tool, groupsPanelGeometry().topLeft());
}

void CRenderWindow::loadColorPalettes()
{
    if (g_colorPaletteUIManager)
        g_colorPaletteUIManager->loadColorPalettes();
}

void CRenderWindow::resetEffectsToDefaults()
{
    if (g_effectsWidget)
        g_effectsWidget->resetEffectsToDefaults();
}

void CRenderWindow::updateEffectsFromDrawn()
{
    if (g_effectsWidget)
        g_effectsWidget->updateFromDrawn();
}

void CRenderWindow::deleteColorPalettes()
{
    delete g_colorPaletteUIManager; // clears the global pointer
}

void CRenderWindow::setDocumentTitle(const QString& title)
{
    setWindowTitle(title);
    update();
}

void CRenderWindow::setZoomSpinBoxValue(int percent)
{
    const QSignalBlocker blocker(m_zoomSpinBox);
    m_zoomSpinBox->setValue(percent);
}

void CRenderWindow::syncResolutionBox(int width, int height, UserDefinedEntry userDefined)
{
    m_mainToolBar->showDocumentSize(width, height, userDefined);
}

void CRenderWindow::syncBackgroundColor(const QColor& colour)
{
    m_mainToolBar->showBackgroundColor(colour);
}

void CRenderWindow::syncGridButtons(bool grid, bool snap)
{
    m_mainToolBar->showGridState(grid, snap);
}
