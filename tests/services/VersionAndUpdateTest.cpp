/*
 * Exercises the version check, the new version dialog, the update download and the signature check
 * against a loopback site that plays the product's server. An update test publishes a descriptor,
 * a file and its signature there, starts a CUpdater and lets a ModalAnswerer press the buttons of
 * the boxes while waitUntil waits for the end. Replaced hooks record the save offer, the launch
 * and the quit, which makes their order visible. The hooks, the silence limit and the key setting
 * outlive a single run, so code that changes them has to put them back or set them afresh.
 */
#include "LoopbackSite.h"

#include "services/CNewVersionDialog.h"
#include "services/CUpdater.h"
#include "services/CVersionChecker.h"
#include "services/SiteReply.h"
#include "services/UpdateSignature.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

// A file that can't be opened reads as empty, so comparing with non-empty content also proves that
// the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Updates : public OnlineTest
{
protected:
    // Gives each test the same start: version 2.7.2, no earlier downloads and the matching public
    // key. The download folder itself is removed, so a test that places a file there must create
    // the folder first.
    void SetUp() override
    {
        OnlineTest::SetUp();
        QCoreApplication::setApplicationVersion("2.7.2");
        QDir(downloads()).removeRecursively();
        setSetting(updatePublicKeyKey(), TestPki::instance().publicKeyPath());
    }
};

// The version the checker hands on for a reply, or "(none)".
QString checkedVersion()
{
    // The checker deletes itself when it is done, so the QPointer turning null is the sign that
    // the check has ended, with or without a version. The spy is attached before the wait and
    // keeps what it recorded after the checker is gone.
    QPointer<CVersionChecker> checker = new CVersionChecker(nullptr);
    QSignalSpy announced(checker.data(), &CVersionChecker::onVersion);
    EXPECT_TRUE(waitUntil([&] { return checker.isNull(); })) << "the checker deletes itself";
    return announced.isEmpty() ? QString("(none)") : announced.at(0).at(0).toString();
}

} // namespace

TEST_F(Updates, VersionCheckAsksOverPlainHttpAndHandsOnTheTrimmedVersion)
{
    struct Case
    {
        int status;
        QByteArray body;
        const char* expected;
    };
    // The explicit length 13 keeps the zero byte and the seven characters after it in the body;
    // the version must stop at the zero. The bytes E9 74 E9 are not valid UTF-8 and must come back
    // as two accented letters around a t, so the reply is read as Latin-1. With status 404, 301 or
    // 500 even a well-formed body gives no version.
    const Case cases[] = {
        {200, "9.9.9", "9.9.9"},
        {200, " 2.7.3\r\n", "2.7.3"},
        {200, QByteArray("3.0.0\0garbage", 13), "3.0.0"},
        {200, "\xe9t\xe9", "\u00e9t\u00e9"},
        {200, "", "(none)"},
        {200, "\n", "(none)"},
        {200, QByteArray(4 << 20, '9'), "(none)"}, // far too long for a version
        {404, "9.9.9", "(none)"},
        {301, "9.9.9", "(none)"},
        {500, "9.9.9", "(none)"},
    };
    for (const Case& c : cases) {
        site.setResponse("/currentver.txt", c.status, c.body);
        // Only the first 40 bytes go into the failure message, since one body is 4 MiB long.
        EXPECT_EQ(checkedVersion(), QString::fromUtf8(c.expected)) << c.body.left(40).constData();
    }
    // Exactly one request per case shows that a refused reply is not asked for again. It also
    // guarantees that the list has a last entry to look at.
    ASSERT_EQ(site.requestsFor("/currentver.txt").size(), int(std::size(cases)));
    const SiteRequest& request = site.requests().last();
    EXPECT_FALSE(request.encrypted);
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.headers.value("user-agent"), QByteArray("Mozilla Firefox"));
}

TEST_F(Updates, VersionCheckWithoutAServerIsSilent)
{
    // With nobody listening the checker must still delete itself, because checkedVersion waits for
    // exactly that.
    site.close();
    EXPECT_EQ(checkedVersion(), QString("(none)"));
}

TEST(NewVersionDialog, OpensOnlyForAnotherVersionAndShowsItsTextAsPlainText)
{
    QCoreApplication::setApplicationVersion("2.7.2");
    QStringList shown;
    QString message;
    // The dialog is read and closed while showNewVersionDialog runs, which is why the list can be
    // checked straight after each call.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<CNewVersionDialog*>(modal)) {
            shown << dialog->windowTitle() + " | " + dialog->versionLabel()->text();
            EXPECT_EQ(dialog->versionLabel()->textFormat(), Qt::PlainText);
            message = dialog->messageLabel()->text();
            modal->close();
        }
    });
    // The running version and an empty one must both open nothing.
    showNewVersionDialog("2.7.2", nullptr);
    showNewVersionDialog("", nullptr);
    EXPECT_TRUE(shown.isEmpty());

    // Markup in the version tests both labels: the plain text label shows it unchanged, while the
    // rich text message must carry it escaped, with < as &lt;.
    showNewVersionDialog("<img src=x>9", nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QString("New version on the block! | New version: <img src=x>9"));
    EXPECT_TRUE(message.startsWith("Your Lumevora current version is <b>2.7.2</b>. But, there is "
                                   "a new Lumevora version, <b>&lt;img src=x&gt;9</b> , available"))
        << message.toStdString();
}

namespace {

// Runs one update from the descriptor on, answering every box; returns the boxes' texts.
struct UpdateRun
{
    QStringList boxes;
    QStringList events;
    // Applies only to boxes that offer Yes; the others are answered with OK.
    bool answerYes = true;
    // What the save hook returns; false stands for a user who cancels the save offer.
    bool saveAccepted = true;
    QByteArray signedData; // what the published signature covers; the file itself by default
    bool publishSignature = true;
    int descriptorStatus = 200;
    QByteArray served = "/files/Lumevora-9.9.9.run"; // the file's path as the request names it

    // Publishes the three replies, swaps the hooks, runs one updater to its end and puts the hooks
    // back. Fields such as signedData or served must be set before the call, as they are read
    // while the site is being filled.
    void run(LoopbackSite& site, const QByteArray& descriptor, const QByteArray& file)
    {
        site.setResponse("/downloadinfo.json", descriptorStatus, descriptor);
        site.setResponse(served, 200, file);
        if (publishSignature)
            site.setResponse(served + ".sig", 200,
                             TestPki::instance().sign(signedData.isNull() ? file : signedData));
        else
            site.setResponse(served + ".sig", 404, "");
        // The hooks are shared by the whole process and the new ones point to this object, so they
        // are copied here and restored before the run returns.
        CUpdaterHooks saved = CUpdater::hooks();
        CUpdaterHooks& hooks = CUpdater::hooks();
        hooks.offerToSave = [this] {
            events << "save offer";
            return saveAccepted;
        };
        // Copied before the hook is replaced; the recording version passes the call on to it, so
        // the downloaded file really starts. Reading the hook inside the lambda would make it call
        // itself.
        const auto launch = saved.launch;
        hooks.launch = [this, launch](const QString& program, const QString& folder) {
            events << "launch " + QFileInfo(program).fileName();
            return launch(program, folder);
        };
        // The quit is only noted, so the test program carries on.
        hooks.quit = [this] {
            events << "quit";
        };
        ModalAnswerer answerer([this](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->windowTitle() + ": " + box->text();
                box->button(box->standardButtons() & QMessageBox::Yes
                                ? (answerYes ? QMessageBox::Yes : QMessageBox::No)
                                : QMessageBox::Ok)
                    ->click();
            }
        });
        QPointer<CUpdater> updater = new CUpdater(nullptr);
        updater->checkForUpdates();
        // An "Error" box ends the run; after some the updater stays idle until its parent goes.
        EXPECT_TRUE(waitUntil([&] {
            // A refused install is titled "Update error", which does not begin with "Error: ", so
            // in that case the run goes on waiting for the updater to delete itself.
            return updater.isNull() || (!boxes.isEmpty() && boxes.last().startsWith("Error: "));
        }));
        QApplication::processEvents();
        // The pointer is null if the updater has already deleted itself, which makes this a no-op;
        // otherwise it removes the one left idle.
        delete updater.data();
        CUpdater::hooks() = saved;
    }
};

// The "windows" entry is the one the tests expect to be used. Its relative path is requested as
// /files/Lumevora-9.9.9.run, and only the last part becomes the local file name.
const QByteArray kDescriptor = R"({"windows": "files/Lumevora-9.9.9.run", "mac": "x.dmg"})";

// Builds a shell script that writes the marker file, so the marker's existence proves that the
// download was executed. The quotes keep a path with spaces in one piece.
QByteArray installerWriting(const QString& marker)
{
    return "#!/bin/sh\necho installed > '" + QFile::encodeName(marker) + "'\n";
}

} // namespace

TEST_F(Updates, ASignedUpdateRunsAfterTheSaveOfferAndTheProgramQuits)
{
    const QString marker = QDir::temp().filePath("installer-ran");
    UpdateRun update;
    update.run(site, kDescriptor, installerWriting(marker));

    const QString local = downloads() + "/Lumevora-9.9.9.run";
    EXPECT_EQ(update.boxes, QStringList({"Lumevora Update: Update download is done. Would you "
                                         "like to install it now?"}));
    // The order matters: the document is offered for saving before the installer starts, and the
    // program quits only after the launch.
    EXPECT_EQ(update.events, QStringList({"save offer", "launch Lumevora-9.9.9.run", "quit"}));
    EXPECT_EQ(readFile(local), installerWriting(marker));
    EXPECT_TRUE(QFileInfo(local).isExecutable());
    // The installer is a process of its own and may still be running when the update run returns,
    // hence the wait.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); })) << "the installer ran";
    // value(0) gives a default request if none was made, so a missing request fails the checks
    // below instead of reading past the list.
    const SiteRequest descriptor = site.requestsFor("/downloadinfo.json").value(0);
    EXPECT_TRUE(descriptor.encrypted);
    EXPECT_EQ(descriptor.headers.value("user-agent"), QByteArray("Mozilla/5.0 (Qt Updater)"));
    EXPECT_TRUE(site.requestsFor("/files/Lumevora-9.9.9.run").value(0).encrypted);
}

TEST_F(Updates, AnUpdateThatFailsItsCheckNeverRuns)
{
    const QString marker = QDir::temp().filePath("should-not-run");
    const QString local = downloads() + "/Lumevora-9.9.9.run";
    const QString refused =
        "Update error: There was an error whe tryed to run update file: " + local;
    struct Case
    {
        const char* why;
        std::function<void(UpdateRun&)> prepare;
    };
    // Each case breaks one part of the check: the signature covers other bytes, the key setting is
    // empty, or the key belongs to another pair.
    const Case cases[] = {
        {"altered file",
         [](UpdateRun& u) {
             u.signedData = "the file as it was published";
         }},
        {"no key configured",
         [](UpdateRun&) {
             setSetting(updatePublicKeyKey(), "");
         }},
        {"another key",
         [](UpdateRun&) {
             setSetting(updatePublicKeyKey(), TestPki::instance().otherPublicKeyPath());
         }},
    };
    for (const Case& c : cases) {
        // Two of the cases replace the key setting, so it is set back before each pass.
        setSetting(updatePublicKeyKey(), TestPki::instance().publicKeyPath());
        // An executable file of that name, left by an earlier update, lends it no bits.
        QDir().mkpath(downloads());
        QFile earlier(local);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        earlier.setPermissions(earlier.permissions() | QFileDevice::ExeOwner);
        UpdateRun update;
        c.prepare(update);
        update.run(site, kDescriptor, installerWriting(marker));
        // Box 0 is the install question, answered with Yes, so the refusal is box 1.
        EXPECT_EQ(update.boxes.value(1), refused) << c.why;
        // Not even the save offer may appear: the signature is checked before the user is asked to
        // save.
        EXPECT_TRUE(update.events.isEmpty()) << c.why << update.events.join(", ").toStdString();
        EXPECT_FALSE(QFileInfo(local).isExecutable()) << c.why;
        QFile::remove(local);
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(Updates, AMissingSignatureIsAnUpdateError)
{
    UpdateRun update;
    update.publishSignature = false;
    update.run(site, kDescriptor, "binary");
    // The question and the refusal; the size is asserted first because the next line indexes the
    // second box.
    ASSERT_EQ(update.boxes.size(), 2);
    EXPECT_TRUE(update.boxes[1].startsWith("Update error: "));
    EXPECT_TRUE(update.events.isEmpty());
}

TEST_F(Updates, CancellingTheSaveOfferCancelsTheInstall)
{
    UpdateRun update;
    update.saveAccepted = false;
    update.run(site, kDescriptor, "binary");
    // A cancelled save ends the install at that point, so neither a launch nor a quit follows.
    EXPECT_EQ(update.events, QStringList({"save offer"}));
    EXPECT_EQ(update.boxes.size(), 1) << "the question only, no error";
}

TEST_F(Updates, AnsweringNoKeepsTheDownloadAndRunsNothing)
{
    UpdateRun update;
    update.answerYes = false;
    update.run(site, kDescriptor, "binary");
    EXPECT_TRUE(update.events.isEmpty());
    // Declining leaves the finished download in place.
    EXPECT_EQ(readFile(downloads() + "/Lumevora-9.9.9.run"), QByteArray("binary"));
}

TEST_F(Updates, AnUpdateFileNameIsDecodedOnceAndKeptAsItsLocalName)
{
    struct Case
    {
        QByteArray descriptor;
        QByteArray request;
        const char* local;
    };
    const Case cases[] = {
        {R"({"windows": "lumevora update.run"})", "/lumevora%20update.run", "lumevora update.run"},
        {R"({"windows": "lumevora%20update.run"})", "/lumevora%20update.run",
         "lumevora update.run"},
        {R"({"windows": "a%2541.run"})", "/a%2541.run", "a%41.run"},
        {R"({"windows": "lumevora-\u00e9t\u00e9.run"})", "/lumevora-%C3%A9t%C3%A9.run",
         "lumevora-\u00e9t\u00e9.run"},
        {R"({"windows": "lumevora-%C3%A9t%C3%A9.run"})", "/lumevora-%C3%A9t%C3%A9.run",
         "lumevora-\u00e9t\u00e9.run"},
    };
    for (const Case& c : cases) {
        UpdateRun update;
        update.served = c.request;
        // Only the names matter here, so the install is declined.
        update.answerYes = false;
        update.run(site, c.descriptor, "binary");
        EXPECT_EQ(update.boxes, QStringList({"Lumevora Update: Update download is done. Would you "
                                             "like to install it now?"}))
            << c.descriptor.constData();
        EXPECT_EQ(readFile(downloads() + "/" + c.local), QByteArray("binary"))
            << c.descriptor.constData();
        // Several cases share a local name, and a file left from one would let the next pass
        // without a download.
        QFile::remove(downloads() + "/" + c.local);
    }
}

TEST_F(Updates, BadDescriptorsNameNoFileAndWriteNothing)
{
    struct Case
    {
        int status;
        QByteArray descriptor;
        const char* box;
    };
    const char* const noFile = "Error: No update files found for this platform";
    // A path is refused if it climbs with .., whether plain or encoded, if it is absolute or names
    // another host, or if it holds a backslash, a zero byte or an encoded slash. The encoded slash
    // is refused even in files%2fx.run, which climbs nowhere. The padded descriptor is valid JSON
    // of over 2 MiB, so its size alone must stop it. Network failures are compared by their
    // beginning, as the rest of the text may vary.
    const Case cases[] = {
        {200, "{}", noFile},
        {200, R"({"windows": 5})", noFile},
        {200, R"({"windows": ""})", noFile},
        {200, R"({"windows": "../.bashrc"})", noFile},
        {200, R"({"windows": "files/../../x"})", noFile},
        {200, R"({"windows": "files/%2e%2e/%2e%2e/x"})", noFile},
        {200, R"({"windows": "/etc/passwd"})", noFile},
        {200, R"({"windows": "https://elsewhere.invalid/x.run"})", noFile},
        {200, R"({"windows": "//elsewhere.invalid/x.run"})", noFile},
        {200, R"({"windows": "files\\..\\x"})", noFile},
        {200, R"({"windows": "files/"})", noFile},
        {200, R"({"windows": "evil.run%00.txt"})", noFile},
        {200, R"({"windows": "files%2F..%2Fx.run"})", noFile},
        {200, R"({"windows": "files%2fx.run"})", noFile},
        {200, R"({"windows": "files%5Cx.run"})", noFile},
        {200, R"({"windows": "%2E%2E/x.run"})", noFile},
        {200, "[]", "Error: Error parsing update JSON"},
        {200, "not json", "Error: Error parsing update JSON"},
        {404, "{}", "Error: There was a problem while downloading update file: "},
        {200, "{\"windows\": \"x.run\", \"pad\": \"" + QByteArray(2 << 20, 'x') + "\"}",
         "Error: There was a problem while downloading update file: the update descriptor is "
         "larger than 1 MB"},
        {301, R"({"windows": "files/Lumevora-9.9.9.run"})",
         "Error: There was a problem while downloading update file: "},
    };
    const QString home = QDir::homePath();
    for (const Case& c : cases) {
        UpdateRun update;
        update.descriptorStatus = c.status;
        update.run(site, c.descriptor, "binary");
        ASSERT_EQ(update.boxes.size(), 1) << c.descriptor.constData();
        EXPECT_TRUE(update.boxes[0].startsWith(c.box)) << update.boxes[0].toStdString();
        EXPECT_TRUE(update.events.isEmpty());
        // Refusal comes before any file is created, so the download folder must hold nothing at
        // all.
        EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty()) << c.descriptor.constData();
        // Looks in the home folder for the names that the climbing paths end in.
        EXPECT_TRUE(QDir(home).entryList({".bashrc", "x", "x.run"}, QDir::Files).isEmpty());
    }
}

TEST_F(Updates, CancellingTheDownloadReportsOnceAndAsksNothing)
{
    site.setResponse("/downloadinfo.json", 200, kDescriptor);
    SiteResponse stalled;
    // The file request is held without an answer, so the download is still under way when Cancel
    // is clicked.
    stalled.hold = true;
    site.setResponse("/files/Lumevora-9.9.9.run", stalled);
    QStringList boxes;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + ": " + box->text();
            box->accept();
        }
    });
    QPointer<CUpdater> updater = new CUpdater(nullptr);
    updater->checkForUpdates();
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        const auto dialogs = QApplication::topLevelWidgets();
        for (QWidget* widget : dialogs)
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                if (dialog->isVisible())
                    progress = dialog;
        return progress != nullptr;
    }));
    EXPECT_EQ(progress->labelText(), QString("Downloading Lumevora Update..."));
    // The dialog must disappear along with the updater, and the QPointer shows this without
    // touching a deleted object.
    QPointer<QProgressDialog> watched = progress;
    ASSERT_NE(progress->findChild<QPushButton*>(), nullptr);
    // Clicked from the event loop, as a user's click arrives.
    QTimer::singleShot(0, progress->findChild<QPushButton*>(), &QPushButton::click);
    ASSERT_TRUE(waitUntil([&] { return updater.isNull() && watched.isNull(); }))
        << boxes.join(" / ").toStdString() << updater.isNull() << watched.isNull();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Error: There was a problem while downloading update file: "));
    EXPECT_TRUE(QFile::exists(downloads() + "/Lumevora-9.9.9.run")) << "the partial file stays";
}

namespace {

// Hidden dialogs are skipped, so null means that no progress is on screen, even if a dialog object
// still exists.
QProgressDialog* visibleProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
            if (dialog->isVisible())
                return dialog;
    return nullptr;
}

} // namespace

// Cancel, by its button or by the title bar's close: the transfer stops at once, not once the
// failure box that tells of it is closed, and no progress is left on screen behind the box.
TEST_F(Updates, ACancelledDownloadStopsAtOnceWhileItsFailureIsShown)
{
    const std::pair<const char*, std::function<void(QProgressDialog*)>> cancels[] = {
        {"Cancel",
         [](QProgressDialog* progress) {
             progress->findChild<QPushButton*>()->click();
         }},
        {"the title bar's close",
         [](QProgressDialog* progress) {
             progress->close();
         }},
    };
    for (const auto& cancel : cancels) {
        // Each pass has a site of its own, so its count of open connections covers this pass's
        // transfer alone.
        LoopbackSite stalling;
        stalling.useAsProductSite();
        stalling.setResponse("/downloadinfo.json", 200, kDescriptor);
        // Sends 64 KiB of an announced 64 MiB: enough for the transfer to begin, yet it can never
        // complete by itself.
        const SiteResponse file{200, QByteArray(64 << 10, 'u'), "OK", {}, false, 64 << 20};
        stalling.setResponse("/files/Lumevora-9.9.9.run", file);
        QStringList boxes;
        // Both flags start at the failing value, so a box that never appears cannot pass as
        // success.
        bool stoppedWhileShown = false;
        bool progressBehindBox = true;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            boxes << box->windowTitle() + ": " + box->text();
            progressBehindBox = visibleProgressDialog() != nullptr;
            // Waits with the box still open, since the connection must close before the user
            // answers. The limit of 5000 is well below the 20000 of the outer wait, so a transfer
            // that goes on is reported here first.
            stoppedWhileShown = waitUntil([&] { return stalling.openConnections() == 0; }, 5000);
            box->accept();
        });
        QPointer<CUpdater> updater = new CUpdater(nullptr);
        updater->checkForUpdates();
        QProgressDialog* progress = nullptr;
        // Waits until bytes have reached the disk, so the cancel hits a transfer that is really
        // running.
        ASSERT_TRUE(waitUntil([&] {
            progress = visibleProgressDialog();
            return progress && QFileInfo(downloads() + "/Lumevora-9.9.9.run").size() > 0;
        })) << cancel.first;
        // Runs from the event loop with the dialog as context, so the call is dropped if the
        // dialog is deleted first.
        QTimer::singleShot(0, progress, [&] { cancel.second(progress); });
        // The box waits for the transfer's end before it is answered.
        ASSERT_TRUE(waitUntil([&] { return updater.isNull(); }, 20000)) << cancel.first;
        ASSERT_EQ(boxes.size(), 1) << cancel.first;
        EXPECT_TRUE(boxes[0].startsWith("Error: There was a problem while downloading update "
                                        "file: "))
            << boxes[0].toStdString();
        EXPECT_TRUE(stoppedWhileShown) << cancel.first << ": the transfer went on behind the box";
        EXPECT_FALSE(progressBehindBox) << cancel.first;
    }
}

// A site that stops answering, before its answer or halfway through it, ends the request with
// words that say so; nothing is offered or run.
TEST_F(Updates, ASiteThatFallsSilentIsToldInWordsAndNothingRuns)
{
    const int savedLimit = siteSilenceLimitMs();
    // The limit is reached through a reference and holds for the whole process, so it is restored
    // at the end. 1000 ms gives the "1 seconds" in the expected text.
    siteSilenceLimitMs() = 1000;
    const QString silent = "The site sent nothing for 1 seconds";
    const QString failed = "Error: There was a problem while downloading update file: " + silent;
    const QString offer =
        "Lumevora Update: Update download is done. Would you like to install it now?";
    const QString refused =
        "Update error: There was an error whe tryed to run update file: " + downloads() +
        "/Lumevora-9.9.9.run";
    struct Case
    {
        const char* silentPath;
        qint64 sentBeforeSilence; // -1: nothing at all
        QStringList boxes;
    };
    // Silence from the descriptor or the file fails the download with a single box. When only the
    // signature stays silent, the file is already complete, so the install is offered first and
    // then refused.
    const Case cases[] = {
        {"/downloadinfo.json", -1, {failed}},
        {"/files/Lumevora-9.9.9.run", -1, {failed}},
        {"/files/Lumevora-9.9.9.run", 64 << 10, {failed}},
        {"/files/Lumevora-9.9.9.run.sig", -1, {offer, refused}},
    };
    for (const Case& c : cases) {
        LoopbackSite falling;
        falling.useAsProductSite();
        falling.setResponse("/downloadinfo.json", 200, kDescriptor);
        falling.setResponse("/files/Lumevora-9.9.9.run", 200, "binary");
        falling.setResponse("/files/Lumevora-9.9.9.run.sig", 200,
                            TestPki::instance().sign("binary"));
        SiteResponse silence;
        silence.hold = c.sentBeforeSilence < 0;
        // max turns the -1 case into an empty body, as a byte array can't have a negative size.
        // With 64 KiB sent, the announced 64 MiB leaves the site owing the rest.
        silence.body = QByteArray(int(std::max<qint64>(c.sentBeforeSilence, 0)), 'u');
        silence.announcedLength = 64 << 20;
        // Set last, so that it replaces the good reply given above for that one path.
        falling.setResponse(c.silentPath, silence);
        CUpdaterHooks saved = CUpdater::hooks();
        QStringList launched;
        // Records the program without starting it. The lambda refers to variables of this pass, so
        // the hooks must be restored before the pass ends.
        CUpdater::hooks().launch = [&](const QString& program, const QString&) {
            launched << program;
            return true;
        };
        QStringList boxes;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->windowTitle() + ": " + box->text();
                box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes
                                                                      : QMessageBox::Ok)
                    ->click();
            }
        });
        QPointer<CUpdater> updater = new CUpdater(nullptr);
        updater->checkForUpdates();
        EXPECT_TRUE(waitUntil([&] { return updater.isNull(); })) << c.silentPath;
        // Does nothing after a normal end; if the wait timed out, it removes the updater before
        // the hooks are restored.
        delete updater.data();
        CUpdater::hooks() = saved;
        EXPECT_EQ(boxes, c.boxes) << c.silentPath << " " << c.sentBeforeSilence;
        EXPECT_TRUE(launched.isEmpty());
        EXPECT_FALSE(QFileInfo(downloads() + "/Lumevora-9.9.9.run").isExecutable());
        EXPECT_TRUE(visibleProgressDialog() == nullptr);
    }
    // The version check, which tells nothing, ends all the same.
    SiteResponse held;
    held.hold = true;
    // The passes above made their own sites the product site, so the fixture's site has to take
    // over again before the version check.
    site.useAsProductSite();
    site.setResponse("/currentver.txt", held);
    EXPECT_EQ(checkedVersion(), "(none)");
    // A single request shows that silence is not answered by trying again.
    EXPECT_EQ(site.requestsFor("/currentver.txt").size(), 1);
    siteSilenceLimitMs() = savedLimit;
}

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesAgainstTheKey)
{
    ASSERT_TRUE(TestPki::instance().isValid());
    const QByteArray key = readFile(TestPki::instance().publicKeyPath());
    const QByteArray other = readFile(TestPki::instance().otherPublicKeyPath());
    const QByteArray data = "installer bytes";
    const QByteArray signature = TestPki::instance().sign(data);
    // Only the exact bytes, signature and key together pass. One added byte, the other key, or an
    // empty or malformed signature or key must give false.
    EXPECT_TRUE(verifyDetachedSignature(data, signature, key));
    EXPECT_FALSE(verifyDetachedSignature("installer bytes!", signature, key));
    EXPECT_FALSE(verifyDetachedSignature(data, signature, other));
    EXPECT_FALSE(verifyDetachedSignature(data, QByteArray(), key));
    EXPECT_FALSE(verifyDetachedSignature(data, signature, QByteArray()));
    EXPECT_FALSE(verifyDetachedSignature(data, signature, "not a key"));
    EXPECT_FALSE(verifyDetachedSignature(data, "garbage", key));
}

TEST(UpdateSignature, AFileIsCheckedChunkByChunkToItsLastByte)
{
    ASSERT_TRUE(TestPki::instance().isValid());
    const QByteArray key = readFile(TestPki::instance().publicKeyPath());
    // The size, 307217 bytes, is a multiple of neither small chunk: chunks of 7 leave 1 byte over
    // and chunks of 4096 leave 17. A chunk of 1 << 20 takes the whole file in one read.
    QByteArray data(300 * 1024 + 17, '\0');
    // The shifted term changes every 512 bytes, so neighbouring chunks of 4096 differ and mixing
    // them up would change the data.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 131) ^ (i >> 9));
    const QByteArray signature = TestPki::instance().sign(data);
    QByteArray lastChanged = data;
    // Flips one bit in the very last byte, which lies in the short final chunk; a check that
    // dropped the remainder would miss it.
    lastChanged[lastChanged.size() - 1] = char(lastChanged.back() ^ 1);
    struct Case
    {
        const QByteArray* bytes;
        qint64 chunk;
        bool valid;
    };
    // Chunks far smaller than the file, some not dividing it, stand for a file far larger
    // than one buffer could hold.
    const Case cases[] = {{&data, 7, true},
                          {&data, 4096, true},
                          {&data, 1 << 20, true},
                          {&lastChanged, 7, false},
                          {&lastChanged, 4096, false}};
    for (const Case& c : cases) {
        QBuffer device;
        device.setData(*c.bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        EXPECT_EQ(verifyDetachedSignature(device, signature, key, c.chunk), c.valid) << c.chunk;
        // Holds for the rejected data as well: the verdict comes only after the device has been
        // read to its end.
        EXPECT_TRUE(device.atEnd()) << "every byte was read";
    }
}
