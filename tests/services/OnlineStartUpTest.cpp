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
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

TEST_F(OnlineTest, AfterACrashTheReportIsSentAndLeavingTheStartScreenShowsNewsOfTheRelease)
{
    // The program's identity places its settings file.
    useProgramIdentity();
    e2e::seedFreshProfile();
    site.useAsProductSite();
    site.setResponse("/crash_report/receive.php", 200, "ok");
    site.setResponse("/currentver.txt", 200, "9.9.9\n");
    prepareProgramServices();
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    CLumevoraSettings::instance->whatsNewFlags.insert("V_2_7_2", true);

    const QString dump =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/fulldump.txt";
    {
        QFile file(dump);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Version\nVersion:2.7.2\n");
    }

    QStringList seen;
    ModalAnswerer answerer([&](QWidget* modal) {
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
            seen << update->versionLabel()->text();
            buttonNamed(*modal, "Nops")->click();
        }
    });
    // The report flow runs inside the window's construction, before the start screen is left.
    auto window = std::make_unique<CRenderWindow>(true, dump, nullptr);
    window->show();
    EXPECT_EQ(seen, QStringList(
                        {"Lumevora – Unexpected Shutdown", "Lumevora – Information for Support"}));
    ASSERT_NE(g_splashForm, nullptr);
    g_splashForm->close();

    // The upload outlives the start screen; its answer and the version's come in either order.
    ASSERT_TRUE(waitUntil([&] {
        return seen.contains("New version: 9.9.9") && seen.contains("Report sent");
    })) << seen.join(" / ").toStdString();
    EXPECT_TRUE(seen.contains("What's New In Lumevora 2.7.2"));
    EXPECT_EQ(site.requestsFor("/crash_report/receive.php").size(), 1);
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(dump); })) << "a sent report is removed";
    EXPECT_EQ(site.requestsFor("/currentver.txt").size(), 1);
}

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
    QPointer<CSplashForm> splash = g_splashForm;
    QTest::keyClick(splash, Qt::Key_Escape);

    ASSERT_TRUE(waitUntil([&] { return seen.contains("New version: 9.9.9"); }))
        << seen.join(" / ").toStdString();
    EXPECT_EQ(seen.first(), "What's New In Lumevora 2.7.2");
    EXPECT_EQ(site.requestsFor("/currentver.txt").size(), 1);
    EXPECT_TRUE(waitUntil([&] { return splash.isNull(); })) << "the start screen goes";
}
