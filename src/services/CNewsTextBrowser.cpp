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
    m_loadingLabel->show();
    // Only web pictures are fetched; other schemes are left to the standard loader.
    const bool web =
        name.scheme() == QLatin1String("https") || name.scheme() == QLatin1String("http");
    if (type == QTextDocument::ImageResource && web) {
        const QVariant picture = fetchPicture(name);
        if (picture.isValid()) {
            m_loadingLabel->hide();
            return picture;
        }
    }
    m_loadingLabel->hide();
    return QTextBrowser::loadResource(type, name);
}

QVariant CNewsTextBrowser::fetchPicture(const QUrl& name)
{
    QNetworkRequest request(name);
    request.setRawHeader("User-Agent", "Lumevora/1.0");
    request.setRawHeader("Accept", "*/*");
    ++m_pictureFetches;
    QNetworkReply* reply = m_manager->get(request);
    if (!reply->isFinished()) {
        QEventLoop wait;
        connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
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
