// How the replies of the product's web site are judged: only an answer with a 2xx status is a
// success. An unfollowed redirect or an error page without a transport error is a failure too.
#pragma once

#include <QNetworkReply>
#include <QString>

[[nodiscard]] bool isSuccessfulReply(const QNetworkReply* reply);
// The words for a failed reply: the transport's error text, or the status the server gave.
[[nodiscard]] QString replyFailureText(const QNetworkReply* reply);

// Connects the end of `reply` to `slot` through the event loop. abort() ends a reply inside the
// call, before the transfer is told to stop: a handler that opened a box there would hold the
// abort, and keep the transfer running behind the box, until the box was closed.
template <typename Receiver, typename Slot>
QMetaObject::Connection connectReplyEnd(QNetworkReply* reply, const Receiver* receiver, Slot slot)
{
    return QObject::connect(reply, &QNetworkReply::finished, receiver, slot, Qt::QueuedConnection);
}
