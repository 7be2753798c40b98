/*
 * Tests the option panels against the real tools of a canvas: a value set or typed in a panel has
 * to reach the tool's pen, colours or texture, and updateFromPen() has to bring the pen's state
 * back into the controls. Most tests take a tool and its panel from the fixture, act on a control
 * or emit its signal, then read both sides. Further tests cover the explaining pictures, the
 * texture import, replacement and deletion, and the brush library, whose presets are files written
 * by the tests. Modal boxes would block a test, so timer-driven helpers answer them and must exist
 * before the call that opens the box.
 */
#include "ToolPanelFixture.h"

#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "colour/CHSVColorWidget.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CBrushTextureSelector.h"
#include "panels/CPenSampleWidget.h"
#include "panels/CPenSelectionDialog.h"
#include "panels/CPropertyExplainWidget.h"
#include "panels/CRendererSettingsPanel.h"
#include "panels/CRendererSettingsPanelForSpatula.h"
#include "panels/CToolPanelFactory.h"
#include "panels/TextureNaming.h"
#include "tools/fill/CBucketFillMeshRender.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "tools/selection/IMeshEditorPanel.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"
#include "widgets/LineBreaks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

namespace {

// Opens the panel's protected controls to the tests.
// Names the panel's protected members; used only as &PanelProbe::member on a real panel.
class PanelProbe : public CRendererSettingsPanel
{
public:
    using CRendererSettingsPanel::m_alphaDynamicsButton;
    using CRendererSettingsPanel::m_angleIncrementSlider;
    using CRendererSettingsPanel::m_colorsItem;
    using CRendererSettingsPanel::m_dynamicsItem;
    using CRendererSettingsPanel::m_paletteComboBox;
    using CRendererSettingsPanel::m_paletteWidget;
    using CRendererSettingsPanel::m_positionNoiseSlider;
    using CRendererSettingsPanel::m_rotationNoiseSlider;
    using CRendererSettingsPanel::m_rotationSlider;
    using CRendererSettingsPanel::m_savePresetButton;
    using CRendererSettingsPanel::m_scrollArea;
    using CRendererSettingsPanel::m_sizeDynamicsButton;
    using CRendererSettingsPanel::m_sizeDynamicsExplain;
    using CRendererSettingsPanel::m_spacingSlider;
    using CRendererSettingsPanel::m_widthIncrementSlider;
};

class ToolPanel : public ToolPanelCanvasTest
{
protected:
    // Gives null for a tool that has no panel, as Zoom does. The static_cast checks nothing at run
    // time, so ask only for kinds whose panel really is a CRendererSettingsPanel; the selection
    // tool's panel is fetched by another route below.
    CRendererSettingsPanel* panelOf(ToolKind kind)
    {
        IToolPanel* p = tool(kind)->settingsPanel();
        return p ? static_cast<CRendererSettingsPanel*>(p) : nullptr;
    }
};

} // namespace

TEST_F(ToolPanel, BrushPanelShowsThePenInSliderUnitsAndTypedSizeIsPixels)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->pen->width = 0.8f;
    brush->pen->color.setAlphaF(0.5);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    ASSERT_NE(panel, nullptr);
    panel->updateFromPen();
    // The size slider counts hundredths of a pen unit while its field shows pixels at 64 per unit:
    // a width of 0.8 puts the handle at 80 and the text at 0.8 * 64 = 51.20. The alpha slider
    // counts percent, so 0.5 gives 50.
    EXPECT_EQ(panel->widthSlider()->value(), 80);
    EXPECT_EQ(panel->widthSlider()->lineEdit()->text(), QStringLiteral("51.20"));
    EXPECT_EQ(panel->alphaSlider()->value(), 50);

    emit panel->widthSlider()->onValueEntendered(32.0); // 32 px at 64 px per pen unit
    // The typed number is in pixels, not in slider steps: 32 / 64 = 0.5 pen units, which is handle
    // position 50. Taking 32 as a position would give a width of 0.32.
    EXPECT_FLOAT_EQ(brush->pen->width, 0.5f);
    EXPECT_EQ(panel->widthSlider()->value(), 50);
}

TEST_F(ToolPanel, SizeSliderMovesTheDynamicsRangeWithTheWidth)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    CPen& pen = *brush->pen;
    pen.width = 0.8f;
    pen.minWidth = 0.5f;
    pen.maxWidth = 2.0f;
    pen.widthInc = 0.2f;
    panel->updateFromPen();
    // The width goes from 0.8 to 1.5, a shift of 0.7, and the bounds and the increment shift by
    // the same amount instead of being scaled: 0.5 becomes 1.2, 2.0 becomes 2.7 and 0.2 becomes
    // 0.9. The tool tip gives the new size in pixels, 1.5 * 64 = 96.
    panel->widthSlider()->setValue(150);
    EXPECT_FLOAT_EQ(pen.width, 1.5f);
    EXPECT_NEAR(pen.minWidth, 1.2f, 1e-5);
    EXPECT_NEAR(pen.maxWidth, 2.7f, 1e-5);
    EXPECT_NEAR(pen.widthInc, 0.9f, 1e-5);
    EXPECT_EQ(panel->widthSlider()->toolTipText(), QStringLiteral("Size 96.00 px"));
}

TEST_F(ToolPanel, TypedValuesBeyondTheRangeReachThePenButNotTheSlider)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    // Emitting the signal stands for a number typed into the field. The pen takes 400 as it is,
    // the handle stops at its end, 360, and the tool tip has to tell the pen's value rather than
    // the handle's.
    emit(panel->*&PanelProbe::m_rotationSlider)->onValueEntendered(400.0);
    EXPECT_FLOAT_EQ(brush->pen->angle, 400.0f);
    EXPECT_EQ((panel->*&PanelProbe::m_rotationSlider)->value(), 360);
    EXPECT_EQ((panel->*&PanelProbe::m_rotationSlider)->toolTipText(),
              QStringLiteral("Rotation is 400") + QChar(0x00B0));

    emit(panel->*&PanelProbe::m_spacingSlider)->onValueEntendered(3.5);
    EXPECT_FLOAT_EQ(brush->pen->spacement, 3.5f); // the slider's own slot did not run
    // The handle stands at 5 while the pen holds 3.5. If moving the handle also ran the slider's
    // own slot, that slot would write the handle's position over the typed value.
    EXPECT_EQ((panel->*&PanelProbe::m_spacingSlider)->value(), 5);

    panel->alphaSlider()->setValue(0);
    EXPECT_EQ(brush->pen->color.alpha(), 0);
    EXPECT_EQ(panel->alphaSlider()->toolTipText(), QStringLiteral("Transparency 0.00 %"));
}

// The rotation and spacing fields open showing the pen's value, which a refused entry such as
// "nan" leaves in place: the field showed "nan" at the next click.
TEST_F(ToolPanel, TheRotationAndSpacingFieldsShowThePensValue)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    brush->pen->angle = 400;
    brush->pen->spacement = 3.5f;
    // Both values lie where the handle cannot show them, so the field's text has to come from the
    // pen and not from the slider's position.
    panel->updateFromPen();
    EXPECT_EQ((panel->*&PanelProbe::m_rotationSlider)->lineEdit()->text(), QString("400.00"));
    EXPECT_EQ((panel->*&PanelProbe::m_spacingSlider)->lineEdit()->text(), QString("3.50"));
}

// A typed size is held to a width a stroke can take: a negative one drew nothing and was saved so,
// a huge one covered the page; a huge angle left the rotation handle at its minimum.
TEST_F(ToolPanel, TypedSizeIsHeldToAWidthAStrokeCanTake)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    // The width is limited to 0 to 150 pen units, but the handle ends at 1500, which is 15 units.
    // So 2000 px gives 2000 / 64 = 31.25 units, kept by the pen, while the handle, which would
    // need 3125, stays at 1500. 1e12 px is cut to 150 units and -5 px to 0.
    const struct
    {
        double pixels;
        float width;
        int position;
    } cases[] = {{1e12, 150.0f, 1500}, {-5.0, 0.0f, 0}, {2000.0, 31.25f, 1500}};
    for (const auto& c : cases) {
        emit panel->widthSlider()->onValueEntendered(c.pixels); // 64 px per pen unit
        EXPECT_FLOAT_EQ(brush->pen->width, c.width) << c.pixels;
        EXPECT_EQ(panel->widthSlider()->value(), c.position) << c.pixels;
    }
    // For a rotation this large only the handle is checked here: it has to end at its maximum,
    // 360, and not wrap round to its minimum.
    emit(panel->*&PanelProbe::m_rotationSlider)->onValueEntendered(1e12);
    EXPECT_EQ((panel->*&PanelProbe::m_rotationSlider)->value(), 360);
}

// Numbers typed into the pen fields, as leaving the field applies them: 1e39 is a double, but the
// pen's float became an infinity that drew nothing and was saved so.
TEST_F(ToolPanel, EveryTypedPenValueIsHeldToItsFieldsRange)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    CPen* pen = brush->pen.get();
    // Each row pairs a slider with a function that reads the pen member it drives, so that one
    // loop can test them all. The limits differ by field: rotation runs to 1e9 both ways, spacing
    // starts at 1, and alpha is read as 0 to 255 although it is typed in percent.
    const struct
    {
        CSlider* slider;
        float (*read)(const CPen&);
        float forHuge; // 1e39 and 1e308
        float forNegativeHuge;
        float forTiny; // 1e-45
    } fields[] = {
        {panel->widthSlider(), [](const CPen& p) { return p.width; }, 150.0f, 0.0f, 0.0f},
        {panel->*&PanelProbe::m_rotationSlider, [](const CPen& p) { return p.angle; }, 1e9f, -1e9f,
         float(1e-45)},
        {panel->*&PanelProbe::m_spacingSlider, [](const CPen& p) { return p.spacement; }, 1e9f,
         1.0f, 1.0f},
        {panel->alphaSlider(), [](const CPen& p) { return float(p.color.alpha()); }, 255.0f, 0.0f,
         0.0f},
    };
    for (const auto& field : fields) {
        // 1e39 fits a double but not a float, so the limit has to be applied before the value is
        // narrowed. 1e-45 tests the other end: as a rotation it survives as a tiny float, but as a
        // size it is first divided by 64 and becomes 0.
        const struct
        {
            const char* typed;
            float expected;
        } entries[] = {{"1e39", field.forHuge},
                       {"-1e39", field.forNegativeHuge},
                       {"1e308", field.forHuge},
                       {"1e-45", field.forTiny}};
        for (const auto& entry : entries) {
            // The text is set and onLeave emitted by hand, which applies the entry without showing
            // the panel or sending key events. The comparison is exact, so each limit has to be
            // hit precisely and an infinity cannot pass.
            field.slider->lineEdit()->setText(entry.typed);
            emit field.slider->lineEdit()->onLeave();
            EXPECT_EQ(field.read(*pen), entry.expected)
                << field.slider->toolTip().toStdString() << " " << entry.typed;
        }
    }
}

// A value typed into a pen field reaches the pen as typed (beyond the slider too, where the
// field passes it on itself) and a drawing, a JSON drawing and a preset keep it: the fields and
// the readers hold the same ranges. A rotation of 400 came back as 360, a spacing of 3.5 as 5.
TEST_F(ToolPanel, EveryTypedPenValueIsKeptBySavingAndReopening)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    CPen* pen = brush->pen.get();
    // The values are bits to be tested with &, and Every is the two together, 1 + 2 = 3.
    // VertexForms covers both the binary and the JSON document. A row leaves out a form that does
    // not hold its value: alpha is not checked in a preset, nor the increments in a document.
    enum Forms
    {
        VertexForms = 1,
        Preset = 2,
        Every = 3
    };
    // Expected values are in the pen's units: a size of 200 px is 200 / 64 = 3.125, an alpha of 40
    // % is 0.4 * 255 = 102, and a width increment of 32 px is 0.5. Each is exact in a float, so
    // the loop can compare with EXPECT_EQ.
    const struct
    {
        CSlider* slider;
        const char* typed;
        float (*read)(const CPen&);
        float expected;
        int forms; // the stored forms that hold the value
    } rows[] = {
        {panel->widthSlider(), "200", [](const CPen& p) { return p.width; }, 3.125f, Every},
        {panel->*&PanelProbe::m_rotationSlider, "400", [](const CPen& p) { return p.angle; },
         400.0f, Every},
        {panel->*&PanelProbe::m_rotationSlider, "-725.5", [](const CPen& p) { return p.angle; },
         -725.5f, Every},
        {panel->alphaSlider(), "40", [](const CPen& p) { return float(p.color.alpha()); }, 102.0f,
         VertexForms},
        {panel->*&PanelProbe::m_spacingSlider, "3.5", [](const CPen& p) { return p.spacement; },
         3.5f, Every},
        {panel->*&PanelProbe::m_spacingSlider, "500", [](const CPen& p) { return p.spacement; },
         500.0f, Every},
        // These fields move their slider, which holds the value (a noise of 400 is 360).
        {panel->*&PanelProbe::m_rotationNoiseSlider, "400", [](const CPen& p) { return p.noise; },
         360.0f, Every},
        {panel->*&PanelProbe::m_positionNoiseSlider, "30",
         [](const CPen& p) { return p.positionNoise; }, 30.0f, Every},
        {panel->*&PanelProbe::m_angleIncrementSlider, "45",
         [](const CPen& p) { return p.angleInc; }, 45.0f, Preset},
        {panel->*&PanelProbe::m_widthIncrementSlider, "32",
         [](const CPen& p) { return p.widthInc; }, 0.5f, Preset},
        {panel->widthSlider(), "9600", [](const CPen& p) { return p.width; }, 150.0f, Every},
    };
    // All rows work on the same pen, one after the other. The size of 9600 px has to stay the last
    // one: it leaves the width at its top, 9600 / 64 = 150, and the checks after the loop rely on
    // the bounds which that change has moved.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slider->toolTip().toStdString() + " " + row.typed);
        row.slider->lineEdit()->setText(row.typed);
        emit row.slider->lineEdit()->onLeave();
        // The pen is checked before anything is saved, so a failure here points to the field and a
        // later one, marked with the name of the form, to a writer or reader.
        EXPECT_EQ(row.read(*pen), row.expected);

        if (row.forms & VertexForms) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Writer and reader have to be given the same number, 22, as the second argument. The
            // value is read back into a new CPen, so a member that the stream does not carry shows
            // up as that pen's default.
            pen->writeStream(out, 22);
            QDataStream in(bytes);
            CPen fromStream;
            fromStream.readStream(in, 22);
            EXPECT_EQ(row.read(fromStream), row.expected) << "document";
            QJsonObject json;
            pen->writeJson(json);
            CPen fromJson;
            fromJson.readJson(json);
            EXPECT_EQ(row.read(fromJson), row.expected) << "JSON document";
        }
        if (row.forms & Preset) {
            CPen fromPreset;
            // The preset passes through its JSON text, not just through the object, so a number
            // that loses digits when written out would fail the exact comparison as well.
            readBrushPreset(QJsonDocument(writeBrushPreset(pen)).toJson(), &fromPreset);
            EXPECT_EQ(row.read(fromPreset), row.expected) << "preset";
        }
    }
    // The size dynamics' bounds move with a size typed to its top, past that top: a preset kept
    // the upper bound only up to the size's top.
    ASSERT_GT(pen->maxWidth, PenValueRange::width.maximum);
    // The pen is now at the top width and its upper bound lies above that, since a change of size
    // shifts the bounds along with it. A reader that limited maxWidth to the width's own maximum
    // would return a smaller number than the pen holds.
    CPen fromPreset;
    readBrushPreset(QJsonDocument(writeBrushPreset(pen)).toJson(), &fromPreset);
    EXPECT_EQ(fromPreset.maxWidth, pen->maxWidth);
    EXPECT_EQ(fromPreset.widthInc, pen->widthInc);
}

TEST_F(ToolPanel, NoiseAndDynamicsSlidersWriteTheirPenFields)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    (panel->*&PanelProbe::m_rotationNoiseSlider)->setValue(90);
    (panel->*&PanelProbe::m_positionNoiseSlider)->setValue(12);
    (panel->*&PanelProbe::m_widthIncrementSlider)->setValue(1000);
    // The noise sliders write their position unchanged, but the increment slider counts
    // thousandths of a pen unit: 1000 gives 1.0, shown as 64 px. The size slider uses hundredths,
    // so the two scales must not be mixed up.
    EXPECT_FLOAT_EQ(brush->pen->noise, 90.0f);
    EXPECT_FLOAT_EQ(brush->pen->positionNoise, 12.0f);
    EXPECT_FLOAT_EQ(brush->pen->widthInc, 1.0f);
    EXPECT_EQ((panel->*&PanelProbe::m_widthIncrementSlider)->toolTipText(),
              QStringLiteral("Pen increases 64.00 px"));
}

TEST_F(ToolPanel, CheckedDynamicsSwitchMeansOff)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    // The two switches start in opposite states, so a panel that ignored the pen or read the flag
    // the wrong way round would fail on at least one of them.
    brush->pen->setSizeDynamicsEnabled(true);
    brush->pen->setAlphaDynamicsEnabled(false);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    panel->updateFromPen();
    EXPECT_FALSE((panel->*&PanelProbe::m_sizeDynamicsButton)->isChecked());
    EXPECT_TRUE((panel->*&PanelProbe::m_alphaDynamicsButton)->isChecked());
    (panel->*&PanelProbe::m_sizeDynamicsButton)->click();
    EXPECT_TRUE((panel->*&PanelProbe::m_sizeDynamicsButton)->isChecked());
    // The click has to reach three places: the button, the pen's flag and the picture, which turns
    // inactive and says so in its tool tip.
    EXPECT_FALSE(brush->pen->isSizeDynamicsEnabled());
    EXPECT_FALSE((panel->*&PanelProbe::m_sizeDynamicsExplain)->isActive());
    EXPECT_EQ((panel->*&PanelProbe::m_sizeDynamicsExplain)->toolTip(),
              QStringLiteral("Size dynamics is disabled"));
}

TEST(PropertyExplainWidget, SizePictureIsASquareInProportionToTheLimit)
{
    CPropertyExplainWidget widget(nullptr);
    widget.resize(75, 20);
    widget.setCheckerColor(Qt::black);
    // The side is 25 / 50 of the widget's height of 20 px, so 10 px. Centred in 75 x 20 it covers
    // about x 32 to 42 and y 5 to 15: (37, 10) is its middle, (33, 6) lies just inside a corner
    // and (30, 10) just outside its left edge.
    widget.setSizeValue(25.0f); // half the limit of 50: a 10 px square
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(37, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(shown.pixel(33, 6)), QColor(Qt::white));
    EXPECT_NE(QColor(shown.pixel(30, 10)), QColor(Qt::white));

    widget.setActive(false); // a cross: the square's corner stays empty
    widget.setToolTipText(QStringLiteral("Shows size"));
    EXPECT_NE(QColor(widget.grab().toImage().pixel(33, 6)), QColor(Qt::white));
    EXPECT_EQ(widget.toolTip(), QStringLiteral("Shows size"));
}

// Typed values reach the pictures unbounded; each still draws what it can show.
TEST(PropertyExplainWidget, ValuesFarBeyondTheSlidersStillDrawAPicture)
{
    using E = CPropertyExplainWidget;
    // The function pointer selects the setter that belongs to the picture's type. For the size,
    // 1.5e11 / 50 * 20 gives a side of 6e10 px, far more than an int can hold. For the spacing,
    // only the first bar may lie within the widget.
    const struct
    {
        E::EExplainTypes type;
        void (E::*set)(float);
        float value;
        QPoint lit;   // white: the fill colour
        QPoint unlit; // the checker colour
    } cases[] = {
        // A square beyond the frame; cut to an int, the side came out negative and the picture
        // showed a number instead.
        {E::Size, &E::setSizeValue, 1.5e11f, {37, 10}, {}},
        {E::Spacing, &E::setSpacing, 1e12f, {10, 12}, {25, 12}}, // one bar, the next far away
    };
    for (const auto& c : cases) {
        E widget(nullptr);
        widget.resize(75, 20);
        widget.setCheckerColor(Qt::black);
        widget.setExplainType(c.type);
        (widget.*c.set)(c.value);
        const QImage shown = widget.grab().toImage();
        // A default QPoint is (0, 0), which isNull() reports as null, so an empty entry in the
        // table means that nothing is checked. For the same reason the pixel (0, 0) itself cannot
        // be used as a test point.
        if (!c.lit.isNull()) {
            EXPECT_EQ(QColor(shown.pixel(c.lit)), QColor(Qt::white)) << int(c.type);
        }
        if (!c.unlit.isNull()) {
            EXPECT_NE(QColor(shown.pixel(c.unlit)), QColor(Qt::white)) << int(c.type);
        }
    }
}

TEST_F(ToolPanel, FillColourIsThePenColourOnlyForToolsWithoutContour)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    C2DMeshRender* pen = tool(ToolKind::Pen);
    // Opacity is turned off first, so that the later check proves that choosing a fill colour
    // turns it on again.
    pen->setOpaque(false);
    const QColor penColour = pen->pen->color;
    // The second argument, true, makes the widget notify the panel as a user's choice would; with
    // false the colour would only be shown. The brush has no contour, so its fill control sets the
    // pen's colour. The pen tool has one, so its fill goes to fillColor and leaves the pen's
    // colour alone.
    panelOf(ToolKind::Brush)->fillColorWidget()->setColor(QColor(10, 200, 30), true);
    panelOf(ToolKind::Pen)->fillColorWidget()->setColor(QColor(200, 10, 30), true);
    EXPECT_EQ(brush->pen->color.rgb(), QColor(10, 200, 30).rgb());
    EXPECT_EQ(pen->fillColor.rgb(), QColor(200, 10, 30).rgb());
    EXPECT_EQ(pen->pen->color, penColour);
    EXPECT_TRUE(pen->opaque);

    // For a tool with a contour this colour is kept in two places, contourColor and the pen, and
    // both have to change together. Comparing rgb() leaves the transparency out.
    panelOf(ToolKind::Pen)->contourColorWidget()->setColor(QColor(1, 2, 3), true);
    EXPECT_EQ(pen->contourColor.rgb(), QColor(1, 2, 3).rgb());
    EXPECT_EQ(pen->pen->color.rgb(), QColor(1, 2, 3).rgb());
}

TEST_F(ToolPanel, OneDropperIsArmedAtATimeAndThePickedColourReachesTheTool)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Pen);
    // Arming the second dropper has to release the first. The tool has one armed state for both,
    // which must remain on after the switch.
    panel->onForegregoundDropperButtonClick();
    panel->onFillDropperButtonClick();
    EXPECT_FALSE(panel->isContourDropperArmed());
    EXPECT_TRUE(panel->isFillDropperArmed());
    EXPECT_TRUE(pen->isColorDropperArmed());

    // The picked colour is handed over directly, without a click on the canvas. It has to reach
    // both the tool and the colour control, or the panel would show a colour the tool does not
    // use.
    panel->applyPickedContourColor(QColor(9, 8, 7));
    EXPECT_EQ(pen->contourColor.rgb(), QColor(9, 8, 7).rgb());
    EXPECT_EQ(panel->contourColorWidget()->color().rgb(), QColor(9, 8, 7).rgb());
}

TEST_F(ToolPanel, CopyingContourToFillTakesOneUndoSnapshot)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Pen);
    panel->contourColorWidget()->setColor(QColor(40, 50, 60), true);
    // The count is taken after the contour colour is set, so a snapshot taken by that step would
    // not be counted. Only the copy to the fill may add one.
    const size_t before = canvas->drawn->commits().size();
    panel->onSendForegroundToFillButtonClick();
    EXPECT_EQ(canvas->drawn->commits().size(), before + 1);
    EXPECT_EQ(pen->fillColor.rgb(), QColor(40, 50, 60).rgb());
}

TEST_F(ToolPanel, EveryPanelListsThePalettesOfTheSharedManager)
{
    CRendererSettingsPanel* brush = panelOf(ToolKind::Brush);
    CRendererSettingsPanel* pen = panelOf(ToolKind::Pen);
    ASSERT_NE(g_colorPaletteUIManager, nullptr);
    ASSERT_TRUE(
        g_colorPaletteUIManager->comboBoxes.contains((brush->*&PanelProbe::m_paletteComboBox)));
    ASSERT_TRUE(
        g_colorPaletteUIManager->comboBoxes.contains((pen->*&PanelProbe::m_paletteComboBox)));
    g_colorPaletteUIManager->loadColorPalettes();
    // The palette is added through the manager and not through either panel, so both lists can
    // only learn of it from there. findText() gives -1 for a missing entry, hence the comparison
    // with 0.
    ASSERT_TRUE(g_colorPaletteUIManager->addColorPalette(QStringLiteral("Skin"), true));
    EXPECT_GE((pen->*&PanelProbe::m_paletteComboBox)->findText(QStringLiteral("Skin")), 0);
    EXPECT_GE((brush->*&PanelProbe::m_paletteComboBox)->findText(QStringLiteral("Skin")), 0);
}

TEST_F(ToolPanel, ChosenTextureGoesToThePenWithTheToolsColour)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    C2DMeshRender* brush = tool(ToolKind::Brush);
    ASSERT_FALSE(canvas->drawn->textures.empty());
    CTexture* texture = canvas->drawn->textures.front();
    CRendererSettingsPanel* penPanel = panelOf(ToolKind::Pen);
    CRendererSettingsPanel* brushPanel = panelOf(ToolKind::Brush);
    // The two tools get different colours before they get the same texture, so a texture choice
    // that carried a colour from one tool to the other would be noticed.
    penPanel->contourColorWidget()->setColor(QColor(255, 0, 0), true);
    brushPanel->fillColorWidget()->setColor(QColor(0, 0, 255), true);

    // The second argument is the texture's position in the drawing's list, 0 for the front one. A
    // choice sets the pen's texture and its name, and also the tool's default texture, while the
    // pen keeps its colour.
    penPanel->onTextureSelected(texture, 0);
    brushPanel->onTextureSelected(texture, 0);
    EXPECT_EQ(pen->pen->texture, texture);
    EXPECT_EQ(pen->pen->textureName, texture->textureName);
    EXPECT_EQ(pen->defaultBrushTexture, texture);
    EXPECT_EQ(pen->pen->color.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(brush->pen->color.rgb(), QColor(0, 0, 255).rgb());

    brushPanel->updateFromPen();
    EXPECT_EQ(brushPanel->textureSelector()->selectedIndex(), 0);
    // A null texture with position -1 means no texture. The name has to be emptied too, and the
    // selector then shows no selection when it is refreshed from the pen.
    penPanel->onTextureSelected(nullptr, -1);
    EXPECT_TRUE(pen->pen->textureName.isEmpty());
    penPanel->updateFromPen();
    EXPECT_EQ(penPanel->textureSelector()->selectedIndex(), -1);
}

TEST_F(ToolPanel, ImportedTextureNamesNeverReplaceADocumentTexture)
{
    // The function finds a free name but does not reserve it: a second call gives another name
    // only because a texture with the first has been added in between. Add each texture before
    // asking for the next name.
    const QString first = uniqueTextureName(*canvas->drawn);
    canvas->drawn->addTexture(new CTexture(first));
    const QString second = uniqueTextureName(*canvas->drawn);
    EXPECT_NE(first, second);
    EXPECT_FALSE(canvas->drawn->hasTexture(second));
}

TEST_F(ToolPanel, PanelsFollowTheToolsTraits)
{
    CRendererSettingsPanel* brush = panelOf(ToolKind::Brush);
    EXPECT_NE((brush->*&PanelProbe::m_savePresetButton), nullptr);
    EXPECT_NE((brush->*&PanelProbe::m_dynamicsItem), nullptr);
    // isVisibleTo() tells whether the control would be visible if the panel were shown, so it
    // works here while the panel is still hidden. isVisible() would be false for both controls.
    EXPECT_FALSE(brush->contourColorWidget()->isVisibleTo(brush));
    EXPECT_TRUE(brush->fillColorWidget()->isVisibleTo(brush));
    EXPECT_EQ(panelOf(ToolKind::Zoom), nullptr);

    brush->resize(330, 600);
    brush->show(); // a hidden widget gets its resize event only when shown
    // Of the 330 x 600 px, the area leaves 40 px free at the top, 10 at the right and 4 at the
    // bottom: 600 - 40 - 4 = 556.
    EXPECT_EQ((brush->*&PanelProbe::m_scrollArea)->geometry(), QRect(0, 40, 320, 556));
}

TEST_F(ToolPanel, RowsArePlacedTopToBottomFromTheRunningPosition)
{
    CRendererSettingsPanel* panel = panelOf(ToolKind::Pen);
    // geometry() is relative to a control's direct parent, so positions are comparable only
    // between controls that share one. The palette list ends at 174 + 25 = 199 and the palette
    // begins 5 px below it, at 204.
    EXPECT_EQ(panel->contourColorWidget()->geometry().topLeft(), QPoint(5, 25));
    EXPECT_EQ(panel->fillColorWidget()->geometry().topLeft(), QPoint(175, 25));
    EXPECT_EQ((panel->*&PanelProbe::m_paletteComboBox)->geometry(), QRect(4, 174, 250, 25));
    EXPECT_EQ((panel->*&PanelProbe::m_paletteWidget)->geometry(), QRect(5, 204, 310, 240));
    // The array follows the order on screen, because the loop derives each top edge from the
    // index: 23 for the size, 73 for the rotation and so on to 23 + 50 * 5 = 273 for the position
    // noise. A new row in between shifts those after it.
    const CSlider* sliders[] = {panel->widthSlider(),
                                (panel->*&PanelProbe::m_rotationSlider),
                                panel->alphaSlider(),
                                (panel->*&PanelProbe::m_spacingSlider),
                                (panel->*&PanelProbe::m_rotationNoiseSlider),
                                (panel->*&PanelProbe::m_positionNoiseSlider)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sliders[i]->geometry(), QRect(125, 23 + 50 * i, 185, 20)) << i;
}

namespace {

// Answers every message box that opens while it lives with the given button.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
    {
        // A modal box runs its own event loop inside the call that opened it, and the timer fires
        // in that loop, which is how the box gets answered while the test is blocked. The answer
        // is captured by value because the parameter is gone when the timer fires.
        QObject::connect(&m_timer, &QTimer::timeout, [answer]() {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // A box without the wanted button, such as a plain message, is accepted instead;
                // left open, it would block the test for good.
                if (QAbstractButton* button = box->button(answer))
                    button->click();
                else
                    box->accept();
            }
        });
        // The timer repeats, so boxes that open one after another are each answered, within about
        // 20 ms.
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

} // namespace

// Answers the import's file dialog with one file and every box after it with Ok, keeping the
// boxes' titles and texts in the order they came.
class ImportAnswerer
{
public:
    explicit ImportAnswerer(const QString& file)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, file]() {
            // Looked up again at each tick, since the modal widget changes from the file dialog to
            // the message boxes, and is null between them; qobject_cast passes a null through.
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
                chooser->selectFile(file);
                static_cast<QDialog*>(chooser)->accept(); // public in QDialog
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Title and text are stored before the box is accepted, joined by a colon and a
                // space. Tests that compare the entries have to use the same form.
                boxes << box->windowTitle() + ": " + box->text();
                box->accept();
            }
        });
        m_timer.start(20);
    }
    QStringList boxes;

private:
    // Declared after the list, the timer is destroyed before it, so its handler cannot add to a
    // list that is already gone.
    QTimer m_timer;
};

TEST_F(ToolPanel, ImportedTextureWarnsOfItsShapeAndColoursAndAFileThatIsNoPictureChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This picture is neither square nor grey and so earns both warnings. The second is square and
    // grey and earns none, although it is partly transparent. The third has the name of a picture
    // but holds plain text.
    QImage coloured(256, 128, QImage::Format_ARGB32);
    coloured.fill(QColor(200, 40, 40));
    QImage grey(64, 64, QImage::Format_ARGB32);
    grey.fill(QColor(128, 128, 128, 100));
    ASSERT_TRUE(coloured.save(folder.filePath("coloured.png")));
    ASSERT_TRUE(grey.save(folder.filePath("grey.png")));
    QFile text(folder.filePath("words.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    const struct
    {
        const char* file;
        int newTextures;
        QStringList boxTitles;
    } cases[] = {
        {"coloured.png", 1, {"Be aware!: Lumevora loves only", "Be aware!: Lumevora textures"}},
        {"grey.png", 1, {}},
        {"words.png", 0, {"Import brush texture: " + folder.filePath("words.png")}},
    };
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The commits are cleared for each case, so that isModified() tells about this import
        // alone and not about the one before it.
        canvas->drawn->clearCommits();
        const size_t before = canvas->drawn->textures.size();
        ImportAnswerer answerer(folder.filePath(c.file));
        panel->onAddBrushTextureButtonClick(false);
        EXPECT_EQ(canvas->drawn->textures.size(), before + size_t(c.newTextures));
        EXPECT_EQ(canvas->drawn->isModified(), c.newTextures > 0);
        // An ASSERT and not an EXPECT: the loop below indexes both lists by the same number, which
        // would run past the end if fewer boxes had come.
        ASSERT_EQ(answerer.boxes.size(), c.boxTitles.size());
        for (int i = 0; i < c.boxTitles.size(); ++i)
            EXPECT_TRUE(answerer.boxes[i].startsWith(c.boxTitles[i]))
                << qPrintable(answerer.boxes[i]);
    }
}

// Replace keeps the texture's name and takes the chosen picture. No snapshot holds textures, so
// it takes no step that an undo would take back in name only; the drawing stays modified.
TEST_F(ToolPanel, ReplacingATexturePictureTakesNoStepAndKeepsTheDrawingModified)
{
    QTemporaryDir folder;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("red.png")));
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    CTexture* texture = canvas->drawn->textures.front();
    const QString name = texture->textureName;
    // The replacement works on the selected texture, so the selection has to be made first.
    panel->textureSelector()->selectTexture(texture);
    canvas->drawn->clearCommits();
    canvas->commitDrawn(); // an earlier step
    {
        ImportAnswerer answerer(folder.filePath("red.png"));
        panel->textureSelector()->replaceSelectedTexture();
    }
    EXPECT_EQ(canvas->drawn->commits().size(), 1u);
    EXPECT_EQ(texture->textureName, name);
    // QImage's comparison counts pictures of different formats as different, so the loaded one is
    // converted to the format of the original first. The same CTexture object is read before and
    // after: its pixels are replaced, not the object, and pens that point to it remain valid.
    EXPECT_EQ(texture->convertToFormat(QImage::Format_ARGB32), red);
    canvas->undo();
    EXPECT_TRUE(canvas->drawn->isModified());
}

TEST_F(ToolPanel, DeletingATextureRepairsTheToolsAndRefusesOneTheDrawingUses)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CRendererSettingsPanel* panel = panelOf(ToolKind::Brush);
    const size_t count = canvas->drawn->textures.size();
    CTexture* extra = canvas->drawn->addTexture(new CTexture(QStringLiteral("extra")));
    // Assigns only the image part of the texture, so its name, "extra", is kept.
    static_cast<QImage&>(*extra) = QImage(8, 8, QImage::Format_ARGB32);
    // The new texture stands at the end of the list, so its position equals the old count.
    // Choosing it makes the brush's pen and default texture point to it, which the deletion then
    // has to repair.
    panel->onTextureSelected(extra, int(count));
    panel->updateFromPen();
    ASSERT_EQ(panel->textureSelector()->selectedIndex(), int(count));

    canvas->drawn->clearCommits();
    {
        BoxAnswerer yes(QMessageBox::Yes);
        panel->textureSelector()->deleteSelectedTexture();
    }
    EXPECT_EQ(canvas->drawn->textures.size(), count);
    // The file loses the texture: no snapshot can give it back, but the drawing asks to be saved.
    EXPECT_TRUE(canvas->drawn->commits().empty());
    EXPECT_TRUE(canvas->drawn->isModified());
    // The pen falls back to the first texture, pointer and name together. A pen or a default
    // texture left on the deleted one would point to freed memory.
    EXPECT_EQ(brush->pen->texture, canvas->drawn->textures.front());
    EXPECT_EQ(brush->pen->textureName, canvas->drawn->textures.front()->textureName);
    EXPECT_NE(brush->defaultBrushTexture, extra);

    // The first texture now draws a stroke: it may not go.
    drawOpenShape(tool(ToolKind::Pen), {{50, 50}, {150, 80}});
    CTexture* used = canvas->drawn->textures.front();
    // Every vertex has its own pen, so each of them is pointed at the texture to make sure that
    // the stroke uses it.
    for (C2DMesh* mesh : meshes())
        for (C2DVertex* v : mesh->vertices)
            if (v->pen)
                v->pen->texture = used;
    panel->textureSelector()->selectTexture(used);
    {
        // The answer is yes here as well, so what keeps the texture is the check for its use and
        // not a declined question.
        BoxAnswerer yes(QMessageBox::Yes);
        panel->textureSelector()->deleteSelectedTexture();
    }
    EXPECT_EQ(canvas->drawn->textures.size(), count);
    EXPECT_EQ(canvas->drawn->textures.front(), used);

    // Gone from the drawing, the stroke still lives in an undo step: the texture stays until
    // that step is gone too.
    canvas->commitDrawn();
    canvas->selectAll(false);
    canvas->deleteSelection();
    ASSERT_TRUE(meshes().empty());
    // The order matters: the first pass finds the stroke in an undo step and keeps the texture.
    // The second drops the steps, which cannot be reversed, and only then may the texture go.
    for (bool undoKeepsIt : {true, false}) {
        if (!undoKeepsIt)
            canvas->drawn->clearCommits();
        panel->textureSelector()->selectTexture(used);
        BoxAnswerer yes(QMessageBox::Yes);
        panel->textureSelector()->deleteSelectedTexture();
        EXPECT_EQ(canvas->drawn->containsTexture(used), undoKeepsIt);
    }
}

TEST_F(ToolPanel, BrushLibraryListsSavedPresetsAndReturnsTheDoubleClickedOne)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    ASSERT_TRUE(brush->saveBrushPreset(brush->brushFilePath(QStringLiteral("Soft chalk"))));
    CPenSelectionDialog dialog(brush, nullptr);
    const QStringList names = brush->brushPresetNames();
    // Rows follow the order of brushPresetNames(), so the position of a name in that list is also
    // its row in the table.
    const int row = names.indexOf(QStringLiteral("Soft chalk"));
    ASSERT_GE(row, 0);
    ASSERT_EQ(dialog.table()->rowCount(), names.size());
    auto* sample = qobject_cast<CPenSampleWidget*>(dialog.table()->cellWidget(row, 0));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(dialog.table()->rowHeight(row), sample->sampleHeight());
    EXPECT_EQ(dialog.selectedSample(), nullptr);
    // The slot is called directly in place of a mouse event. Until then the dialog reports no
    // selection, which a caller has to expect as null.
    dialog.onCellDoubleClicked(row, 0);
    ASSERT_NE(dialog.selectedSample(), nullptr);
    EXPECT_EQ(dialog.selectedSample()->fileName(), QStringLiteral("Soft chalk"));
}

// A preset file is the user's: a sample of any shape, up to the largest picture read, is shown
// fitted into its row instead of making the row thousands of pixels high or wide.
TEST_F(ToolPanel, BrushLibraryFitsOversizedSamplesIntoTheirRows)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    const QSize samples[] = {{1, 16384}, {16384, 1}, {1, 8000}, {8000, 1}};
    for (const QSize& size : samples) {
        const QString path = brush->brushFilePath(
            QStringLiteral("Sample %1x%2").arg(size.width()).arg(size.height()));
        // A valid preset is saved first and only its sample is exchanged in the JSON, so the
        // picture's shape is the one thing unusual about the file. Truncate matters on writing
        // back: a shorter text would otherwise leave the old end behind it.
        ASSERT_TRUE(brush->saveBrushPreset(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject preset = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QImage sample(size, QImage::Format_ARGB32);
        sample.fill(Qt::white);
        preset["sample"] = CTexture::imageToPngHex(sample);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(preset).toJson());
    }
    CPenSelectionDialog dialog(brush, nullptr);
    for (int row = 0; row < dialog.table()->rowCount(); ++row) {
        auto* cell = qobject_cast<CPenSampleWidget*>(dialog.table()->cellWidget(row, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_LE(cell->sampleHeight(), kBrushSampleSide) << cell->fileName().toStdString();
        EXPECT_LE(dialog.table()->rowHeight(row), kBrushSampleSide);
    }
}

// A row the height of its sample alone would be 0 high for a preset without one (an invisible
// stroke saves an empty sample) or with a damaged file: the user could neither see nor pick it.
TEST_F(ToolPanel, BrushLibraryShowsEveryPresetByNameEvenWithoutASample)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->pen->color.setAlphaF(0.0);
    ASSERT_TRUE(brush->saveBrushPreset(brush->brushFilePath(QStringLiteral("Ghost"))));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } damaged[] = {{"Broken", R"({"width": 0.5, "sample": "89504e)"}, {"Empty", ""}};
    // These files are written directly into the brush folder, since saving through the tool would
    // give readable ones. The first text breaks off inside a string and is not valid JSON; the
    // second file has no bytes at all.
    for (const auto& file : damaged) {
        QFile out(brush->brushFolderPath() + "/" + file.name + ".brush");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }

    CPenSelectionDialog dialog(brush, nullptr);
    const QStringList names = brush->brushPresetNames();
    const struct
    {
        const char* name;
        const char* shown;
    } rows[] = {{"Ghost", "Ghost"},
                {"Broken", "Broken (this brush could not be read)"},
                {"Empty", "Empty (this brush could not be read)"}};
    for (const auto& expected : rows) {
        SCOPED_TRACE(expected.name);
        const int row = names.indexOf(QLatin1String(expected.name));
        ASSERT_GE(row, 0);
        auto* sample = qobject_cast<CPenSampleWidget*>(dialog.table()->cellWidget(row, 0));
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->shownText(), QLatin1String(expected.shown));
        EXPECT_GE(dialog.table()->rowHeight(row), 20); // the name's baseline is at 20
        // A damaged preset can still be chosen, and fileName() gives the bare name without the
        // remark shown in the row.
        dialog.onCellDoubleClicked(row, 0);
        ASSERT_NE(dialog.selectedSample(), nullptr);
        EXPECT_EQ(dialog.selectedSample()->fileName(), QLatin1String(expected.name));
    }
}

// A preset name wider than its row was drawn from beyond the row's left edge, its start never
// seen: its middle is elided, and the row's tool tip holds it whole.
TEST(PenSample, ANameWiderThanTheRowIsElidedAndWholeInItsToolTip)
{
    // 8 letters repeated 30 times make 240, far wider than 420 px at a font size of 16 px.
    const QString name = QString("Moonrise").repeated(30);
    CPenSampleWidget sample(420, 150, name, QImage(), nullptr);
    QFont font = sample.font();
    font.setPixelSize(16);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(sample.drawnText()), 420);
    // The tool tip is rich text, and breaks are put into long names, so it is turned into plain
    // text and freed of them before it is compared with the name. A name that fits gets no tool
    // tip.
    QTextDocument tip;
    tip.setHtml(sample.toolTip());
    EXPECT_EQ(withoutLineBreaks(tip.toPlainText()), name);
    CPenSampleWidget shortName(420, 150, "Ink", QImage(), nullptr);
    EXPECT_EQ(shortName.drawnText(), QString("Ink"));
    EXPECT_TRUE(shortName.toolTip().isEmpty());
}

// Both sliders open the typed-value field on a click of their handle like every other one; a
// value typed there was dropped.
TEST_F(ToolPanel, ValueTypedIntoTheSpatulaSizeOrTheSelectionRadiusIsApplied)
{
    const auto typeInto = [](CSlider* slider, const QString& text) {
        slider->lineEdit()->setText(text);
        emit slider->lineEdit()->onLeave(); // Return, Escape or a click elsewhere
    };
    C2DMeshRender* spatula = tool(ToolKind::Spatula);
    auto* spatulaPanel = static_cast<CRendererSettingsPanelForSpatula*>(spatula->settingsPanel());
    typeInto(spatulaPanel->spatulaSizeSlider(), QStringLiteral("250"));
    // This field takes slider steps, not pixels as the brush's size does: 250 / 100 = 2.5 pen
    // units. 99999 stops at the handle's end, 1500, which is 15 units.
    EXPECT_FLOAT_EQ(spatula->pen->width, 2.5f);
    typeInto(spatulaPanel->spatulaSizeSlider(), QStringLiteral("99999"));
    EXPECT_FLOAT_EQ(spatula->pen->width, 15.0f); // held to the slider's top

    auto* selection = static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    // The selection tool's panel is reached through another interface, so the cast has to be
    // checked at run time and gives null if the panel does not implement it. The radius is applied
    // unscaled.
    auto* editor = dynamic_cast<IMeshEditorPanel*>(selection->settingsPanel());
    ASSERT_NE(editor, nullptr);
    auto* radius = qobject_cast<CSlider*>(editor->circularAreaSlider());
    ASSERT_NE(radius, nullptr);
    typeInto(radius, QStringLiteral("200"));
    EXPECT_FLOAT_EQ(selection->circularAreaRadius(), 200.0f);
}

TEST_F(ToolPanel, BucketKeepsOnlyTheFillAndSpatulaOnlyItsSize)
{
    auto* bucket =
        static_cast<CRendererSettingsPanel*>(tool(ToolKind::BucketFill)->settingsPanel());
    ASSERT_NE(bucket, nullptr);
    EXPECT_FALSE(bucket->contourColorWidget()->isVisibleTo(bucket));
    EXPECT_TRUE(bucket->fillColorWidget()->isVisibleTo(bucket));
    // A label of that text may exist in the panel, but must not be visible: without its colour
    // control it would head an empty place.
    for (QLabel* label : bucket->findChildren<QLabel*>())
        EXPECT_FALSE(label->text() == QStringLiteral("Contour") && label->isVisibleTo(bucket));

    C2DMeshRender* spatula = tool(ToolKind::Spatula);
    spatula->pen->width = 0.8f;
    auto* panel = static_cast<CRendererSettingsPanelForSpatula*>(
        static_cast<CRendererSettingsPanel*>(spatula->settingsPanel()));
    panel->updateFromPen();
    EXPECT_EQ(panel->spatulaSizeSlider()->value(), 80);
    panel->spatulaSizeSlider()->setValue(250);
    EXPECT_FLOAT_EQ(spatula->pen->width, 2.5f);
}

TEST_F(ToolPanel, BucketFillsWithTheColourItsPanelShows)
{
    auto* bucket = static_cast<CBucketFillMeshRender*>(tool(ToolKind::BucketFill));
    CRendererSettingsPanel* panel = panelOf(ToolKind::BucketFill);
    panel->fillColorWidget()->setColor(QColor(1, 200, 3), false); // shown, no notification
    // The tool has not been notified, so bucketColor() can only be right if it asks the panel for
    // the colour at the time of use.
    EXPECT_EQ(bucket->bucketColor().rgb(), QColor(1, 200, 3).rgb());
}

TEST_F(ToolPanel, TextureCellsShowTheCurrentPictureOfEachTexture)
{
    CBrushTextureSelector* selector = panelOf(ToolKind::Brush)->textureSelector();
    selector->resize(310, 80);
    CTexture* texture = canvas->drawn->textures.front();
    texture->setColorTexture(true); // drawn in its own colours
    texture->fill(QColor(200, 0, 0));
    // The selector gets its size first, because the cell is looked up once and its centre used for
    // both grabs. Cell 0 belongs to the front texture of the drawing.
    const QPoint centre = selector->cellRect(0).center();
    EXPECT_EQ(QColor(selector->grab().toImage().pixel(centre)), QColor(200, 0, 0));
    texture->fill(QColor(0, 0, 200)); // a replaced picture is not shown from an old thumbnail
    EXPECT_EQ(QColor(selector->grab().toImage().pixel(centre)), QColor(0, 0, 200));
}
