// The selection tool's option panel. Its pen sliders show and change the pens of the selected
// points (not a tool pen), its colour wheels recolour the selection, and its last page, "Mode",
// holds the tool's working-mode, selection-mode and bones buttons, which follow the tool's state.
#pragma once

#include "panels/CRendererSettingsPanel.h"
#include "tools/selection/IMeshEditorPanel.h"

#include <functional>
#include <vector>

class C2DMesh;
class C2DVertex;
class CSelectionMeshRender;
class QFrame;

class CRendererSettingsPanelForMeshEditor : public CRendererSettingsPanel, public IMeshEditorPanel
{
    Q_OBJECT
public:
    CRendererSettingsPanelForMeshEditor(C2DMeshRender* tool, QWidget* parent);
    ~CRendererSettingsPanelForMeshEditor() override;

    // IMeshEditorPanel
    QAbstractButton* selectorModeButton() const override;
    QAbstractButton* scissorModeButton() const override;
    QAbstractButton* eraserModeButton() const override;
    QAbstractButton* keyFrameRangeModeButton() const override;
    QAbstractButton* pointerButton() const override;
    QAbstractButton* circleAreaButton() const override;
    QAbstractButton* circleAreaMoveButton() const override;
    QWidget* circularAreaSlider() const override;

    void onTextureSelected(CTexture* texture, int index) override;
    void updateFromPen() override;
    void setPenSize(double value) override; // slider units: pen width x 100
    void setPenRotation(double degrees) override;
    void setPenTransparency(double percent) override;
    void setPenSpacement(double pixels) override;
    void applyPickedContourColor(const QColor& color) override;
    void applyPickedFillColor(const QColor& color) override;

    // The Zero and All buttons, in the order size, rotation, transparency, spacing, rotation
    // noise, position noise; the Zero button of each first.
    QPushButton* valueButton(int index) const { return m_valueButtons[size_t(index)]; }

public slots:
    virtual void onPenSliderBeforeMakingChanges(int value);
    virtual void onBeforeMakingChanges(int value);
    virtual void onStartMakingChanges();

    void onPenWidthSliderValueChanged(int value) override;
    void onPenWidthValueEntendered(double pixels) override;
    void onPenAngleSlider(int value) override;
    void onPenAngleSliderValueEntendered(double degrees) override;
    void onPenAngleIncSlider(int value) override;
    void onPenAlphaSlider(int value) override;
    void onPenAlphaSliderValueEntendered(double percent) override;
    void onPenAlphaIncSlider(int value) override;
    void onHsvForegroundColorChange(QColor color) override;
    void onHsvColorChange(QColor color) override;
    void onPenSpacementSlider(int value) override;
    void onPenSpacementValueEntendered(double pixels) override;
    void onPenNoiseSlider(int value) override;
    void onPenPositionNoiseSlider(int value) override;
    void showCircularAreaSlider(bool visible) override;
    void updateExplainWidgets() override;

    void onSelectionModeButtonClick(bool checked);
    void onScissorModeButtonClick(bool checked);
    void onEraserModeButtonClick(bool checked);
    void onSelectionKeyFrameModeButtonClick(bool checked);
    void onSelectionInterpolatedKeyFrameModeButtonClick(bool checked);
    void onSelectionModePointerButtonClick(bool checked);
    void onSelectionModeCircleAreaButtonClick(bool checked);
    void onSelectionModeCircleAreaMoveButtonClick(bool checked);
    void onSelectionModeCirclarAreaSliderValueChanged(int value);
    void onBtnPenWidthZeroButton(bool checked);
    void onBtnPenWidthApplyAllButtonClick(bool checked);
    void onBtnPenRotationZeroButton(bool checked);
    void onBtnPenRotationApplyAllButtonClick(bool checked);
    void onBtnPenTransparencyZeroButton(bool checked);
    void onBtnPenTransparencyApplyAllButtonClick(bool checked);
    void onBtnPenSpacementZeroButton(bool checked);
    void onBtnPenSpacementApplyAllButtonClick(bool checked);
    void onBtnPenRotationNoiseZeroButton(bool checked);
    void onBtnPenRotationNoiseApplyAllButtonClick(bool checked);
    void onBtnPenPositionNoiseZeroButton(bool checked);
    void onBtnPenPositionNoiseApplyAllButtonClick(bool checked);
    void onBtnBoneLiveApplierModeButtonClick(bool checked);
    void onBtnBoneHighlightSkinMode(bool checked);
    void onBtnBoneIKMode(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One snapshot for each gesture, taken before its first change (see beginGesture).
    void commitDrawn() override;

private:
    friend struct CMeshEditorModeRows;

    // ---- the "Mode" page
    void buildModesPage();
    QFrame* addButtonGroup(QWidget* page, const QString& caption, int width);
    CSelectionMeshRender* selectionTool() const;

    // ---- the pen values of the selection
    void addPenValueButtons();
    QPushButton* addSliderMiniButton(CSlider* slider, int index, const QString& icon,
                                     const QString& toolTip);
    // The selection's vertex list, repeated points dropped first when asked.
    std::vector<C2DVertex*>& selection(bool dropDuplicates) const;
    // The first selected point with a pen, and the first whose pen its tool lets change in size.
    C2DVertex* referencePoint() const;
    C2DVertex* sizeReferencePoint() const;
    bool isKeyFrameRangeMode() const;
    // Calls edit on each key of the vertex's frame range (working mode 3 only).
    template <typename Edit>
    void forEachKeyInRange(C2DVertex* v, Edit edit);
    void recordPressAlphas();
    void applyMeshWideTransparency(float alpha);
    void showTip(CSlider* slider, const QString& text);
    void finishEdit();

    void applySizeToSelection(float width);
    void applyRotationToSelection(float degrees);
    void applyTransparencyToSelection(float alpha);
    // Sets a value on the pen of every selected point (one undo step); nothing without points.
    void applyToSelectedPens(const std::function<void(CPen&)>& set);
    void applySpacementToSelection(float pixels);
    void applyRotationNoiseToSelection(float noise);
    void applyPositionNoiseToSelection(float noise);
    // Puts a slider and its illustration at zero without signals.
    void zeroSlider(CSlider* slider, CPropertyExplainWidget* explain,
                    const std::function<void(CPropertyExplainWidget*)>& setZero);

    // A gesture (a press on one of the panel's controls until its release, a typed value, a drag
    // on a slider's pop-up) takes one undo snapshot before its first change; a change outside any
    // gesture (wheel, dropper) takes its own.
    void beginGesture();
    void endGesture();
    void prepareChange();
    void scheduleSnapshotReset();

    QPushButton* m_selectorModeButton = nullptr;
    QPushButton* m_scissorModeButton = nullptr;
    QPushButton* m_eraserModeButton = nullptr;
    QPushButton* m_keyFrameRangeModeButton = nullptr;
    QPushButton* m_pointerButton = nullptr;
    QPushButton* m_circleAreaButton = nullptr;
    QPushButton* m_circleAreaMoveButton = nullptr;
    CSlider* m_circularAreaSlider = nullptr;
    QPushButton* m_liveApplierButton = nullptr;
    std::vector<QPushButton*> m_valueButtons; // twelve, see valueButton
    float m_pressTransparency = 0.0f;
    std::vector<float> m_pressAlphas;
    bool m_gestureOpen = false;
    bool m_snapshotTaken = false;
};
