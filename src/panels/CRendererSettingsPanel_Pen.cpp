// The "Adjustments" and "Dynamics" sections: one slider row per pen property, built from tables,
// and the slots that write the tool's pen.
#include "panels/CRendererSettingsPanel.h"

#include "canvas/C2DMeshRender.h"
#include "model/CPen.h"
#include "panels/CPropertyExplainWidget.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"
#include "widgets/UiHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Shared by unitText() and by the rotation tool tips, which append it to the finished number text.
const QString kDegree = QString(QChar(0x00B0));

using IntSlot = void (CRendererSettingsPanel::*)(int);
using TypedSlot = void (CRendererSettingsPanel::*)(double);

// One "Adjustments" row. Captions stay untranslated; tool tips pass through tr().
struct AdjustmentRow
{
    // Turned into text with fromLatin1, so a caption has to stay within Latin-1.
    const char* caption;
    // A pointer to the panel's field, not to a slider. The tables exist without a panel;
    // buildAdjustmentsPage() creates the slider and stores it through this pointer.
    CSlider* CRendererSettingsPanel::*slider;
    int minimum;
    // Limits of the slider handle in whole slider units, which are not the unit on display for
    // every row: Size counts hundredths of a pen width. What may be typed into the field is set
    // separately with setTypedRange().
    int maximum;
    const char* unit; // null: the degree sign
    bool showsValueInEdit;
    const char* toolTip;
    IntSlot onValue;
    TypedSlot onTyped; // null: a typed value arrives as a slider value
    CPropertyExplainWidget* CRendererSettingsPanel::*explain;
    CPropertyExplainWidget::EExplainTypes explainType;
    const char* explainText;
};

// One "Dynamics" slider; the display scale is a factor of the pen width scale, or fixed.
struct DynamicsRow
{
    const char* caption;
    CSlider* CRendererSettingsPanel::*slider;
    int minimum;
    int maximum;
    // Set before the slot is connected, so it places the handle without writing to the pen.
    int initial;
    // Example: at a pen width scale of 1.5 the display scale is 0.0015, so slider position 10000
    // is shown as 15 px. Rows without the flag show the slider position itself.
    bool scaledByPenWidth; // display scale = penWidthScale / 1000, else 1
    const char* unit;
    int gap;
    IntSlot onValue;
};

// A null unit is a valid table entry and stands for degrees, so null must not be used to mean "no
// unit".
QString unitText(const char* unit)
{
    return unit ? QString::fromLatin1(unit) : kDegree;
}

} // namespace

// Access to the protected members for the row tables.
struct CRendererSettingsPanelRows : CRendererSettingsPanel
{
    // C++ lets a derived class form a pointer to a protected member only when it names the member
    // through itself, hence &CRendererSettingsPanelRows::m_... for the fields. The resulting type
    // still belongs to CRendererSettingsPanel, so it fits the row structs without a cast and works
    // on any panel. The slots are named through the base class and therefore have to be public.
    static const AdjustmentRow* adjustments(int* count)
    {
        using P = CRendererSettingsPanel;
        // The order of the rows is the order on the page, and the first one gets a slightly
        // different gap there. Size runs to 1500 because its slot divides by 100, giving a largest
        // slider width of 15. The other rows hand the slider position to the pen's setter
        // unchanged.
        static const AdjustmentRow rows[] = {
            {"Size", &CRendererSettingsPanelRows::m_widthSlider, 0, 1500, "px", false,
             QT_TR_NOOP("Controls how size is applied"), &P::onPenWidthSliderValueChanged,
             &P::onPenWidthValueEntendered, &CRendererSettingsPanelRows::m_sizeExplain,
             CPropertyExplainWidget::Size, QT_TR_NOOP("Shows how size is applied")},
            {"Rotation", &CRendererSettingsPanelRows::m_rotationSlider, -360, 360, nullptr, false,
             QT_TR_NOOP("Controls how rotation is applied"), &P::onPenAngleSlider,
             &P::onPenAngleSliderValueEntendered, &CRendererSettingsPanelRows::m_rotationExplain,
             CPropertyExplainWidget::Rotation,
             QT_TR_NOOP("Shows how rotation is applied to texture")},
            {"Transparency", &CRendererSettingsPanelRows::m_alphaSlider, 0, 100, "%", false,
             QT_TR_NOOP("Applies transparency proportionally to the current transparency"),
             &P::onPenAlphaSlider, &P::onPenAlphaSliderValueEntendered,
             &CRendererSettingsPanelRows::m_alphaExplain, CPropertyExplainWidget::Transparency,
             QT_TR_NOOP("Shows how much transparency is applied to each point current alpha")},
            {"Spacing", &CRendererSettingsPanelRows::m_spacingSlider, 5, 150, "px", false,
             QT_TR_NOOP("How much spacing is applied between each texture while drawing lines or "
                        "curves"),
             &P::onPenSpacementSlider, &P::onPenSpacementValueEntendered,
             &CRendererSettingsPanelRows::m_spacingExplain, CPropertyExplainWidget::Spacing,
             QT_TR_NOOP("Shows how much spacing is applied between each texture while drawing "
                        "lines or curves")},
            {"Rotation Noise", &CRendererSettingsPanelRows::m_rotationNoiseSlider, 0, 360, nullptr,
             true,
             QT_TR_NOOP("How much rotation noise is applied between each texture while drawing "
                        "lines or curves"),
             &P::onPenNoiseSlider, nullptr, &CRendererSettingsPanelRows::m_rotationNoiseExplain,
             CPropertyExplainWidget::RotationNoise,
             QT_TR_NOOP("Shows how much rotation noise is applied between each texture while "
                        "drawing lines or curves")},
            {"Position Noise", &CRendererSettingsPanelRows::m_positionNoiseSlider, 0, 60, "px",
             true,
             QT_TR_NOOP("How much position noise is applied between each texture while drawing "
                        "lines or curves"),
             &P::onPenPositionNoiseSlider, nullptr,
             &CRendererSettingsPanelRows::m_positionNoiseExplain,
             CPropertyExplainWidget::PositionNoise,
             QT_TR_NOOP("Shows how much position noise is applied between each texture while "
                        "drawing lines or curves")},
        };
        *count = int(sizeof(rows) / sizeof(rows[0]));
        // The table is a function-local static, so the returned pointer stays valid for the life
        // of the program.
        return rows;
    }

    static const DynamicsRow* sizeDynamics(int* count)
    {
        using P = CRendererSettingsPanel;
        // The slots divide these positions by 1000, so 15000 is a width of 15, the same upper end
        // as the Size slider. The leading "Pen " of each caption is tested in buildDynamicsPage()
        // to decide on translation; a caption that loses it is passed through tr() instead.
        static const DynamicsRow rows[] = {
            {"Pen increase", &CRendererSettingsPanelRows::m_widthIncrementSlider, 0, 15000, 0, true,
             "px", 10, &P::onPenIncWidthSlider},
            {"Pen min inc.", &CRendererSettingsPanelRows::m_minWidthSlider, 0, 15000, 0, true, "px",
             -10, &P::onPenMinWidthSlider},
            {"Pen max inc.", &CRendererSettingsPanelRows::m_maxWidthSlider, 0, 15000, 0, true, "px",
             -10, &P::onPenMaxWidthSlider},
        };
        *count = int(sizeof(rows) / sizeof(rows[0]));
        return rows;
    }

    static const DynamicsRow* rotationDynamics(int* count)
    {
        using P = CRendererSettingsPanel;
        // QT_TRANSLATE_NOOP names the context explicitly, so the text is collected under the class
        // whose tr() looks it up when the page is built. The null unit gives the degree sign.
        static const DynamicsRow rows[] = {
            {QT_TRANSLATE_NOOP("CRendererSettingsPanel", "Angle increase"),
             &CRendererSettingsPanelRows::m_angleIncrementSlider, -360, 360, 0, false, nullptr, 0,
             &P::onPenAngleIncSlider},
        };
        *count = int(sizeof(rows) / sizeof(rows[0]));
        return rows;
    }

    static const DynamicsRow* alphaDynamics(int* count)
    {
        using P = CRendererSettingsPanel;
        // Positions are percent, while the pen keeps fractions; the slots divide by 100. The
        // initial values 50, 0 and 100 are also read back from the sliders to set up the alpha
        // preview.
        static const DynamicsRow rows[] = {
            {QT_TRANSLATE_NOOP("CRendererSettingsPanel", "Alpha increase"),
             &CRendererSettingsPanelRows::m_alphaIncrementSlider, 0, 100, 50, false, "%", 0,
             &P::onPenAlphaIncSlider},
            {QT_TRANSLATE_NOOP("CRendererSettingsPanel", "Min Alpha"),
             &CRendererSettingsPanelRows::m_minAlphaSlider, 0, 100, 0, false, "%", 0,
             &P::onPenAlphaMinSlider},
            {QT_TRANSLATE_NOOP("CRendererSettingsPanel", "Max Alpha"),
             &CRendererSettingsPanelRows::m_maxAlphaSlider, 0, 100, 100, false, "%", 0,
             &P::onPenAlphaMaxSlider},
        };
        *count = int(sizeof(rows) / sizeof(rows[0]));
        return rows;
    }
};

namespace {

// One on/off button of the "Dynamics" section. The checked field is the starting look of the
// button, and checked means that the feature is off.
struct SwitchRow
{
    QPushButton* CRendererSettingsPanel::*button;
    bool checked;
    const char* toolTip;
    void (CRendererSettingsPanel::*onClick)(bool);
};

} // namespace

// Builds one caption, slider and preview per table row, then sets the typed ranges. Those need the
// m_ slider fields, which are filled inside the loop, so they have to come after it.
QWidget* CRendererSettingsPanel::buildAdjustmentsPage()
{
    QWidget* page = createSectionPage(310);
    int count = 0;
    const AdjustmentRow* rows = CRendererSettingsPanelRows::adjustments(&count);
    for (int i = 0; i < count; ++i) {
        const AdjustmentRow& row = rows[i];
        addLabeledControl(new QLabel(page), QString::fromLatin1(row.caption), 300, 20, 0, -10, true,
                          0);
        auto* slider = new CSlider(Qt::Horizontal, page);
        addLabeledControl(slider, QString(), 300, 20, 0, i == 0 ? -12 : -10, true, 0);
        slider->setMaximum(row.maximum);
        // Raising the minimum can move the handle: for Spacing a value of 0 becomes 5 and
        // valueChanged fires. The connection is made further down, so this does not reach the pen,
        // nor a slot whose widgets are not stored yet.
        slider->setMinimum(row.minimum);
        if (row.showsValueInEdit)
            slider->setShowsValueInEdit(true);
        slider->lineEdit()->setUnitText(unitText(row.unit));
        slider->setToolTip(tr(row.toolTip));
        // The member pointer is copied into the lambda, which calls it on this panel each time the
        // slider moves.
        const IntSlot onValue = row.onValue;
        connect(slider, &QSlider::valueChanged, this,
                [this, onValue](int v) { (this->*onValue)(v); });
        // Rows with a typed slot receive the value as a double, so fractions survive. The two
        // noise rows have none and work in whole numbers only.
        if (row.onTyped) {
            const TypedSlot onTyped = row.onTyped;
            connect(slider, &CSlider::onValueEntendered, this,
                    [this, onTyped](double x) { (this->*onTyped)(x); });
        }
        // Binds as this->*(row.slider): the table names the field and the new slider goes into it.
        // The slot connected above reads this field, so no value may change before the slider and
        // its preview are both stored.
        this->*row.slider = slider;

        auto* explain = new CPropertyExplainWidget(page);
        // Positioned from the slider's geometry, so the slider has to be placed first. The preview
        // starts 78 px to its left and is 75 px wide, which leaves a gap of 3 px.
        explain->setGeometry(slider->x() - 78, slider->y() + 1, 75, slider->height());
        explain->setExplainType(row.explainType);
        if (row.explainType == CPropertyExplainWidget::Size)
            explain->setSizeLimit(22.0f);
        explain->setToolTipText(tr(row.explainText));
        explain->setSlider(slider);
        this->*row.explain = explain;
    }
    // A typed size is in pixels, which the pen's scale turns into a width: typedPenWidth holds
    // that width, so the field itself passes every size that is not below zero.
    m_widthSlider->setTypedRange(0.0, std::numeric_limits<double>::max());
    // A typed rotation or spacing reaches the pen as typed, also beyond its slider (400 degrees,
    // a spacing of 3.5), as far as a pen holds it; transparency is the colour's alpha in percent.
    m_rotationSlider->setTypedRange(PenValueRange::angle);
    m_spacingSlider->setTypedRange(PenValueRange::spacement);
    // The pen's range is a fraction and the field takes percent, hence the factor of 100: a limit
    // of 1.0 becomes 100.
    m_alphaSlider->setTypedRange(PenValueRange::alpha.minimum * 100.0,
                                 PenValueRange::alpha.maximum * 100.0);
    return page;
}

// Creates a frame with two checkable buttons side by side, at x = 5 and x = 35, each 30 px wide.
// Both out parameters must be non-null and are filled before the return. The frame itself is not
// handed back; callers that need it take parentWidget() of the returned first button.
QPushButton* CRendererSettingsPanel::addDynamicsFrame(QWidget* page, const QString& caption,
                                                      int gap, QPushButton** first,
                                                      QPushButton** second)
{
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("CToolBoxOptions"));
    addLabeledControl(frame, caption, 75, 40, 115, gap, false, 0);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(frame);
        button->setGeometry(5 + 30 * i, 5, 30, 30);
        // Clicking a switch leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        button->setIcon(QIcon(i == 0 ? QStringLiteral(":images/powerIcon.png")
                                     : QStringLiteral(":images/loopingIcon.png")));
        if (i == 0)
            setLeftSegmentStyle(button);
        else
            setRightSegmentStyle(button);
        (i == 0 ? *first : *second) = button;
    }
    return *first;
}

// Creates the preview to the left of a dynamics frame. The frame must already have its final
// geometry: the preview starts 110 px before it and is 95 px wide, so 15 px stay free between
// them.
CPropertyExplainWidget* CRendererSettingsPanel::addDynamicsExplain(QWidget* page,
                                                                   const QWidget* frame, int type,
                                                                   const QString& inactiveText,
                                                                   const QString& toolTip)
{
    auto* explain = new CPropertyExplainWidget(page);
    explain->setGeometry(frame->x() - 110, frame->y(), 95, frame->height());
    explain->setExplainType(CPropertyExplainWidget::EExplainTypes(type));
    // The order matters: the fill takes over the line colour before the line turns white. Swapped,
    // both would be white.
    explain->setFillColor(explain->lineColor());
    explain->setLineColor(Qt::white);
    explain->setInactiveToolTipText(inactiveText);
    explain->setToolTipText(toolTip);
    return explain;
}

// Builds the three groups from top to bottom, each as a frame with two switches followed by its
// sliders. Size and alpha also get a preview; rotation has none, which is why its slots never
// update one.
QWidget* CRendererSettingsPanel::buildDynamicsPage()
{
    QWidget* page = createSectionPage(600);
    const double scale = penScale();
    auto addSliders = [&](const DynamicsRow* rows, int count) {
        for (int i = 0; i < count; ++i) {
            const DynamicsRow& row = rows[i];
            auto* slider = new CSlider(Qt::Horizontal, page);
            // The three pen rows keep their captions untranslated; the others are translated.
            const QString caption = QByteArray(row.caption).startsWith("Pen ")
                                        ? QString::fromLatin1(row.caption)
                                        : tr(row.caption);
            addLabeledControl(slider, caption, 300, 20, 0, row.gap, true, 0);
            // The range has to be set before the value, because a slider cuts setValue() to its
            // current range. With QSlider's default maximum of 99, the initial 100 of "Max Alpha"
            // would end up as 99.
            slider->setMaximum(row.maximum);
            slider->setMinimum(row.minimum);
            slider->setValue(row.initial);
            slider->setShowsValueInEdit(true);
            // Affects the display only; valueChanged still delivers the raw position, which the
            // slots divide by 1000 themselves.
            slider->setDisplayScale(row.scaledByPenWidth ? scale / 1000.0 : 1.0);
            slider->lineEdit()->setUnitText(unitText(row.unit));
            const IntSlot onValue = row.onValue;
            connect(slider, &QSlider::valueChanged, this,
                    [this, onValue](int v) { (this->*onValue)(v); });
            this->*row.slider = slider;
        }
    };
    int count = 0;

    // The first button's parent is the frame, which is needed to place the preview beside it.
    QWidget* sizeFrame =
        addDynamicsFrame(page, tr("Size dynamics"), 0, &m_sizeDynamicsButton, &m_sizeLoopingButton)
            ->parentWidget();
    m_sizeDynamicsExplain = addDynamicsExplain(
        page, sizeFrame, CPropertyExplainWidget::SizeDynamics, tr("Size dynamics is disabled"),
        tr("Shows how size of points will increase and decrease between maximum and minimum size "
           "while drawing"));
    m_sizeDynamicsExplain->setSizeStep(0);
    m_sizeDynamicsExplain->setMinSize(0);
    // In pixels, like the sizes that the width slots pass to this preview. The sliders reach 15 *
    // scale, so the limit lies one and a half times above that.
    m_sizeDynamicsExplain->setSizeLimit(float(22.5 * scale));
    const DynamicsRow* rows = CRendererSettingsPanelRows::sizeDynamics(&count);
    addSliders(rows, count);
    addDynamicsFrame(page, tr("Rotation dynamics"), 20, &m_rotationDynamicsButton,
                     &m_autoRotationButton);
    rows = CRendererSettingsPanelRows::rotationDynamics(&count);
    addSliders(rows, count);
    QWidget* alphaFrame = addDynamicsFrame(page, tr("Alpha dynamics"), 20, &m_alphaDynamicsButton,
                                           &m_alphaLoopingButton)
                              ->parentWidget();
    rows = CRendererSettingsPanelRows::alphaDynamics(&count);
    addSliders(rows, count);
    m_alphaDynamicsExplain = addDynamicsExplain(
        page, alphaFrame, CPropertyExplainWidget::TransparencyDynamics,
        tr("Transparency dynamics is disabled"),
        tr("Shows how transparency of points will increase and decrease between maximum and "
           "minimum while drawing"));
    // Reads the sliders, so it has to follow addSliders(), which creates them. Their positions are
    // already percent, the unit the alpha slots pass to this preview as well.
    m_alphaDynamicsExplain->setTransparencyStep(float(m_alphaIncrementSlider->value()));
    m_alphaDynamicsExplain->setMinTransparency(float(m_minAlphaSlider->value()));
    m_alphaDynamicsExplain->setMaxTransparency(float(m_maxAlphaSlider->value()));

    // Since checked means off, the size and rotation switches start out showing "on" and the two
    // alpha switches "off".
    const SwitchRow switches[] = {
        {&CRendererSettingsPanel::m_sizeDynamicsButton, false,
         QT_TR_NOOP("Enable or disable size/width dynamics while drawing"),
         &CRendererSettingsPanel::onSizeDynamicsButtonClick},
        {&CRendererSettingsPanel::m_sizeLoopingButton, false,
         QT_TR_NOOP("Enable or disable size/width looping from start to end parameters and back "
                    "again while drawing"),
         &CRendererSettingsPanel::onLoopingSizeDynamicsButtonClick},
        {&CRendererSettingsPanel::m_rotationDynamicsButton, false,
         QT_TR_NOOP("Enable or disable rotation dynamics while drawing"),
         &CRendererSettingsPanel::onBtnEnableRotationDynamicsClick},
        {&CRendererSettingsPanel::m_autoRotationButton, false,
         QT_TR_NOOP("Enable or disable rotation looping from start to end parameters and back "
                    "again while drawing"),
         &CRendererSettingsPanel::onBtnEnableRotationAutomaticDynamicsClick},
        {&CRendererSettingsPanel::m_alphaDynamicsButton, true,
         QT_TR_NOOP("Enable or disable alpha dynamics while drawing"),
         &CRendererSettingsPanel::onAlphaDynamicsButtonClick},
        {&CRendererSettingsPanel::m_alphaLoopingButton, true,
         QT_TR_NOOP("Enable or disable alpha looping from start to end parameters and back again "
                    "while drawing"),
         &CRendererSettingsPanel::onLoopingAlphaDynamicsButtonClick},
    };
    for (const SwitchRow& s : switches) {
        QPushButton* button = this->*s.button;
        // setChecked() does not emit clicked, so the starting state changes only the button and
        // leaves the pen alone.
        button->setChecked(s.checked);
        button->setToolTip(tr(s.toolTip));
        // The copy is needed: the switches array is local and gone when this method returns, while
        // the lambda lives as long as the connection.
        const auto onClick = s.onClick;
        connect(button, &QPushButton::clicked, this,
                [this, onClick](bool checked) { (this->*onClick)(checked); });
    }
    return page;
}

// ---- the four virtual setters ----------------------------------------------------------------

void CRendererSettingsPanel::setPenSize(double width)
{
    CPen* p = pen();
    if (!p)
        return;
    const float scale = penScale();
    // Taken before p->width is overwritten. The dynamics widths below shift by the same amount, so
    // the distance between minimum and maximum is kept: going from width 2 to 5 gives d = 3, and a
    // 1 to 6 span becomes 4 to 9.
    const float d = float(width) - p->width;
    m_widthSlider->setToolTipText(QString::asprintf("Size %3.2f px", scale * width), true);
    // The text is rewritten only while the field is hidden, so a visible field keeps what the user
    // is typing. Its signals are blocked so that this write is not reported as an edit.
    if (m_widthSlider->lineEdit()->isHidden()) {
        const QSignalBlocker blocker(m_widthSlider->lineEdit());
        setSliderEditText(m_widthSlider->lineEdit(), scale * width);
    }
    p->width = float(width);
    p->minWidth += d;
    p->maxWidth += d;
    p->widthInc += d;
    // The preview is drawn at two thirds of the pixel size: 33 px gives 22, which is the limit set
    // for it in buildAdjustmentsPage().
    m_sizeExplain->setSizeValue(float(scale * width / 1.5));
    // Called last, when all four width fields hold their new values.
    updateFromPen();
}

void CRendererSettingsPanel::setPenRotation(double degrees)
{
    CPen* p = pen();
    if (!p)
        return;
    // Stored as given, including fractions and angles beyond the slider's 360 degrees.
    p->angle = float(degrees);
    m_rotationSlider->setToolTipText(
        QStringLiteral("Rotation is ") + QString::number(degrees, 'g', 6) + kDegree, true);
    m_rotationSlider->lineEdit()->setValueText(degrees);
    // Coming from the slider, the values are equal and nothing is moved. A typed 12.5 never equals
    // a whole position, so the handle is moved with signals blocked; otherwise valueChanged would
    // call onPenAngleSlider() with a whole number and overwrite the 12.5 in the pen.
    if (m_rotationSlider->value() != degrees) {
        const QSignalBlocker blocker(m_rotationSlider);
        m_rotationSlider->setValue(sliderPositionFor(*m_rotationSlider, degrees));
    }
    m_rotationExplain->setRotation(float(degrees));
}

// The percentage is the colour's alpha, so 100 is fully opaque and 0 invisible. Only the alpha of
// p->color changes; its red, green and blue stay.
void CRendererSettingsPanel::setPenTransparency(double percent)
{
    CPen* p = pen();
    if (!p)
        return;
    // setAlphaF warns for every value outside 0..1, so the value is clamped first.
    p->color.setAlphaF(std::clamp(percent / 100.0, 0.0, 1.0));
    m_alphaSlider->setToolTipText(QString::asprintf("Transparency %3.2f %%", percent), true);
    m_alphaSlider->setValueSilently(percent, false);
    m_alphaSlider->lineEdit()->setValueText(percent);
    m_alphaExplain->setTransparency(float(percent));
}

void CRendererSettingsPanel::setPenSpacement(double pixels)
{
    CPen* p = pen();
    if (!p)
        return;
    // Not limited here: the slider keeps to 5 to 150, and typed values are bounded by the range
    // set in buildAdjustmentsPage().
    p->spacement = float(pixels);
    m_spacingSlider->setToolTipText(QString::asprintf("Spacement %3.2f px", pixels), true);
    m_spacingSlider->setValueSilently(pixels, true);
    m_spacingExplain->setSpacing(float(pixels));
}

// ---- slider slots ----------------------------------------------------------------------------

void CRendererSettingsPanel::onPenWidthSliderValueChanged(int value)
{
    // The slider counts hundredths of a width: position 250 is width 2.5, shown as 3.75 px at a
    // scale of 1.5.
    setPenSize(value / 100.0);
}

double CRendererSettingsPanel::typedPenWidth(double width)
{
    // The range is in pen widths, so the argument has to be divided by the pen's scale beforehand.
    return heldToRange(width, PenValueRange::width, 0.0);
}

void CRendererSettingsPanel::onPenWidthValueEntendered(double pixels)
{
    // Reverses the scale * width of setPenSize(): 30 px at a scale of 1.5 is width 20, which is
    // more than the slider's 15 can express. The limit is applied after the division because it
    // applies to the width.
    setPenSize(typedPenWidth(pixels / penScale()));
}

void CRendererSettingsPanel::onPenAngleSlider(int value)
{
    setPenRotation(value);
}

void CRendererSettingsPanel::onPenAngleSliderValueEntendered(double degrees)
{
    setPenRotation(degrees);
}

void CRendererSettingsPanel::onPenAlphaSlider(int value)
{
    setPenTransparency(value);
}

void CRendererSettingsPanel::onPenAlphaSliderValueEntendered(double percent)
{
    setPenTransparency(percent);
}

void CRendererSettingsPanel::onPenSpacementSlider(int value)
{
    setPenSpacement(value);
}

void CRendererSettingsPanel::onPenSpacementValueEntendered(double pixels)
{
    setPenSpacement(pixels);
}

void CRendererSettingsPanel::onPenNoiseSlider(int value)
{
    // Without a pen only the tool tip follows the slider. Typed values arrive here too, since this
    // row has no typed slot.
    if (CPen* p = pen()) {
        p->noise = float(value);
        m_rotationNoiseExplain->setRotationNoise(p->noise);
    }
    m_rotationNoiseSlider->setToolTipText(QString::asprintf("Rotation Noise %d ", value) + kDegree,
                                          true);
}

void CRendererSettingsPanel::onPenPositionNoiseSlider(int value)
{
    if (CPen* p = pen())
        p->positionNoise = float(value);
    m_positionNoiseSlider->setToolTipText(QString::asprintf("Position Noise %d px", value), true);
    m_positionNoiseExplain->setPositionNoise(float(value));
}

// The pen stores the width without the scale, while the tool tip and the preview show pixels.
// Position 2500 is stored as 2.5 and shown as 3.75 px at a scale of 1.5. Both displays are updated
// even when there is no pen.
void CRendererSettingsPanel::onPenIncWidthSlider(int value)
{
    if (CPen* p = pen())
        p->widthInc = value / 1000.0f;
    m_widthIncrementSlider->setToolTipText(
        QString::asprintf("Pen increases %3.2f px", value / 1000.0 * penScale()), true);
    m_sizeDynamicsExplain->setSizeStep(value / 1000.0f * penScale());
}

void CRendererSettingsPanel::onPenMinWidthSlider(int value)
{
    // Same thousandths as the increase slider; only the pen field is skipped when there is no pen.
    if (CPen* p = pen())
        p->minWidth = value / 1000.0f;
    m_minWidthSlider->setToolTipText(
        QString::asprintf("Pen starts from %3.2f px", value / 1000.0 * penScale()), true);
    m_sizeDynamicsExplain->setMinSize(value / 1000.0f * penScale());
}

void CRendererSettingsPanel::onPenMaxWidthSlider(int value)
{
    if (CPen* p = pen())
        p->maxWidth = value / 1000.0f;
    m_maxWidthSlider->setToolTipText(
        QString::asprintf("Pen stops at %3.2f px", value / 1000.0 * penScale()), true);
    m_sizeDynamicsExplain->setMaxSize(value / 1000.0f * penScale());
}

void CRendererSettingsPanel::onPenAngleIncSlider(int value)
{
    // Whole degrees, stored without conversion; negative values turn the other way.
    if (CPen* p = pen())
        p->angleInc = float(value);
    m_angleIncrementSlider->setToolTipText(
        QString::asprintf("Rotation Increment %d ", value) + kDegree, true);
}

// Position 50 is stored as 0.5. The tool tip and the preview are computed back from the stored
// fraction, so unlike the width slots this one returns early when there is no pen.
void CRendererSettingsPanel::onPenAlphaIncSlider(int value)
{
    CPen* p = pen();
    if (!p)
        return;
    p->alphaInc = value / 100.0f;
    m_alphaIncrementSlider->setToolTipText(
        QString::asprintf("Alpha Increment %3.2f %%", double(p->alphaInc) * 100.0), true);
    m_alphaDynamicsExplain->setTransparencyStep(p->alphaInc * 100.0f);
}

void CRendererSettingsPanel::onPenAlphaMinSlider(int value)
{
    CPen* p = pen();
    if (!p)
        return;
    p->alphaMin = value / 100.0f;
    // The two decimals also hide float rounding: 29 is stored as slightly less than 0.29 and still
    // reads 29.00.
    m_minAlphaSlider->setToolTipText(
        QString::asprintf("Alpha start from %3.2f %%", double(p->alphaMin) * 100.0), true);
    m_alphaDynamicsExplain->setMinTransparency(p->alphaMin * 100.0f);
}

void CRendererSettingsPanel::onPenAlphaMaxSlider(int value)
{
    CPen* p = pen();
    if (!p)
        return;
    // The pen holds a fraction from 0 to 1, the preview below gets percent again.
    p->alphaMax = value / 100.0f;
    m_maxAlphaSlider->setToolTipText(
        QString::asprintf("Alpha stop at %3.2f %%", double(p->alphaMax) * 100.0), true);
    m_alphaDynamicsExplain->setMaxTransparency(p->alphaMax * 100.0f);
}

// ---- dynamics switches: checked means off ---------------------------------------------------

void CRendererSettingsPanel::applySwitch(QPushButton* button, void (CPen::*setEnabled)(bool),
                                         bool refreshExplain)
{
    if (!button || !pen())
        return;
    (pen()->*setEnabled)(!button->isChecked());
    // Comes after the setter, so the previews are refreshed from the pen's new state.
    if (refreshExplain)
        updateExplainWidgets();
}

void CRendererSettingsPanel::onSizeDynamicsButtonClick(bool)
{
    applySwitch(m_sizeDynamicsButton, &CPen::setSizeDynamicsEnabled, true);
}

void CRendererSettingsPanel::onLoopingSizeDynamicsButtonClick(bool)
{
    // The pen's setter carries no "size" in its name; the alpha looping switch has a separate one.
    applySwitch(m_sizeLoopingButton, &CPen::setLoopingDynamicsEnabled, true);
}

void CRendererSettingsPanel::onAlphaDynamicsButtonClick(bool)
{
    applySwitch(m_alphaDynamicsButton, &CPen::setAlphaDynamicsEnabled, true);
}

void CRendererSettingsPanel::onLoopingAlphaDynamicsButtonClick(bool)
{
    applySwitch(m_alphaLoopingButton, &CPen::setAlphaLoopingDynamicsEnabled, true);
}

void CRendererSettingsPanel::onBtnEnableRotationDynamicsClick(bool)
{
    // No refresh is requested, as the rotation group has no dynamics preview.
    applySwitch(m_rotationDynamicsButton, &CPen::setRotationDynamicsEnabled, false);
}

void CRendererSettingsPanel::onBtnEnableRotationAutomaticDynamicsClick(bool)
{
    if (!m_autoRotationButton || !pen())
        return;
    qDebug("Alterando auto rotadion de %d  => %p", m_tool->toolId, static_cast<void*>(m_tool));
    // Follows the same reversed rule as applySwitch(), written out here, and likewise without
    // refreshing the previews.
    pen()->setAutomaticRotationDynamicsEnabled(!m_autoRotationButton->isChecked());
}
