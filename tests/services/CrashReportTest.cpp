/*
 * Drives the crash report dialogs and the upload behind them against a web server inside the test
 * process. ModalAnswerer objects play the user: they fill in and click each dialog as it opens, so
 * they must exist before the call that opens it. The upload runs on after that call returns, so
 * tests wait for uploadFinished before they look at the message boxes and at the requests the
 * server recorded. Other tests check the input rules, the JSON and the look of the dialogs without
 * any server.
 */
#include "LoopbackSite.h"

#include "services/CCrashDetectedDialog.h"
#include "services/CCrashReporter.h"
#include "services/CCrashUserInfoDialog.h"
#include "services/SiteReply.h"

#include "support/ButtonNamed.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

const QByteArray kEndpoint = "/crash_report/receive.php";

QString writeDump(const QByteArray& text)
{
    // The path is the same on each call, so a new dump replaces the one before. The file's name
    // matters too: the upload is expected to carry it as "fulldump.txt".
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/fulldump.txt";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// What a user meets: each message box's title and text, answered with OK.
struct ShownBoxes
{
    QStringList titles;
    QStringList texts;
    // Modals other than message boxes are left alone, so this can run beside a second answerer
    // that handles the dialogs. The lambda holds this, so the struct must stay where it was made,
    // and the lists stand before the answerer so that they outlive it.
    ModalAnswerer answerer{[this](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            titles << box->windowTitle();
            texts << box->text();
            box->accept();
        }
    }};
};

using CrashReport = OnlineTest;

} // namespace

TEST(CrashUserInfoDialog, SendNeedsANameAndAWholeAddress)
{
    struct Case
    {
        const char* name;
        const char* email;
        bool sendable;
    };
    const Case cases[] = {
        {"Ana", "ana@example.org", true},   {"  Ana ", "  ana@example.org  ", true},
        {"   ", "ana@example.org", false},  {"Ana", "ana@example", false},
        {"Ana", "ana@@example.org", false}, {"Ana", "ana@ex@ample.org", false},
        {"Ana", "an a@example.org", false}, {"Ana", "", false},
    };
    CCrashUserInfoDialog dialog;
    for (const Case& c : cases) {
        EXPECT_EQ(CCrashUserInfoDialog::isSendable(c.name, c.email), c.sendable)
            << c.name << " / " << c.email;
        // Typing into either field repeats the check.
        dialog.nameEdit()->setText(c.name);
        dialog.emailEdit()->setText(c.email);
        EXPECT_EQ(dialog.sendButton()->isEnabled(), c.sendable) << c.name << " / " << c.email;
    }
    dialog.emailEdit()->setText("ana@example.org");
    // The loop ended with the name "Ana" and an empty address. The line above makes the form
    // complete, so emptying the name has to turn an enabled button off again.
    dialog.nameEdit()->setText("");
    EXPECT_FALSE(dialog.sendButton()->isEnabled());
}

TEST(CrashReporter, InfoIsCompactJsonWithDescriptionFirst)
{
    // The bytes are compared whole, so the keys must stand in alphabetical order without spaces
    // between them, and an empty description is still sent as a key.
    EXPECT_EQ(CCrashReporter::infoJson("Ana", "ana@example.org", ""),
              QByteArray(R"({"description":"","email":"ana@example.org","name":"Ana"})"));
}

TEST_F(CrashReport, TheFlowPostsTheUsersDetailsAndTheDumpAndSaysReportSent)
{
    site.setResponse(kEndpoint, 200, "thanks");
    const QString dump = writeDump("Windows Version\nVersion:2.7.2\n===== lumevoracrash_x.log");
    CCrashReporter reporter(dump, nullptr);
    QSignalSpy finished(&reporter, &CCrashReporter::uploadFinished);

    QStringList dialogs;
    ShownBoxes boxes;
    // Handles the two dialogs while boxes answers the message box that follows. The details are
    // typed with spaces around them to show that they are trimmed before sending.
    ModalAnswerer flow([&](QWidget* modal) {
        dialogs << modal->windowTitle();
        if (qobject_cast<CCrashDetectedDialog*>(modal)) {
            buttonNamed(*modal, "Send report")->click();
        } else if (auto* info = qobject_cast<CCrashUserInfoDialog*>(modal)) {
            info->nameEdit()->setText("  Ana Lima ");
            info->emailEdit()->setText(" ana@example.org");
            info->descriptionEdit()->setPlainText("  I pressed F5\nthen it closed  ");
            info->sendButton()->click();
        }
    });
    // True means only that the user agreed to send. The result of the upload comes later, through
    // uploadFinished.
    ASSERT_TRUE(reporter.runCrashReportFlow(nullptr));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));

    // Only the first two titles are compared, because this answerer may also be called for the
    // result box.
    EXPECT_EQ(dialogs.mid(0, 2), QStringList({"Lumevora – Unexpected Shutdown",
                                              "Lumevora – Information for Support"}));
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    EXPECT_EQ(finished.at(0).at(1).toString(), QString("OK"));
    EXPECT_EQ(boxes.titles, QStringList({"Report sent"}));
    EXPECT_TRUE(boxes.texts.value(0).startsWith("Error report sent successfully!\n\n"));

    const QList<SiteRequest> posts = site.requestsFor(kEndpoint);
    // One post and no more: a report must not be sent twice.
    ASSERT_EQ(posts.size(), 1);
    const SiteRequest& post = posts[0];
    EXPECT_EQ(post.method, QByteArray("POST"));
    EXPECT_TRUE(post.encrypted);
    EXPECT_TRUE(post.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(post.headers.value("accept-language"), QByteArray("pt-BR,pt;q=0.9,en;q=0.8"));
    EXPECT_TRUE(post.headers.value("user-agent").startsWith("Mozilla/5.0 (X11; Linux x86_64)"));
    EXPECT_TRUE(post.body.contains(
        "Content-Disposition: form-data; name=\"info\"; filename=\"info.json\""));
    // In this raw string \n is a backslash and an n, as JSON writes a line break. The break inside
    // the description is kept, while the spaces at its ends are gone.
    EXPECT_TRUE(post.body.contains(
        R"({"description":"I pressed F5\nthen it closed","email":"ana@example.org","name":"Ana Lima"})"));
    EXPECT_TRUE(post.body.contains(
        "Content-Disposition: form-data; name=\"dump\"; filename=\"fulldump.txt\""));
    EXPECT_TRUE(post.body.contains("Version:2.7.2\n===== lumevoracrash_x.log"));
}

TEST_F(CrashReport, OnlyA2xxAnswerCountsAsSent)
{
    struct Case
    {
        int status; // 0: nobody listens
        const char* why;
    };
    // The redirect has to end as a failure too, rather than be followed or taken for an answer.
    const Case cases[] = {
        {404, "missing page"}, {500, "server error"}, {301, "redirect"}, {0, "no server"}};
    const QString dump = writeDump("report");
    for (const Case& c : cases) {
        // Each case gets a server of its own, since the last one closes it to have the connection
        // refused. It must become the product site before the report is posted.
        LoopbackSite target;
        target.setResponse(kEndpoint, c.status, "page");
        if (c.status == 0)
            target.close();
        target.useAsProductSite();
        CCrashReporter reporter(dump, nullptr);
        QSignalSpy finished(&reporter, &CCrashReporter::uploadFinished);
        ShownBoxes boxes;
        // Posts directly, without the two dialogs, so the only modal to answer is the result box.
        reporter.postCrashReport("Ana", "ana@example.org", "");
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; })) << c.why;
        EXPECT_FALSE(finished.at(0).at(0).toBool()) << c.why;
        EXPECT_EQ(boxes.titles, QStringList({"Submission failed"})) << c.why;
        EXPECT_TRUE(
            boxes.texts.value(0).startsWith("Unable to send the error report at this time.\n\n"))
            << c.why;
        EXPECT_FALSE(finished.at(0).at(1).toString().isEmpty()) << c.why;
    }
}

// A site that takes the report and then says nothing is left, in words, and the connection is
// closed while the box that says so is open, not once it is answered. A site that answers only
// once a large report has gone out over a slow line is waited for: a report handed over whole
// still lies in the system's buffers, unseen by the program, until the line has taken it.
TEST_F(CrashReport, ASilentSiteIsLeftButASlowOneIsWaitedFor)
{
    struct Case
    {
        const char* why;
        int dumpBytes;
        bool silent;
        const char* box;
    };
    // The silent text stops at "for " because the length of the wait follows it.
    const Case cases[] = {
        {"silent", 6, true,
         "Unable to send the error report at this time.\n\nThe site sent nothing "
         "for "},
        {"slow", 4000, false, "Error report sent successfully!"},
    };
    const int savedLimit = siteSilenceLimitMs();
    // The function returns a reference to a setting shared by the whole process. One second keeps
    // the silent case short, and the saved value is put back after the loop.
    siteSilenceLimitMs() = 1000;
    for (const Case& c : cases) {
        LoopbackSite target;
        target.useAsProductSite();
        SiteResponse answer;
        answer.body = "thanks";
        answer.hold = c.silent;
        // Two and a half times the limit set above. The slow case therefore passes only if the
        // reporter waits longer than the bare 1000 ms for its 4000-byte report.
        answer.answerAfterMs = 2500;
        target.setResponse(kEndpoint, answer);
        CCrashReporter reporter(writeDump(QByteArray(c.dumpBytes, 'r')), nullptr);
        QSignalSpy finished(&reporter, &CCrashReporter::uploadFinished);
        QStringList texts;
        bool leftWhileShown = false;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            texts << box->text();
            // Waits inside the answerer, while the box is still open, for up to 5 seconds.
            // Accepting first would let a connection that closes only after the answer pass as
            // well.
            leftWhileShown = waitUntil([&] { return target.openConnections() == 0; }, 5000);
            box->accept();
        });
        reporter.postCrashReport("Ana", "ana@example.org", "");
        EXPECT_TRUE(waitUntil([&] { return finished.count() == 1; }, 20000)) << c.why;
        EXPECT_EQ(target.requestsFor(kEndpoint).size(), 1) << c.why;
        ASSERT_EQ(texts.size(), 1) << c.why;
        EXPECT_TRUE(texts[0].startsWith(c.box)) << texts[0].toStdString();
        // value() gives false when no signal came, where at() would stop the program, so the
        // checks after it still run.
        EXPECT_EQ(finished.value(0).value(0).toBool(), !c.silent) << c.why;
        EXPECT_TRUE(leftWhileShown) << c.why << ": the connection stayed open behind the box";
    }
    siteSilenceLimitMs() = savedLimit;
}

TEST_F(CrashReport, DecliningEitherDialogSendsNothing)
{
    // Each round stops at a different dialog. "Don’t send now" refuses the first one, while
    // "Cancel" goes through it with "Send report" and refuses the second.
    for (const char* decline : {"Don’t send now", "Cancel"}) {
        CCrashReporter reporter(writeDump("report"), nullptr);
        QSignalSpy finished(&reporter, &CCrashReporter::uploadFinished);
        ModalAnswerer flow([&](QWidget* modal) {
            if (qobject_cast<CCrashDetectedDialog*>(modal))
                buttonNamed(*modal, QString(decline) == "Cancel" ? "Send report" : decline)
                    ->click();
            else if (qobject_cast<CCrashUserInfoDialog*>(modal))
                buttonNamed(*modal, decline)->click();
        });
        EXPECT_FALSE(reporter.runCrashReportFlow(nullptr)) << decline;
        // Lets events that are already queued run, so that an upload started by mistake could show
        // itself before the count is checked.
        QApplication::processEvents();
        EXPECT_EQ(finished.count(), 0) << decline;
    }
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST(CrashDetectedDialog, ClosingTheWindowIsDontSend)
{
    CCrashDetectedDialog dialog;
    // Closes the window as its title bar would, without pressing either button.
    ModalAnswerer closer([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.sendReport());
}

TEST(CrashDialogs, TheRuleUnderTheHeadingIsDrawnInItsGrey)
{
    CCrashDetectedDialog detected;
    CCrashUserInfoDialog userInfo;
    for (QDialog* dialog : {static_cast<QDialog*>(&detected), static_cast<QDialog*>(&userInfo)}) {
        // The layout places the rule when the dialog is shown. Before that its geometry would not
        // point at the drawn line.
        dialog->show();
        QFrame* rule = nullptr;
        for (QFrame* frame : dialog->findChildren<QFrame*>())
            if (frame->frameShape() == QFrame::HLine)
                rule = frame;
        ASSERT_NE(rule, nullptr);
        const QImage picture = dialog->grab().toImage();
        // The geometry is in the coordinates of the rule's parent, so this finds the right pixel
        // as long as the rule sits directly on the dialog and the picture is not scaled.
        const QPoint middle = rule->geometry().center();
        EXPECT_EQ(picture.pixelColor(middle), QColor(0x45, 0x47, 0x5a));
    }
}
