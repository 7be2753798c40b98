#include "CNewsReaderDialog.h"

#include "CNewsTextBrowser.h"
#include "ProductSite.h"
#include "SiteReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                                  "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";
constexpr int kIdRole = Qt::UserRole;

QNetworkRequest newsRequest(const QString& path, const char* accept)
{
    QNetworkRequest request(productSiteAddress(path, SiteScheme::Https));
    request.setRawHeader("User-Agent", kBrowserAgent);
    request.setRawHeader("Accept", accept);
    // Redirects are followed, though never from HTTPS down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

bool isLongerThanNews(qint64 bytes)
{
    return bytes > CNewsReaderDialog::maxNewsBytes;
}

// Ends a reply that grows past any news, or whose site falls silent, so that it arrives as a
// failed one.
void limitNewsReply(QNetworkReply* reply)
{
    endReplyWhenSiteFallsSilent(reply);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (isLongerThanNews(received) && reply->isRunning()) {
            qDebug("CNewsReaderDialog: [%s] is longer than %d bytes and is not read",
                   qPrintable(reply->url().toString()), CNewsReaderDialog::maxNewsBytes);
            reply->abort();
        }
    });
}

} // namespace

CNewsReaderDialog::CNewsReaderDialog(int minimumNewsId, QWidget* parent)
    : QDialog(parent), m_minimumNewsId(minimumNewsId)
{
    setWindowTitle(QStringLiteral("News"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(800, 500);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_newsList = new QListWidget(m_splitter);
    m_newsBrowser = new CNewsTextBrowser(m_splitter);
    m_splitter->addWidget(m_newsList);
    m_splitter->addWidget(m_newsBrowser);
    m_splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);

    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &CNewsReaderDialog::onNewsJsonDownloaded);
    connect(m_newsList, &QListWidget::itemClicked, this, &CNewsReaderDialog::onNewsItemClicked);
    connect(m_newsBrowser, &CNewsTextBrowser::pictureFetchesDone, this,
            &CNewsReaderDialog::runHeldChanges);
    requestNewsIndex();
}

void CNewsReaderDialog::requestNewsIndex()
{
    limitNewsReply(m_manager->get(
        newsRequest(QStringLiteral("news/news.json"), "application/json,text/plain,*/*")));
}

void CNewsReaderDialog::requestNewsPage(int id)
{
    whenViewIsIdle([this, id] {
        m_newsBrowser->clear();
        m_newsBrowser->loadingLabel()->show();
        limitNewsReply(
            m_manager->get(newsRequest(QStringLiteral("news/%1.html").arg(id),
                                       "text/html,application/xhtml+xml,application/xml;q=0.9,"
                                       "*/*;q=0.8")));
    });
}

QList<QPair<int, QString>> CNewsReaderDialog::listedArticles(const QByteArray& index,
                                                             int minimumNewsId)
{
    QList<QPair<int, QString>> articles;
    const QJsonDocument document = QJsonDocument::fromJson(index);
    for (const QJsonValue& element : document.array()) {
        const QJsonObject article = element.toObject();
        const QJsonValue idValue = article.value(QStringLiteral("id"));
        const double number = idValue.toDouble();
        const bool whole = idValue.isDouble() && number >= double(INT_MIN) &&
                           number <= double(INT_MAX) && number == double(qint64(number));
        const int id = whole ? int(number) : 0;
        if (id >= minimumNewsId)
            articles.append({id, article.value(QStringLiteral("title")).toString()});
    }
    std::stable_sort(articles.begin(), articles.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    return articles;
}

void CNewsReaderDialog::onNewsJsonDownloaded(QNetworkReply* reply)
{
    reply->deleteLater();
    if (!isSuccessfulReply(reply) || isLongerThanNews(reply->bytesAvailable()))
        return;
    const QByteArray body = reply->readAll();
    if (!QJsonDocument::fromJson(body).isArray())
        return;
    for (const auto& article : listedArticles(body, m_minimumNewsId)) {
        auto* item = new QListWidgetItem(article.second, m_newsList);
        item->setData(kIdRole, article.first);
    }
    if (m_newsList->count() > 0) {
        m_newsList->setCurrentRow(0);
        requestNewsPage(m_newsList->item(0)->data(kIdRole).toInt());
    }
    disconnect(m_manager, &QNetworkAccessManager::finished, this,
               &CNewsReaderDialog::onNewsJsonDownloaded);
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &CNewsReaderDialog::onHtmlDownloaded);
}

void CNewsReaderDialog::onNewsItemClicked(QListWidgetItem* item)
{
    if (item)
        requestNewsPage(item->data(kIdRole).toInt());
}

void CNewsReaderDialog::onHtmlDownloaded(QNetworkReply* reply)
{
    reply->deleteLater();
    if (!isSuccessfulReply(reply) || isLongerThanNews(reply->bytesAvailable()))
        return;
    const QByteArray body = reply->readAll();
    whenViewIsIdle([this, body] { showArticle(body); });
}

void CNewsReaderDialog::showArticle(const QByteArray& html)
{
    const int end = html.indexOf('\0');
    const QUrl base = productSiteAddress(QStringLiteral("news/"), SiteScheme::Https);
    // The base goes in first as well, so that pictures laid out while the text is set resolve.
    m_newsBrowser->document()->setBaseUrl(base);
    m_newsBrowser->forgetFailedPictures();
    m_newsBrowser->setHtml(QString::fromUtf8(end < 0 ? html : html.left(end)));
    m_newsBrowser->document()->setBaseUrl(base);
    m_newsBrowser->setOpenExternalLinks(true);
    m_newsBrowser->loadingLabel()->hide();
}

void CNewsReaderDialog::whenViewIsIdle(std::function<void()> change)
{
    if (m_newsBrowser->isFetchingPicture() || !m_heldChanges.empty()) {
        m_heldChanges.push_back(std::move(change));
        return;
    }
    change();
}

bool CNewsReaderDialog::event(QEvent* event)
{
    // The view's layout that waits for a picture is on the stack: the window goes once that
    // wait, ended now, has returned.
    if (event->type() == QEvent::DeferredDelete && m_newsBrowser->isFetchingPicture()) {
        m_deleteWhenIdle = true;
        m_newsBrowser->abortPictureFetches();
        return true;
    }
    return QDialog::event(event);
}

void CNewsReaderDialog::runHeldChanges()
{
    // Deferred: the view's layout that asked for the picture is still on the stack.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_deleteWhenIdle) {
                deleteLater();
                return;
            }
            while (!m_heldChanges.empty() && !m_newsBrowser->isFetchingPicture()) {
                const std::function<void()> change = std::move(m_heldChanges.front());
                m_heldChanges.pop_front();
                change();
            }
        },
        Qt::QueuedConnection);
}
