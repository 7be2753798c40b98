/*
 * Drives the mesh editor's settings panel through slider values, typed numbers, button clicks and
 * a popup drag, and checks what reaches the selected points, the tool and the undo history. The
 * fixture builds a stroke and puts its own vertices into the canvas selection, so a change made by
 * the panel is visible from both sides. The first selected point acts as the reference: a size
 * change is worked out on it and passed to the others as a difference. Undo steps are counted as
 * commits of the drawing, and pending events are run before most counts are compared.
 */
#include "ToolPanelFixture.h"

#include "colour/CHSVColorWidget.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CRendererSettingsPanelForMeshEditor.h"
#include "panels/CSliderPopupDIalog.h"
#include "panels/CToolPanelFactory.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

// Opens the panel's protected sliders to the tests.
// Names the panel's protected members; used only as &MeshEditorProbe::member on a real panel.
class MeshEditorProbe : public CRendererSettingsPanelForMeshEditor
{
public:
    using CRendererSettingsPanel::m_alphaSlider;
    using CRendererSettingsPanel::m_positionNoiseSlider;
    using CRendererSettingsPanel::m_rotationNoiseSlider;
    using CRendererSettingsPanel::m_rotationSlider;
    using CRendererSettingsPanel::m_spacingSlider;
    using CRendererSettingsPanel::m_widthSlider;
};

// Indices for the panel's valueButton(), so they have to follow the panel's own numbering. The
// Zero buttons ask for 0, which spacing raises to its lower limit; the All buttons give one common
// value to the selected points.
enum ValueButton
{
    SizeZero = 0,
    SizeAll = 1,
    SpacingZero = 6,
    TransparencyAll = 5,
};

// Shared ground for the panel tests. A test usually selects a stroke, fetches the panel, changes a
// control and then reads the pens through selected(). Index 0 there is the reference point.
class MeshEditorPanel : public ToolPanelCanvasTest
{
protected:
    CSelectionMeshRender* tool() const
    {
        return static_cast<CSelectionMeshRender*>(ToolCanvasTest::tool(ToolKind::Selection));
    }
    // The dynamic_cast yields null if the tool hands out a panel of another type, which the first
    // test checks before it uses the pointer.
    CRendererSettingsPanelForMeshEditor* panel() const
    {
        return dynamic_cast<CRendererSettingsPanelForMeshEditor*>(tool()->settingsPanel());
    }

    // A brush stroke with one point per entry of widths, all selected, the stroke appended.
    C2DMesh* selectedStroke(const std::vector<float>& widths, bool withPens = true)
    {
        // With withPens false the widths serve just as a count of points, since there is no pen to
        // write them to.
        C2DMeshRender* brush = ToolCanvasTest::tool(ToolKind::Brush);
        C2DMesh* mesh = brush->createMesh();
        meshes().append(mesh);
        for (size_t i = 0; i < widths.size(); ++i) {
            C2DVertex* v =
                mesh->addVertex(10.0f * float(i), 5.0f, withPens ? brush->pen.get() : nullptr, -1);
            // The width is written through the vertex's own pen after the vertex is made. Points
            // must not share one pen, or {1, 3} would end up as 3 on both.
            if (v->pen)
                v->pen->width = widths[i];
            // The selection holds the same pointers as the mesh, not copies, so what the panel
            // changes here is changed in the stroke.
            canvas->selectionMesh->vertices.push_back(v);
        }
        return mesh;
    }
    // Returned by reference, so that a test can shrink the selection itself.
    std::vector<C2DVertex*>& selected() const { return canvas->selectionMesh->vertices; }
    size_t snapshots() const { return canvas->drawn->commits().size(); }
    // Runs the events already queued, so that work put off to the event loop is done before
    // commits are counted, and so that two changes in a row aren't taken as one.
    static void settle() { QCoreApplication::processEvents(); }
};

} // namespace

// Control runs both ways here: a button click sets the tool's mode, and a mode set on the tool
// moves the check marks and shows or hides the radius slider.
TEST_F(MeshEditorPanel, ModeButtonsFollowTheToolsSetters)
{
    CRendererSettingsPanelForMeshEditor* p = panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->selectorModeButton()->isChecked());
    EXPECT_TRUE(p->pointerButton()->isChecked());
    // isVisibleTo(p) tells whether the slider would show if the panel did; isVisible() would be
    // false for everything on a panel that was never shown.
    EXPECT_FALSE(p->circularAreaSlider()->isVisibleTo(p));

    p->scissorModeButton()->click();
    EXPECT_EQ(tool()->workingMode(), SelectionWorkingMode::Scissor);
    p->scissorModeButton()->click(); // the checked button unchecks, and the tool checks it again
    EXPECT_TRUE(p->scissorModeButton()->isChecked());
    EXPECT_FALSE(p->selectorModeButton()->isChecked());
    p->onSelectionInterpolatedKeyFrameModeButtonClick(true); // no button for mode 4
    EXPECT_TRUE(p->scissorModeButton()->isChecked());

    tool()->setSelectionMode(SelectionMode::CircularAreaWithMove); // as Shift+3 does
    EXPECT_TRUE(p->circleAreaMoveButton()->isChecked());
    EXPECT_FALSE(p->pointerButton()->isChecked());
    EXPECT_TRUE(p->circularAreaSlider()->isVisibleTo(p));
    p->pointerButton()->click();
    EXPECT_EQ(tool()->selectionMode(), SelectionMode::Pointer);
    EXPECT_FALSE(p->circularAreaSlider()->isVisibleTo(p));
}

TEST_F(MeshEditorPanel, RadiusSliderAndToolRadiusFollowEachOther)
{
    // The slider covers a smaller range than the tool: 37.9 puts the handle at 40, and a far
    // larger radius leaves it at 400. The tool's radius must survive that clamping, so the slider
    // may not send its clamped value back.
    auto* slider = static_cast<CSlider*>(panel()->circularAreaSlider());
    EXPECT_EQ(slider->value(), 50);
    slider->setValue(400);
    EXPECT_FLOAT_EQ(tool()->circularAreaRadius(), 400.0f);
    tool()->setCircularAreaRadius(37.9f, true); // the slider clamps, and tells nobody
    EXPECT_EQ(slider->value(), 40);
    EXPECT_FLOAT_EQ(tool()->circularAreaRadius(), 37.9f);
    // Alt and the wheel, a thousand notches up: the radius became an infinity (and the slider's int
    // conversion of it undefined).
    for (int notch = 0; notch < 1000; ++notch)
        tool()->setCircularAreaRadius(tool()->circularAreaRadius() * 1.1f, true);
    // A thousand factors of 1.1 multiply to about 2.5e41, beyond the largest float of about
    // 3.4e38, so the tool has to limit the radius on the way up.
    EXPECT_EQ(tool()->circularAreaRadius(), 2.0f * largestPageSide);
    EXPECT_EQ(slider->value(), 400);
}

TEST_F(MeshEditorPanel, BonesButtonsStartFromTheSettingsAndStoreTheInverse)
{
    // Set before the panel is fetched, because the button takes its first state from the setting.
    CLumevoraSettings::instance->setEnableBoneIK(false);
    CRendererSettingsPanelForMeshEditor* p = panel();
    // The button is found by its tooltip. If that text changes, ik stays null and the test stops
    // at the assertion below.
    QPushButton* ik = nullptr;
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->toolTip() == QStringLiteral("Enables bones Inverse Kinematics mode"))
            ik = b;
    ASSERT_NE(ik, nullptr);
    EXPECT_TRUE(ik->isChecked()); // checked means off
    ik->click();
    EXPECT_FALSE(ik->isChecked());
    EXPECT_TRUE(CLumevoraSettings::instance->enableBoneIK());
}

TEST_F(MeshEditorPanel, SizeMovesEveryPointByTheReferencePointsChange)
{
    selectedStroke({1.0f, 3.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    (p->*&MeshEditorProbe::m_widthSlider)->setValue(200);
    // Slider value 200 stands for width 2.0. That is 1.0 more than the reference had, so the other
    // point goes from 3.0 to 4.0 and the difference between them stays.
    EXPECT_FLOAT_EQ(selected()[0]->pen->width, 2.0f);
    EXPECT_FLOAT_EQ(selected()[1]->pen->width, 4.0f);
    // The tooltip speaks in pixels, 64 to one unit of width, so 2.0 reads as 128.
    EXPECT_EQ((p->*&MeshEditorProbe::m_widthSlider)->toolTipText(),
              QStringLiteral("Size 128.00 px"));

    // Unlike the slider, this button sets the same width on both points: 4.0 drops to 2.0.
    p->valueButton(SizeAll)->click(); // the slider's value / 100 on every point
    EXPECT_FLOAT_EQ(selected()[1]->pen->width, 2.0f);
    p->valueButton(SizeZero)->click();
    EXPECT_FLOAT_EQ(selected()[0]->pen->width, 0.0f);
    EXPECT_EQ((p->*&MeshEditorProbe::m_widthSlider)->value(), 0);
}

// A typed size below zero gave the reference point a negative width, a size that lowers every
// point gave one to the thinner points, and a typed value left the handle where it was.
TEST_F(MeshEditorPanel, TypedSizeMakesNoWidthNegativeAndTypedValuesMoveTheHandle)
{
    selectedStroke({1.0f, 3.0f, 0.5f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    CSlider* size = p->*&MeshEditorProbe::m_widthSlider;
    size->setValue(500);
    // Typed sizes are pixels, so -64 asks for width -1.0. Slider value 500 had made the widths
    // 5.0, 7.0 and 4.5. The reference stops at 0, a change of -5.0, which takes the second to 2.0
    // and would take the third to -0.5, so that one stops at 0 as well.
    emit size->onValueEntendered(-64.0);
    EXPECT_FLOAT_EQ(selected()[0]->pen->width, 0.0f);
    EXPECT_FLOAT_EQ(selected()[1]->pen->width, 2.0f);
    EXPECT_FLOAT_EQ(selected()[2]->pen->width, 0.0f);
    EXPECT_EQ(size->value(), 0);
    emit size->onValueEntendered(1e12);
    // The pen's limit is 150.0, ten times what the slider can show: its handle stops at 1500,
    // which stands for 15.0.
    EXPECT_FLOAT_EQ(selected()[0]->pen->width, 150.0f);
    EXPECT_EQ(size->value(), 1500);

    CSlider* rotation = p->*&MeshEditorProbe::m_rotationSlider;
    emit rotation->onValueEntendered(-90.0);
    EXPECT_EQ(rotation->value(), -90);
    emit rotation->onValueEntendered(1e12);
    // The handle ends at 360, however large the typed angle was.
    EXPECT_EQ(rotation->value(), 360);

    CSlider* spacing = p->*&MeshEditorProbe::m_spacingSlider;
    emit spacing->onValueEntendered(20.0);
    EXPECT_FLOAT_EQ(selected()[0]->pen->spacement, 20.0f);
    EXPECT_EQ(spacing->value(), 20);

    CSlider* transparency = p->*&MeshEditorProbe::m_alphaSlider;
    emit transparency->onBeforeMakingChanges(100); // the press on the handle
    // Transparency is measured from the press: 45 against 100 is a change of -0.55.
    emit transparency->onValueEntendered(45.0);
    EXPECT_NEAR(selected()[0]->pen->color.alphaF(), 0.45, 0.005);
    EXPECT_EQ(transparency->value(), 45);
}

TEST_F(MeshEditorPanel, TransparencyIsRelativeToThePressAndClamped)
{
    selectedStroke({1.0f, 1.0f});
    selected()[0]->pen->color.setAlphaF(0.8);
    selected()[1]->pen->color.setAlphaF(0.4);
    // The points need keys of their own, or there would be nothing for the key-frame range mode to
    // change.
    for (C2DVertex* v : selected())
        v->keyFrames.resize(3);
    CRendererSettingsPanelForMeshEditor* p =
        panel(); // made first: a new panel puts the tool in selector mode
    tool()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    const float keyBefore = selected()[1]->keyFrames[2].alpha;

    emit(p->*&MeshEditorProbe::m_alphaSlider)->onBeforeMakingChanges(100);
    (p->*&MeshEditorProbe::m_alphaSlider)->setValue(70);
    // From 100 to 70 is -0.3, so 0.8 becomes 0.5 and 0.4 becomes 0.1. The tolerance leaves room
    // for a step of 8-bit alpha, 1 / 255 or about 0.004.
    EXPECT_NEAR(selected()[0]->pen->color.alphaF(), 0.5, 0.005);
    EXPECT_NEAR(selected()[1]->pen->color.alphaF(), 0.1, 0.005);
    (p->*&MeshEditorProbe::m_alphaSlider)->setValue(30);
    // Still measured from the press and not from 70: -0.7 turns 0.8 into 0.1, while 0.4 would fall
    // to -0.3 and is held at 0.
    EXPECT_NEAR(selected()[0]->pen->color.alphaF(), 0.1, 0.005);
    EXPECT_EQ(selected()[1]->pen->color.alpha(), 0);
    // The keys changed by what was applied: -0.3, then the last 0.1.
    EXPECT_NEAR(selected()[1]->keyFrames[2].alpha, keyBefore - 0.4f, 0.01);
    // The fill of the stroke that owns the points follows their alpha down to 0.
    EXPECT_NEAR(selected()[1]->owner->fillColor.alphaF(), 0.0, 0.005);

    selected().pop_back(); // the selection shrank since the press
    emit(p->*&MeshEditorProbe::m_alphaSlider)->onValueEntendered(50.0);
    // The press recorded two points and one is left, so the typed 50 is refused with a message and
    // the remaining point keeps its 0.1.
    EXPECT_EQ((p->*&MeshEditorProbe::m_alphaSlider)->toolTipText(),
              QStringLiteral("No points selected"));
    EXPECT_NEAR(selected()[0]->pen->color.alphaF(), 0.1, 0.005);
}

TEST_F(MeshEditorPanel, TransparencyAllCopiesTheReferenceAlpha)
{
    selectedStroke({1.0f, 1.0f});
    selected()[0]->pen->color.setAlphaF(0.25);
    (panel()->*&MeshEditorProbe::m_alphaSlider)->setValue(90);
    // The slider stands at 90, yet the button copies the reference point's own 0.25, to the other
    // point and to the shape's fill.
    panel()->valueButton(TransparencyAll)->click();
    EXPECT_NEAR(selected()[1]->pen->color.alphaF(), 0.25, 0.005);
    EXPECT_NEAR(selected()[1]->owner->fillColor.alphaF(), 0.25, 0.005);
}

TEST_F(MeshEditorPanel, SpacingNeverGoesBelowFive)
{
    selectedStroke({1.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    // The pen takes the lower limit of 5, while the tooltip repeats the number that was typed.
    emit(p->*&MeshEditorProbe::m_spacingSlider)->onValueEntendered(2.0);
    EXPECT_FLOAT_EQ(selected()[0]->pen->spacement, 5.0f);
    EXPECT_EQ((p->*&MeshEditorProbe::m_spacingSlider)->toolTipText(),
              QStringLiteral("Spacement 2.00 px"));
    (p->*&MeshEditorProbe::m_spacingSlider)->setValue(40);
    // The handle was moved to 40 first, so that the button has something to bring down.
    p->valueButton(SpacingZero)->click();
    EXPECT_FLOAT_EQ(selected()[0]->pen->spacement, 5.0f);
    EXPECT_EQ((p->*&MeshEditorProbe::m_spacingSlider)->value(),
              (p->*&MeshEditorProbe::m_spacingSlider)->minimum()); // 0, clamped
}

// Two reasons for no change are told apart: nothing is selected, or the selected points carry no
// pen. The slider values differ from one step to the next because a Qt slider doesn't signal a
// value it already has.
TEST_F(MeshEditorPanel, PointsWithoutPensExplainWhyNothingChanged)
{
    CRendererSettingsPanelForMeshEditor* p = panel();
    (p->*&MeshEditorProbe::m_rotationSlider)->setValue(10);
    EXPECT_EQ((p->*&MeshEditorProbe::m_rotationSlider)->toolTipText(),
              QStringLiteral("No point selected"));

    selectedStroke({1.0f, 1.0f}, false);
    (p->*&MeshEditorProbe::m_rotationNoiseSlider)->setValue(30);
    EXPECT_EQ((p->*&MeshEditorProbe::m_rotationNoiseSlider)->toolTipText(),
              QStringLiteral("No point selected"));
    (p->*&MeshEditorProbe::m_rotationSlider)->setValue(20);
    EXPECT_EQ((p->*&MeshEditorProbe::m_rotationSlider)->toolTipText(),
              QStringLiteral("No pen or brush selected"));
    (p->*&MeshEditorProbe::m_widthSlider)->setValue(300);
    EXPECT_EQ((p->*&MeshEditorProbe::m_widthSlider)->toolTipText(),
              QStringLiteral("No pen or brush selected"));
}

TEST_F(MeshEditorPanel, RotationInTheRangeModeReachesEveryKeyWithoutARange)
{
    selectedStroke({1.0f});
    C2DVertex* v = selected()[0];
    // Five keys and no chosen range: the rotation must then reach all five as well as the pen.
    v->keyFrames.resize(5);
    CRendererSettingsPanelForMeshEditor* p = panel();
    tool()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    (p->*&MeshEditorProbe::m_rotationSlider)->setValue(30);
    EXPECT_FLOAT_EQ(v->pen->angle, 30.0f);
    for (const C2DKeyFrame& key : v->keyFrames)
        EXPECT_FLOAT_EQ(key.angle, 30.0f);
}

// The selection's typed values, in the key-frame range mode so that keys are written too: no
// pen or key may take an infinity from a number beyond a float, however often it is typed, nor
// a value that a drawing would read back otherwise.
TEST_F(MeshEditorPanel, TypedValuesBeyondAFloatLeaveEveryPenAndKeyFiniteAndInRange)
{
    selectedStroke({1.0f, 3.0f});
    for (C2DVertex* v : selected())
        v->keyFrames.resize(5);
    tool()->setWorkingMode(SelectionWorkingMode::KeyFrameRange);
    CRendererSettingsPanelForMeshEditor* p = panel();
    // Fields are typed into one after the other on the same selection, so each starts from what
    // the previous ones left on the pens.
    CSlider* const fields[] = {
        p->*&MeshEditorProbe::m_widthSlider, p->*&MeshEditorProbe::m_rotationSlider,
        p->*&MeshEditorProbe::m_spacingSlider, p->*&MeshEditorProbe::m_alphaSlider};
    for (CSlider* field : fields) {
        // 1e39 fits a double but not a float, 1e308 is close to the largest double, and 1e-45 is
        // about the smallest positive float. The list ends with 1e39 again so that the fields
        // finish at their upper limits, which the last three checks rely on.
        for (const char* typed : {"1e39", "-1e39", "1e308", "1e-45", "1e39"}) {
            field->lineEdit()->setText(typed);
            // Stands in for the focus leaving the field, which is when the typed text is taken
            // over.
            emit field->lineEdit()->onLeave();
            for (const C2DVertex* v : selected()) {
                // The checks below run for many fields and texts; this adds the current pair to a
                // failure message.
                SCOPED_TRACE(field->toolTip().toStdString() + " " + typed);
                EXPECT_GE(v->pen->width, 0.0f);
                EXPECT_LE(v->pen->width, 152.0f); // the other point keeps its difference
                EXPECT_LE(std::abs(v->pen->angle), PenValueRange::angle.maximum);
                EXPECT_GE(v->pen->spacement, 5.0f);
                EXPECT_LE(v->pen->spacement, PenValueRange::spacement.maximum);
                for (const C2DKeyFrame& key : v->keyFrames) {
                    EXPECT_TRUE(std::isfinite(key.width) && std::isfinite(key.angle) &&
                                std::isfinite(key.alpha));
                    EXPECT_LE(std::abs(key.angle), PenValueRange::angle.maximum);
                }
            }
        }
    }
    // What the final 1e39 leaves on the reference point: the largest angle, the largest spacing
    // and width 150.
    EXPECT_EQ(selected()[0]->pen->angle, float(PenValueRange::angle.maximum));
    EXPECT_EQ(selected()[0]->pen->spacement, float(PenValueRange::spacement.maximum));
    EXPECT_EQ(selected()[0]->pen->width, 150.0f);
}

TEST_F(MeshEditorPanel, UpdateFromPenShowsTheReferencePointAndFullTransparency)
{
    selectedStroke({0.5f});
    selected()[0]->pen->angle = 45.0f;
    selected()[0]->pen->spacement = 12.0f;
    CRendererSettingsPanelForMeshEditor* p = panel();
    // The handles are loaded from the first selected point: width 0.5 becomes 50, while angle and
    // spacing carry over as they are.
    p->updateFromPen();
    EXPECT_EQ((p->*&MeshEditorProbe::m_widthSlider)->value(), 50);
    EXPECT_EQ((p->*&MeshEditorProbe::m_rotationSlider)->value(), 45);
    EXPECT_EQ((p->*&MeshEditorProbe::m_spacingSlider)->value(), 12);
    // Transparency works as a change from a starting point, so its handle goes to 100.
    EXPECT_EQ((p->*&MeshEditorProbe::m_alphaSlider)->value(), 100);
}

TEST_F(MeshEditorPanel, AGrooveClickIsOneUndoStepForEverySelectedPoint)
{
    selectedStroke({1.0f, 3.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    p->updateFromPen();
    // The slider needs a laid-out size, because the click position is worked out from its width
    // and height.
    p->resize(330, 900);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    settle();
    const size_t before = snapshots();
    CSlider* size = (p->*&MeshEditorProbe::m_widthSlider);
    QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier,
                      QPoint(size->width() * 3 / 4, size->height() / 2));
    settle();
    // How far a groove click moves the handle depends on the style, so the new width is read back.
    // The test asks that it changed and that the gap of 2.0 between the points stayed.
    const float moved = selected()[0]->pen->width;
    ASSERT_NE(moved, 1.0f);
    EXPECT_FLOAT_EQ(selected()[1]->pen->width - moved, 2.0f);
    EXPECT_EQ(snapshots(), before + 1);

    canvas->undo();
    // Fetched again from the drawing, since pointers taken before an undo may no longer belong to
    // it.
    C2DMesh* restored = meshes().at(int(meshes().size()) - 1);
    EXPECT_FLOAT_EQ(restored->vertices[0]->pen->width, 1.0f);
    EXPECT_FLOAT_EQ(restored->vertices[1]->pen->width, 3.0f);
}

TEST_F(MeshEditorPanel, SeparateChangesOutsideAGestureAreSeparateSteps)
{
    selectedStroke({1.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    const size_t before = snapshots();
    (p->*&MeshEditorProbe::m_rotationNoiseSlider)->setValue(10); // a wheel step
    // Without running the events here, the two wheel steps could be counted as one.
    settle();
    (p->*&MeshEditorProbe::m_rotationNoiseSlider)->setValue(20);
    settle();
    EXPECT_EQ(snapshots(), before + 2);

    // A typed value: one step, also for the slider value it puts in afterwards.
    emit(p->*&MeshEditorProbe::m_rotationNoiseSlider)->onStartMakingChanges();
    // The typed value lies between the start and end signals, and the slider is set after them. No
    // events run in between, so all of it must add a single commit.
    emit(p->*&MeshEditorProbe::m_rotationNoiseSlider)->onValueEntendered(30.0);
    emit(p->*&MeshEditorProbe::m_rotationNoiseSlider)->onAfterMakingChanges();
    (p->*&MeshEditorProbe::m_rotationNoiseSlider)->setValue(30);
    settle();
    EXPECT_EQ(snapshots(), before + 3);
}

TEST_F(MeshEditorPanel, FillColourRecolorsTheSelectionAndATextureRetexturesItsShapes)
{
    C2DMesh* mesh = selectedStroke({1.0f, 1.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    const size_t before = snapshots();
    p->fillColorWidget()->setColor(QColor(10, 20, 30), true);
    EXPECT_EQ(mesh->fillColor.rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(selected()[1]->pen->color.rgb(), QColor(10, 20, 30).rgb());
    // Closes the colour change as its own step before the texture makes the second.
    settle();

    CTexture* texture = canvas->drawn->textures.back();
    p->onTextureSelected(texture, int(canvas->drawn->textures.size()) - 1);
    // A pen keeps both the texture pointer and its name, and the two have to agree.
    EXPECT_EQ(selected()[0]->pen->texture, texture);
    EXPECT_EQ(selected()[1]->pen->textureName, texture->textureName);
    EXPECT_EQ(snapshots(), before + 2);
}

TEST_F(MeshEditorPanel, ADragOnTheSizePopupIsOneUndoStep)
{
    selectedStroke({1.0f, 3.0f});
    CRendererSettingsPanelForMeshEditor* p = panel();
    settle();
    const size_t before = snapshots();
    // The popup works on behalf of the panel's slider: values set on the popup's slider have to
    // arrive at the selected points.
    auto* popup = new CSliderPopupDIalog((p->*&MeshEditorProbe::m_widthSlider), nullptr);
    // The start and end signals bracket the drag, so the three values between them make one undo
    // step.
    emit popup->slider()->onStartMakingChanges();
    for (int value : {150, 200, 250})
        popup->slider()->setValue(value);
    emit popup->slider()->onAfterMakingChanges();
    settle();
    // The last value, 250, stands for 2.5. The reference gained 1.5 in all, and so did the second
    // point, from 3.0 to 4.5.
    EXPECT_FLOAT_EQ(selected()[0]->pen->width, 2.5f);
    EXPECT_FLOAT_EQ(selected()[1]->pen->width, 4.5f);
    EXPECT_EQ(snapshots(), before + 1);
    // Made without a parent, so the test has to delete it.
    delete popup;
}
