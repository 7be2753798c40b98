// The selection panel's pen sliders, Zero and All buttons, colour wheels and texture choice: they
// show and change the pens of the selected points, and in the key-frame range working mode also
// the points' keys over the timeline's frame range.
#include "panels/CRendererSettingsPanelForMeshEditor.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CPropertyExplainWidget.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"
#include "widgets/UiHelpers.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kDegree = QString(QChar(0x00B0));

using ButtonSlot = void (CRendererSettingsPanelForMeshEditor::*)(bool);

float scaleOf(const C2DVertex* v)
{
    // Turns a stored pen width into the pixels shown to the user: width 2.5 at a scale of 4 reads
    // as 10 px. Typed sizes are divided by the same factor on the way back. A shape without a tool
    // uses 1.
    C2DMeshRender* tool = toolOf(v->owner);
    return tool ? tool->penWidthScale() : 1.0f;
}

// The tool of the vertex's shape lets its pen change in size (staples keep theirs).
bool isSizeEditable(const C2DVertex* v)
{
    C2DMeshRender* tool = toolOf(v->owner);
    // A shape without a tool counts as editable. The choice of the reference point and the loops
    // that write widths both use this test and have to agree, or the step would be measured from a
    // pen that is not changed.
    return !tool || tool->isPenEditable(v->owner);
}

bool isPointPenShape(const C2DMesh* mesh)
{
    // A null mesh gives false, so callers can pass a vertex's owner without testing it first.
    return mesh && mesh->kind == toInt(ToolId::Pen);
}

float clampedAlpha(double alpha)
{
    // QColor::setAlphaF expects a value from 0 to 1, and the relative transparency sums can leave
    // that range: -0.2 becomes 0 and 1.3 becomes 1.
    return float(std::clamp(alpha, 0.0, 1.0));
}

} // namespace

// ---- construction: the Zero and All buttons ----------------------------------------------------

void CRendererSettingsPanelForMeshEditor::addPenValueButtons()
{
    m_widthSlider->setMinimum(-1500);
    {
        // Transparency is relative to each point's own alpha: it rests at full.
        const QSignalBlocker blocker(m_alphaSlider);
        // Signals are blocked because setValue emits valueChanged, and placing the handle must not
        // count as an edit of the selected points.
        m_alphaSlider->setValue(m_alphaSlider->maximum());
    }
    // Sliders report their own edits besides the mouse events seen by the event filter: the start
    // notice opens a gesture and the after notice closes it. Width and transparency also use the
    // before notice, the one to refresh its readout, the other to record the alphas its relative
    // edit starts from.
    connect(m_widthSlider, &CSlider::onStartMakingChanges, this,
            &CRendererSettingsPanelForMeshEditor::onStartMakingChanges);
    connect(m_widthSlider, &CSlider::onBeforeMakingChanges, this,
            &CRendererSettingsPanelForMeshEditor::onPenSliderBeforeMakingChanges);
    for (CSlider* slider : {m_rotationSlider, m_rotationNoiseSlider, m_positionNoiseSlider,
                            m_alphaSlider, m_spacingSlider})
        connect(slider, &CSlider::onStartMakingChanges, this,
                &CRendererSettingsPanelForMeshEditor::onStartMakingChanges);
    connect(m_alphaSlider, &CSlider::onBeforeMakingChanges, this,
            &CRendererSettingsPanelForMeshEditor::onBeforeMakingChanges);
    for (CSlider* slider : {m_widthSlider, m_rotationSlider, m_alphaSlider, m_spacingSlider,
                            m_rotationNoiseSlider, m_positionNoiseSlider})
        connect(slider, &CSlider::onAfterMakingChanges, this,
                &CRendererSettingsPanelForMeshEditor::endGesture);

    struct ValueButtonRow
    {
        CSlider* slider;
        const char* zeroToolTip;
        ButtonSlot onZero;
        const char* allToolTip;
        ButtonSlot onAll;
    };
    using P = CRendererSettingsPanelForMeshEditor;
    // The row order fixes the indices of valueButton and has to match the order given in the
    // header.
    const ValueButtonRow rows[] = {
        {m_widthSlider, QT_TR_NOOP("Sets pen or brush size to zero px"),
         &P::onBtnPenWidthZeroButton,
         QT_TR_NOOP("Applies exactly same size to all selected points"),
         &P::onBtnPenWidthApplyAllButtonClick},
        {m_rotationSlider, QT_TR_NOOP("Sets pen or brush rotation to zero degrees"),
         &P::onBtnPenRotationZeroButton,
         QT_TR_NOOP("Applies exactly same rotation to all selected points"),
         &P::onBtnPenRotationApplyAllButtonClick},
        {m_alphaSlider, QT_TR_NOOP("Sets pen or brush transparency to zero degrees"),
         &P::onBtnPenTransparencyZeroButton,
         QT_TR_NOOP("Applies exactly same transparency to all selected points"),
         &P::onBtnPenTransparencyApplyAllButtonClick},
        {m_spacingSlider, QT_TR_NOOP("Sets pen or brush spacement to zero px"),
         &P::onBtnPenSpacementZeroButton,
         QT_TR_NOOP("Applies exactly same spacement to all selected points"),
         &P::onBtnPenSpacementApplyAllButtonClick},
        {m_rotationNoiseSlider, QT_TR_NOOP("Sets pen or brush rotation noise to zero px"),
         &P::onBtnPenRotationNoiseZeroButton,
         QT_TR_NOOP("Applies exactly same rotation noise  to all selected points"),
         &P::onBtnPenRotationNoiseApplyAllButtonClick},
        {m_positionNoiseSlider, QT_TR_NOOP("Sets pen or brush position noise to zero px"),
         &P::onBtnPenPositionNoiseZeroButton,
         QT_TR_NOOP("Applies exactly same position noise  to all selected points"),
         &P::onBtnPenPositionNoiseApplyAllButtonClick},
    };
    for (const ValueButtonRow& row : rows) {
        // Zero goes first for two reasons: its call also lays the bar under both buttons, and it
        // puts each slider's Zero button at an even index. The transparency row is the third, so
        // its buttons are valueButton(4) for Zero and valueButton(5) for All.
        const std::pair<int, const char*> buttons[] = {{1, row.zeroToolTip}, {0, row.allToolTip}};
        for (const auto& [index, toolTip] : buttons) {
            QPushButton* button =
                addSliderMiniButton(row.slider, index,
                                    index == 1 ? QStringLiteral(":images/cancelIco.png")
                                               : QStringLiteral(":images/applyIcon.png"),
                                    tr(toolTip));
            // Copied into the lambda by value, since the rows are local to this method while the
            // buttons live on.
            const ButtonSlot onClick = index == 1 ? row.onZero : row.onAll;
            connect(button, &QPushButton::clicked, this,
                    [this, onClick](bool checked) { (this->*onClick)(checked); });
            m_valueButtons.push_back(button);
        }
    }
}

QPushButton* CRendererSettingsPanelForMeshEditor::addSliderMiniButton(CSlider* slider, int index,
                                                                      const QString& icon,
                                                                      const QString& toolTip)
{
    QWidget* parent = slider->parentWidget();
    const int x = slider->x();
    const int y = slider->y();
    const int right = slider->geometry().right();
    // The bar is made once for each slider, with the Zero button. It is lowered because the slider
    // and its caption already exist and a new sibling would be drawn over them.
    if (index == 1) {
        auto* bar = new QFrame(parent);
        bar->setObjectName(QStringLiteral("MiniButtonsBar"));
        bar->setGeometry(QRect(QPoint(x - 125, y - 2), QPoint(right + 10, y + 23)));
        bar->lower();
    }
    auto* button = new QPushButton(parent);
    // Both buttons sit left of the slider with Zero outermost: for a slider at x = 200, index 1
    // lands at 79 and index 0 at 99, so the two 20-wide buttons touch.
    button->setGeometry(x - 101 - 20 * index, y + 1, 20, 20);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(10, 10));
    button->setObjectName(QStringLiteral("CSliderButton"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    if (index == 1)
        setLeftSegmentStyle(button);
    return button;
}

// ---- the selection and its reference point ----------------------------------------------------

std::vector<C2DVertex*>& CRendererSettingsPanelForMeshEditor::selection(bool dropDuplicates) const
{
    // Stands in for the vertex list when there is no tool, canvas or selection mesh, so callers
    // can loop without a null test. It is shared and returned by non-const reference, hence the
    // clear before it is handed out.
    static std::vector<C2DVertex*> none;
    if (!m_tool || !m_tool->canvas || !m_tool->canvas->selectionMesh) {
        none.clear();
        return none;
    }
    C2DMesh* mesh = m_tool->canvas->selectionMesh.get();
    // This changes the selection mesh itself, not a copy, and the reference returned below is its
    // live list. Callers must not add or remove selected points while they loop over it.
    if (dropDuplicates)
        mesh->removeDuplicateVertices();
    return mesh->vertices;
}

C2DVertex* CRendererSettingsPanelForMeshEditor::referencePoint() const
{
    CSelectionMeshRender* tool = selectionTool();
    // Callers read the pen of the returned point without a test, so firstSelectedVertexWithPen has
    // to keep to its name. Null means there is nothing to measure a relative change from.
    return tool ? tool->firstSelectedVertexWithPen() : nullptr;
}

C2DVertex* CRendererSettingsPanelForMeshEditor::sizeReferencePoint() const
{
    // A staple's pen never changes size: measuring from it would add the whole step again at
    // every move.
    for (C2DVertex* v : selection(false))
        if (v->pen && isSizeEditable(v))
            return v;
    return nullptr;
}

bool CRendererSettingsPanelForMeshEditor::isKeyFrameRangeMode() const
{
    CSelectionMeshRender* tool = selectionTool();
    // Only this working mode lets the pen edits reach stored keys; the interpolated range mode
    // does not count.
    return tool && tool->workingMode() == SelectionWorkingMode::KeyFrameRange;
}

template <typename Edit>
void CRendererSettingsPanelForMeshEditor::forEachKeyInRange(C2DVertex* v, Edit edit)
{
    // In the other working modes this does nothing, so the edit methods can call it for each point
    // without asking for the mode themselves. As a template defined here, it can be used only in
    // this source file.
    if (!isKeyFrameRangeMode() || v->keyFrames.isEmpty())
        return;
    // The range is used directly as indices into keyFrames, so it has to lie inside that list. A
    // negative end or a reversed range means there is nothing to edit.
    const auto [in, out] = m_tool->canvas->editRangeOf(v);
    if (in < 0 || out < 0 || out < in)
        return;
    C2DKeyFrame* keys = v->keyFrames.data(); // detaches the shared keys first
    // The last frame is included: a range from 3 to 5 edits three keys.
    for (qint64 f = in; f <= out; ++f)
        edit(keys[f]);
}

void CRendererSettingsPanelForMeshEditor::showTip(CSlider* slider, const QString& text)
{
    slider->setToolTipText(text, true);
}

void CRendererSettingsPanelForMeshEditor::finishEdit()
{
    repaintCanvas();
}

// ---- press notices ---------------------------------------------------------------------------

void CRendererSettingsPanelForMeshEditor::onPenSliderBeforeMakingChanges(int)
{
    C2DVertex* ref = sizeReferencePoint();
    if (!ref) {
        showTip(m_widthSlider, tr("No pen or brush selected"));
        return;
    }
    // Shown in pixels and not in slider units, the same form in which a size is typed. The field
    // is filled from the pen itself, because the handle may stand elsewhere.
    const double pixels = double(ref->pen->width * scaleOf(ref));
    showTip(m_widthSlider, QString::asprintf("Size %3.2f px", pixels));
    m_widthSlider->lineEdit()->setValueText(pixels);
}

void CRendererSettingsPanelForMeshEditor::onBeforeMakingChanges(int value)
{
    // Kept as a fraction, the same unit as the alphas: a handle at 100 is stored as 1.0.
    // setPenTransparency later subtracts it to get the distance moved since the press.
    m_pressTransparency = float(value) / 100.0f;
    recordPressAlphas();
}

void CRendererSettingsPanelForMeshEditor::recordPressAlphas()
{
    m_pressAlphas.clear();
    // A point without a pen still takes a place, because setPenTransparency pairs this list with
    // the selection by index.
    for (const C2DVertex* v : selection(false))
        m_pressAlphas.push_back(v->pen ? float(v->pen->color.alphaF()) : 0.0f);
}

// ---- live slider edits -----------------------------------------------------------------------

void CRendererSettingsPanelForMeshEditor::onPenWidthSliderValueChanged(int value)
{
    setPenSize(double(value));
}

void CRendererSettingsPanelForMeshEditor::onPenWidthValueEntendered(double pixels)
{
    C2DVertex* ref = sizeReferencePoint();
    if (selection(true).empty() || !ref)
        return;
    // Pixels are brought back to a stored width and then to slider units: 10 px at a scale of 4 is
    // a width of 2.5, and so 250, provided typedPenWidth leaves the value as it is.
    setPenSize(typedPenWidth(pixels / double(scaleOf(ref))) * 100.0);
    // Only a typed value leaves the handle behind: put it where the reference width now is.
    if (C2DVertex* sized = sizeReferencePoint())
        m_widthSlider->setValueSilently(double(sized->pen->width) * 100.0, false);
}

void CRendererSettingsPanelForMeshEditor::onPenAngleSlider(int value)
{
    setPenRotation(double(value));
}

void CRendererSettingsPanelForMeshEditor::onPenAngleSliderValueEntendered(double degrees)
{
    // Tested here as well as in setPenRotation, so that the handle does not jump to the typed
    // angle when there is no pen to turn.
    if (selection(true).empty() || !referencePoint())
        return;
    setPenRotation(degrees);
    m_rotationSlider->setValueSilently(degrees, false);
}

void CRendererSettingsPanelForMeshEditor::onPenAlphaSlider(int value)
{
    setPenTransparency(double(value));
}

void CRendererSettingsPanelForMeshEditor::onPenAlphaSliderValueEntendered(double percent)
{
    setPenTransparency(percent);
    // As after a drag, the handle shows the value the selection moved to.
    const size_t points = selection(true).size();
    // Repeats the condition under which setPenTransparency accepts the edit, so a refused value
    // leaves the handle where it was.
    if (points > 0 && points == m_pressAlphas.size())
        m_alphaSlider->setValueSilently(percent, false);
}

void CRendererSettingsPanelForMeshEditor::onPenSpacementSlider(int value)
{
    setPenSpacement(double(value));
}

void CRendererSettingsPanelForMeshEditor::onPenSpacementValueEntendered(double pixels)
{
    setPenSpacement(pixels);
    if (!selection(true).empty())
        m_spacingSlider->setValueSilently(pixels, false);
}

// The selection tool has no pen settings of its own: the dynamics sliders don't exist here.
void CRendererSettingsPanelForMeshEditor::onPenAngleIncSlider(int) {}

void CRendererSettingsPanelForMeshEditor::onPenAlphaIncSlider(int) {}

// The values shown come from the selected points, not from a tool pen.
void CRendererSettingsPanelForMeshEditor::updateExplainWidgets() {}

void CRendererSettingsPanelForMeshEditor::setPenSize(double value)
{
    const std::vector<C2DVertex*>& points = selection(true);
    // Looked up anew for each value. Once the pen has been changed, the next move is measured from
    // its new width, so slider events in a row do not add up.
    C2DVertex* ref = sizeReferencePoint();
    if (points.empty() || !ref) {
        showTip(m_widthSlider,
                points.empty() ? tr("No point selected") : tr("No pen or brush selected"));
        finishEdit();
        return;
    }
    // The reference point gets exactly value / 100; the others keep their differences to it.
    const float delta = float((value - double(ref->pen->width) * 100.0) / 100.0);
    // Placed after the early return and before the first write: a refused edit leaves no undo
    // step, and the snapshot holds the old widths. As an example, with the reference at 10 a value
    // of 1200 gives a delta of 2, and a point at 5 goes to 7.
    prepareChange();
    for (C2DVertex* v : points) {
        if (!v->pen || !isSizeEditable(v))
            continue;
        // The other points keep their differences to the reference point down to no width.
        v->pen->width = std::max(0.0f, v->pen->width + delta);
        // Keys move by the same step, each stopped at zero on its own: with a delta of -3, a key
        // of width 1 ends at 0 and one of width 8 at 5.
        forEachKeyInRange(
            v, [delta](C2DKeyFrame& key) { key.width = std::max(0.0f, key.width + delta); });
    }
    // Read back after the loop, so the tip, the illustration and the field show the width the pen
    // really got.
    const double pixels = double(ref->pen->width * scaleOf(ref));
    showTip(m_widthSlider, QString::asprintf("Size %3.2f px", pixels));
    m_sizeExplain->setSizeValue(float(pixels));
    m_widthSlider->lineEdit()->setValueText(pixels);
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::setPenRotation(double degrees)
{
    const std::vector<C2DVertex*>& points = selection(true);
    C2DVertex* ref = referencePoint();
    if (points.empty() || !ref) {
        showTip(m_rotationSlider,
                points.empty() ? tr("No point selected") : tr("No pen or brush selected"));
        finishEdit();
        return;
    }
    prepareChange();
    // Taken before the reference angle is overwritten on the next line; after it the difference
    // would be zero and the other points would stay put. From 30 to 50 degrees the turn is 20,
    // which takes a point at 10 to 30.
    const float turn = float(degrees) - ref->pen->angle;
    ref->pen->angle = float(degrees);
    showTip(m_rotationSlider, QString::asprintf("Rotation %3.2f ", degrees) + kDegree);
    m_rotationExplain->setRotation(ref->pen->angle);
    // The other points keep their difference to the reference point as far as a pen holds it.
    const auto turned = [turn](float angle) {
        // The sum is formed in double and held to the range of a pen angle; the angle before the
        // turn goes along as the last argument.
        return heldToFloat(double(angle) + double(turn), PenValueRange::angle, angle);
    };
    for (C2DVertex* v : points) {
        if (!v->pen)
            continue;
        // The reference point already has its new angle and would otherwise be turned twice. Its
        // keys have not been touched yet, so they are turned below with the others.
        if (v != ref)
            v->pen->angle = turned(v->pen->angle);
        forEachKeyInRange(v, [&turned](C2DKeyFrame& key) { key.angle = turned(key.angle); });
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::setPenTransparency(double percent)
{
    const std::vector<C2DVertex*>& points = selection(true);
    // The recorded alphas are matched to the points by index. If the counts differ, the selection
    // is no longer the one recorded at the press and the pairs would be wrong, so the edit is
    // refused.
    if (points.empty() || points.size() != m_pressAlphas.size()) {
        showTip(m_alphaSlider, tr("No points selected"));
        finishEdit();
        return;
    }
    showTip(m_alphaSlider, QString::asprintf("Transparency %3.2f %%", percent));
    m_alphaExplain->setTransparency(float(percent));
    const float d = float(percent / 100.0);
    prepareChange();
    // Every point moves by the same amount from where it was at the press.
    for (size_t i = 0; i < points.size(); ++i) {
        C2DVertex* v = points[i];
        if (!v->pen)
            continue;
        // The alpha is computed from the recorded one, so repeated slider events do not add up:
        // 0.8 at the press, with the handle going from 100 to 70, gives 0.8 + 0.7 - 1.0 = 0.5. The
        // value before the write is kept only to find out how far the pen really moved.
        const float before = float(v->pen->color.alphaF());
        v->pen->color.setAlphaF(clampedAlpha(double(m_pressAlphas[i] + d - m_pressTransparency)));
        // Read back after clamping, so the keys follow the real change: a pen at 0.3 asked to drop
        // by 0.5 stops at 0, and its keys move by -0.3.
        const float after = float(v->pen->color.alphaF());
        // The fill has one alpha for the whole shape, so with several of its points selected the
        // last one in the list decides.
        if (v->owner)
            v->owner->fillColor.setAlphaF(double(after));
        forEachKeyInRange(v, [change = after - before](C2DKeyFrame& key) { key.alpha += change; });
    }
    // Shapes with one transparency for the whole mesh get the handle's value itself, not the
    // distance moved.
    applyMeshWideTransparency(d);
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applyMeshWideTransparency(float alpha)
{
    // Tool and canvas are used without a test because both callers arrive with a non-empty
    // selection, which selection() returns only when the two exist.
    for (C2DMesh* mesh : m_tool->canvas->selectedMeshes(true, false)) {
        C2DMeshRender* tool = toolOf(mesh);
        // The count is tested before front() is reached, so a shape with fewer than two vertices
        // is skipped without touching its list.
        if (!tool || !tool->hasMeshWideProperty(MeshWideProperty::PenTransparency) ||
            mesh->vertexCount() < 2 || !mesh->vertices.front()->pen)
            continue;
        // The first vertex's pen carries the value, so it has to be written before the tool is
        // told to apply the property.
        mesh->vertices.front()->pen->alphaV = alpha;
        tool->applyMeshWideProperty(mesh, MeshWideProperty::PenTransparency);
    }
}

void CRendererSettingsPanelForMeshEditor::setPenSpacement(double pixels)
{
    const std::vector<C2DVertex*>& points = selection(true);
    if (points.empty()) {
        showTip(m_spacingSlider, tr("No point selected"));
        finishEdit();
        return;
    }
    bool first = true;
    for (C2DVertex* v : points) {
        if (!v->pen)
            continue;
        // Called inside the loop so that a selection without any pen leaves no undo step; after
        // the first pen the call returns at once while the snapshot flag stands.
        prepareChange();
        // All pens get the same value, unlike size and rotation, which keep the differences
        // between points. The stored spacing does not go below 5: 3 becomes 5 and 12 stays 12.
        // Keys are left alone in every working mode.
        v->pen->spacement = std::max(5.0f, float(pixels));
        if (first) {
            showTip(m_spacingSlider, QString::asprintf("Spacement %3.2f px", pixels));
            m_spacingExplain->setSpacing(float(pixels));
            first = false;
        }
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::onPenNoiseSlider(int value)
{
    bool found = false;
    for (C2DVertex* v : selection(true)) {
        if (!v->pen)
            continue;
        prepareChange();
        // Set outright on each pen, without a difference to a reference point and without touching
        // keys. The tip and the illustration need updating only once, at the first pen found.
        v->pen->noise = float(value);
        if (!found) {
            showTip(m_rotationNoiseSlider,
                    QString::asprintf("Rotation Noise %3.2f ", double(value)) + kDegree);
            m_rotationNoiseExplain->setRotationNoise(float(value));
            found = true;
        }
    }
    if (!found)
        showTip(m_rotationNoiseSlider, tr("No point selected"));
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::onPenPositionNoiseSlider(int value)
{
    bool found = false;
    for (C2DVertex* v : selection(true)) {
        if (!v->pen)
            continue;
        prepareChange();
        v->pen->positionNoise = float(value);
        if (!found) {
            showTip(m_positionNoiseSlider,
                    QString::asprintf("Position Noise %3.2f px", double(value)));
            m_positionNoiseExplain->setPositionNoise(float(value));
            found = true;
        }
    }
    if (!found)
        showTip(m_positionNoiseSlider, tr("No point selected"));
    finishEdit();
}

// ---- the apply steps of the Zero and All buttons -----------------------------------------------

void CRendererSettingsPanelForMeshEditor::applySizeToSelection(float width)
{
    const std::vector<C2DVertex*>& points = selection(true);
    // Points alone are not enough: without a pen that may change in size the loop would do
    // nothing, and the snapshot would be an undo step with no change in it.
    if (points.empty() || !sizeReferencePoint())
        return;
    prepareChange();
    for (C2DVertex* v : points) {
        if (!v->pen || !isSizeEditable(v))
            continue;
        // Levels the selection: where setPenSize would take widths 10 and 5 to 12 and 7, this
        // gives both the same width. The keys in range get it too.
        v->pen->width = width;
        forEachKeyInRange(v, [width](C2DKeyFrame& key) { key.width = width; });
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applyRotationToSelection(float degrees)
{
    const std::vector<C2DVertex*>& points = selection(true);
    if (points.empty() || !referencePoint())
        return;
    prepareChange();
    for (C2DVertex* v : points) {
        if (!v->pen)
            continue;
        // Writes the angle itself to pens and keys, so the differences that setPenRotation keeps
        // are gone afterwards.
        v->pen->angle = degrees;
        forEachKeyInRange(v, [degrees](C2DKeyFrame& key) { key.angle = degrees; });
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applyTransparencyToSelection(float alpha)
{
    const std::vector<C2DVertex*>& points = selection(true);
    if (points.empty())
        return;
    prepareChange();
    // One clamped value serves the pens, the fills and the keys. It is absolute, so the alphas
    // recorded at the press play no part and the button works without a slider press before it.
    const float a = clampedAlpha(double(alpha));
    for (C2DVertex* v : points) {
        if (!v->pen)
            continue;
        v->pen->color.setAlphaF(double(a));
        if (v->owner)
            v->owner->fillColor.setAlphaF(double(a));
        forEachKeyInRange(v, [a](C2DKeyFrame& key) { key.alpha = a; });
    }
    applyMeshWideTransparency(alpha);
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applyToSelectedPens(const std::function<void(CPen&)>& set)
{
    // Shared by the spacing and noise buttons, whose values exist on the pen only; keys are not
    // edited on this path.
    const std::vector<C2DVertex*>& points = selection(true);
    if (points.empty())
        return;
    prepareChange();
    for (C2DVertex* v : points)
        if (v->pen)
            set(*v->pen);
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applySpacementToSelection(float pixels)
{
    // Keeps the same lower limit as the slider path, so the Zero button stores a spacing of 5.
    applyToSelectedPens([pixels](CPen& pen) { pen.spacement = std::max(5.0f, pixels); });
}

void CRendererSettingsPanelForMeshEditor::applyRotationNoiseToSelection(float noise)
{
    applyToSelectedPens([noise](CPen& pen) { pen.noise = noise; });
}

void CRendererSettingsPanelForMeshEditor::applyPositionNoiseToSelection(float noise)
{
    applyToSelectedPens([noise](CPen& pen) { pen.positionNoise = noise; });
}

void CRendererSettingsPanelForMeshEditor::zeroSlider(
    CSlider* slider, CPropertyExplainWidget* explain,
    const std::function<void(CPropertyExplainWidget*)>& setZero)
{
    // Both are silenced because the pens have already been set by the caller; a valueChanged from
    // the handle would be taken as another edit. The blockers restore the signals when the method
    // returns.
    const QSignalBlocker sliderBlocker(slider);
    const QSignalBlocker explainBlocker(explain);
    slider->setValue(0);
    setZero(explain);
}

void CRendererSettingsPanelForMeshEditor::onBtnPenWidthZeroButton(bool)
{
    // The pens are written first and the controls follow silently, so the button makes a single
    // edit. The other Zero buttons keep this order.
    applySizeToSelection(0.0f);
    zeroSlider(m_widthSlider, m_sizeExplain,
               [](CPropertyExplainWidget* w) { w->setSizeValue(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenWidthApplyAllButtonClick(bool)
{
    // The slider counts in hundredths of a width, so a handle at 650 gives every editable pen a
    // width of 6.5.
    applySizeToSelection(float(m_widthSlider->value()) / 100.0f);
}

void CRendererSettingsPanelForMeshEditor::onBtnPenRotationZeroButton(bool)
{
    applyRotationToSelection(0.0f);
    zeroSlider(m_rotationSlider, m_rotationExplain,
               [](CPropertyExplainWidget* w) { w->setRotation(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenRotationApplyAllButtonClick(bool)
{
    applyRotationToSelection(float(m_rotationSlider->value()));
}

void CRendererSettingsPanelForMeshEditor::onBtnPenTransparencyZeroButton(bool)
{
    // Tested before anything else so that the handle and the illustration do not drop to zero when
    // no selected point has a pen.
    if (!referencePoint())
        return;
    applyTransparencyToSelection(0.0f);
    zeroSlider(m_alphaSlider, m_alphaExplain,
               [](CPropertyExplainWidget* w) { w->setTransparency(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenTransparencyApplyAllButtonClick(bool)
{
    // Taken from the reference pen and not from the slider, which is relative here and returns to
    // full at each reload: with the reference at 0.4 and the handle at 100, all points get 0.4.
    if (C2DVertex* ref = referencePoint())
        applyTransparencyToSelection(float(ref->pen->color.alphaF()));
}

void CRendererSettingsPanelForMeshEditor::onBtnPenSpacementZeroButton(bool)
{
    applySpacementToSelection(0.0f);
    zeroSlider(m_spacingSlider, m_spacingExplain,
               [](CPropertyExplainWidget* w) { w->setSpacing(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenSpacementApplyAllButtonClick(bool)
{
    applySpacementToSelection(float(m_spacingSlider->value()));
}

void CRendererSettingsPanelForMeshEditor::onBtnPenRotationNoiseZeroButton(bool)
{
    applyRotationNoiseToSelection(0.0f);
    zeroSlider(m_rotationNoiseSlider, m_rotationNoiseExplain,
               [](CPropertyExplainWidget* w) { w->setRotationNoise(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenRotationNoiseApplyAllButtonClick(bool)
{
    applyRotationNoiseToSelection(float(m_rotationNoiseSlider->value()));
}

void CRendererSettingsPanelForMeshEditor::onBtnPenPositionNoiseZeroButton(bool)
{
    applyPositionNoiseToSelection(0.0f);
    zeroSlider(m_positionNoiseSlider, m_positionNoiseExplain,
               [](CPropertyExplainWidget* w) { w->setPositionNoise(0.0f); });
}

void CRendererSettingsPanelForMeshEditor::onBtnPenPositionNoiseApplyAllButtonClick(bool)
{
    applyPositionNoiseToSelection(float(m_positionNoiseSlider->value()));
}

// ---- colours ---------------------------------------------------------------------------------

void CRendererSettingsPanelForMeshEditor::onHsvForegroundColorChange(QColor color)
{
    const std::vector<C2DVertex*>& points = selection(true);
    // An empty selection takes no snapshot, so choosing a colour with nothing selected leaves no
    // undo step.
    if (!points.empty())
        prepareChange();
    for (C2DVertex* v : points) {
        // The vertex colour is the contour colour and is set on points without a pen too.
        v->color = color;
        // Textured points of the point-click pen draw their stamp in the contour colour.
        if (isPointPenShape(v->owner) && v->pen && v->pen->texture)
            v->pen->setColor(color);
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::onHsvColorChange(QColor color)
{
    const std::vector<C2DVertex*>& points = selection(true);
    if (!points.empty())
        prepareChange();
    for (C2DVertex* v : points) {
        // Pens of the point-click tool are left out because their stamp follows the contour
        // colour. Their shape still gets the new fill colour below.
        if (!isPointPenShape(v->owner) && v->pen) {
            v->pen->color = color;
            v->pen->setColor(color);
        }
        if (C2DMesh* mesh = v->owner) {
            C2DMeshRender* tool = toolOf(mesh);
            // Some tools have to be switched to filling before the colour can show. For the others
            // the colour is stored and isOpaque stays as it was.
            if (tool && tool->fillsWhenFillColorSet())
                mesh->isOpaque = true;
            mesh->fillColor = color;
        }
        // Keys receive only the alpha of the chosen colour, as an absolute value, and this
        // includes keys of points without a pen.
        const float alpha = float(color.alphaF());
        forEachKeyInRange(v, [alpha](C2DKeyFrame& key) { key.alpha = alpha; });
    }
    finishEdit();
}

void CRendererSettingsPanelForMeshEditor::applyPickedContourColor(const QColor& color)
{
    // A dropper pick is a step of its own, whatever came before it.
    m_gestureOpen = false;
    // With the flag cleared the next change takes a fresh snapshot, and with the gesture closed
    // that change also queues its own reset. Both have to happen before the inherited method
    // applies the colour.
    m_snapshotTaken = false;
    CRendererSettingsPanel::applyPickedContourColor(color);
}

void CRendererSettingsPanelForMeshEditor::applyPickedFillColor(const QColor& color)
{
    // The same two resets as for the contour pick, so two picks in a row can be undone one by one.
    m_gestureOpen = false;
    m_snapshotTaken = false;
    CRendererSettingsPanel::applyPickedFillColor(color);
}

// ---- texture ---------------------------------------------------------------------------------

void CRendererSettingsPanelForMeshEditor::onTextureSelected(CTexture* texture, int index)
{
    qDebug("CRendererSettingsPanelForMeshEditor::onTextureSelectionChanged() - IN");
    CRendererSettingsPanel::onTextureSelected(texture, index);
    // Collected first and changed later, so that the snapshot is taken only if some shape will
    // change and still comes before the first write.
    std::vector<C2DMesh*> meshes;
    if (m_tool && m_tool->canvas)
        for (C2DMesh* mesh : m_tool->canvas->selectedMeshes(true, false)) {
            // Empty shapes and those of control-point tools are left out; a shape without a tool
            // is kept.
            C2DMeshRender* tool = toolOf(mesh);
            if (!mesh->vertices.empty() && !(tool && tool->isControlPointTool()))
                meshes.push_back(mesh);
        }
    if (!meshes.empty())
        prepareChange();
    for (C2DMesh* mesh : meshes) {
        C2DMeshRender* tool = toolOf(mesh);
        // A null texture means drawing without one. Only tools that can do so lose theirs; pens of
        // other shapes, or of shapes without a tool, keep the texture they have.
        const bool mayLoseTexture = tool && tool->canDrawWithoutTexture();
        // Goes through all vertices of the shape, not just the selected ones, so one selected
        // point is enough to change the texture of the whole shape.
        for (C2DVertex* v : mesh->vertices) {
            if (v->pen && texture) {
                v->pen->texture = texture;
                v->pen->textureName = texture->textureName;
            } else if (v->pen && mayLoseTexture) {
                v->pen->texture = nullptr;
                v->pen->textureName.clear();
            }
            if (v->handleMesh)
                for (C2DVertex* h : v->handleMesh->vertices)
                    if (h->pen)
                        h->pen->texture = texture;
        }
        // Colours are set again once the textures are in place. Point-pen shapes take them from
        // their vertices, in line with the contour handler, where textured stamps follow the
        // vertex colour.
        if (isPointPenShape(mesh))
            mesh->setPensColorFromVertices();
        else
            mesh->setPensColor();
    }
    repaintCanvas();
    qDebug("CRendererSettingsPanelForMeshEditor::onTextureSelectionChanged() - Out");
}

// ---- reloading from the selection --------------------------------------------------------------

void CRendererSettingsPanelForMeshEditor::updateFromPen()
{
    // Duplicates stay in the list, since a reload only reads and should not alter the selection.
    const std::vector<C2DVertex*>& points = selection(false);
    // True only during the inherited update, and only with points selected; it must be cleared
    // right after, so that later calls do not find it set.
    m_valuesFromSelectedPoint = !points.empty();
    CRendererSettingsPanel::updateFromPen();
    m_valuesFromSelectedPoint = false;
    C2DVertex* ref = referencePoint();
    // Without a pen to read, the controls keep what the inherited update has left in them.
    if (points.empty() || !ref)
        return;
    const CPen& pen = *ref->pen;

    m_rotationSlider->setToolTipText(
        QString::asprintf("Rotation %3.2f ", double(pen.angle)) + kDegree, false);
    m_rotationSlider->setValueSilently(double(pen.angle), true);
    m_rotationExplain->setRotation(pen.angle);

    // Size has its own reference point: if the first pen belongs to a shape whose size is fixed,
    // the rotation above comes from it while the width comes from the first editable one. If there
    // is none, the size controls are not touched.
    if (C2DVertex* sizeRef = sizeReferencePoint()) {
        const float width = sizeRef->pen->width;
        const float pixels = width * scaleOf(sizeRef);
        m_widthSlider->setValueSilently(double(width) * 100.0, false);
        m_sizeExplain->setSizeValue(pixels);
        m_widthSlider->lineEdit()->setValueText(double(pixels));
    }

    // Transparency is relative in this panel: it starts from full at every reload.
    {
        const QSignalBlocker blocker(m_alphaSlider);
        // Blocked for the same reason as at construction: returning the handle to full is no edit,
        // and unblocked it could change the alpha of the points just selected.
        m_alphaSlider->setValue(m_alphaSlider->maximum());
    }
    m_alphaSlider->lineEdit()->setValueText(double(m_alphaSlider->maximum()));
    m_alphaExplain->setTransparency(100.0f);

    m_spacingSlider->setToolTipText(QString::asprintf("Spacement %3.2f px", double(pen.spacement)),
                                    false);
    m_spacingSlider->setValueSilently(double(pen.spacement), true);
    m_spacingExplain->setSpacing(pen.spacement);

    // The slider gets whole degrees, cut and not rounded: a noise of 12.7 puts the handle at 12,
    // while the illustration receives the full value.
    m_rotationNoiseSlider->setValueSilently(double(int(pen.noise)), false);
    m_rotationNoiseExplain->setRotationNoise(pen.noise);
    m_positionNoiseSlider->setValueSilently(double(pen.positionNoise), true);
    m_positionNoiseExplain->setPositionNoise(pen.positionNoise);
}
