#include "CUpdater.h"

#include "ProductSite.h"
#include "SiteReply.h"
#include "UpdateSignature.h"

#include "base/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>

#include <cerrno>

namespace {

const char* const kUserAgent = "Mozilla/5.0 (Qt Updater)";
const char* const kSignatureSuffix = ".sig";
// A descriptor names a file or two: anything longer is no descriptor, and is not held whole.
constexpr qint64 kLargestDescriptorBytes = 1 << 20;

QNetworkRequest siteRequest(const QString& path)
{
    QNetworkRequest request(productSiteAddress(path, SiteScheme::Https));
    request.setRawHeader("User-Agent", kUserAgent);
    return request;
}

QString downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

CUpdater::CUpdater(QObject* parent)
    : QObject(parent), m_parentWidget(qobject_cast<QWidget*>(parent))
{}

CUpdater::~CUpdater()
{
    delete m_downloadFile;
    if (m_progressDialog)
        disposeProgressDialog();
}

CUpdaterHooks& CUpdater::hooks()
{
    static CUpdaterHooks hooks{
        [] { return static_cast<QWidget*>(nullptr); },
        [] { return true; },
        [](const QString& file, const QByteArray& signature) {
            return verifyUpdateFile(file, signature);
        },
        [](const QString& program, const QString& folder) {
            return QProcess::startDetached(program, QStringList(), folder);
        },
        [] { QCoreApplication::exit(0); },
    };
    return hooks;
}

QString CUpdater::checkedUpdatePath(const QString& value)
{
    if (value.contains('\\'))
        return QString();
    // Tolerant parsing: a file name may hold a space. The value is decoded here once; the
    // path it gives is a file name from then on, never decoded again.
    const QUrl url(value, QUrl::TolerantMode);
    if (!url.isValid() || !url.isRelative() || !url.authority().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return QString();
    // Decoded segment by segment: an encoded separator or zero byte would make one name into
    // a folder, or cut it short where the system reads it, so either refuses the whole value.
    QStringList segments;
    for (const QString& encoded : url.path(QUrl::FullyEncoded).split('/')) {
        const QString segment = QUrl::fromPercentEncoding(encoded.toLatin1());
        if (segment.contains('/'))
            return QString();
        segments << segment;
    }
    const QString path = segments.join('/');
    return isSafeUpdatePath(path) ? path : QString();
}

bool CUpdater::isSafeUpdatePath(const QString& path)
{
    if (path.isEmpty() || path.contains('\\') || path.contains(QChar(0)) || path.startsWith('/') ||
        path.endsWith('/'))
        return false;
    for (const QString& segment : path.split('/'))
        if (segment.isEmpty() || segment == QLatin1String("..") || segment == QLatin1String("."))
            return false;
    return true;
}

void CUpdater::showCriticalBox(const QString& title, const QString& text)
{
    QMessageBox::critical(m_parentWidget, title, text, QMessageBox::Ok);
}

void CUpdater::checkForUpdates()
{
    QNetworkReply* reply = m_manager.get(siteRequest(QStringLiteral("downloadinfo.json")));
    endReplyWhenSiteFallsSilent(reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received) {
        if (received > kLargestDescriptorBytes && !m_descriptorTooLarge) {
            m_descriptorTooLarge = true;
            reply->abort();
        }
    });
    connectReplyEnd(reply, this, &CUpdater::onJsonDownloaded);
}

void CUpdater::onJsonDownloaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        deleteLater();
        return;
    }
    // A reply that came whole before its progress could stop it is refused all the same.
    if (reply->bytesAvailable() > kLargestDescriptorBytes)
        m_descriptorTooLarge = true;
    if (m_descriptorTooLarge || !isSuccessfulReply(reply)) {
        const QString failure = m_descriptorTooLarge
                                    ? QStringLiteral("the update descriptor is larger than 1 MB")
                                    : replyFailureText(reply);
        showCriticalBox(tr("Error"), QStringLiteral("There was a problem while downloading "
                                                    "update file: ") +
                                         failure);
        reply->deleteLater();
        deleteLater();
        return;
    }
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        showCriticalBox(tr("Error"), QStringLiteral("Error parsing update JSON"));
        return;
    }
    const QString path =
        checkedUpdatePath(document.object().value(QStringLiteral("windows")).toString());
    if (path.isEmpty()) {
        showCriticalBox(tr("Error"), QStringLiteral("No update files found for this platform"));
        return;
    }
    downloadUpdate(path);
}

void CUpdater::downloadUpdate(QString fileName)
{
    m_updatePath = isSafeUpdatePath(fileName) ? fileName : QString();
    // Only the last component names the local copy: nothing outside the downloads folder.
    const QString localName = QFileInfo(m_updatePath).fileName();
    delete m_downloadFile;
    m_downloadFile = nullptr;
    QString failure;
    if (!localName.isEmpty()) {
        m_downloadFile = new QFile(downloadsFolder() + QLatin1Char('/') + localName);
        // A file of that name kept its execute bits through truncation; the new bytes have
        // earned none yet.
        const QFileDevice::Permissions unexecutable =
            m_downloadFile->permissions() & ~(QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                              QFileDevice::ExeGroup | QFileDevice::ExeOther);
        errno = 0;
        if (!m_downloadFile->open(QIODevice::WriteOnly) ||
            !m_downloadFile->setPermissions(unexecutable | QFileDevice::ReadOwner |
                                            QFileDevice::WriteOwner)) {
            failure =
                QStringLiteral(": ") + writeFailureText(m_downloadFile->fileName(),
                                                        writeFailureReason(*m_downloadFile, errno));
            delete m_downloadFile;
            m_downloadFile = nullptr;
        }
    }
    if (!m_downloadFile) {
        showCriticalBox(tr("Error"),
                        QStringLiteral("There was a problem while downloading update file") +
                            failure);
        return;
    }

    QNetworkReply* reply = m_manager.get(siteRequest(m_updatePath));
    endReplyWhenSiteFallsSilent(reply);
    m_updateReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &CUpdater::onDownloadProgress);
    connectReplyEnd(reply, this, &CUpdater::onUpdateDownloaded);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (m_downloadFile)
            m_downloadFile->write(reply->readAll());
    });
    createProgressDialog();
}

void CUpdater::createProgressDialog()
{
    m_progressDialog = new QProgressDialog(tr("Downloading Lumevora Update..."), tr("Cancel"), 0,
                                           100, m_parentWidget);
    m_progressDialog->setWindowFlags(m_progressDialog->windowFlags() | Qt::WindowStaysOnTopHint);
    m_progressDialog->setAutoClose(false);
    m_progressDialog->setAutoReset(false);
    m_progressDialog->setMinimumDuration(0);
    // Shown over whatever modal window is open (What's New at start-up, the start screen,
    // Preferences), it must not be blocked by it: as the newest modal window it is not, and
    // Cancel always answers.
    m_progressDialog->setWindowModality(Qt::ApplicationModal);
    placeProgressDialog();
    m_progressDialog->showNormal();
    m_progressDialog->raise();
    m_progressDialog->show();
    connect(m_progressDialog, &QProgressDialog::canceled, this, &CUpdater::onProgressCanceled);
}

void CUpdater::placeProgressDialog()
{
    QWidget* canvas = hooks().canvas ? hooks().canvas() : nullptr;
    if (!canvas)
        return;
    const QPoint corner = canvas->mapToGlobal(canvas->geometry().bottomRight());
    const int w = m_progressDialog->width();
    const int h = m_progressDialog->height();
    m_progressDialog->move(corner.x() - (w - 1) - 46, corner.y() - (h - 1) - 51);
}

void CUpdater::onDownloadProgress(qlonglong received, qlonglong total)
{
    if (!m_progressDialog || total <= 0)
        return;
    m_progressDialog->setMaximum(100);
    m_progressDialog->setValue(int(received * 100 / total));
}

void CUpdater::onProgressCanceled()
{
    m_cancelled = true;
    if (m_updateReply)
        m_updateReply->abort();
    // Closed now: the failure box that follows runs a loop of its own, in which a deletion
    // scheduled here would wait, and the dialog would stay on screen behind the box.
    disposeProgressDialog();
}

void CUpdater::disposeProgressDialog()
{
    if (!m_progressDialog)
        return;
    QProgressDialog* dialog = m_progressDialog;
    m_progressDialog = nullptr;
    // Closing a progress dialog emits canceled, which must not reach onProgressCanceled.
    disconnect(dialog, nullptr, this, nullptr);
    dialog->close();
    dialog->deleteLater();
}

void CUpdater::onUpdateDownloaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        deleteLater();
        return;
    }
    if (!isSuccessfulReply(reply)) {
        const QString failure = replyFailureText(reply);
        if (m_downloadFile)
            m_downloadFile->close(); // a partly written file stays where it is
        // Gone before the box, which would otherwise show over a progress that has ended.
        disposeProgressDialog();
        showCriticalBox(tr("Error"), QStringLiteral("There was a problem while downloading "
                                                    "update file: ") +
                                         failure);
        reply->deleteLater();
        deleteLater();
        return;
    }
    reply->deleteLater();
    if (m_downloadFile) {
        errno = 0;
        m_downloadFile->write(reply->readAll());
        m_downloadFile->flush();
        // A write that failed on the way (a full disk) leaves a cut file: no install of it.
        const QString failure = m_downloadFile->error() == QFileDevice::NoError
                                    ? QString()
                                    : writeFailureText(m_downloadFile->fileName(),
                                                       writeFailureReason(*m_downloadFile, errno));
        m_downloadFile->close();
        m_downloadedFilePath = m_downloadFile->fileName();
        delete m_downloadFile;
        m_downloadFile = nullptr;
        if (!failure.isEmpty()) {
            disposeProgressDialog();
            showCriticalBox(tr("Error"), QStringLiteral("There was a problem while downloading "
                                                        "update file: ") +
                                             failure);
            deleteLater();
            return;
        }
    }
    if (m_cancelled) {
        disposeProgressDialog();
        deleteLater();
        return;
    }
    fetchSignature();
}

void CUpdater::fetchSignature()
{
    QNetworkReply* reply =
        m_manager.get(siteRequest(m_updatePath + QLatin1String(kSignatureSuffix)));
    endReplyWhenSiteFallsSilent(reply);
    connectReplyEnd(reply, this, &CUpdater::onSignatureDownloaded);
}

void CUpdater::onSignatureDownloaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply) {
        // A missing signature is not reported here: the install then refuses to run the file.
        if (isSuccessfulReply(reply))
            m_signature = reply->read(64 * 1024);
        reply->deleteLater();
    }
    // Cancel may still be pressed while the signature arrives: then nothing is offered.
    if (m_cancelled) {
        disposeProgressDialog();
        deleteLater();
        return;
    }
    askToInstall();
    deleteLater();
}

void CUpdater::askToInstall()
{
    disposeProgressDialog();
    const auto answer =
        QMessageBox::question(m_parentWidget, tr("Lumevora Update"),
                              tr("Update download is done. Would you like to install it now?"),
                              QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        installUpdate(m_downloadedFilePath);
}

void CUpdater::installUpdate(QString filePath)
{
    const CUpdaterHooks& h = hooks();
    const auto reportFailure = [&] {
        showCriticalBox(tr("Update error"),
                        tr("There was an error whe tryed to run update file: ") + filePath);
    };
    if (!h.verify(filePath, m_signature)) {
        reportFailure();
        return;
    }
    if (!h.offerToSave())
        return;
    // Only a verified file becomes executable.
    QFile file(filePath);
    if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser) ||
        !h.launch(filePath, QFileInfo(filePath).absolutePath())) {
        reportFailure();
        return;
    }
    h.quit();
}
