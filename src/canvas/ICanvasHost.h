#pragma once

// The one way up from the canvas, the tools, the timeline and the panels to the main window:
// status bar, tool hints, key flags, playback, frames, panels, dialogs and audio. The main window
// implements it; every operation has an inert default, so a canvas without a window (tests, the
// start before the window is complete) works unchanged.

#include "base/CResolution.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

class C2DMesh;
class C2DMeshRender;
class CDrawn;
class CTexture;
class QMenu;
class QWidget;

// The groups dialog's answer.
struct CGroupDialogResult
{
    bool accepted = false;
    QString name;
    bool locked = false;
    bool staple = false;
};

// The colour harmonizer dialog's answer.
struct CColorHarmonyChoice
{
    bool accepted = false;
    int scheme = 0;      // 0 to 6
    int colorRule = 0;   // 0 to 2
    int lumaVariant = 0; // 0 or 1
};

// The missing-audio dialog's answer: 0 go on without audio, 1 use the candidate, 2 a picked file.
struct CMissingAudioChoice
{
    bool accepted = false;
    int choice = 0;
    QString selectedPath;
};

// Parameters of the video writer (codec 0 NV12, 1 YVYU, 2 MJPG).
struct CVideoSinkParams
{
    QString path;
    int codec = 0;
    unsigned width = 0;
    unsigned height = 0;
    float fps = 24;
    int audioRate = 0;
    int audioBits = 16;
    int audioChannels = 2;
    int frameCount = 0;
    int quality = 100;
};

// Where the video export puts its frames and sound.
class IVideoFrameSink
{
public:
    virtual ~IVideoFrameSink() = default;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // `bottomUp`: the image holds the frame bottom row first.
    [[nodiscard]] virtual bool writeFrame(const QImage& image, bool bottomUp = false) = 0;
    // How many frames given to writeFrame the sink may still hold while it works on them.
    virtual int framesHeld() const { return 0; }
    virtual int audioChunkSize() const = 0;
    [[nodiscard]] virtual bool writeAudioChunk(const char* data, int size) = 0;
    [[nodiscard]] virtual bool close() = 0;
    // What the system said of a failed write; empty when it said nothing.
    virtual QString failureReason() const { return QString(); }
};

class ICanvasHost
{
public:
    virtual ~ICanvasHost() = default;

    // ---- window ----------------------------------------------------------------------------
    virtual QWidget* dialogParent() { return nullptr; }
    virtual bool isFirstRun() const { return false; }
    virtual void setDocumentTitle(const QString& title) { Q_UNUSED(title) }
    virtual void showLesson(int lesson, bool flag)
    {
        Q_UNUSED(lesson)
        Q_UNUSED(flag)
    }
    // Gives every tool its option panel and (but the control-point and image tools) a button,
    // then calls the canvas's selectDefaultTool. Without a window the canvas selects it itself.
    virtual void createToolButtons() {}
    // The canvas made its document: the window attaches its groups tree and audio to it.
    virtual void documentCreated(CDrawn* drawn) { Q_UNUSED(drawn) }
    // The window's Open command: asks to save a modified drawing, then opens a chosen file.
    virtual void openDocumentWithDialog() {}

    // ---- status bar ------------------------------------------------------------------------
    virtual void showStatusMessage(const QString& text, int timeoutMs, bool repaintNow)
    {
        Q_UNUSED(text)
        Q_UNUSED(timeoutMs)
        Q_UNUSED(repaintNow)
    }
    virtual void restartStatusMessageTimer() {}
    // 0 draw, 1 select, 2 brush, 3 eraser, 4 spatula
    virtual void showToolHint(int hint) { Q_UNUSED(hint) }
    // A count of selected points, which the host keeps in mind until another text replaces it.
    virtual void showSelectionCount(const QString& text) { showStatusMessage(text, 0, false); }
    // Whether the status bar still shows a count of selected points.
    virtual bool showsSelectionCount() const { return false; }
    virtual void updateCursorPositionLabel(int x, int y)
    {
        Q_UNUSED(x)
        Q_UNUSED(y)
    }
    // The zoom box, percent 1..10000, set with its signals blocked.
    virtual void setZoomSpinBoxValue(int percent) { Q_UNUSED(percent) }

    // ---- key flags kept by the window ------------------------------------------------------
    virtual bool isCtrlPressed() const { return false; }
    virtual bool isShiftPressed() const { return false; }
    virtual void setCtrlPressed(bool pressed) { Q_UNUSED(pressed) }
    // A modal dialog opened inside a press swallows the key's release.
    virtual void setShiftPressed(bool pressed) { Q_UNUSED(pressed) }

    // ---- playback and frames ---------------------------------------------------------------
    virtual bool isPlaying() const { return false; }
    // Exports stop playback first, so that no frame change falls between two tiles.
    virtual void stopPlayback() {}
    virtual int playerInterval() const { return 0; }
    virtual void goToFrame(long frame, bool commitFirst, bool refresh, bool seekAudio,
                           bool audioFlag)
    {
        Q_UNUSED(frame)
        Q_UNUSED(commitFirst)
        Q_UNUSED(refresh)
        Q_UNUSED(seekAudio)
        Q_UNUSED(audioFlag)
    }
    virtual void saveSelectedKeyFrame(long frame) { Q_UNUSED(frame) }
    virtual void loadSelectedKeyFrame(long frame) { Q_UNUSED(frame) }
    virtual void resetAnimationUI() {}
    virtual void updateAnimationUI() {}

    // ---- timeline --------------------------------------------------------------------------
    // Frame in and frame out as stored, -1 when unset.
    virtual std::pair<qint64, qint64> frameInOut() const { return {-1, -1}; }
    // The frames an edit of a vertex with keyCount keys applies to: (0, keyCount - 1) when no
    // range is marked, else the range ascending and cut to the last key; (-1, -1) when even its
    // lower end lies past the last key.
    std::pair<qint64, qint64> frameInOutFor(qint64 keyCount) const
    {
        auto [in, out] = frameInOut();
        if (in < 0 || out < 0)
            return {0, keyCount - 1};
        if (in > out)
            std::swap(in, out);
        if (in > keyCount - 1)
            return {-1, -1};
        return {in, std::min(out, keyCount - 1)};
    }
    virtual void clearFrameInOut() {}
    virtual void repaintTimeline() {}
    virtual void rebuildTrackTabs() {}
    // Adds the timeline's animation menu to hostMenu as a submenu.
    virtual void showAnimationMenu(QPoint localPos, QMenu* hostMenu)
    {
        Q_UNUSED(localPos)
        Q_UNUSED(hostMenu)
    }

    // ---- audio -----------------------------------------------------------------------------
    // 1 when the file was loaded as the document's audio, 0 on failure. `beforeReplace` runs
    // only once the file decoded, before the old clip goes.
    virtual int loadDrawnAudio(const QString& path, const std::function<void()>& beforeReplace)
    {
        Q_UNUSED(path)
        Q_UNUSED(beforeReplace)
        return 0;
    }
    virtual void stopAudioPlayback() {}
    // The document's clip moves to the position, in seconds (after a re-linked clip loads).
    virtual void seekAudio(float seconds) { Q_UNUSED(seconds) }
    virtual float audioOffset() const { return 0; }
    // Exactly frames sample frames at sampleRate of the clip from clip time startSeconds on,
    // silent where the clip has no sound, as little-endian integer PCM; false without a clip
    // or when the conversion fails.
    virtual bool convertAudioTimeRangeForExport(QByteArray* out, int sampleRate, int channels,
                                                int bits, double startSeconds, qint64 frames)
    {
        Q_UNUSED(out)
        Q_UNUSED(sampleRate)
        Q_UNUSED(channels)
        Q_UNUSED(bits)
        Q_UNUSED(startSeconds)
        Q_UNUSED(frames)
        return false;
    }
    virtual CMissingAudioChoice askMissingAudio(const QString& missingPath,
                                                const QString& candidatePath)
    {
        Q_UNUSED(missingPath)
        Q_UNUSED(candidatePath)
        return {};
    }

    // ---- panels ----------------------------------------------------------------------------
    // Makes the tool's option panel the current page of the tool-options stack.
    virtual void showToolSettingsPanel(C2DMeshRender* tool) { Q_UNUSED(tool) }
    // The tool panel's transparency slider moves by delta silently; its illustration follows.
    virtual void stepToolAlphaSlider(C2DMeshRender* tool, double delta)
    {
        Q_UNUSED(tool)
        Q_UNUSED(delta)
    }
    virtual void selectBrushTexture(C2DMeshRender* tool, CTexture* texture)
    {
        Q_UNUSED(tool)
        Q_UNUSED(texture)
    }
    virtual QRect groupsPanelGeometry() const { return {}; }
    // Runs the brush library next to the groups panel; the chosen preset's name, or empty.
    virtual QString chooseBrushPreset(C2DMeshRender* tool)
    {
        Q_UNUSED(tool)
        return {};
    }
    virtual void prepareGroupsBackTree() {}
    virtual void swapGroupsTrees() {}
    virtual void checkGroupLockButton(C2DMesh* group) { Q_UNUSED(group) }
    virtual void resetEffectsToDefaults() {}
    virtual void updateEffectsFromDrawn() {}
    // The groups dialog under that title: a name completed from names, a locked box (its
    // default lockedByDefault) and a staple box.
    virtual CGroupDialogResult askGroup(const QString& title, const QString& description,
                                        const QStringList& names, bool flagA, bool lockedByDefault)
    {
        Q_UNUSED(title)
        Q_UNUSED(description)
        Q_UNUSED(names)
        Q_UNUSED(flagA)
        Q_UNUSED(lockedByDefault)
        return {};
    }
    // -1 cancelled, 0 merge with the entire scene, 1 with the selected objects only.
    virtual int askMergeTarget() { return 0; }

    // ---- main tool bar ---------------------------------------------------------------------
    // The resolution box selects width x height, its signals blocked: the user-defined entry
    // takes that size as userDefined says, the list is refilled and the size selected.
    virtual void syncResolutionBox(int width, int height, UserDefinedEntry userDefined)
    {
        Q_UNUSED(width)
        Q_UNUSED(height)
        Q_UNUSED(userDefined)
    }
    virtual void syncBackgroundColor(const QColor& colour) { Q_UNUSED(colour) }
    virtual void syncGridButtons(bool grid, bool snap)
    {
        Q_UNUSED(grid)
        Q_UNUSED(snap)
    }

    // ---- recent projects -------------------------------------------------------------------
    // Rebuilds the File menu's recent-files submenu from the canvas's recentProjects.
    virtual void updateRecentFilesMenu() {}

    // ---- colours ---------------------------------------------------------------------------
    virtual void loadColorPalettes() {}
    virtual void deleteColorPalettes() {}
    virtual CColorHarmonyChoice askColorHarmony() { return {}; }
    virtual bool applyColorHarmony(int scheme, int colorRule, int lumaVariant)
    {
        Q_UNUSED(scheme)
        Q_UNUSED(colorRule)
        Q_UNUSED(lumaVariant)
        return false;
    }
    virtual void repeatColorHarmony() {}

    // ---- export dialogs --------------------------------------------------------------------
    virtual int runDrawingExportDialog(const QString& targetPath, const QColor& background,
                                       bool onlySelection)
    {
        Q_UNUSED(targetPath)
        Q_UNUSED(background)
        Q_UNUSED(onlySelection)
        return 0;
    }
    virtual void runAnimationExportDialog() {}
    virtual std::unique_ptr<IVideoFrameSink> createVideoSink(const CVideoSinkParams& params)
    {
        Q_UNUSED(params)
        return nullptr;
    }
};
