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
    m_manager.get(request);
}

QString CVersionChecker::versionText(const QByteArray& body)
{
    const int end = body.indexOf('\0');
    return QString::fromLatin1(end < 0 ? body : body.left(end)).trimmed();
}

void CVersionChecker::fileDownloaded(QNetworkReply* reply)
{
    m_downloadedData = reply->readAll();
    const QString version = versionText(m_downloadedData);
    if (!isSuccessfulReply(reply))
        qDebug("Error while checking for new version [%s]",
               replyFailureText(reply).toLatin1().constData());
    else if (!version.isEmpty())
        emit onVersion(version);
    reply->deleteLater();
    deleteLater();
}
