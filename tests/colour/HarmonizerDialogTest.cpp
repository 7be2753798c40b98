/*
 * Checks that the harmonizer dialog opens on the scheme kept in the settings, explains the chosen
 * scheme and stores the choice when it is applied. Each dialog reads the settings as it is built,
 * so they are written before it. The last test looks at painted pixels, to prove that the user can
 * see which scheme is chosen.
 */
#include "colour/CColorHarmonizerDialog.h"
#include "colour/ColorHarmony.h"
#include "model/CLumevoraSettings.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Returns the number of the first explanation not hidden, or 0. isHidden() is used because
// isVisible() is false for every child of a dialog that has not been shown.
int visibleExplanation(CColorHarmonizerDialog& dialog)
{
    for (int i = 1; i <= 7; ++i)
        if (!dialog.findChild<QLabel*>(QString("explanation%1").arg(i))->isHidden())
            return i;
    return 0;
}

} // namespace

TEST(HarmonizerDialog, OpensOnTheStoredChoiceAndStoresTheApplied)
{
    CLumevoraSettings settings;
    // The sub-option is read according to the scheme: 1 under scheme 2 means Complementary.
    // Options outside the known schemes, -1 and 9, fall back to scheme 4.
    const struct
    {
        int option;
        int sub;
        int scheme;
        int rule;
        int variant;
        int tab;
    } cases[] = {
        {4, 0, 4, Analogous, Lumem1, 1},  {2, 1, 2, Complementary, Lumem1, 0},
        {5, 2, 5, Analogous, Lumem1, 1}, // a sub-option the dialog never writes
        {-1, 0, 4, Analogous, Lumem1, 1}, {9, 0, 4, Analogous, Lumem1, 1}, // a hand-edited file
    };
    for (const auto& c : cases) {
        settings.setDefaultHarmonizerOption(c.option);
        settings.setDefaultHarmonizerSubOption(c.sub);
        CColorHarmonizerDialog dialog(nullptr);
        EXPECT_EQ(dialog.scheme(), c.scheme) << c.option;
        EXPECT_EQ(dialog.colorRule(), c.rule) << c.option;
        EXPECT_EQ(dialog.lumaVariant(), c.variant) << c.option;
        EXPECT_EQ(dialog.findChild<QTabWidget*>("tabWidget")->currentIndex(), c.tab) << c.option;
        // Schemes count from 0 and the explanation labels from 1.
        EXPECT_EQ(visibleExplanation(dialog), c.scheme + 1) << c.option;
    }

    settings.setDefaultHarmonizerOption(5);
    settings.setDefaultHarmonizerSubOption(1);
    CColorHarmonizerDialog dialog(nullptr);
    dialog.findChild<QRadioButton*>("harmonizeColors")->setChecked(true);
    EXPECT_EQ(visibleExplanation(dialog), 2);
    dialog.findChild<QPushButton*>("applyButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.defaultHarmonizerOption(), 1);
    EXPECT_EQ(settings.defaultHarmonizerSubOption(), 1); // kept for schemes without one
}

TEST(HarmonizerDialog, OnlyTheChosenSchemesCircleCarriesTheDot)
{
    CLumevoraSettings settings;
    settings.setDefaultHarmonizerOption(1);
    CColorHarmonizerDialog dialog(nullptr);
    dialog.show();
    // Asks the style where the button's circle lies and returns the lightness of its centre: dark
    // with a dot, light without.
    auto centreOfIndicator = [](QRadioButton* button) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        return button->grab().toImage().pixelColor(indicator.center()).lightness();
    };
    auto* tabs = dialog.findChild<QTabWidget*>("tabWidget");
    int looked = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Only the current tab's page is laid out and shown, so each is brought to the front
        // before its buttons are looked at.
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        for (QRadioButton* button : tabs->widget(tab)->findChildren<QRadioButton*>()) {
            const std::string name = button->objectName().toStdString();
            if (button->isChecked())
                EXPECT_LT(centreOfIndicator(button), 64) << name;
            else
                EXPECT_GT(centreOfIndicator(button), 192) << name;
            ++looked;
        }
    }
    // Without this a dialog whose buttons were not found would pass.
    EXPECT_GE(looked, 7);
}
