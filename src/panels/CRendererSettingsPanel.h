// The option panel of a drawing tool: pen size, rotation, transparency, spacing, noise and their
// dynamics, the contour and fill colours with droppers and palettes, the brush texture and the
// tool's brush presets. It edits the tool's own pen and colours directly (tool settings, no undo);
// colour commands that act on the drawing take an undo snapshot first.
#pragma once

#include "canvas/IToolPanel.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>

class C2DMeshRender;
class CBrushTextureSelector;
struct CColorInPalette;
class CColorPaletteWidget;
class CHSVColorWidget;
class CPen;
class CPropertyExplainWidget;
class CSlider;
class CTexture;
class CToolBox;
class QComboBox;
class QCursor;
class QLabel;
class QPushButton;
class QScrollArea;
class ToolItem;

class CRendererSettingsPanel : public QWidget, public IToolPanel
{
    Q_OBJECT
public:
    CRendererSettingsPanel(C2DMeshRender* tool, QWidget* parent);
    ~CRendererSettingsPanel() override;

    // IToolPanel
    QWidget* widget() override { return this; }
    bool isContourDropperArmed() const override { return m_contourDropperArmed; }
    bool isFillDropperArmed() const override { return m_fillDropperArmed; }
    void disarmDroppers() override;
    QCursor dropperCursor() const override;
    void applyPickedContourColor(const QColor& color) override;
    void applyPickedFillColor(const QColor& color) override;
    QColor fillChooserColor() const override;

    virtual void onTextureSelected(CTexture* texture, int index);
    // Puts the tool's pen, colours and texture into the controls without running any slot.
    void updateFromPen() override;
    virtual void setPenSize(double width); // pen units
    virtual void setPenRotation(double degrees);
    virtual void setPenTransparency(double percent);
    virtual void setPenSpacement(double pixels);

    CSlider* alphaSlider() const { return m_alphaSlider; }
    CPropertyExplainWidget* alphaExplainWidget() const { return m_alphaExplain; }
    CSlider* widthSlider() const { return m_widthSlider; }
    CSlider* angleIncrementSlider() const { return m_angleIncrementSlider; }
    CBrushTextureSelector* textureSelector() const { return m_textureSelector; }
    C2DMeshRender* tool() const { return m_tool; }
    CHSVColorWidget* contourColorWidget() const { return m_contourColorWidget; }
    CHSVColorWidget* fillColorWidget() const { return m_fillColorWidget; }
    QComboBox* paletteComboBox() const { return m_paletteComboBox; }
    CColorPaletteWidget* paletteWidget() const { return m_paletteWidget; }

public slots:
    void onSaveBrushToFileButtonClick(bool checked = false);
    void onLoadBrushToFileButtonClick(bool checked = false);

    virtual void onPenWidthSliderValueChanged(int value);
    virtual void onPenWidthValueEntendered(double pixels);
    virtual void onPenIncWidthSlider(int value);
    virtual void onPenMinWidthSlider(int value);
    virtual void onPenMaxWidthSlider(int value);
    virtual void onPenAngleSlider(int value);
    virtual void onPenAngleSliderValueEntendered(double degrees);
    virtual void onPenAngleIncSlider(int value);
    virtual void onPenNoiseSlider(int value);
    virtual void onPenPositionNoiseSlider(int value);
    virtual void onPenAlphaSlider(int value);
    virtual void onPenAlphaSliderValueEntendered(double percent);
    virtual void onPenAlphaIncSlider(int value);
    virtual void onPenAlphaMinSlider(int value);
    virtual void onPenAlphaMaxSlider(int value);
    virtual void onPenSpacementSlider(int value);
    virtual void onPenSpacementValueEntendered(double pixels);
    virtual void onHsvForegroundColorChange(QColor color);
    virtual void onHsvColorChange(QColor color);
    virtual void onAddBrushTextureButtonClick(bool checked = false);
    virtual void onForegregoundDialogButtonClick(bool checked = false);
    virtual void onFillDialogButtonClick(bool checked = false);
    virtual void onForegregoundDropperButtonClick(bool checked = false);
    virtual void onFillDropperButtonClick(bool checked = false);
    virtual void onSizeDynamicsButtonClick(bool checked = false);
    virtual void onAlphaDynamicsButtonClick(bool checked = false);
    virtual void onLoopingAlphaDynamicsButtonClick(bool checked = false);
    virtual void onLoopingSizeDynamicsButtonClick(bool checked = false);
    virtual void onBtnEnableRotationDynamicsClick(bool checked = false);
    virtual void onBtnEnableRotationAutomaticDynamicsClick(bool checked = false);
    virtual void onWheelColorTryingDragOutTo(QPoint globalPos, QColor color);
    virtual void onWheelColorDraggedOut(QPoint globalPos, QColor color);
    virtual void onColorPaletteDragOut(QPoint globalPos, CColorInPalette* entry);
    virtual void onColorPaletteMouseMoveDragOut(QPoint globalPos);
    virtual void onColorPaletteApplyToBackground(QColor color);
    virtual void onColorPaletteApplyToContour(QColor color);
    virtual void onAddColorPaletteButtonClick(bool checked = false);
    virtual void onColorPaletteComboboxChanged(int index);
    virtual void onRemoveColorPaletteButtonClick(bool checked = false);
    virtual void onPaletteColorChanged(CColorInPalette* entry);
    virtual void onSendForegroundToFillButtonClick(bool checked = false);
    virtual void onSendFillToForegroundButtonClick(bool checked = false);
    virtual void updateExplainWidgets();

protected:
    void resizeEvent(QResizeEvent* event) override;

    // Layout helpers shared with the subclasses; both work on the running position m_layoutY.
    QWidget* createSectionPage(int minimumHeight);
    QWidget* addLabeledControl(QWidget* control, const QString& label, int width, int height, int x,
                               int gap, bool sideBySide, int labelOffset);

    CPen* pen() const;
    float penScale() const;
    // A typed pen width (in pen units) held to what a stroke can take: no negative width, and
    // none beyond ten times the size slider's top, which is already wider than any page.
    static double typedPenWidth(double width);
    // The tool's canvas takes an undo snapshot (nothing without a document).
    virtual void commitDrawn();
    void repaintCanvas();

    QScrollArea* m_scrollArea = nullptr;
    CToolBox* m_toolBox = nullptr;
    QPushButton* m_savePresetButton = nullptr;
    QPushButton* m_brushLibraryButton = nullptr;
    QPushButton* m_addTextureButton = nullptr;
    QLabel* m_toolIconLabel = nullptr;
    CSlider* m_widthSlider = nullptr;
    CSlider* m_widthIncrementSlider = nullptr;
    CSlider* m_minWidthSlider = nullptr;
    CSlider* m_maxWidthSlider = nullptr;
    CSlider* m_rotationSlider = nullptr;
    CSlider* m_angleIncrementSlider = nullptr;
    CSlider* m_rotationNoiseSlider = nullptr;
    CSlider* m_positionNoiseSlider = nullptr;
    CSlider* m_alphaSlider = nullptr;
    CSlider* m_spacingSlider = nullptr;
    CSlider* m_alphaIncrementSlider = nullptr;
    CSlider* m_minAlphaSlider = nullptr;
    CSlider* m_maxAlphaSlider = nullptr;
    C2DMeshRender* m_tool = nullptr; // not owned
    CBrushTextureSelector* m_textureSelector = nullptr;
    QWidget* m_colorsPage = nullptr;
    QPushButton* m_contourDropperButton = nullptr;
    QPushButton* m_contourDialogButton = nullptr;
    QPushButton* m_fillDropperButton = nullptr;
    QPushButton* m_fillDialogButton = nullptr;
    CHSVColorWidget* m_fillColorWidget = nullptr;
    CHSVColorWidget* m_contourColorWidget = nullptr;
    QComboBox* m_paletteComboBox = nullptr;
    QPushButton* m_addPaletteButton = nullptr;
    QPushButton* m_removePaletteButton = nullptr;
    CColorPaletteWidget* m_paletteWidget = nullptr;
    bool m_contourDropperArmed = false;
    bool m_fillDropperArmed = false;
    std::unique_ptr<QCursor> m_dropperCursor;
    QPushButton* m_sizeDynamicsButton = nullptr;
    QPushButton* m_sizeLoopingButton = nullptr;
    QPushButton* m_rotationDynamicsButton = nullptr;
    QPushButton* m_autoRotationButton = nullptr;
    QPushButton* m_alphaDynamicsButton = nullptr;
    QPushButton* m_alphaLoopingButton = nullptr;
    bool m_valuesFromSelectedPoint = false; // set by the selection panel: leave the size alone
    QPushButton* m_contourToFillButton = nullptr;
    QPushButton* m_fillToContourButton = nullptr;
    ToolItem* m_colorsItem = nullptr;
    ToolItem* m_texturesItem = nullptr;
    ToolItem* m_adjustmentsItem = nullptr;
    ToolItem* m_dynamicsItem = nullptr;
    CPropertyExplainWidget* m_sizeExplain = nullptr;
    CPropertyExplainWidget* m_rotationExplain = nullptr;
    CPropertyExplainWidget* m_alphaExplain = nullptr;
    CPropertyExplainWidget* m_spacingExplain = nullptr;
    CPropertyExplainWidget* m_rotationNoiseExplain = nullptr;
    CPropertyExplainWidget* m_positionNoiseExplain = nullptr;
    CPropertyExplainWidget* m_sizeDynamicsExplain = nullptr;
    CPropertyExplainWidget* m_alphaDynamicsExplain = nullptr;
    int m_layoutY = 20;

private:
    void buildTopStrip();
    QWidget* buildTexturesPage();
    QWidget* buildColorsPage();
    void addColourChoosers();
    void addColourCopyButtons();
    void addDialogAndDropperButtons();
    void addPaletteControls();
    QWidget* buildAdjustmentsPage();
    QWidget* buildDynamicsPage();
    CPropertyExplainWidget* addDynamicsExplain(QWidget* page, const QWidget* frame, int type,
                                               const QString& inactiveText, const QString& toolTip);
    QPushButton* addDynamicsFrame(QWidget* page, const QString& caption, int gap,
                                  QPushButton** first, QPushButton** second);
    // Runs the colour dialog; a new colour takes an undo snapshot and is shown without notice.
    bool chooseColorWithDialog(CHSVColorWidget* chooser, const QString& title);
    // A dynamics switch: the pen flag is the negation of the checked state.
    void applySwitch(QPushButton* button, void (CPen::*setEnabled)(bool), bool refreshExplain);
    bool liesOn(const QWidget* w, const QPoint& globalPos) const;
    bool liesOnCanvas(const QPoint& globalPos) const;
    QLabel* m_contourCaption = nullptr; // hidden with the contour chooser
    bool canvasShowsDropPreview() const;
    // The canvas point of a global point.
    QPoint canvasPoint(const QPoint& globalPos) const;
};
