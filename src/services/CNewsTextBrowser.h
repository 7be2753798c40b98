// The article view of the news reader: a text browser that fetches the article's remote
// pictures itself, one request at a time, while the article is laid out.
#pragma once

#include <QTextBrowser>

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

signals:
    // The last waiting picture request has ended.
    void pictureFetchesDone();

private:
    QVariant fetchPicture(const QUrl& name);

    QLabel* m_loadingLabel = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    int m_pictureFetches = 0;
};
