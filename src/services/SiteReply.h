// How the replies of the product's web site are judged: only an answer with a 2xx status is a
// success. An unfollowed redirect or an error page without a transport error is a failure too.
#pragma once

#include <QString>

class QNetworkReply;

[[nodiscard]] bool isSuccessfulReply(const QNetworkReply* reply);
// The words for a failed reply: the transport's error text, or the status the server gave.
[[nodiscard]] QString replyFailureText(const QNetworkReply* reply);
