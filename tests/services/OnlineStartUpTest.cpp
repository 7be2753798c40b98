// The online features as start-up and the start screen run them: the crash report after a
// crash, then what's new and the version check once the start screen is left.
#include "LoopbackSite.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "E2eSupport.h"
#include "StartUp.h"
#include "model/CLumevoraSettings.h"
#include "services/CCrashDetectedDialog.h"
#include "services/CCrashUserInfoDialog.h"
#include "services/CNewVersionDialog.h"
#include "services/CWhatsNewDialog.h"

#include "support/ButtonNamed.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

TEST_F(OnlineTest, AfterACrashTheReportIsSentAndLeavingTheStartScreenShowsNewsOfTheRelease)
{
    // The program's identity places its settings file.
    useProgramIdentity();
    e2e::seedFreshProfile();
    site.useAsProductSite();
    site.setResponse("/crash_report/receive.php", 200, "ok");
    // The answer ends in a newline here and not in the other tests. The wait below looks for a
    // list entry that is exactly "New version: 9.9.9", so the line end must not reach the label.
    site.setResponse("/currentver.txt", 200, "9.9.9\n");
    prepareProgramServices();
    // Created only when absent, so a store that already exists in this process is used again
    // rather than replaced.
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);

    const QString dump =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/fulldump.txt";
    {
        // The block ends the file's life, which closes and flushes it, before the window is given
        // the path.
        QFile file(dump);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Version\nVersion:2.7.2\n");
    }

    QStringList seen;
    // This callback stands for the user. It records what appears in seen and answers it at once,
    // because the code that opened a modal window does not go on until that window is closed.
    ModalAnswerer answerer([&](QWidget* modal) {
        // The start screen can arrive here too. Its title is left out so that the exact comparison
        // of seen below lists only the crash dialogs.
        if (modal != g_splashForm)
            seen << modal->windowTitle();
        if (qobject_cast<CCrashDetectedDialog*>(modal)) {
            buttonNamed(*modal, "Send report")->click();
        } else if (auto* info = qobject_cast<CCrashUserInfoDialog*>(modal)) {
            info->nameEdit()->setText("Ana");
            info->emailEdit()->setText("ana@example.org");
            info->sendButton()->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        } else if (qobject_cast<CWhatsNewDialog*>(modal)) {
            modal->close();
        } else if (auto* update = qobject_cast<CNewVersionDialog*>(modal)) {
            // The label is recorded as well as the title, so that the wait below can tell which
            // version was offered.
            seen << update->versionLabel()->text();
            buttonNamed(*modal, "Nops")->click();
        }
    });
    // The report flow runs inside the window's construction, before the start screen is left.
    auto window = std::make_unique<CRenderWindow>(true, dump, nullptr);
    window->show();
    // The whole list is compared, order included. It therefore also shows that neither the
    // upload's message nor a dialog of the later checks has come while the start screen is still
    // up.
    EXPECT_EQ(seen, QStringList(
                        {"Lumevora – Unexpected Shutdown", "Lumevora – Information for Support"}));
    ASSERT_NE(g_splashForm, nullptr);
    g_splashForm->close();

    // The upload outlives the start screen; its answer and the version's come in either order.
    ASSERT_TRUE(waitUntil([&] {
        return seen.contains("New version: 9.9.9") && seen.contains("Report sent");
    })) << seen.join(" / ").toStdString();
    // What's New needs no wait of its own: it runs inside the start screen's close, which has
    // returned by now.
    EXPECT_TRUE(seen.contains("What's New In Lumevora 2.7.2"));
    // Exactly one request: a report sent twice would fail here just as a missing one would.
    EXPECT_EQ(site.requestsFor("/crash_report/receive.php").size(), 1);
    // A title enters seen before its box is accepted, so the wait above says nothing about the
    // dump. Its removal gets a separate wait.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(dump); })) << "a sent report is removed";
    EXPECT_EQ(site.requestsFor("/currentver.txt").size(), 1);
}

// The same way out as in the test above, but by keyboard and without a crash: the window gets
// false and an empty dump path, so news and version question are all that is expected.
TEST_F(OnlineTest, EscapeOnTheStartScreenStillShowsNewsOfTheReleaseAndChecksTheVersion)
{
    useProgramIdentity();
    e2e::seedFreshProfile();
    site.useAsProductSite();
    site.setResponse("/currentver.txt", 200, "9.9.9");
    prepareProgramServices();
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);

    QStringList seen;
    ModalAnswerer answerer([&](QWidget* modal) {
        // The start screen must be left alone here. The last branch closes whatever it is given,
        // and would close it before the Escape key reaches it.
        if (modal == g_splashForm)
            return;
        seen << modal->windowTitle();
        if (auto* update = qobject_cast<CNewVersionDialog*>(modal)) {
            seen << update->versionLabel()->text();
            buttonNamed(*modal, "Nops")->click();
        } else {
            modal->close();
        }
    });
    auto window = std::make_unique<CRenderWindow>(false, QString(), nullptr);
    window->show();
    ASSERT_NE(g_splashForm, nullptr);
    // A QPointer turns null when its object is deleted, so the last check can tell a deleted start
    // screen from one that is merely hidden.
    QPointer<CSplashForm> splash = g_splashForm;
    QTest::keyClick(splash, Qt::Key_Escape);

    ASSERT_TRUE(waitUntil([&] { return seen.contains("New version: 9.9.9"); }))
        << seen.join(" / ").toStdString();
    // The news has to come before the version question; the other order would put a different
    // title first.
    EXPECT_EQ(seen.first(), "What's New In Lumevora 2.7.2");
    EXPECT_EQ(site.requestsFor("/currentver.txt").size(), 1);
    EXPECT_TRUE(waitUntil([&] { return splash.isNull(); })) << "the start screen goes";
}

// What's New is open when the version question comes over it, as on a normal start: the
// download's Cancel, clicked where the display delivers a click, still ends the download.
TEST_F(OnlineTest, TheUpdateDownloadStartedOverWhatsNewIsCancelled)
{
    useProgramIdentity();
    e2e::seedFreshProfile();
    site.useAsProductSite();
    site.setResponse("/currentver.txt", 200, "9.9.9");
    site.setResponse("/downloadinfo.json", 200, R"({"windows": "Lumevora-9.9.9.run"})");
    SiteResponse stalled;
    // The download must still be running when Cancel is clicked. A completed answer could take the
    // progress dialog away before the watcher finds it.
    stalled.hold = true;
    site.setResponse("/Lumevora-9.9.9.run", stalled);
    prepareProgramServices();
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);

    QPointer<QWidget> whatsNew;
    QStringList boxes;
    // What's New is only remembered, not closed, so the later dialogs open above it. The download
    // button is clicked through a zero timer, so this callback has returned before the download
    // starts.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (qobject_cast<CWhatsNewDialog*>(modal))
            whatsNew = modal; // stays open throughout
        else if (qobject_cast<CNewVersionDialog*>(modal))
            QTimer::singleShot(0, modal->findChild<QPushButton*>("downloadButton"),
                               &QPushButton::click);
        else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->accept();
        }
    });
    // What's New runs its own loop inside the start screen's close: the download is watched,
    // and cancelled, from a timer.
    QPointer<QProgressDialog> progress;
    bool whatsNewOpenAtCancel = false;
    bool cancelClicked = false;
    bool cancelAnswered = false;
    // Counts watcher ticks after the click. At 50 ms a tick, the limit of 200 is passed after
    // about 10 seconds.
    int ticksSinceCancel = 0;
    QTimer watcher;
    // Works in two phases: until the click it looks for the progress dialog, afterwards it waits
    // for that dialog to go and a message box to come, then closes What's New.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!cancelClicked) {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                    if (dialog->isVisible() && dialog->windowHandle() &&
                        dialog->windowHandle()->isExposed())
                        progress = dialog;
            if (!progress)
                return;
            // Noted before the click, since the click may change which windows are open.
            whatsNewOpenAtCancel = whatsNew && whatsNew->isVisible();
            auto* cancel = progress->findChild<QPushButton*>();
            // The click goes to the native window, not straight to the button, so a window blocked
            // by another modal one would not get it. The button's centre is mapped to the dialog's
            // coordinates for that reason.
            QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              cancel->mapTo(progress, cancel->rect().center()));
            cancelClicked = true;
        } else if (whatsNew &&
                   ((progress.isNull() && !boxes.isEmpty()) || ++ticksSinceCancel > 200)) {
            // Closed in any case in the end: a Cancel that did nothing must not hang the run.
            cancelAnswered = progress.isNull();
            whatsNew->close();
        }
    });
    // Has to run before the Escape below: that call does not return while What's New is open, and
    // this timer is what closes it.
    watcher.start(50);
    auto window = std::make_unique<CRenderWindow>(false, QString(), nullptr);
    window->show();
    ASSERT_NE(g_splashForm, nullptr);
    QTest::keyClick(g_splashForm, Qt::Key_Escape);

    EXPECT_TRUE(waitUntil([&] { return cancelClicked && whatsNew.isNull(); }));
    EXPECT_TRUE(cancelAnswered) << "the download ended while What's New was open";
    EXPECT_TRUE(whatsNewOpenAtCancel);
    // One box only: the cancelled download is reported, and reported once. The assertion also
    // guards the index on the next line.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("There was a problem while downloading update file: "));
}
