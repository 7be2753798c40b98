// Every dialog of a long operation answers its Cancel, clicked as a user clicks it (through the
// window system, where a window blocked by a modal one takes no click), whichever of the windows
// that may be open beside it is open.
#include "LoopbackSite.h"

#include "CSplashForm.h"
#include "animation/CAnimationExportDialog.h"
#include "animation/CDrawnExporterDialog.h"
#include "colour/CPaletteImporterDialog.h"
#include "model/CLumevoraSettings.h"
#include "services/CPreferencesDialog.h"
#include "services/CUpdater.h"
#include "services/CWhatsNewDialog.h"
#include "services/lessons/CLessonsWidget.h"

#include "support/ButtonNamed.h"
#include "support/NoisePicture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window that may stand open while a long operation runs, opened as the program opens it:
// the modal ones block every window shown before them.
struct OtherWindow
{
    const char* name;
    std::function<QWidget*()> open;
    bool modal;
};

const OtherWindow kOtherWindows[] = {
    {"nothing else", [] { return static_cast<QWidget*>(nullptr); }, false},
    {"What's New", [] { return new CWhatsNewDialog("V_2_7_2", QString(), "News", nullptr); }, true},
    {"Preferences", [] { return new CPreferencesDialog(nullptr); }, true},
    {"the start screen", [] { return new CSplashForm(nullptr); }, true},
    {"the lessons window", [] { return new CLessonsWidget(nullptr); }, false},
};

// Clicks `button` where the display would deliver the click: to its window, which drops it
// while a modal window blocks it.
void clickAsAUser(QPushButton* button)
{
    QWidget* top = button->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(top, button->rect().center()));
    QApplication::processEvents();
}

// A dialog run as exec runs it, without a loop of its own: the newest modal window.
void showAsExec(QDialog* dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

class LongOperations : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        QCoreApplication::setApplicationVersion("2.7.2");
        if (!CLumevoraSettings::instance)
            CLumevoraSettings::createInstance();
    }

    // Runs `operation` (which cancels and says whether it was cancelled) with each other window
    // open, the other window shown first, as at start-up.
    void withEachOtherWindow(const char* operationName, const std::function<bool()>& operation)
    {
        for (const OtherWindow& other : kOtherWindows) {
            std::unique_ptr<QWidget> window(other.open());
            if (window) {
                if (other.modal)
                    window->setWindowModality(Qt::ApplicationModal);
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << other.name;
            }
            EXPECT_TRUE(operation()) << operationName << " with " << other.name << " open";
            window.reset();
            QApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(LongOperations, TheUpdateDownloadIsCancelledWhateverIsOpen)
{
    site.setResponse("/downloadinfo.json", 200, R"({"windows": "files/Lumevora-9.9.9.run"})");
    SiteResponse stalled;
    stalled.hold = true;
    site.setResponse("/files/Lumevora-9.9.9.run", stalled);
    withEachOtherWindow("the update download", [&] {
        QStringList boxes;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                box->accept();
            }
        });
        QPointer<CUpdater> updater = new CUpdater(nullptr);
        updater->checkForUpdates();
        QPointer<QProgressDialog> progress;
        if (!waitUntil([&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                        if (dialog->isVisible())
                            progress = dialog;
                return !progress.isNull();
            }))
            return false;
        clickAsAUser(progress->findChild<QPushButton*>());
        const bool cancelled = waitUntil([&] { return updater.isNull() && progress.isNull(); });
        delete updater.data();
        return cancelled && boxes.size() == 1;
    });
}

TEST_F(LongOperations, ThePaletteImportIsCancelledWhateverIsOpen)
{
    QImage picture = distinctColourNoise(1500);
    withEachOtherWindow("the palette import", [&] {
        CPaletteImporterDialog dialog(&picture, 60, nullptr);
        showAsExec(&dialog);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        clickAsAUser(dialog.findChild<QPushButton*>("importButton"));
        clickAsAUser(dialog.findChild<QPushButton*>("cancelButton"));
        return rejected.count() == 1;
    });
}

TEST_F(LongOperations, TheExportDialogsAreCancelledWhateverIsOpen)
{
    withEachOtherWindow("the image export", [&] {
        CDrawnExporterDialog dialog(nullptr, QDir::temp().filePath("picture.png"), Qt::white,
                                    false);
        showAsExec(&dialog);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QPushButton* cancel = buttonNamed(dialog, "Cancel");
        if (!cancel)
            return false;
        clickAsAUser(cancel);
        return rejected.count() == 1;
    });
    withEachOtherWindow("the animation export", [&] {
        CAnimationExportDialog dialog(nullptr);
        showAsExec(&dialog);
        QSignalSpy finished(&dialog, &QDialog::finished);
        auto* cancel = dialog.findChild<QPushButton*>("cancelButton");
        if (!cancel)
            return false;
        clickAsAUser(cancel);
        return finished.count() == 1;
    });
}
