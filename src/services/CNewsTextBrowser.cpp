#include "CNewsTextBrowser.h"

#include "SiteReply.h"

#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QTextDocument>

CNewsTextBrowser::CNewsTextBrowser(QWidget* parent)
    : QTextBrowser(parent), m_loadingLabel(new QLabel(tr("Loading..."), this)),
      m_manager(new QNetworkAccessManager(this))
{
    m_loadingLabel->setGeometry(10, 10, 120, 30);
    m_loadingLabel->show();
}

QVariant CNewsTextBrowser::loadResource(int type, const QUrl& name)
{
    // Only web pictures are fetched; other schemes are left to the standard loader. A layout or
    // repaint that asks while a picture is awaited gets nothing for now rather than a second
    // wait inside the first: the picture is asked for again once the document is laid out anew.
    const bool web =
        name.scheme() == QLatin1String("https") || name.scheme() == QLatin1String("http");
    if (type != QTextDocument::ImageResource || !web || isFetchingPicture() ||
        m_failedPictures.contains(name))
        return QTextBrowser::loadResource(type, name);
    m_loadingLabel->show();
    const QVariant picture = fetchPicture(name);
    m_loadingLabel->hide();
    if (picture.isValid())
        return picture;
    m_failedPictures.insert(name);
    return QTextBrowser::loadResource(type, name);
}

QVariant CNewsTextBrowser::fetchPicture(const QUrl& name)
{
    QNetworkRequest request(name);
    request.setRawHeader("User-Agent", "Lumevora/1.0");
    request.setRawHeader("Accept", "*/*");
    ++m_pictureFetches;
    QNetworkReply* reply = m_manager->get(request);
    endReplyWhenSiteFallsSilent(reply);
    if (!reply->isFinished()) {
        QEventLoop wait;
        connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        connect(this, &CNewsTextBrowser::abortRequested, reply, &QNetworkReply::abort);
        wait.exec();
    }
    QVariant picture;
    if (isSuccessfulReply(reply)) {
        QPixmap pixmap;
        pixmap.loadFromData(reply->readAll());
        picture = pixmap;
    }
    reply->deleteLater();
    if (--m_pictureFetches == 0)
        emit pictureFetchesDone();
    return picture;
}

void CNewsTextBrowser::abortPictureFetches()
{
    emit abortRequested();
}
