#include "SiteReply.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>

namespace {

const char* const kSilentForMs = "siteSilentForMs";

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
    const QVariant silentFor = reply->property(kSilentForMs);
    if (silentFor.isValid())
        return QCoreApplication::translate("SiteReply", "The site sent nothing for %1 seconds")
            .arg((silentFor.toInt() + 999) / 1000);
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

int& siteSilenceLimitMs()
{
    static int limit = 60000;
    return limit;
}

void endReplyWhenSiteFallsSilent(QNetworkReply* reply)
{
    auto* silence = new QTimer(reply);
    silence->setSingleShot(true);
    const int limit = siteSilenceLimitMs();
    QObject::connect(silence, &QTimer::timeout, reply, [reply, limit] {
        if (!reply->isRunning())
            return;
        reply->setProperty(kSilentForMs, limit);
        reply->abort();
    });
    const auto restart = [silence] {
        silence->start();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, silence, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, silence, restart);
    QObject::connect(reply, &QNetworkReply::uploadProgress, silence, restart);
    QObject::connect(reply, &QNetworkReply::finished, silence, &QTimer::stop);
    silence->start(limit);
}
