// How the replies of the product's web site are judged: only an answer with a 2xx status is a
// success. An unfollowed redirect or an error page without a transport error is a failure too.
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

[[nodiscard]] bool isSuccessfulReply(const QNetworkReply* reply);
// The words for a failed reply: the transport's error text, or the status the server gave.
[[nodiscard]] QString replyFailureText(const QNetworkReply* reply);

// How long a site may send nothing before its reply is ended, in milliseconds.
[[nodiscard]] int& siteSilenceLimitMs();
// Ends `reply` once the site has sent (or taken) nothing for the limit: a site that stops
// answering, at the start or halfway, would otherwise keep the reply, and whoever waits on it,
// for ever. The reply then fails with words that say so. Once a body to send has been handed
// over whole, the site also gets the time that body takes over a slow line.
void endReplyWhenSiteFallsSilent(QNetworkReply* reply);

// Connects the end of `reply` to `slot` through the event loop. abort() ends a reply inside the
// call, before the transfer is told to stop: a handler that opened a box there would hold the
// abort, and keep the transfer running behind the box, until the box was closed.
template <typename Receiver, typename Slot>
QMetaObject::Connection connectReplyEnd(QNetworkReply* reply, const Receiver* receiver, Slot slot)
{
    return QObject::connect(reply, &QNetworkReply::finished, receiver, slot, Qt::QueuedConnection);
}

// The same for every reply of `manager`, given to `slot` as its argument.
template <typename Receiver, typename Slot>
QMetaObject::Connection connectReplyEnd(QNetworkAccessManager* manager, const Receiver* receiver,
                                        Slot slot)
{
    return QObject::connect(manager, &QNetworkAccessManager::finished, receiver, slot,
                            Qt::QueuedConnection);
}
