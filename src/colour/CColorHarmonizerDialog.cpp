/*
 * Lets the user choose one of seven harmonizing schemes, with a colour rule or luma variant for
 * the two that take one, and remembers the choice in the settings. The constructor builds both
 * tabs, checks the defaults and then applies the stored choice. The enum ids tie the parts
 * together: they index the vectors, identify the buttons in their groups and are the numbers that
 * get stored. Toggled signals lead to updateExplanation through slots connected by object name.
 * Only Apply writes the choice back.
 */
#include "colour/CColorHarmonizerDialog.h"

#include "colour/ColorHarmony.h"
#include "model/CLumevoraSettings.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QFrame* separatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet("background-color: rgb(136, 138, 133);");
    return line;
}

} // namespace

// The vectors are sized first because buildForm fills them by index, so scheme ids must lie in 0
// to 6, rule ids in 0 to 2 and variant ids in 0 or 1. The defaults are checked once the buttons
// exist and before the settings are read, so that a missing or refused stored value leaves them in
// force.
CColorHarmonizerDialog::CColorHarmonizerDialog(QWidget* parent)
    : QDialog(parent), schemeGroup(new QButtonGroup(this)), colorRuleGroup(new QButtonGroup(this)),
      lumaVariantGroup(new QButtonGroup(this))
{
    explanations.resize(7);
    schemeButtons.resize(7);
    ruleButtons.resize(3);
    variantButtons.resize(2);
    buildForm();
    schemeButtons[harmonizeByColorWithPaletteSemblance]->setChecked(true);
    ruleButtons[Analogous]->setChecked(true);
    variantButtons[Lumem1]->setChecked(true);
    loadChoiceFromSettings();
    updateExplanation();
}

// The tab widget has to exist before the two tab functions run, since they make it the parent of
// their pages.
void CColorHarmonizerDialog::buildForm()
{
    setObjectName("CColorHarmonizerDialog");
    setWindowTitle(tr("Color Harmonizer"));
    resize(594, 735);
    // The black dot marks the chosen scheme: a dot on every other circle would read as checked.
    setStyleSheet("QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
                  " border: 2px solid black; background: white; }"
                  "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
                  " radius:0.5, fx:0.5, fy:0.5, stop:0 black, stop:0.30 black, stop:0.31 white,"
                  " stop:1 white); }");
    auto* main = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName("tabWidget");
    main->addWidget(tabWidget, 1);
    main->addWidget(separatorLine(this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancelButton");
    auto* apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName("applyButton");
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    main->addLayout(buttons);

    tabWidget->addTab(createCurrentColoursTab(), tr("Current Drawing Colors"));
    tabWidget->addTab(createPaletteTab(), tr("Current Drawing Colors + Current Palette"));
    // The scheme that the constructor checks by default is on this tab.
    tabWidget->setCurrentIndex(1);

    // addChoicePanel only fills the groups, so the vectors are filled from them here, by id and
    // not by position: Lumem2 comes first on screen yet lands at its own index.
    for (QAbstractButton* button : colorRuleGroup->buttons())
        ruleButtons[colorRuleGroup->id(button)] = qobject_cast<QRadioButton*>(button);
    for (QAbstractButton* button : lumaVariantGroup->buttons())
        variantButtons[lumaVariantGroup->id(button)] = qobject_cast<QRadioButton*>(button);
    // Has to come last, since it looks through the children that exist at this moment. A slot
    // named on_harmonizeColors_toggled is tied to the child whose object name is harmonizeColors,
    // so renaming just one of them breaks the link.
    QMetaObject::connectSlotsByName(this);
}

// The schemes that work from the drawing's own colours.
QWidget* CColorHarmonizerDialog::createCurrentColoursTab()
{
    // The list order is the order on screen, while the enum value is what gets stored, so entries
    // can be moved without changing the meaning of saved settings.
    const QVector<std::pair<int, const char*>> rules = {
        {Triadic, "Triadic"}, {Complementary, "Complementary"}, {Analogous, "Analogous"}};
    auto* current = new QWidget(tabWidget);
    current->setObjectName("tabCurrentDrawn");
    auto* currentLayout = new QVBoxLayout(current);
    // QT_TR_NOOP only marks the texts for the translation tools; addScheme translates them with tr
    // when it makes the labels.
    addScheme(current, currentLayout,
              {harmonizeByColorRules, "harmonizeByColorRules",
               QT_TR_NOOP("Harmonize colors using color rules"),
               ":/images/harmonizeByColorRules.png", "explanation3",
               QT_TR_NOOP("This option adjusts the colors based on predefined color harmony "
                          "rules, ensuring a visually pleasing and balanced composition")});
    currentLayout->addWidget(addChoicePanel(current, colorRuleGroup, rules));
    currentLayout->addWidget(separatorLine(current));
    addScheme(current, currentLayout,
              {harmonizeColors, "harmonizeColors",
               QT_TR_NOOP("Adjust colors to blend harmoniously with the currently drawn colors"),
               ":/images/harmonizerAdjustColorsToBlend.png", "explanation2",
               QT_TR_NOOP("This option modifies the colors in the image to create a more "
                          "visually cohesive and balanced appearance by adapting them to the "
                          "colors already present in the drawing it self.")});
    currentLayout->addStretch(1);
    return current;
}

// The schemes that bring the drawing's colours toward the current palette.
QWidget* CColorHarmonizerDialog::createPaletteTab()
{
    const QVector<std::pair<int, const char*>> variants = {{Lumem2, "Lumem2"}, {Lumem1, "Lumem1"}};

    auto* withPalette = new QWidget(tabWidget);
    withPalette->setObjectName("tabWithPallete");
    auto* paletteLayout = new QVBoxLayout(withPalette);
    // The rows appear in this order; as with the rules, the ids and not the positions identify
    // them.
    const SchemeRow paletteRows[] = {
        {mapToClosestPaletteColor, "mapToClosestPaletteColor",
         QT_TR_NOOP("Match each color to the nearest available color in the palette"),
         ":/images/harmonizerMatchEachColor.png", "explanation1",
         QT_TR_NOOP("This option ensures that each color in the source image is replaced with "
                    "the closest matching color available in the predefined palette, preserving "
                    "the overall look while adapting to the limited color set")},
        {harmonizeColorsWithPalette, "harmonizeColorsWithPalette",
         QT_TR_NOOP("Harmonize colors using the current palette"),
         ":/images/harmonizeColorsWithPalette.png", "explanation4",
         QT_TR_NOOP("This option adjusts the colors in the image to align with the current "
                    "palette, ensuring a more consistent and visually harmonious appearance")},
        {harmonizeByColorWithPaletteSemblance, "harmonizeByColorWithPaletteSemblance",
         QT_TR_NOOP("Harmonize colors based on similarity to the current palette"),
         ":/images/harmonizeByColorWithPaletteSemblance.png", "explanation5",
         QT_TR_NOOP("This option adjusts colors to closely match and blend with the current "
                    "palette, ensuring a more cohesive and aesthetically pleasing result")},
        {harmonizeByColorWithPaletteSemblanceLumem, "harmonizeByColorWithPaletteSemblanceLumem",
         QT_TR_NOOP("Harmonize colors based on similarity to the current palette\nwhile "
                    "preserving luminance"),
         ":/images/harmonizeByColorWithPaletteSemblanceLumem.png", "explanation6",
         QT_TR_NOOP("This option adjusts colors to better match the current palette while "
                    "maintaining their original luminance, ensuring consistency in brightness "
                    "and overall harmony")},
        {harmonizeByColorWithPaletteRGB, "harmonizeByColorWithPaletteRGB",
         QT_TR_NOOP("Harmonize colors based on similarity to the current palette \nusing RGB "
                    "interpolation"),
         ":/images/harmonizeByColorWithPaletteRGB.png", "explanation7",
         QT_TR_NOOP("This option adjusts colors to closely match the current palette while "
                    "smoothly blending them using RGB interpolation for a more natural "
                    "transition")},
    };
    for (const SchemeRow& row : paletteRows) {
        // No line goes above the first row, which works as long as this scheme heads the array.
        if (row.id != mapToClosestPaletteColor)
            paletteLayout->addWidget(separatorLine(withPalette));
        addScheme(withPalette, paletteLayout, row);
        // The variants apply to this scheme alone, so their panel comes directly below its
        // explanation.
        if (row.id == harmonizeByColorWithPaletteSemblanceLumem)
            paletteLayout->addWidget(addChoicePanel(withPalette, lumaVariantGroup, variants));
    }
    paletteLayout->addStretch(1);
    return withPalette;
}

// Adds one scheme as an icon, a radio button and an explanation, and enters the last two in the
// vectors under row.id. The object name matters: the toggled slot is found by it.
void CColorHarmonizerDialog::addScheme(QWidget* page, QVBoxLayout* layout, const SchemeRow& row)
{
    auto* line = new QHBoxLayout;
    auto* icon = new QLabel(page);
    icon->setPixmap(QPixmap(row.icon));
    icon->setMaximumWidth(80);
    auto* button = new QRadioButton(tr(row.text), page);
    button->setObjectName(row.name);
    line->addWidget(icon);
    line->addWidget(button, 1);
    layout->addLayout(line);
    auto* explanation = new QLabel(tr(row.explanation), page);
    explanation->setObjectName(row.explanationName);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // The group makes the schemes exclusive across both tabs. Radio buttons exclude each other by
    // themselves only within one parent, so without it each page could keep a checked scheme.
    schemeGroup->addButton(button, row.id);
    schemeButtons[row.id] = button;
    explanations[row.id] = explanation;
}

// Builds a framed row of radio buttons with a group of its own, so that choosing a rule or variant
// does not uncheck the scheme.
QWidget* CColorHarmonizerDialog::addChoicePanel(QWidget* page, QButtonGroup* group,
                                                const QVector<std::pair<int, const char*>>& buttons)
{
    auto* panel = new QFrame(page);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setStyleSheet("color: rgb(114, 159, 207);");
    auto* layout = new QHBoxLayout(panel);
    static const struct
    {
        const char* name;
        const char* icon;
    } icons[] = {{"Triadic", ":/images/triadicIcon.png"},
                 {"Complementary", ":/images/complemetaryIcon.png"},
                 {"Analogous", ":/images/analogousIcon.png"},
                 {"Lumem2", ":/images/lumem2Icon.png"},
                 {"Lumem1", ":/images/lumem1Icon.png"}};
    for (const auto& entry : buttons) {
        auto* button = new QRadioButton(tr(entry.second), panel);
        // The same string is the label's source text, the object name and the key to the icon
        // table; a name that is not in the table gets a button without an icon.
        button->setObjectName(entry.second);
        for (const auto& pic : icons)
            if (qstrcmp(pic.name, entry.second) == 0)
                button->setIcon(QIcon(pic.icon));
        button->setIconSize(QSize(32, 32));
        group->addButton(button, entry.first);
        layout->addWidget(button);
    }
    return panel;
}

// QButtonGroup answers -1 when nothing is checked, but the constructor checks one button in each
// of the three groups, and an exclusive group keeps one checked.
int CColorHarmonizerDialog::scheme() const
{
    return schemeGroup->checkedId();
}

int CColorHarmonizerDialog::colorRule() const
{
    return colorRuleGroup->checkedId();
}

int CColorHarmonizerDialog::lumaVariant() const
{
    return lumaVariantGroup->checkedId();
}

// Applies the stored choice over the defaults. Without a settings object, or with an option that
// is out of range, the defaults stay.
void CColorHarmonizerDialog::loadChoiceFromSettings()
{
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    if (!settings)
        return;
    const int option = settings->defaultHarmonizerOption();
    const int sub = settings->defaultHarmonizerSubOption();
    // A hand-edited file may hold any number: only the seven schemes are taken.
    if (option < 0 || sub < 0 || option >= schemeButtons.size())
        return;
    schemeButtons[option]->setChecked(true);
    // A sub option that is too large costs only itself: with the colour rules scheme and a stored
    // 5, the scheme is taken and Analogous stays checked. A negative one has already refused the
    // whole pair above.
    if (option == harmonizeByColorRules && sub < 3)
        ruleButtons[sub]->setChecked(true);
    else if (option == harmonizeByColorWithPaletteSemblanceLumem && sub < 2)
        variantButtons[sub]->setChecked(true);
    schemeButtons[option]->setFocus();
    // The stored scheme may be on either tab, so the page that contains its button is brought to
    // the front.
    for (int tab = 0; tab < tabWidget->count(); ++tab)
        if (tabWidget->widget(tab)->isAncestorOf(schemeButtons[option])) {
            tabWidget->setCurrentIndex(tab);
            break;
        }
}

// For the five schemes without a sub choice the stored sub option is not touched, so an earlier
// value stays beside the new scheme.
void CColorHarmonizerDialog::storeChoiceInSettings()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    if (!settings)
        return;
    const int id = scheme();
    settings->setDefaultHarmonizerOption(id);
    if (id == harmonizeByColorRules)
        settings->setDefaultHarmonizerSubOption(colorRule());
    else if (id == harmonizeByColorWithPaletteSemblanceLumem)
        settings->setDefaultHarmonizerSubOption(lumaVariant());
    settings->save();
}

// Reads the state from the buttons instead of taking it from the signal. Switching schemes toggles
// two buttons, the old one and the new one, and both calls arrive at the same result.
void CColorHarmonizerDialog::updateExplanation()
{
    int shown = -1;
    for (int id = 0; id < schemeButtons.size(); ++id)
        if (schemeButtons[id]->isChecked()) {
            shown = id;
            break;
        }
    if (shown < 0)
        return;
    for (int id = 0; id < explanations.size(); ++id)
        explanations[id]->setVisible(id == shown);
    // Fits the dialog to the explanation now shown, as the texts differ in length.
    adjustSize();
}

// This slot and the six like it are bound by name in buildForm. They ignore the new state, because
// updateExplanation looks for the checked button itself.
void CColorHarmonizerDialog::on_mapToClosestPaletteColor_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeColors_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeByColorRules_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeColorsWithPalette_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeByColorWithPaletteSemblance_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeByColorWithPaletteSemblanceLumem_toggled(bool)
{
    updateExplanation();
}

void CColorHarmonizerDialog::on_harmonizeByColorWithPaletteRGB_toggled(bool)
{
    updateExplanation();
}

// Closes without touching the settings, so the next dialog starts from the choice stored before.
void CColorHarmonizerDialog::on_cancelButton_clicked()
{
    reject();
}

// Stores first, so that the settings already hold the new choice when accept announces the result.
void CColorHarmonizerDialog::on_applyButton_clicked()
{
    storeChoiceInSettings();
    accept();
}
