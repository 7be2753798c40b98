// The program's store of user preferences: one process-wide object holding every option, loaded
// from the INI file when it is made and written back on save.
#pragma once

#include <QHash>
#include <QString>

// Getters and setters work on memory; the file is touched by load(), save() and
// saveHighProfileRendering(). A new stored preference needs a member with its default, its
// accessors and a row in CSettingsKeys.
class CLumevoraSettings
{
public:
    // Reads and rewrites the INI file, so even a short-lived object touches the disk. The first
    // one becomes instance and gets the shapes folder; a later one leaves instance alone and
    // starts with an empty shapesFolder().
    CLumevoraSettings();
    // A copy takes the options, the what's-new flags and the run-only values, but does not become
    // instance and does no file access.
    CLumevoraSettings(const CLumevoraSettings&) = default;
    CLumevoraSettings& operator=(const CLumevoraSettings&) = default;

    // The one store of the run; null until the first is made.
    static CLumevoraSettings* instance;
    // instance is a plain pointer, so the first object made has to live for as long as it is used.
    static CLumevoraSettings* createInstance();

    static QString settingsFilePath();
    static QString palettesFilePath();
    static QString localDataFolder();

    // The free-hand spacing the preference page offers, in pixels.
    static constexpr float minFreeHandSpacing = 1.0f;
    // load() pulls a stored value into this range; the setter does not.
    static constexpr float maxFreeHandSpacing = 50.0f;

    // Replaces the stored options with those in the file, or with defaults where a key is missing,
    // so unsaved changes to them are lost. The run-only values stay as they are.
    void load();
    // Writes the options as this object holds them, over whatever the file has by now. The
    // rendering profile is left out, so a choice stored by saveHighProfileRendering() survives.
    void save();
    void persist() { save(); }
    void saveHighProfileRendering();

    // Usable before the store exists.
    static bool isHighProfileRendering();
    // load() sets the profile to 0 or 1, so after it exactly one of the two queries is true.
    static bool isLowProfileRendering();
    // Like the two queries above, reads instance, so the values of a copy do not count.
    static int highProfileRenderingMode();

    static QString insertFrameShortcut() { return QStringLiteral("Shift+Right"); }
    static QString removeFrameShortcut() { return QStringLiteral("Shift+Left"); }
    static QString groupShortcut() { return QStringLiteral("Ctrl+G"); }
    static QString groupAndLockShortcut() { return QStringLiteral("Ctrl+Shift+G"); }

    // Version key ("V_2_7_2") -> show that version's what's-new note.
    QHash<QString, bool> whatsNewFlags;

    // Stored in the file
    QString lastSvgFolder() const { return m_lastSvgFolder; }
    // Like the other setters, this changes memory alone; the value is lost at exit unless save()
    // or persist() follows.
    void setLastSvgFolder(const QString& v) { m_lastSvgFolder = v; }
    QString lastImageFolder() const;
    void setLastImageFolder(const QString& v) { m_lastImageFolder = v; }
    QString lastAudioFolder() const { return m_lastAudioFolder; }
    void setLastAudioFolder(const QString& v) { m_lastAudioFolder = v; }
    QString lastDocumentFolder() const { return m_lastDocumentFolder; }
    void setLastDocumentFolder(const QString& v) { m_lastDocumentFolder = v; }
    bool useAutoCloseWhileDrawing() const { return m_useAutoCloseWhileDrawing; }
    void setUseAutoCloseWhileDrawing(bool v) { m_useAutoCloseWhileDrawing = v; }
    bool useAutoSimplifyAfterFreeHandTools() const { return m_useAutoSimplifyAfterFreeHandTools; }
    void setUseAutoSimplifyAfterFreeHandTools(bool v) { m_useAutoSimplifyAfterFreeHandTools = v; }
    float minSpacementWhileDrawing() const { return m_minSpacementWhileDrawing; }
    // Takes the value unchecked, and it is in use before the next load() could correct it. Callers
    // have to keep it between the two limits above.
    void setMinSpacementWhileDrawing(float v) { m_minSpacementWhileDrawing = v; }
    int initialRenderTool() const { return m_initialRenderTool; }
    void setInitialRenderTool(int v) { m_initialRenderTool = v; }
    bool useForceInternalRenderBufferSize() const { return m_useForceInternalRenderBufferSize; }
    void setUseForceInternalRenderBufferSize(bool v) { m_useForceInternalRenderBufferSize = v; }
    int internalBufferSizeWidth() const { return m_internalBufferSizeWidth; }
    void setInternalBufferSizeWidth(int v) { m_internalBufferSizeWidth = v; }
    int internalBufferSizeHeight() const { return m_internalBufferSizeHeight; }
    void setInternalBufferSizeHeight(int v) { m_internalBufferSizeHeight = v; }
    bool alsoCopyDrawnKeyFramesWhenCopyFrames() const
    {
        return m_alsoCopyDrawnKeyFramesWhenCopyFrames;
    }
    void setAlsoCopyDrawnKeyFramesWhenCopyFrames(bool v)
    {
        m_alsoCopyDrawnKeyFramesWhenCopyFrames = v;
    }
    bool alsoMoveDrawnKeyFramesWhenMoveFrames() const
    {
        return m_alsoMoveDrawnKeyFramesWhenMoveFrames;
    }
    void setAlsoMoveDrawnKeyFramesWhenMoveFrames(bool v)
    {
        m_alsoMoveDrawnKeyFramesWhenMoveFrames = v;
    }
    bool hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline() const
    {
        return m_hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline;
    }
    void setHideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline(bool v)
    {
        m_hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline = v;
    }
    bool clearDrawnKeyFramesAfterTimelineOperations() const
    {
        return m_clearDrawnKeyFramesAfterTimelineOperations;
    }
    void setClearDrawnKeyFramesAfterTimelineOperations(bool v)
    {
        m_clearDrawnKeyFramesAfterTimelineOperations = v;
    }
    bool shouldSmoothBeforeSimplify() const { return m_shouldSmoothBeforeSimplify; }
    void setShouldSmoothBeforeSimplify(bool v) { m_shouldSmoothBeforeSimplify = v; }
    int simplifyFactorCount() const { return m_simplifyFactorCount; }
    // Not held to a range here: 25 stays 25 during the run and, once saved, comes back as 20 after
    // the next load.
    void setSimplifyFactorCount(int v) { m_simplifyFactorCount = v; }
    bool playIsSynchedToFps() const { return m_playIsSynchedToFps; }
    void setPlayIsSynchedToFps(bool v) { m_playIsSynchedToFps = v; }
    bool highlightBonesSkin() const { return m_highlightBonesSkin; }
    void setHighlightBonesSkin(bool v) { m_highlightBonesSkin = v; }
    bool enableBoneIK() const { return m_enableBoneIK; }
    void setEnableBoneIK(bool v) { m_enableBoneIK = v; }
    QString audioDeviceName() const { return m_audioDeviceName; }
    void setAudioDeviceName(const QString& v) { m_audioDeviceName = v; }
    bool isAudioViewerUsingDefaultMode() const { return m_isAudioViewerUsingDefaultMode; }
    void setAudioViewerUsingDefaultMode(bool v) { m_isAudioViewerUsingDefaultMode = v; }
    int audioSampleRate() const { return m_audioSampleRate; }
    void setAudioSampleRate(int v) { m_audioSampleRate = v; }
    bool useSSAAWhenExportingAnimation() const { return m_useSSAAWhenExportingAnimation; }
    void setUseSSAAWhenExportingAnimation(bool v) { m_useSSAAWhenExportingAnimation = v; }
    bool drawPageDottedContour() const { return m_drawPageDottedContour; }
    void setDrawPageDottedContour(bool v) { m_drawPageDottedContour = v; }
    bool useAudioScrubbing() const { return m_useAudioScrubbing; }
    void setUseAudioScrubbing(bool v) { m_useAudioScrubbing = v; }
    bool enableTabletPen() const { return m_enableTabletPen; }
    void setEnableTabletPen(bool v) { m_enableTabletPen = v; }
    bool enableTabletPenOnWidth() const { return m_enableTabletPenOnWidth; }
    void setEnableTabletPenOnWidth(bool v) { m_enableTabletPenOnWidth = v; }
    bool enableTabletPenOnAlpha() const { return m_enableTabletPenOnAlpha; }
    void setEnableTabletPenOnAlpha(bool v) { m_enableTabletPenOnAlpha = v; }
    bool considerPenWidthAsMinimum() const { return m_considerPenWidthAsMinimum; }
    void setConsiderPenWidthAsMinimum(bool v) { m_considerPenWidthAsMinimum = v; }
    double uiScale() const { return m_uiScale; }
    void setUiScale(double v) { m_uiScale = v; }
    unsigned int totalSecondsUsed() const { return m_totalSecondsUsed; }
    void setTotalSecondsUsed(unsigned int v) { m_totalSecondsUsed = v; }
    bool showReviewAskDialog() const { return m_showReviewAskDialog; }
    void setShowReviewAskDialog(bool v) { m_showReviewAskDialog = v; }
    // The rendering profile of this run (1 high, 0 low); changes take effect at the next start.
    int useHighProfileRendering() const { return m_useHighProfileRendering; }
    int simplificationMethod() const { return m_simplificationMethod; }
    void setSimplificationMethod(int v) { m_simplificationMethod = v; }
    int zoomMethod() const { return m_zoomMethod; }
    void setZoomMethod(const int& v) { m_zoomMethod = v; }
    int defaultHarmonizerOption() const { return m_defaultHarmonizerOption; }
    void setDefaultHarmonizerOption(int v) { m_defaultHarmonizerOption = v; }
    int defaultHarmonizerSubOption() const { return m_defaultHarmonizerSubOption; }
    void setDefaultHarmonizerSubOption(int v) { m_defaultHarmonizerSubOption = v; }
    int viewPortQuality() const { return m_viewPortQuality; }
    void setViewPortQuality(const int& v) { m_viewPortQuality = v; }
    int viewPortBrushOtimization() const { return m_viewPortBrushOtimization; }
    void setViewPortBrushOtimization(const int& v) { m_viewPortBrushOtimization = v; }
    int undoHistorySize() const { return m_undoHistorySize; }
    // Accepts less than 15, but the next load() raises it: 5 set and saved comes back as 15.
    void setUndoHistorySize(int v) { m_undoHistorySize = v; }

    // Only for this run
    int selectionPivotMode() const { return m_selectionPivotMode; }
    void setSelectionPivotMode(const int& v) { m_selectionPivotMode = v; }
    int selectionRotationMode() const { return m_selectionRotationMode; }
    void setSelectionRotationMode(const int& v) { m_selectionRotationMode = v; }
    bool isLayerCacheEnabled() const { return m_isLayerCacheEnabled; }
    void setLayerCacheEnabled(bool v) { m_isLayerCacheEnabled = v; }
    bool isQKeyPressed() const { return m_isQKeyPressed; }
    void setQKeyPressed(bool v) { m_isQKeyPressed = v; }
    QString shapesFolder() const { return m_shapesFolder; }
    // The first object gets its initial folder from CDataFolders; a value set here is not saved
    // and lasts for the run.
    void setShapesFolder(const QString& v) { m_shapesFolder = v; }
    int nextHighProfileRendering() const { return m_nextHighProfileRendering; }
    // Reaches the file through saveHighProfileRendering(), which stores true for 1 and false for
    // other numbers, so 2 counts as low.
    void setNextHighProfileRendering(const int& v) { m_nextHighProfileRendering = v; }

private:
    // The key table holds pointers to the private members below, which it can form just as a
    // friend.
    friend struct CSettingsKeys;

    // The in-class values, without loading anything.
    struct DefaultsTag
    {};
    // Also skips save() and the registration as instance, and leaves whatsNewFlags empty.
    explicit CLumevoraSettings(DefaultsTag) {}
    // load() calls this after the first key list, which contains the spacing; called earlier, it
    // would check the old value.
    void keepFreeHandSpacingInRange();
    // What load gives a missing key.
    static CLumevoraSettings defaults();

    // Empty here because the four folders depend on the system; defaults() fills them in at run
    // time.
    QString m_lastSvgFolder;
    QString m_lastImageFolder;
    QString m_lastAudioFolder;
    QString m_lastDocumentFolder;
    // The in-class values from here on double as the defaults for missing keys, since defaults()
    // starts from them.
    bool m_useAutoCloseWhileDrawing = true;
    bool m_useAutoSimplifyAfterFreeHandTools = true;
    // Also the fallback for a stored spacing that is not finite. It must lie between 1 and 50, or
    // load() would correct its own default and warn.
    float m_minSpacementWhileDrawing = 10.0f;
    int m_initialRenderTool = 100;
    bool m_useForceInternalRenderBufferSize = false;
    int m_internalBufferSizeWidth = 1920;
    int m_internalBufferSizeHeight = 1080;
    bool m_alsoCopyDrawnKeyFramesWhenCopyFrames = true;
    bool m_alsoMoveDrawnKeyFramesWhenMoveFrames = true;
    bool m_hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline = true;
    bool m_clearDrawnKeyFramesAfterTimelineOperations = false;
    bool m_shouldSmoothBeforeSimplify = true;
    int m_simplifyFactorCount = 1;
    bool m_playIsSynchedToFps = false;
    bool m_highlightBonesSkin = true;
    bool m_enableBoneIK = false;
    // defaults() does not fill this one, so a missing key gives an empty name.
    QString m_audioDeviceName;
    bool m_isAudioViewerUsingDefaultMode = true;
    int m_audioSampleRate = 48000;
    bool m_useSSAAWhenExportingAnimation = false;
    bool m_drawPageDottedContour = true;
    bool m_useAudioScrubbing = true;
    bool m_enableTabletPen = true;
    bool m_enableTabletPenOnWidth = true;
    bool m_enableTabletPenOnAlpha = false;
    bool m_considerPenWidthAsMinimum = false;
    double m_uiScale = 0.0;
    unsigned int m_totalSecondsUsed = 0;
    bool m_showReviewAskDialog = true;
    // Has no setter: the constructor and load() give it its value. It is held as an int but stored
    // as a bool, which the key lists, where the stored type follows the member, do not express.
    int m_useHighProfileRendering = 0;
    int m_simplificationMethod = 0;
    int m_zoomMethod = 0;
    int m_defaultHarmonizerOption = 4;
    int m_defaultHarmonizerSubOption = 0;
    int m_viewPortQuality = 0;
    // The key in the file has this same spelling; changing it in the table would drop the stored
    // value.
    int m_viewPortBrushOtimization = 0;
    int m_undoHistorySize = 100;

    // The members from here on are in none of the key lists, so a new start begins with these
    // values again.
    int m_selectionPivotMode = 1;
    int m_selectionRotationMode = 1;
    bool m_isLayerCacheEnabled = true;
    bool m_isQKeyPressed = false;
    QString m_shapesFolder;
    // Starts at 0 whatever the running profile is, and load() does not touch it.
    int m_nextHighProfileRendering = 0;
};
