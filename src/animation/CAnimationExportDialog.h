// "Animation Render": the dialog that exports the animation as a PNG sequence, a sprite sheet
// or an AVI video. It checks its fields, runs the canvas's export routine with itself as the
// routine's form (progress bar, cancel flag, options) and closes.
#pragma once

#include "canvas/IExportForms.h"

#include <QDialog>

namespace Ui {
class CAnimationExportDialog;
}

class CAnimationExportDialog : public QDialog, public IAnimationExportForm
{
    Q_OBJECT
public:
    enum ETab
    {
        PngSequenceTab = 0,
        SpriteSheetTab = 1,
        VideoTab = 2
    };

    explicit CAnimationExportDialog(QWidget* parent);
    ~CAnimationExportDialog() override;

    // The export routines read the widgets directly.
    Ui::CAnimationExportDialog* ui;

    // Checks the current tab's fields; a failure is shown in a box and focuses the field.
    [[nodiscard]] bool validate();
    void setControlsEnabled(bool on) override;
    [[nodiscard]] bool isCancelRequested() const override { return m_cancelRequested; }
    void setCancelRequested(bool requested) { m_cancelRequested = requested; }
    [[nodiscard]] bool isExporting() const { return m_exporting; }

    // ---- what the export routines read (IAnimationExportForm) ------------------------------
    QProgressBar* exportProgressBar() override;
    bool isSequenceSuperSampling() const override;
    bool isVideoSuperSampling() const override;
    QString videoFileName() const override;
    int videoCodec() const override;
    int videoQuality() const override;
    int audioSampleRate() const override;
    int audioBitDepth() const override;

public slots:
    void on_exportButton_clicked();
    void on_cancelButton_clicked();
    void on_findTargetFolderForPng_clicked();
    void on_findTargetPathForSpriteSheetButton_clicked();
    void on_spriteSheetColumnCountSpinbox_valueChanged(int columns);
    void on_cancelButton2_clicked();
    void on_findTargetFolderForVideo_clicked();
    void on_videoCodecComboBox_currentIndexChanged(int index);
    // While an export runs, Escape and closing only ask it to stop: the routine still uses the
    // dialog.
    void reject() override;

protected:
    // The canvas's export routine of the tab, with this dialog as its form.
    virtual void runExportRoutine(int tab);

private:
    [[nodiscard]] bool validatePngSequence();
    [[nodiscard]] bool validateSpriteSheet();
    [[nodiscard]] bool validateVideo();
    // Shows the refusal and gives the field the focus; always false.
    bool refuse(QWidget* field, const QString& title, const QString& text);
    void loadFromDocument();
    void runExport();

    bool m_cancelRequested = false;
    bool m_exporting = false;
};
