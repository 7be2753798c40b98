#include "SiteReply.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {

int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

bool isSuccessfulReply(const QNetworkReply* reply)
{
    if (!reply || reply->error() != QNetworkReply::NoError)
        return false;
    const int status = httpStatus(reply);
    return status >= 200 && status < 300;
}

QString replyFailureText(const QNetworkReply* reply)
{
    if (!reply)
        return QString();
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = httpStatus(reply);
    if (status == 0)
        return QCoreApplication::translate("SiteReply", "The server gave no HTTP answer");
    return QCoreApplication::translate("SiteReply", "The server answered with status %1 %2")
        .arg(status)
        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
        .trimmed();
}
