// A small web site on the loopback address for the online features' tests: one port that
// answers plain HTTP and TLS alike, certificates from a test authority made for the run, and a
// signing key for update files.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <gtest/gtest.h>

// Keys and certificates made with the openssl command for this run.
class TestPki
{
public:
    static TestPki& instance();

    bool isValid() const { return m_valid; }
    QSslCertificate authority() const { return m_authority; }
    QSslCertificate serverCertificate() const { return m_server; }
    QSslKey serverKey() const { return m_serverKey; }
    QString publicKeyPath() const { return m_folder.filePath("signing.pub"); }
    QString otherPublicKeyPath() const { return m_folder.filePath("other.pub"); }
    // A detached SHA-256 signature of `data` by the signing key.
    QByteArray sign(const QByteArray& data) const;

    // Makes the default TLS configuration trust the test authority.
    void trustAuthority() const;

private:
    TestPki();
    bool openssl(const QStringList& arguments) const;

    QTemporaryDir m_folder;
    bool m_valid = false;
    QSslCertificate m_authority;
    QSslCertificate m_server;
    QSslKey m_serverKey;
};

struct SiteRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool encrypted = false;
};

struct SiteResponse
{
    int status = 200;
    QByteArray body;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    // Answer nothing and keep the connection open, as a stalled server does.
    bool hold = false;
    // When larger than the body: announced as the length, and after the body the connection is
    // kept open with nothing more sent, as a server that stalls halfway does.
    qint64 announcedLength = -1;
    // The answer comes this long after the whole request, as from a slow site or line.
    int answerAfterMs = 0;
};

class LoopbackSite : public QTcpServer
{
    Q_OBJECT
public:
    LoopbackSite();

    // "https://127.0.0.1:PORT"; the version check asks the same port over plain HTTP.
    QUrl url() const;
    // Writes the address into the settings file of the run.
    void useAsProductSite() const;

    void setResponse(const QByteArray& path, const SiteResponse& response);
    void setResponse(const QByteArray& path, int status, const QByteArray& body);
    // The requests served so far, oldest first.
    const QList<SiteRequest>& requests() const { return m_requests; }
    // The requests for `path`.
    QList<SiteRequest> requestsFor(const QByteArray& path) const;
    // The connections that the other end has not closed yet.
    int openConnections() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(class QSslSocket* socket, QByteArray* buffer);

    QHash<QByteArray, SiteResponse> m_responses;
    QList<SiteRequest> m_requests;
};

// Writes `value` under `key` into the settings file of the run.
void setSetting(const QString& key, const QString& value);

// Processes events until `condition` holds or ten seconds have passed.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Answers the application's modal windows as they appear: `answer` gets each new one.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer);

private:
    void timerEvent(QTimerEvent* event) override;

    std::function<void(QWidget*)> m_answer;
    QWidget* m_last = nullptr;
};

// A test with a site of its own as the product's web site, trusted through the test authority.
class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    LoopbackSite site;
};
