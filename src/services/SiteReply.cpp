#include "SiteReply.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

const char* const kSilentForMs = "siteSilentForMs";
// The slowest line that a report is still sent over.
constexpr qint64 kSlowestLineBytesPerSecond = 1024;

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
    QObject::connect(silence, &QTimer::timeout, reply, [reply, silence] {
        if (!reply->isRunning())
            return;
        reply->setProperty(kSilentForMs, silence->interval());
        reply->abort();
    });
    const auto restart = [silence, limit] {
        silence->start(limit);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, silence, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, silence, restart);
    QObject::connect(reply, &QNetworkReply::uploadProgress, silence,
                     [silence, limit](qint64 sent, qint64 total) {
                         if (sent <= 0)
                             return;
                         // A body handed over whole still lies in the system's buffers, which
                         // can hold megabytes, and goes out at the line's pace without a word
                         // to the program: the site has that long again before it must answer.
                         const qint64 draining =
                             sent >= total ? sent * 1000 / kSlowestLineBytesPerSecond : 0;
                         silence->start(int(std::min<qint64>(limit + draining, INT_MAX)));
                     });
    QObject::connect(reply, &QNetworkReply::finished, silence, &QTimer::stop);
    silence->start(limit);
}
