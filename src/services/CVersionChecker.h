// Asks the product's web site once for the number of the current release; a one-shot object
// that deletes itself after its reply.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;

class CVersionChecker : public QObject
{
    Q_OBJECT
public:
    // Sends the request at once.
    explicit CVersionChecker(QObject* parent = nullptr);

    QByteArray downloadedData() const { return m_downloadedData; }

    // The version a reply body names: Latin-1 up to the first zero byte, without the blanks
    // and line ends around it.
    static QString versionText(const QByteArray& body);

    // An answer longer than this is not taken as a version.
    static constexpr int maxVersionBytes = 1024;

signals:
    // At most once, when the site answered with a version.
    void onVersion(QString version);

public slots:
    void fileDownloaded(QNetworkReply* reply);

private:
    QNetworkAccessManager m_manager;
    QByteArray m_downloadedData;
    bool m_tooLong = false;
};
