// Export forms that stand in for the export dialogs: the canvas reads its choices from them and
// reports progress to them, so tests can export without a dialog.
#pragma once

#include "canvas/IExportForms.h"

#include <QColor>
#include <QProgressBar>
#include <QString>

class FakeDrawingForm : public IDrawingExportForm
{
public:
    QColor background = QColor(20, 120, 220);
    bool selectionOnly = false;
    bool superSampling = false;
    bool improve = false;
    int finished = 0;
    QProgressBar bar;

    QColor chosenBackground() const override { return background; }
    bool isSelectionOnly() const override { return selectionOnly; }
    bool isSuperSamplingEnabled() const override { return superSampling; }
    bool isImproveAlphaEnabled() const override { return improve; }
    void setStatusText(const QString&) override {}
    QProgressBar* exportProgressBar() override { return &bar; }
    void refreshDuringExport() override {}
    void finishExport() override { ++finished; }
};

class FakeAnimationForm : public IAnimationExportForm
{
public:
    bool superSampling = false;
    int cancelAfter = -1; // cancel requests answered true from this call on; -1 never
    int cancelQuestions = 0;
    int codec = 2; // motion JPEG
    int quality = 100;
    QProgressBar bar;

    QProgressBar* exportProgressBar() override { return &bar; }
    void setControlsEnabled(bool) override {}
    bool isCancelRequested() const override
    {
        auto* self = const_cast<FakeAnimationForm*>(this);
        return cancelAfter >= 0 && self->cancelQuestions++ >= cancelAfter;
    }
    bool isSequenceSuperSampling() const override { return superSampling; }
    bool isVideoSuperSampling() const override { return superSampling; }
    QString videoFileName() const override { return {}; }
    int videoCodec() const override { return codec; }
    int videoQuality() const override { return quality; }
    int audioSampleRate() const override { return 48000; }
    int audioBitDepth() const override { return 16; }
};
