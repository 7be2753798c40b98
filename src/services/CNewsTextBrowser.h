// The article view of the news reader: a text browser that fetches the article's remote
// pictures itself, one request at a time, while the article is laid out.
#pragma once

#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;

class CNewsTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit CNewsTextBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

    QLabel* loadingLabel() const { return m_loadingLabel; }
    // True while a picture request waits: the document must then stay as it is.
    bool isFetchingPicture() const { return m_pictureFetches > 0; }
    // Ends the waiting picture requests at once, as failed ones.
    void abortPictureFetches();
    // A new article tries each of its pictures again.
    void forgetFailedPictures() { m_failedPictures.clear(); }

signals:
    // The last waiting picture request has ended.
    void pictureFetchesDone();
    void abortRequested();

private:
    QVariant fetchPicture(const QUrl& name);

    QLabel* m_loadingLabel = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    int m_pictureFetches = 0;
    // Pictures of the current article that could not be fetched; the document keeps no result
    // for them, so every repaint would otherwise ask for them again.
    QSet<QUrl> m_failedPictures;
};
