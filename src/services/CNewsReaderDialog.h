// A modeless window that lists the product's news articles, fetched as a JSON index from the
// product's web site, and shows the chosen one. Nothing opens it yet; it is complete on its own.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include <deque>
#include <functional>

class CNewsTextBrowser;
class QListWidget;
class QListWidgetItem;
class QNetworkAccessManager;
class QNetworkReply;
class QSplitter;

class CNewsReaderDialog : public QDialog
{
    Q_OBJECT
public:
    // Lists the articles whose id is at least `minimumNewsId`; requests the index at once.
    CNewsReaderDialog(int minimumNewsId, QWidget* parent = nullptr);

    void requestNewsIndex();
    void requestNewsPage(int id);

    QListWidget* newsList() const { return m_newsList; }
    CNewsTextBrowser* newsBrowser() const { return m_newsBrowser; }

    // An index or article longer than this is not news but a broken or hostile answer, and
    // taking it whole would stall the window: it is left unread.
    static constexpr int maxNewsBytes = 1024 * 1024;

    // The (id, title) pairs of an index body that reach the list, highest id first.
    static QList<QPair<int, QString>> listedArticles(const QByteArray& index, int minimumNewsId);

public slots:
    void onNewsJsonDownloaded(QNetworkReply* reply);
    void onNewsItemClicked(QListWidgetItem* item);
    void onHtmlDownloaded(QNetworkReply* reply);

protected:
    bool event(QEvent* event) override;

private:
    // While the view waits for a picture its document stays: changes wait, in order.
    void whenViewIsIdle(std::function<void()> change);
    void runHeldChanges();
    void showArticle(const QByteArray& html);

    int m_minimumNewsId;
    QSplitter* m_splitter = nullptr;
    QListWidget* m_newsList = nullptr;
    CNewsTextBrowser* m_newsBrowser = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    std::deque<std::function<void()>> m_heldChanges;
    bool m_deleteWhenIdle = false;
};
