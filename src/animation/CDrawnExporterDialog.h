// The frameless "Render" dialog that exports the drawing to one PNG file: target path,
// background colour, super sampling, alpha anti-aliasing and selection-only export.
#pragma once

#include "base/CResolution.h"
#include "canvas/IExportForms.h"
#include "widgets/CBaseWindow.h"

class CColorListEditor;
class CSimpleColorSelector;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The frameless title band and its dragging come from CBaseWindow.
class CDrawnExporterDialog : public CBaseWindow, public IDrawingExportForm
{
    Q_OBJECT
public:
    CDrawnExporterDialog(QWidget* parent, const QString& targetPath, const QColor& background,
                         bool onlySelection);

    bool isSelectionOnly() const override;
    bool isSuperSamplingEnabled() const override;
    bool isImproveAlphaEnabled() const override;

    QColor chosenBackground() const override;
    void setStatusText(const QString& text) override;
    QProgressBar* exportProgressBar() override { return progressBar; }
    void refreshDuringExport() override;
    void finishExport() override;

signals:
    // The path is valid: the canvas, which opened the dialog, exports into it
    // (CRenderArea::exportDrawing with this dialog) and the export closes the dialog.
    void exportRequested(const QString& path);

public slots:
    void onBrowseButtonClicked();
    void onExportButtonClicked();
    void onCancelButtonClicked();
    void onColorComboBoxCurrentIndexChanged(int index);
    void onSimpleColorSelectorChanged(QColor color);
    // The page size is not the dialog's business: a size change is taken and ignored.
    void onResolutionChanged(CResolution resolution) { Q_UNUSED(resolution) }

private:
    QLabel* addLabel(const QString& text, const QRect& geometry);

    CSimpleColorSelector* colorSelector = nullptr;
    QLabel* infoLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* backgroundLabel = nullptr;
    QLabel* exportToLabel = nullptr;
    CColorListEditor* colorCombo = nullptr;
    QLineEdit* pathEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QRadioButton* allRadio = nullptr;
    QRadioButton* selectionRadio = nullptr;
    QCheckBox* superSamplingCheckBox = nullptr;
    QCheckBox* improveAlphaCheckBox = nullptr;
};
