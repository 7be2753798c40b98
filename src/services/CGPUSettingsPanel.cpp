/*
 * Builds the preferences page for interface scale, render profile, viewport quality and brush
 * optimisation, and moves the values between widgets and settings. The constructor creates the
 * form, fills the combo boxes, disables the scales this screen cannot take and only then shows the
 * stored values. The explanation labels follow their combo boxes through slots connected by name.
 * apply() writes the choices back and compares the scale with m_shownScale, which showSettings
 * recorded, to decide whether to ask for a restart. The static scale functions work on the one
 * table of choices and need no page.
 */
#include "CGPUSettingsPanel.h"

#include "SettingsPageLayout.h"
#include "model/CLumevoraSettings.h"
#include "widgets/CScreenFit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// This must stay equal to the context written in the QT_TRANSLATE_NOOP marks below, or their
// translations are not found.
const char* const Context = "CGPUSettingsPanel";

// Translates in the page's context for code outside the QObject class, such as Form and the
// tables. A text without a translation comes back unchanged, as the percentages may.
QString trPage(const char* text)
{
    return QCoreApplication::translate(Context, text);
}

// One entry of the scale list: the text to show, the factor stored as the item's data, and whether
// the user may take it.
struct ScaleChoice
{
    const char* text;
    double factor; // 0: no factor forced, the toolkit's own high-DPI scaling
    // The toolkit draws no widget at a factor below 1 (empty menus, buttons and panels, black
    // bands): such a choice is listed but cannot be taken, and start-up never applies it.
    bool drawable;
};

// The list shows the rows in this order. All factors are exact in binary, which lets
// offerScalesFor compare them with ==; a factor such as 1.1 would be rounded, though equal
// literals would still match.
const ScaleChoice ScaleChoices[] = {
    {QT_TRANSLATE_NOOP("CGPUSettingsPanel", "Auto (Recommended)"), 0.0, true},
    {"50%", 0.5, false},
    {"75%", 0.75, false},
    {"100%", 1.0, true},
    {"125%", 1.25, true},
    {"150%", 1.5, true},
    {"175%", 1.75, true},
    {"200%", 2.0, true},
};

// The position of a text is the value stored in the settings: 0 Balanced, 1 Performance, 2 Final
// Quality. Both quality combo boxes use this list, so reordering it would change the meaning of
// values already stored.
const char* const QualityChoices[] = {
    QT_TRANSLATE_NOOP("CGPUSettingsPanel", "Balanced"),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel", "Performance"),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel", "Final Quality"),
};

// In the order of QualityChoices, as the combo box index picks the text: index 1 explains
// Performance.
const char* const ViewPortExplanations[] = {
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Balances performance and visual accuracy by avoiding unnecessary rendering "
                      "while still processing additional stroke information. Provides a more "
                      "faithful preview with a moderate performance cost."),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Optimizes viewport rendering for maximum responsiveness by skipping "
                      "unnecessary brush processing whenever possible. This provides the best "
                      "editing performance, but stroke endings may occasionally appear slightly "
                      "shorter than the final rendered result."),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Uses the same rendering quality and processing as the final exported "
                      "image, ensuring the viewport matches the final result as closely as "
                      "possible. This option may reduce performance on slower systems."),
};

// The counterpart for the brush optimisation, also in the order of QualityChoices.
const char* const BrushExplanations[] = {
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Balances performance and brush quality by processing additional texture "
                      "information when needed. Reduces visible gaps between brush texture stamps "
                      "with a moderate performance cost."),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Optimizes brush rendering for maximum responsiveness by skipping "
                      "unnecessary texture processing whenever possible. This provides the best "
                      "editing performance, but small gaps may occasionally appear between brush "
                      "texture stamps while editing."),
    QT_TRANSLATE_NOOP("CGPUSettingsPanel",
                      "Uses the same brush rendering and texture processing as the final exported "
                      "image, ensuring the viewport matches the final result as closely as "
                      "possible. Eliminates visible gaps between brush texture stamps but may "
                      "reduce performance on slower systems."),
};

// apply() writes this size back on each OK, whatever size was stored before.
constexpr int DefaultBufferWidth = 1920;
constexpr int DefaultBufferHeight = 1080;

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The text given here is a filler. setupUi replaces it for the scale note, and the index slots
// replace it for the other two labels.
QLabel* makeExplanation(const char* name, QWidget* parent)
{
    QLabel* label = makeLabel(name, QStringLiteral("TextLabel"), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QComboBox* makeCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// A value that no item holds gives index -1, which leaves the combo box without a selection.
void selectByData(QComboBox* combo, const QVariant& value)
{
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

// Holds plain pointers to the page's widgets and layouts. Their Qt parents own them, so this
// struct deletes nothing, and the pointers serve only while the page lives.
struct CGPUSettingsPanel::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QRadioButton* lowProfileRadio = nullptr;
    QRadioButton* highProfile = nullptr;
    QFormLayout* formLayout = nullptr;
    QComboBox* scaleComboBox = nullptr;
    QLabel* scaleNoteLabel = nullptr;
    QComboBox* viewPortQualityComboBox = nullptr;
    QLabel* viewPortQualityExplanationLabel = nullptr;
    QComboBox* brushRenderingOptimizationCombobox = nullptr;
    QLabel* brushRenderingOptimizationExplanationLabel = nullptr;

    void setupUi(QWidget* page);

private:
    QLabel* profileText(const char* name, const QString& text, QWidget* parent);
};

// The text format is fixed as rich text because the callers pass whole HTML snippets.
QLabel* CGPUSettingsPanel::Form::profileText(const char* name, const QString& text, QWidget* parent)
{
    QLabel* label = makeLabel(name, text, parent);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

void CGPUSettingsPanel::Form::setupUi(QWidget* page)
{
    // A name given by the creator of the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CGPUSettingsPanel"));
    page->resize(680, 529);
    page->setWindowTitle(trPage("Form"));
    const ScrollingPage frame = makeScrollingPage(page);
    verticalLayout = frame.verticalLayout;
    scrollArea = frame.scrollArea;
    scrollAreaWidgetContents = frame.scrollAreaWidgetContents;
    QWidget* contents = scrollAreaWidgetContents;
    verticalLayout_2 = new QVBoxLayout(contents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(15);

    lowProfileRadio = new QRadioButton(trPage("Low Profile"), contents);
    lowProfileRadio->setObjectName(QStringLiteral("lowProfileRadio"));
    verticalLayout_2->addWidget(lowProfileRadio);
    verticalLayout_2->addWidget(profileText(
        "label",
        trPage("<html><head/><body><p>Low Profile is a render settings that uses less GPU "
               "resources trying giving same visual quality aspect. It's very usefull in "
               "computers that use a simple GPU or those who have an onboard GPU. In this mode, "
               "everthing seems to be a little bit blurred.</p></body></html>"),
        contents));
    highProfile = new QRadioButton(trPage("High Profile"), contents);
    highProfile->setObjectName(QStringLiteral("highProfile"));
    verticalLayout_2->addWidget(highProfile);
    verticalLayout_2->addWidget(profileText(
        "label_2",
        trPage("<html><head/><body><p>High Profile is the official Lumevora render settings. It "
               "gives a little bit more quality and use all resources as it can from your GPU. "
               "It's indicated for computers that have a nice and capable offboard "
               "GPU</p></body></html>"),
        contents));
    verticalLayout_2->addWidget(makeSeparatorLine("line", contents));

    auto* options = new QFrame(contents);
    options->setObjectName(QStringLiteral("frame_3"));
    options->setStyleSheet(QStringLiteral("QFrame {border: 0px; }"));
    options->setFrameShape(QFrame::StyledPanel);
    options->setFrameShadow(QFrame::Raised);
    formLayout = new QFormLayout(options);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setVerticalSpacing(15);

    const QString bold = QStringLiteral("font-weight: bold;");
    QLabel* scaleLabel = makeLabel("label_3", trPage("User Interface Scale"), options);
    scaleLabel->setStyleSheet(bold);
    scaleComboBox = makeCombo("scaleComboBox", options);
    // Rows are addressed by number: 0 and 1 hold the scale, 2 a line, 3 to 5 the viewport quality,
    // 7 and 8 the brush optimisation. A new widget needs a free cell, since the layout refuses one
    // that is taken.
    formLayout->setWidget(0, QFormLayout::LabelRole, scaleLabel);
    formLayout->setWidget(0, QFormLayout::FieldRole, scaleComboBox);
    scaleNoteLabel = makeExplanation("scaleNoteLabel", options);
    scaleNoteLabel->setText(
        trPage("Scales below 100% cannot be chosen: at them the window would be drawn empty. "
               "A smaller scale already stored opens the window at 100%. Scales at which the "
               "window would not fit this screen cannot be chosen either."));
    formLayout->setWidget(1, QFormLayout::FieldRole, scaleNoteLabel);
    formLayout->setWidget(2, QFormLayout::LabelRole, makeSeparatorLine("line_2", options));
    QLabel* viewPortLabel = makeLabel("label_4", trPage("ViewPort"), options);
    viewPortLabel->setStyleSheet(bold);
    formLayout->setWidget(3, QFormLayout::LabelRole, viewPortLabel);
    QLabel* qualityLabel = makeLabel("label_5", trPage("Quality"), options);
    qualityLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    viewPortQualityComboBox = makeCombo("viewPortQualityComboBox", options);
    formLayout->setWidget(4, QFormLayout::LabelRole, qualityLabel);
    formLayout->setWidget(4, QFormLayout::FieldRole, viewPortQualityComboBox);
    viewPortQualityExplanationLabel = makeExplanation("viewPortQualityExplanationLabel", options);
    formLayout->setWidget(5, QFormLayout::FieldRole, viewPortQualityExplanationLabel);
    brushRenderingOptimizationCombobox = makeCombo("brushRenderingOptimizationCombobox", options);
    formLayout->setWidget(7, QFormLayout::LabelRole,
                          makeLabel("label_7", trPage("Brush Rendering Optimization"), options));
    formLayout->setWidget(7, QFormLayout::FieldRole, brushRenderingOptimizationCombobox);
    brushRenderingOptimizationExplanationLabel =
        makeExplanation("brushRenderingOptimizationExplanationLabel", options);
    formLayout->setWidget(8, QFormLayout::FieldRole, brushRenderingOptimizationExplanationLabel);
    verticalLayout_2->addWidget(options);
    finishScrollingPage(frame);
    // Connects the on_<object name>_<signal> slots by searching the page's children, so it comes
    // after they are all made. Renaming one of the two quality combo boxes without its slot would
    // silently cut the connection.
    QMetaObject::connectSlotsByName(page);
}

// The order matters: the items must exist before they can be disabled or selected, and the slots
// must be connected before the items are added.
CGPUSettingsPanel::CGPUSettingsPanel(QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    fillChoices();
    // The geometry is in device-independent pixels; times the ratio it gives physical ones. For
    // example, 1280 x 720 at a ratio of 2 becomes 2560 x 1440. Without a screen no scale is ruled
    // out for its size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        offerScalesFor(screen->availableGeometry().size() * screen->devicePixelRatio());
    showSettings();
}

CGPUSettingsPanel::~CGPUSettingsPanel() = default;

// Finds the lowest factor that can be drawn, which is 1.0 with the present table. The 0.0 in
// smallest means "none found yet", and the automatic entry is passed over because its factor is 0.
double CGPUSettingsPanel::smallestScale()
{
    double smallest = 0.0;
    for (const ScaleChoice& choice : ScaleChoices)
        if (choice.drawable && choice.factor > 0 && (smallest == 0.0 || choice.factor < smallest))
            smallest = choice.factor;
    return smallest;
}

// Gives 2.0 with the present table; the automatic entry's 0.0 cannot win.
double CGPUSettingsPanel::largestScale()
{
    double largest = 0.0;
    for (const ScaleChoice& choice : ScaleChoices)
        largest = std::max(largest, choice.factor);
    return largest;
}

// Maps any stored number to a factor the page can show. 0.5 becomes 1.0, and 1.3 becomes 1.25,
// which is 0.05 away while 1.5 is 0.2 away. At an equal distance the earlier and smaller factor
// stays: 1.125 becomes 1.0.
double CGPUSettingsPanel::scaleInUse(double stored)
{
    // Written as a negation so that NaN, for which every comparison is false, ends here as well as
    // zero and negative values. All of them mean automatic scaling.
    if (!(stored > 0))
        return 0.0;
    // From an infinity every factor is infinitely far, so without the clamp the first drawable
    // one, 1.0, would win and not 2.0.
    stored = std::clamp(stored, smallestScale(), largestScale()); // an infinity too
    double nearest = 0.0;
    for (const ScaleChoice& choice : ScaleChoices)
        if (choice.drawable && choice.factor > 0 &&
            (nearest == 0.0 || std::abs(choice.factor - stored) < std::abs(nearest - stored)))
            nearest = choice.factor;
    return nearest;
}

// Both sides must fit, and an exact fit is enough. If the smallest window were 1000 x 600, factor
// 1.5 would need 1500 x 900 and fit a screen of 1920 x 1080, while factor 2 would need 2000 x 1200
// and not fit.
bool CGPUSettingsPanel::scaleFitsScreen(double factor, const QSize& screenPixels)
{
    const QSize needed = CScreenFit::smallestMainWindow() * factor;
    return needed.width() <= screenPixels.width() && needed.height() <= screenPixels.height();
}

// Sets the enabled state of each item anew from both rules, drawable and fitting, so it can be
// called again for another screen size. Disabling stops the user from picking an item, but
// setCurrentIndex can still select it, so a stored scale that is too large stays visible.
void CGPUSettingsPanel::offerScalesFor(const QSize& screenPixels)
{
    QComboBox* scales = m_form->scaleComboBox;
    // Single items can be disabled only through the standard item model, which a combo box has by
    // default. With another model the list is left as it is.
    auto* model = qobject_cast<QStandardItemModel*>(scales->model());
    if (!model)
        return;
    for (int i = 0; i < scales->count(); ++i) {
        const double factor = scales->itemData(i).toDouble();
        // An item carries only its text and factor, so the drawable flag is looked up in the table
        // by the factor.
        const bool drawable = std::none_of(std::begin(ScaleChoices), std::end(ScaleChoices),
                                           [factor](const ScaleChoice& choice) {
                                               return choice.factor == factor && !choice.drawable;
                                           });
        // No factor forced leaves the toolkit's own scale, which fits any screen.
        model->item(i)->setEnabled(drawable &&
                                   (factor == 0.0 || scaleFitsScreen(factor, screenPixels)));
    }
}

// Adding the first item to an empty combo box makes it current and signals the change. For the two
// quality boxes this already fills the explanation for index 0, which matters because showSettings
// causes no signal when it selects index 0 again.
void CGPUSettingsPanel::fillChoices()
{
    QComboBox* scales = m_form->scaleComboBox;
    scales->clear();
    for (const ScaleChoice& choice : ScaleChoices) {
        scales->addItem(trPage(choice.text), choice.factor);
        if (!choice.drawable)
            if (auto* model = qobject_cast<QStandardItemModel*>(scales->model()))
                model->item(scales->count() - 1)->setEnabled(false);
    }
    const QIcon icon(QStringLiteral(":images/btnFixCurrentFrameToCurrent.png"));
    for (QComboBox* combo :
         {m_form->viewPortQualityComboBox, m_form->brushRenderingOptimizationCombobox}) {
        // Counting starts anew for each combo box, so an item's data equals its position in
        // QualityChoices. showSettings and apply() exchange this number with the settings.
        int value = 0;
        for (const char* text : QualityChoices)
            combo->addItem(icon, trPage(text), value++);
    }
}

void CGPUSettingsPanel::showSettings()
{
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    // Reads the profile chosen for the next start, so a choice made earlier in this run is shown
    // again. Values other than 1 count as the low profile.
    if (settings->nextHighProfileRendering() == 1)
        m_form->highProfile->setChecked(true);
    else
        m_form->lowProfileRadio->setChecked(true);
    {
        // The block ends with this scope, because the signals of the two combo boxes below must
        // get through to update their explanations.
        const QSignalBlocker blocker(m_form->scaleComboBox);
        // Kept for apply(), which has to tell a scale the user chose from one that was only
        // adjusted for display.
        m_shownScale = scaleInUse(settings->uiScale());
        selectByData(m_form->scaleComboBox, m_shownScale);
    }
    // A value no item names is shown as the item the viewport draws it like (the brush strokes
    // use the final quality for every level but the first two, and cull their stamps for every
    // optimisation but the last two), so that OK keeps what the viewport does.
    const auto known = [](int value) {
        return value >= 0 && value < int(std::size(QualityChoices));
    };
    const int quality = settings->viewPortQuality();
    const int optimisation = settings->viewPortBrushOtimization();
    // A stored quality of 7 is shown as 2, Final Quality, whereas an optimisation of 7 is shown as
    // 0, Balanced. With these fallbacks neither combo box is left without a selection.
    selectByData(m_form->viewPortQualityComboBox, known(quality) ? quality : 2);
    selectByData(m_form->brushRenderingOptimizationCombobox,
                 known(optimisation) ? optimisation : 0);
}

// Writes every value of the page to the settings and warns at the end if one of them waits for a
// restart. save() is called here only when the scale differs from the stored one.
void CGPUSettingsPanel::apply()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    bool restartNeeded = false;

    // A restart is needed when the user chose another scale than the page showed; a stored scale
    // the page could not show is written back as the one it showed, the nearest it offers.
    const QVariant scaleData = m_form->scaleComboBox->currentData();
    // Without a selection the data is invalid, and the scale falls back to automatic.
    const double scale = scaleData.isValid() ? scaleData.toDouble() : 0.0;
    if (scale != settings->uiScale()) {
        settings->setUiScale(scale);
        settings->save();
        // With 0.5 stored the page shows 1.0. An untouched OK then stores 1.0 but needs no
        // restart, while choosing 1.5 does.
        restartNeeded = scale != m_shownScale;
    }

    const int profile = m_form->highProfile->isChecked() ? 1 : 0;
    settings->setNextHighProfileRendering(profile);
    // Compared with the profile in use, not with the one chosen before. OK therefore warns again
    // as long as the two differ, and going back to the profile in use gives no cause for a
    // warning.
    if (profile != settings->useHighProfileRendering())
        restartNeeded = true;

    // The page offers no forced buffer size, so every OK goes back to the default one.
    settings->setUseForceInternalRenderBufferSize(false);
    settings->setInternalBufferSizeWidth(DefaultBufferWidth);
    settings->setInternalBufferSizeHeight(DefaultBufferHeight);

    settings->setViewPortQuality(m_form->viewPortQualityComboBox->currentData().toInt());
    settings->setViewPortBrushOtimization(
        m_form->brushRenderingOptimizationCombobox->currentData().toInt());

    // One box serves both causes, scale and profile, and opens after all values have been set.
    if (restartNeeded)
        QMessageBox::warning(
            nullptr, tr("Wait!"),
            tr("You modified Lumevora rendering profile. This kind of change will have effect only "
               "next time you open Lumevora application. So, i'm afraid you have to close "
               "Lumevora now and open it again. Don't forget to save your project before close "
               "Lumevora."),
            QMessageBox::Ok);
}

// Found by its name through connectSlotsByName, so it must match the combo box's object name.
void CGPUSettingsPanel::on_viewPortQualityComboBox_currentIndexChanged(int index)
{
    updateViewPortQualityExplanation(index);
}

void CGPUSettingsPanel::on_brushRenderingOptimizationCombobox_currentIndexChanged(int index)
{
    updateBrushRenderingOptimizationExplanation(index);
}

// The index is -1 when the combo box has no selection; the label then keeps its last text.
void CGPUSettingsPanel::updateViewPortQualityExplanation(int index)
{
    if (index >= 0 && index < int(std::size(ViewPortExplanations)))
        m_form->viewPortQualityExplanationLabel->setText(trPage(ViewPortExplanations[index]));
}

// The same guard applies here: an index outside the table changes nothing.
void CGPUSettingsPanel::updateBrushRenderingOptimizationExplanation(int index)
{
    if (index >= 0 && index < int(std::size(BrushExplanations)))
        m_form->brushRenderingOptimizationExplanationLabel->setText(
            trPage(BrushExplanations[index]));
}
