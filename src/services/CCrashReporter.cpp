/*
 * Leads the user through two dialogs and posts the crash dump with the entered details to the
 * product's site. runCrashReportFlow gathers the answers and hands them to postCrashReport, which
 * builds a multipart body from the JSON and the dump file and starts the upload. The call returns
 * while the upload still runs; onReplyFinished later shows the outcome and emits uploadFinished.
 * The network manager belongs to the reporter, so the reporter has to live until the reply has
 * ended.
 */
#include "CCrashReporter.h"

#include "CCrashDetectedDialog.h"
#include "CCrashUserInfoDialog.h"
#include "ProductSite.h"
#include "SiteReply.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>

namespace {

const char* const kEndpoint = "crash_report/receive.php";
const char* const kUserAgent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like "
                               "Gecko) Chrome/120.0.0.0 Safari/537.36";

// The file name in the disposition header makes this part a file upload to a form parser, not a
// plain field. The charset fits the JSON, which Qt writes as UTF-8.
QHttpPart infoPart(const QByteArray& json)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"info\"; filename=\"info.json\""));
    part.setBody(json);
    return part;
}

// The part only keeps a pointer to the file and reads it while the upload runs. The file must
// therefore be open already and must outlive the request; postCrashReport sees to both.
QHttpPart dumpPart(const QString& fileName, QFile* file)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"dump\"; filename=\"%1\"").arg(fileName));
    part.setBodyDevice(file);
    return part;
}

// No content type is set here, because the network manager adds the multipart type with its
// boundary when it posts a QHttpMultiPart.
QNetworkRequest reportRequest()
{
    QNetworkRequest request(productSiteAddress(QLatin1String(kEndpoint), SiteScheme::Https));
    request.setHeader(QNetworkRequest::UserAgentHeader, QLatin1String(kUserAgent));
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("Accept-Language", "pt-BR,pt;q=0.9,en;q=0.8");
    return request;
}

} // namespace

CCrashReporter::CCrashReporter(QString dumpFilePath, QObject* parent)
    : QObject(parent), m_dumpFilePath(std::move(dumpFilePath)),
      m_networkManager(new QNetworkAccessManager(this))
{
    // Through the event loop: a site that falls silent is ended by abort(), and the box that
    // tells of it must not hold that abort, and the connection with it, until it is closed.
    connectReplyEnd(m_networkManager, this, &CCrashReporter::onReplyFinished);
}

// Leaving either dialog by its close button counts as declining. True says only that the upload
// was started, not that it arrived.
bool CCrashReporter::runCrashReportFlow(QWidget* parent)
{
    CCrashDetectedDialog detected(parent);
    detected.exec();
    if (!detected.sendReport())
        return false;
    CCrashUserInfoDialog info(parent);
    if (info.exec() != QDialog::Accepted)
        return false;
    const QString description = info.description();
    const QString email = info.email();
    const QString name = info.name();
    postCrashReport(name, email, description);
    return true;
}

// With the values d, e and n for description, email and name the result is
// {"description":"d","email":"e","name":"n"}. An empty description still appears as an empty
// string.
QByteArray CCrashReporter::infoJson(const QString& name, const QString& email,
                                    const QString& description)
{
    // QJsonObject writes its members in key order, which is the order the receiver expects:
    // description, email, name.
    QJsonObject info;
    info.insert(QStringLiteral("description"), description);
    info.insert(QStringLiteral("email"), email);
    info.insert(QStringLiteral("name"), name);
    return QJsonDocument(info).toJson(QJsonDocument::Compact);
}

void CCrashReporter::postCrashReport(QString name, QString email, QString description)
{
    const QByteArray json = infoJson(name, email, description);
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    body->append(infoPart(json));
    // The file is a child of the multipart body, so it is closed and deleted together with it.
    auto* file = new QFile(m_dumpFilePath, body);
    // A dump that cannot be opened does not stop the report: the info part is then sent alone.
    if (file->open(QIODevice::ReadOnly))
        body->append(dumpPart(QFileInfo(m_dumpFilePath).fileName(), file));

    const QNetworkRequest request = reportRequest();
    QNetworkReply* reply = m_networkManager->post(request, body);
    endReplyWhenSiteFallsSilent(reply);
    qDebug().noquote() << "[CrashReporter] POST iniciado para:" << request.url().toString();
    qDebug().noquote() << "[CrashReporter] JSON size:" << json.size() << "bytes";
    qDebug().noquote() << "[CrashReporter] Dump file existe:" << QFile::exists(m_dumpFilePath);

    connect(reply, &QNetworkReply::uploadProgress, this, [](qint64 sent, qint64 total) {
        qDebug().noquote() << "[CrashReporter] Upload progress:" << sent << "/" << total;
    });
    // In Qt 5 error names both a getter and a signal, so the overload has to be spelled out. This
    // handler only logs; the user hears of the failure from onReplyFinished.
    connect(reply, QOverload<QNetworkReply::NetworkError>::of(&QNetworkReply::error), this,
            [](QNetworkReply::NetworkError code) {
                qDebug().noquote()
                    << "[CrashReporter] ERRO na requisicao, codigo:"
                    << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
            });
    // The certificate check stays in force: such a request ends through the failure path.
    connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError>& errors) {
        qDebug().noquote() << "[CrashReporter] SSL errors:" << errors;
    });
    // The manager does not own the body and reads from it during the upload. As a child of the
    // reply it lives just as long, and the reply's deleteLater() frees the body and the file too.
    body->setParent(reply);
}

// Runs when a reply has ended, well or badly. Each path shows its message box first and emits
// uploadFinished only after the user has closed it.
void CCrashReporter::onReplyFinished(QNetworkReply* reply)
{
    // Reading takes the bytes out of the reply, so the answer is kept in a variable for the log.
    const QByteArray answer = reply->readAll();
    qDebug().noquote() << "[CrashReporter] onReplyFinished chamado! Error:" << reply->error()
                       << reply->errorString();
    // The status reads as 0 when no HTTP answer came, for instance when the connection failed.
    qDebug().noquote() << "[CrashReporter] HTTP status:"
                       << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qDebug().noquote() << "[CrashReporter] Resposta:" << answer;
    // Deletion waits for the event loop, so the reply can still be examined below in this call.
    reply->deleteLater();

    if (!isSuccessfulReply(reply)) {
        // The text is copied out before the box opens, as both the box and the signal need it.
        const QString failure = replyFailureText(reply);
        QMessageBox::warning(nullptr, tr("Submission failed"),
                             tr("Unable to send the error report at this time.") +
                                 QStringLiteral("\n\n") + failure,
                             QMessageBox::Ok);
        emit uploadFinished(false, failure);
        return;
    }
    QMessageBox::information(nullptr, tr("Report sent"),
                             tr("Error report sent successfully!") + QStringLiteral("\n\n") +
                                 tr("Thank you for helping us improve Lumevora. We will contact "
                                    "you if necessary."),
                             QMessageBox::Ok);
    emit uploadFinished(true, QStringLiteral("OK"));
}
