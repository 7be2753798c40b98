// The settings dialogs as the main window runs them: what OK and Cancel do to the document and
// to the settings store.
#include "DialogWatcher.h"
#include "E2eSupport.h"

#include "CLayoutMetrics.h"
#include "CMainToolBar.h"
#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "tools/CToolFactory.h"

#include "ProgramStart.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Clicks the real button instead of calling accept or reject on the dialog, so the dialog's own
// handling of OK and Cancel is what gets tested. The dialog must contain a button box that has the
// requested button.
void pressButtonBox(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Compares the whole label and returns the first match, or null if no radio button has that text.
// Callers use the result at once, so the text must match the dialog's label exactly.
QRadioButton* radioNamed(QWidget* dialog, const QString& text)
{
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
        if (radio->text() == text)
            return radio;
    return nullptr;
}

} // namespace

TEST(SettingsDialogsInWindow, GridOkChangesTheDocumentAndTheToolBarAndReopensWithIt)
{
    auto window = e2e::startProgram(false);
    CDrawn* document = window->renderArea()->drawn;
    ASSERT_NE(document, nullptr);
    // A known starting value makes both later checks meaningful: Cancel must leave it false and OK
    // must turn it true.
    document->gridEnabled = false;
    DialogWatcher watcher;

    // The answer is registered before the dialog opens, because the checks right after the call
    // need the dialog to be answered already.
    watcher.expect("Grid Settings", [](QWidget* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        radioNamed(dialog, "1/4")->setChecked(true);
        pressButtonBox(dialog, QDialogButtonBox::Cancel);
    });
    window->showGridSettingsDialog();
    EXPECT_FALSE(document->gridEnabled);

    watcher.expect("Grid Settings", [](QWidget* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        // The spin boxes are told apart by child order alone: index 0 is the width and index 1 the
        // height, as the QSize(40, 30) check below confirms.
        auto spins = dialog->findChildren<QSpinBox*>();
        spins[0]->setValue(40);
        spins[1]->setValue(30);
        radioNamed(dialog, "1/4")->setChecked(true);
        pressButtonBox(dialog, QDialogButtonBox::Ok);
    });
    window->showGridSettingsDialog();
    EXPECT_TRUE(document->gridEnabled);
    EXPECT_EQ(document->gridSize, QSize(40, 30));
    // The choice "1/4" is stored as its divisor, 4.0, and not as 0.25.
    EXPECT_EQ(document->snapScale, 4.0);
    EXPECT_TRUE(window->mainToolBar()->m_gridButton->isChecked());

    // Starts false, so a dialog that never opens fails the check too.
    bool reopenedWithValues = false;
    watcher.expect("Grid Settings", [&reopenedWithValues](QWidget* dialog) {
        auto spins = dialog->findChildren<QSpinBox*>();
        reopenedWithValues = dialog->findChild<QCheckBox*>()->isChecked() &&
                             spins[0]->value() == 40 && spins[1]->value() == 30 &&
                             radioNamed(dialog, "1/4")->isChecked();
        pressButtonBox(dialog, QDialogButtonBox::Cancel);
    });
    window->showGridSettingsDialog();
    EXPECT_TRUE(reopenedWithValues);
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}

TEST(SettingsDialogsInWindow, PreferencesOkStoresThePageAndCancelNothing)
{
    auto window = e2e::startProgram(false);
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    settings->setDrawPageDottedContour(true);
    DialogWatcher watcher;

    // The returned handler runs after this lambda has returned, so it copies the button instead of
    // referring to the parameter.
    auto untickContour = [](QDialogButtonBox::StandardButton button) {
        return [button](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("drawPageDottedContoursCheckBox")->setChecked(false);
            pressButtonBox(dialog, button);
        };
    };
    watcher.expect("Preferences", untickContour(QDialogButtonBox::Cancel));
    window->onPreferencesActionTriggered();
    EXPECT_TRUE(settings->drawPageDottedContour());

    watcher.expect("Preferences", untickContour(QDialogButtonBox::Ok));
    window->onPreferencesActionTriggered();
    EXPECT_FALSE(settings->drawPageDottedContour());
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}
