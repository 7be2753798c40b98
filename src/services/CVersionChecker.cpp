#include "CVersionChecker.h"

#include "ProductSite.h"
#include "SiteReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>

CVersionChecker::CVersionChecker(QObject* parent) : QObject(parent)
{
    connect(&m_manager, &QNetworkAccessManager::finished, this, &CVersionChecker::fileDownloaded);
    QNetworkRequest request(productSiteAddress(QStringLiteral("currentver.txt"), SiteScheme::Http));
    request.setRawHeader("User-Agent", "Mozilla Firefox");
    QNetworkReply* reply = m_manager.get(request);
    endReplyWhenSiteFallsSilent(reply);
    // A version is a few characters: a longer answer is not one, and taking it whole (into
    // memory, then into the dialog's text) would stall the program.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > maxVersionBytes && !m_tooLong) {
            m_tooLong = true;
            reply->abort();
        }
    });
}

QString CVersionChecker::versionText(const QByteArray& body)
{
    const int end = body.indexOf('\0');
    return QString::fromLatin1(end < 0 ? body : body.left(end)).trimmed();
}

void CVersionChecker::fileDownloaded(QNetworkReply* reply)
{
    m_downloadedData = m_tooLong ? QByteArray() : reply->readAll();
    const QString version = versionText(m_downloadedData);
    if (m_tooLong)
        qDebug("Error while checking for new version [the answer is longer than %d bytes]",
               maxVersionBytes);
    else if (!isSuccessfulReply(reply))
        qDebug("Error while checking for new version [%s]",
               replyFailureText(reply).toLatin1().constData());
    else if (!version.isEmpty())
        emit onVersion(version);
    reply->deleteLater();
    deleteLater();
}
