// The one main window: a frameless window that paints its own title bar, places its children
// by hand (CLayoutMetrics), owns the menus, shortcuts, tool bar, tool column, status bar and
// playback clock, and turns commands into calls on the canvas, the document and the timeline.
// Its members are spread over files named by concern (CRenderWindow_Menus.cpp, ...).
#pragma once

#include "WebLinks.h"
#include "canvas/ICanvasHost.h"
#include "model/CMathCommon.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <memory>
#include <vector>

class C2DMesh;
class C2DVertex;
class CAudioDevice;
class CAudioSampleViewer;
class CDrawn;
class CGroupsWidget;
class CLessonsWidget;
class CTexture;
class CMainToolBar;
class CRenderArea;
class CSpinBox;
class CSplashForm;
class CTimelinePanel;
class CWindowAnimationCommands;
class CToolWindow;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QShortcut;
class QSpinBox;
class QStackedWidget;
class QStatusBar;

class CRenderWindow : public QWidget, public ICanvasHost
{
    Q_OBJECT
public:
    CRenderWindow(bool crashDetected, QString crashDumpFilePath, QWidget* parent = nullptr);
    ~CRenderWindow() override;

    // --- Frame (status bar, layout, style) ---------------------------------------------------
    // 0 drawing, 1 selection, 2 brush, 3 eraser, 4 spatula; other values empty the bar.
    void showToolHint(int hint) override;
    void showStatusMessage(const QString& text, int timeoutMs = 0,
                           bool repaintNow = false) override;
    void restartStatusMessageTimer() override;
    void showSelectionCount(const QString& text) override;
    bool showsSelectionCount() const override { return m_showsSelectionCount; }
    // (x, y): canvas widget coordinates of the mouse.
    void updateCursorPositionLabel(int x, int y) override;
    void setApplicationStyleSheet(const QString& text);
    void layoutChildren();
    void createStatusBar();
    void createTitleBarButtons();

    CTimelinePanel* timelinePanel() const { return m_timelinePanel; }
    CSpinBox* zoomSpinBox() const { return m_zoomSpinBox; }
    CRenderArea* renderArea() const { return m_renderArea; }
    CMainToolBar* mainToolBar() const { return m_mainToolBar; }
    CToolWindow* toolWindow() const { return m_toolWindow; }
    QWidget* groupsWidget() const;
    CSplashForm* splashForm() const { return m_splashForm; }
    CLessonsWidget* lessonsWidget() const { return m_lessonsWidget; }
    QStatusBar* statusBar() const { return m_statusBar; }
    QLabel* cursorPositionLabel() const { return m_cursorPositionLabel; }
    QMenu* recentFilesMenu() const { return m_recentFilesMenu; }
    QMenuBar* menuBar() const { return m_menuBar; }
    bool isFirstRun() const override { return m_firstRun; }
    bool isCrashDetected() const { return m_crashDetected; }
    QString crashDumpFilePath() const { return m_crashDumpFilePath; }
    int shownHint() const { return m_shownHint; }
    int requestedHint() const { return m_requestedHint; }
    bool isDragging() const { return m_dragging; }

    // --- Construction steps ------------------------------------------------------------------
    void createRenderArea();
    void createMenuBar();
    QAction* createSaveAsAction();
    // Help and About: entries of the window that open lessons, pages and boxes.
    void createHelpMenus();
    void createShortcuts();
    // Called once by the canvas after it created its tools: one button and option panel each.
    void createToolButtons() override;
    void updateRecentFilesMenu() override;

    // --- Document ----------------------------------------------------------------------------
    // Asks the exit question and offers to save; true when the program may end.
    [[nodiscard]] bool confirmExit();
    // The save offer before an update installs; false when the user cancelled the save.
    [[nodiscard]] bool offerToSaveBeforeInstalling();

    // --- Export dialogs and the video writer (CRenderWindow_Export.cpp) ----------------------
    int runDrawingExportDialog(const QString& targetPath, const QColor& background,
                               bool onlySelection) override;
    std::unique_ptr<IVideoFrameSink> createVideoSink(const CVideoSinkParams& params) override;
    void runAnimationExportDialog() override;

    // --- Audio -------------------------------------------------------------------------------
    void openAudioDevice(const QString& deviceName, unsigned sampleRate);

    // --- Objects -----------------------------------------------------------------------------
    void updateSelectedMeshesPensColor();
    // Every vertex pen of the mesh takes the mesh's colour (tools call it for a new mesh).
    void updateMeshPensColor(C2DMesh* mesh);

    // --- Animation menu actions (the animation tab builds its buttons from them) -------------
    QAction* playAction() const { return m_playAction; }
    QAction* stopAction() const { return m_stopAction; }
    QAction* goToBeginningAction() const { return m_goToBeginningAction; }
    QAction* setCopyStartAction() const { return m_setCopyStartAction; }
    QAction* setCopyStopAction() const { return m_setCopyStopAction; }
    QAction* pastAnimationAction() const { return m_pastAnimationAction; }
    QAction* pastAnimationInReverseAction() const { return m_pastAnimationInReverseAction; }
    QAction* moveAnimationFramesAction() const { return m_moveAnimationFramesAction; }
    QAction* interpolateAnimationFramesAction() const { return m_interpolateAnimationFramesAction; }
    QAction* hideSelectedOnBackFramesAction() const { return m_hideSelectedOnBackFramesAction; }
    QAction* showSelectedOnBackFramesAction() const { return m_showSelectedOnBackFramesAction; }
    QAction* showSelectedOnCurrentFrameAction() const { return m_showSelectedOnCurrentFrameAction; }
    QAction* hideSelectedOnCurrentFrameAction() const { return m_hideSelectedOnCurrentFrameAction; }
    QAction* showSelectedOnFrontFramesAction() const { return m_showSelectedOnFrontFramesAction; }
    QAction* hideSelectedOnFrontFramesAction() const { return m_hideSelectedOnFrontFramesAction; }

    // Key state read by the canvas and the tools as their modifier state.
    bool m_ctrlPressed = false;
    bool m_shiftPressed = false;
    bool m_bKeyPressed = false;

    CSplashForm* m_splashForm = nullptr;
    CRenderArea* m_renderArea = nullptr;
    CGroupsWidget* m_groupsWidget = nullptr;
    CAudioDevice* m_audioDevice = nullptr;     // owned
    CLessonsWidget* m_lessonsWidget = nullptr; // top-level, lives until the process ends
    CMainToolBar* m_mainToolBar = nullptr;
    CToolWindow* m_toolWindow = nullptr;

    // The sixteen Animation-menu actions from Play on, filled from the menu table.
    QAction* m_playAction = nullptr;
    QAction* m_stopAction = nullptr;
    QAction* m_goToBeginningAction = nullptr;
    QAction* m_goToEndAction = nullptr;
    QAction* m_setCopyStartAction = nullptr;
    QAction* m_setCopyStopAction = nullptr;
    QAction* m_pastAnimationAction = nullptr;
    QAction* m_pastAnimationInReverseAction = nullptr;
    QAction* m_moveAnimationFramesAction = nullptr;
    QAction* m_interpolateAnimationFramesAction = nullptr;
    QAction* m_hideSelectedOnBackFramesAction = nullptr;
    QAction* m_showSelectedOnBackFramesAction = nullptr;
    QAction* m_showSelectedOnCurrentFrameAction = nullptr;
    QAction* m_hideSelectedOnCurrentFrameAction = nullptr;
    QAction* m_showSelectedOnFrontFramesAction = nullptr;
    QAction* m_hideSelectedOnFrontFramesAction = nullptr;

    // --- The canvas's way up (ICanvasHost) ---------------------------------------------------
    QWidget* dialogParent() override { return this; }
    void setDocumentTitle(const QString& title) override;
    void setZoomSpinBoxValue(int percent) override;
    bool isCtrlPressed() const override { return m_ctrlPressed; }
    bool isShiftPressed() const override { return m_shiftPressed; }
    void setCtrlPressed(bool pressed) override { m_ctrlPressed = pressed; }
    void setShiftPressed(bool pressed) override { m_shiftPressed = pressed; }
    int playerInterval() const override { return int(getPlayerInterval()); }
    void showToolSettingsPanel(C2DMeshRender* tool) override;
    void documentCreated(CDrawn* drawn) override;
    void prepareGroupsBackTree() override;
    void swapGroupsTrees() override;
    void checkGroupLockButton(C2DMesh* group) override;
    CGroupDialogResult askGroup(const QString& title, const QString& description,
                                const QStringList& names, bool showOptions,
                                bool lockedByDefault) override;
    int askMergeTarget() override;
    void stepToolAlphaSlider(C2DMeshRender* tool, double delta) override;
    void selectBrushTexture(C2DMeshRender* tool, CTexture* texture) override;
    QRect groupsPanelGeometry() const override;
    QString chooseBrushPreset(C2DMeshRender* tool) override;
    void loadColorPalettes() override;
    void resetEffectsToDefaults() override;
    void updateEffectsFromDrawn() override;
    void deleteColorPalettes() override;
    void repeatColorHarmony() override { onHarmonizeColors(); }
    CColorHarmonyChoice askColorHarmony() override;
    bool applyColorHarmony(int scheme, int colorRule, int lumaVariant) override;
    void syncResolutionBox(int width, int height, UserDefinedEntry userDefined) override;
    void syncBackgroundColor(const QColor& colour) override;
    void syncGridButtons(bool grid, bool snap) override;
    void stopPlayback() override { stop(); }
    void openDocumentWithDialog() override { onOpenDrawingActionTriggered(); }
    int loadDrawnAudio(const QString& path, const std::function<void()>& beforeReplace) override;
    void stopAudioPlayback() override;
    void seekAudio(float seconds) override;
    float audioOffset() const override;
    bool convertAudioTimeRangeForExport(QByteArray* out, int sampleRate, int channels, int bits,
                                        double startSeconds, qint64 frames) override;
    CMissingAudioChoice askMissingAudio(const QString& missingPath,
                                        const QString& candidatePath) override;
    std::pair<qint64, qint64> frameInOut() const override;
    void clearFrameInOut() override;
    void repaintTimeline() override;
    void showAnimationMenu(QPoint localPos, QMenu* hostMenu) override;
    void rebuildTrackTabs() override;

public slots:
    // Frame
    void restoreStatusMessageTimerTimeout();

    // Document
    void onNewDrawingActionTriggered();
    void onOpenDrawingActionTriggered();
    void onSaveDrawingActionTriggered();
    void onSaveAsDrawingActionTriggered();
    void onExitActionTriggered();
    void onRecentFilesActionTriggered();

    // Edit, selection modes, preferences and export
    void onUnduDrawingActionTriggered();
    void onCopyDrawingActionTriggered();
    void onPastDrawingActionTriggered();
    void onCutDrawingActionTriggered();
    void onDeleteDrawingActionTriggered();
    void onSwitchToEditDrawingActionTriggered();
    void onSwitchToEditDrawingSelectorActionTriggered();
    void onSwitchToEditDrawingSelectorWithPointerActionTriggered();
    void onSwitchToEditDrawingSelectorWithCircularActionTriggered();
    void onSwitchToEditDrawingSelectorWithCircularMoveActionTriggered();
    void onSwitchToEditDrawingScissorActionTriggered();
    void onSwitchToEditDrawingEraserActionTriggered();
    void onPreferencesActionTriggered();
    void onExportDrawingActionTriggered();
    void onExportAnimationActionTriggered();
    void onSwitchToEditDrawingKeyFrameRangeActionTriggered();
    void onOpenCloseObjectsActionTriggered();
    void onHorizontalInvertionActionTriggered();
    void onVerticalInvertionActionTriggered();
    void onFillUnfillObjectsActionTriggered();
    void onSmoothActionTriggered();
    void onSimpliflyActionTriggered();
    void onDivideActionTriggered();
    void onSpotlightActionTriggered();
    void onFreezeTexturesActionTriggered();
    void onSendToBackActionTriggered();
    void onSendToBackOfAllOthersActionTriggered();
    void onBringToFrontActionTriggered();
    void onBringToFrontOfAllOthersActionTriggered();
    void onSendToBackOfLastActionTriggered();
    void onSendToFrontOfLastActionTriggered();

    // Help
    void onLumevoraHelpAndLessonsActionTriggered();
    void onIllustrationTutorialsActionTriggered();
    void onAnimationTutorialsActionTriggered();
    void onAboutLumevoraActionTriggered();
    void onAboutQtActionTriggered();
    void onWhatsNewInThisVersionActionTriggered();

    // Playback
    void onTimelineSeekToFrame(double frame);

    // Frame
    void updateAlertOnAudioViewer();
    void onZoomSpingBoxChanged(int value);

    // Document
    void onCloseButtonClicked(bool checked);

    // Frame
    void onMaximizeButtonClicked(bool checked);
    void onMinimizeButtonClicked(bool checked);

    // Help
    void onHarmonizeColors();

    // Document
    void onImport();
    void onExportShape();
    void onTmpAddShape();
    void onImportImage();
    void onImportSvgFile();
    void onImportAudioFile();
    void onUnloadAudioFile();

    // Help
    void onVersion(QString version);

    // Document
    void showResizeDialog();

    // Grid
    void showGridSettingsDialog();
    void onEnableGridButtonActionTriggered();
    void onEnableSnapToGridButtonActionTriggered();

    // Objects
    void onLinefy();
    void onJoin();
    void onUnjoin();
    void onLiveShapeActivatorShortCut();

    // Playback and frame navigation
    void onPriorFrame();
    void onNextFrame();
    void onPriorKeyFrame();
    void onNextKeyFrame();
    void goToPriorKeyFrame(bool commitFirst = true);
    void goToNextKeyFrame(bool commitFirst = true);
    // Stores the live pose into the frame left and loads the frame entered, clamped to the
    // document's frames. scrubAudio is passed on to the waveform view's seek.
    void goToFrame(long frame, bool commitFirst = true, bool refresh = true, bool seekAudio = true,
                   bool scrubAudio = true) override;
    // A frame change of its own (the frame keys, the timeline): one undo step that brings the
    // frame left back, and none when the frame entered is the one shown.
    void enterFrame(long frame, bool scrubAudio = true);

    // Frame ranges
    void loadSelectedKeyFrame(long frame) override;
    void saveSelectedKeyFrame(long frame) override;
    void insertKeyFrame();

    // Objects
    void hookSelectedObjectsToAnimatedSegment();
    void makeSelectedBrushesFollowParentObjects();

    // Bones
    void makeSelectBoneParentOfSelection();
    void unmakeSelectBoneParentOfSelection();

    // Objects
    void freezeSelectedMeshesBrushes();

    // Frame
    void onClearSelectionShortCut();

    // Bones
    void interpolateBones(std::vector<C2DVertex*> bones,
                          CMathCommon::ENonLinearInterpolationTypes type =
                              CMathCommon::ENonLinearInterpolationTypes(0));
    void unselectAllSkinsFromSelectedBones();

    // Show and hide over frames
    void fixSelectedToFrontFrames(bool showAll = true, bool wholeObjects = false);
    void fixSelectedToFront();
    void fixSelectedToBackFrames(bool wholeObjects = false);
    void fixSelectedToBack();
    void fixSelectedToCurrentFrame();
    void invalidateSelectedAtCurrentFrame();
    void invalidateSelectedToFrontFrames();
    void invalidateSelectedToBackFrames();

    // Frame ranges
    void defineSelectedToFrameIn();
    void defineSelectedToFrameOut();
    void clearKeyFrameSelection();
    void copyFrameInAndFrameOutToCurrentFrame(bool checked = false);
    void reverseCopyFrameInAndFrameOutToCurrentFrame(bool checked = false);
    void moveFrameInAndFrameOutToCurrentFrame(bool checked = false);
    void insertFrameOnCurrentFrameIndex();
    void removeFrameOnCurrentFrameIndex();

    // Interpolation
    void strechInterpolateToCurrentFrame();
    void interpolateToCurrentFrame();

    // Playback
    void play(double intervalMs);
    void stop();
    void goToBeginning();
    void goToEnd();
    void playOrStop();
    bool isPlaying() const override;
    uint getPlayerInterval() const;
    void onAnimationNextFrame();
    bool setCurrentFrameEnd(int frame);
    int getCurrentFrameEnd() const;
    bool setCurrentFrameStart(int frame);
    int getCurrentFrameStart() const;
    void updateAnimationUI() override;
    void resetAnimationUI() override;

    // Help
    void showLesson(int row, bool raise) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Web addresses are settings of their own; an unset one is reported in the status bar.
    void openWebLink(WebLinkKind link);

    CDrawn* drawn() const;
    // Changes that take no undo snapshot still count as unsaved work.
    void markDocumentModified();
    void refreshAfterFrameChange();
    // The timeline and the waveform view's length follow a new animation range.
    void refreshAfterRangeChange();
    void fitFramesToWidth();
    [[nodiscard]] bool hasDocumentAudio() const;
    // The timeline's waveform view; null before the timeline panel exists.
    [[nodiscard]] CAudioSampleViewer* audioSampleViewer() const;
    // Writes the drawing under path for the shape library; an untitled drawing keeps its
    // path, title and undo stack.
    [[nodiscard]] bool writeShapeDocument(const QString& path, QString* failure);
    void reloadShapeLibrary();
    void enterEditionMode();
    C2DVertex* chooseSelectedBone(const QString& title);
    // Copy, reverse copy and move of the marked range; false when there was nothing to do.
    enum class RangeCommand
    {
        Copy,
        Reverse,
        Move
    };
    void runRangeCommand(RangeCommand command, bool wholeObjects);
    void pasteRangeOfPoints(RangeCommand command, int in, int out);
    void insertOrRemoveFrames(bool insert);
    // Both timeline marks set: the range they span, ascending.
    [[nodiscard]] bool markedRange(int* start, int* end) const;
    // Both timeline marks set become the document's range; a range the wrong way round is
    // turned. Returns whether the marks were set.
    bool takeMarkedRange(CDrawn* document);
    // The steps shared by the show and hide commands (their undo step and messages included).
    C2DMesh* selectedPointsToShow(const QString& noneMessage);
    std::vector<C2DMesh*> selectedObjectsFor(const QString& noneMessage);
    void repeatPointsKey(const std::vector<C2DVertex*>& points, int from, int to);
    void showPointsToFront(C2DMesh* selection, bool showAll);
    void showPointsToBack(C2DMesh* selection);
    // Grid and snap toggles: one undo step, then the flag, a repaint and the position label.
    void setGridFlag(bool CDrawn::*flag, bool on);
    void switchToWorkingMode(int mode);
    void switchToSelectionMode(int mode);
    // The modified question of New, Open and Recent Files; false abandons the command.
    [[nodiscard]] bool offerToSaveBeforeReplacing(const QString& question);
    [[nodiscard]] bool saveDrawnAndReport();
    void connectToolBarTwin(QAction* action, QPushButton* button, void (CRenderWindow::*slot)(),
                            bool statusTipOnly = false);

    bool m_crashDetected = false;
    QString m_crashDumpFilePath;
    QElapsedTimer m_elapsedTimer;
    QString m_audioDeviceName;
    unsigned m_audioSampleRate = 0;
    QTimer m_statusRestoreTimer;
    int m_shownHint = -1;
    int m_requestedHint = -1;
    bool m_showsSelectionCount = false;
    QTimer m_animationTimer;
    CTimelinePanel* m_timelinePanel = nullptr;
    std::unique_ptr<CWindowAnimationCommands> m_animationCommands;
    QFrame* m_menuBarFrame = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    CSpinBox* m_zoomSpinBox = nullptr;
    QLabel* m_cursorPositionLabel = nullptr;
    QPoint m_dragStart;
    bool m_dragging = false;
    QImage m_titleIcon;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_maximizeButton = nullptr;
    QPushButton* m_minimizeButton = nullptr;
    bool m_firstRun = true;
    QVector<QShortcut*> m_liveShapeShortcuts;
    QString m_styleSheet;
    QStackedWidget* m_toolOptionsStack = nullptr;
    bool m_toolButtonsCreated = false;
};

extern CRenderWindow* g_renderWindow;
