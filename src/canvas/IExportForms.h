#pragma once

// What the exports read of their dialogs and report to them. The animation and drawing export
// dialogs implement these, so the canvas's export commands take them as they stand.

#include <QColor>
#include <QString>

class QProgressBar;

class IAnimationExportForm
{
public:
    virtual ~IAnimationExportForm() = default;

    virtual QProgressBar* exportProgressBar() = 0;
    virtual void setControlsEnabled(bool on) = 0;
    virtual bool isCancelRequested() const = 0;

    virtual bool isSequenceSuperSampling() const = 0; // SSAACheckBox
    virtual bool isVideoSuperSampling() const = 0;    // videoSSAACheckBox
    virtual QString videoFileName() const = 0;        // videoNameEdit
    virtual int videoCodec() const = 0;               // data of videoCodecComboBox
    virtual int videoQuality() const = 0;             // videoQualitySpin
    virtual int audioSampleRate() const = 0;          // data of audioSampleRateComboBox
    virtual int audioBitDepth() const = 0;            // data of audioBitDepthComboBox
};

class IDrawingExportForm
{
public:
    virtual ~IDrawingExportForm() = default;

    virtual QColor chosenBackground() const = 0; // the colour selector's colour
    virtual bool isSelectionOnly() const = 0;
    virtual bool isSuperSamplingEnabled() const = 0;
    virtual bool isImproveAlphaEnabled() const = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual QProgressBar* exportProgressBar() = 0;
    // Repaints the dialog, processing events but user input.
    virtual void refreshDuringExport() = 0;
    // Ends the dialog once the export is written (the dialog's owner deletes it after exec).
    virtual void finishExport() = 0;
};
