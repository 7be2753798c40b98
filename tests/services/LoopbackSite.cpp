/*
 * Answers requests on one loopback port with responses set by path, over plain HTTP or TLS, using
 * certificates and keys made by the openssl command. Each connection collects bytes in its own
 * buffer until a request is whole; the request is then recorded and answered, held or left
 * halfway. OnlineTest::SetUp has to come first, as it makes the keys, trusts the authority and
 * writes the port's address into the settings. The site works from the event loop, so a test must
 * process events, as waitUntil does, to get an answer.
 */
#include "LoopbackSite.h"

#include "model/CLumevoraSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace {

// A file that cannot be opened gives empty bytes, which the certificate and key classes turn into
// null objects that the TestPki constructor checks for.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first byte of a TLS connection is the handshake record type.
constexpr char kTlsHandshake = 0x16;

} // namespace

// Built on the first call and kept until the program ends, so the openssl commands for the keys
// run once however many tests ask.
TestPki& TestPki::instance()
{
    static TestPki pki;
    return pki;
}

// Runs in the temporary folder, which lets the arguments use bare file names. A command that
// cannot start, crashes, returns non-zero or takes over 60 seconds counts as failed.
bool TestPki::openssl(const QStringList& arguments) const
{
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TestPki::TestPki()
{
    QFile extensions(m_folder.filePath("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return;
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                     "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl opens the file by name.
    extensions.close();
    const QString ec = QStringLiteral("ec_paramgen_curve:prime256v1");
    // The order matters: the authority's files sign the server request, and each public key is
    // taken from a private key made just before. The first failure skips the remaining commands.
    m_valid =
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "ca.key",
                 "-out", "ca.pem", "-days", "2", "-subj", "/CN=Lumevora Test Authority", "-addext",
                 "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign"}) &&
        openssl({"req", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "server.key", "-out",
                 "server.csr", "-subj", "/CN=127.0.0.1"}) &&
        openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile",
                 "server.ext"}) &&
        openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", ec, "-out", "signing.key"}) &&
        openssl({"pkey", "-in", "signing.key", "-pubout", "-out", "signing.pub"}) &&
        openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", ec, "-out", "other.key"}) &&
        openssl({"pkey", "-in", "other.key", "-pubout", "-out", "other.pub"});
    if (!m_valid)
        return;
    m_authority = QSslCertificate(readFile(m_folder.filePath("ca.pem")));
    m_server = QSslCertificate(readFile(m_folder.filePath("server.pem")));
    m_serverKey = QSslKey(readFile(m_folder.filePath("server.key")), QSsl::Ec);
    // Commands may succeed and still leave something Qt cannot load, so validity is decided again
    // from the loaded objects.
    m_valid = !m_authority.isNull() && !m_server.isNull() && !m_serverKey.isNull();
}

// Uses the same two file names on each call, overwriting the earlier data and signature. Any
// failure gives an empty signature.
QByteArray TestPki::sign(const QByteArray& data) const
{
    QFile input(m_folder.filePath("to-sign.bin"));
    if (!input.open(QIODevice::WriteOnly))
        return QByteArray();
    input.write(data);
    input.close();
    if (!openssl({"dgst", "-sha256", "-sign", "signing.key", "-out", "to-sign.sig", "to-sign.bin"}))
        return QByteArray();
    return readFile(m_folder.filePath("to-sign.sig"));
}

// Runs for each online test, so the authority is added only if absent. The default configuration
// applies to connections made afterwards, not to existing ones.
void TestPki::trustAuthority() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    if (!authorities.contains(m_authority))
        authorities.append(m_authority);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

LoopbackSite::LoopbackSite()
{
    // Port 0 lets the system pick a free port, so url() has its real port only once this has run.
    listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackSite::url() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(serverPort()));
}

void LoopbackSite::useAsProductSite() const
{
    setSetting(QStringLiteral("productSiteUrl"), url().toString());
}

void LoopbackSite::setResponse(const QByteArray& path, const SiteResponse& response)
{
    m_responses.insert(path, response);
}

void LoopbackSite::setResponse(const QByteArray& path, int status, const QByteArray& body)
{
    SiteResponse response;
    response.status = status;
    response.body = body;
    // The reason depends on the hundreds: 200 gives "OK", 301 gives "Moved", and the rest, 500
    // included, "Not Found". A redirect points to "/elsewhere", which answers 404 unless a test
    // sets it.
    response.reason = status / 100 == 2 ? "OK" : status / 100 == 3 ? "Moved" : "Not Found";
    if (status / 100 == 3)
        response.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
    setResponse(path, response);
}

QList<SiteRequest> LoopbackSite::requestsFor(const QByteArray& path) const
{
    QList<SiteRequest> found;
    for (const SiteRequest& request : m_requests)
        if (request.path == path)
            found.append(request);
    return found;
}

void LoopbackSite::incomingConnection(qintptr descriptor)
{
    // As a child of the site, the socket is found by openConnections and deleted along with the
    // site.
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const TestPki& pki = TestPki::instance();
    socket->setLocalCertificate(pki.serverCertificate());
    socket->setPrivateKey(pki.serverKey());
    // The buffer must outlive this call, since a request can arrive in several pieces. It is freed
    // when its socket is destroyed.
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        if (!socket->isEncrypted() && socket->mode() == QSslSocket::UnencryptedMode) {
            char first = 0;
            // peek leaves the byte in the socket, because the TLS handshake needs it. Once
            // encryption starts the mode changes, so this test is skipped and later reads give
            // decrypted bytes.
            if (socket->peek(&first, 1) == 1 && first == kTlsHandshake) {
                socket->startServerEncryption();
                return;
            }
        }
        buffer->append(socket->readAll());
        serve(socket, buffer);
    });
}

// Called after each arrival, and returns without effect until the request is whole. With the
// headers ending at byte 60 and a length of 10, it waits for 60 + 4 + 10 = 74 bytes.
void LoopbackSite::serve(QSslSocket* socket, QByteArray* buffer)
{
    const int headerEnd = buffer->indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
    SiteRequest request;
    // Splitting at '\n' leaves a '\r' that trimmed removes; value() gives empty text where a part
    // is absent.
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    request.encrypted = socket->isEncrypted();
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // Without the header this is 0, so the request ends with its blank line.
    const int length = request.headers.value("content-length").toInt();
    if (buffer->size() < headerEnd + 4 + length)
        return;
    request.body = buffer->mid(headerEnd + 4, length);
    // Emptied so that more bytes on a held connection do not serve the same request twice.
    buffer->clear();
    // Recorded before the answer is chosen, so held requests are listed too and tests can wait for
    // them.
    m_requests.append(request);

    const SiteResponse response = m_responses.value(
        request.path, SiteResponse{404, "no such page", "Not Found", {}, false, -1});
    if (response.hold)
        return;
    QByteArray answer =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto& header : response.headers)
        answer += header.first + ": " + header.second + "\r\n";
    // With 10 bytes of body and 1000 announced, the header says 1000 and the connection stays
    // open. An announced length no larger than the body, such as -1, gives way to the real size.
    const bool stallsHalfway = response.announcedLength > response.body.size();
    answer += "Content-Length: " +
              QByteArray::number(stallsHalfway ? response.announcedLength : response.body.size()) +
              "\r\n";
    answer += "Connection: close\r\n\r\n" + response.body;
    // Captures copies because it may run after serve has returned. The socket is also the timer's
    // context, so a delayed answer is dropped if the socket is deleted first.
    const auto send = [socket, answer, stallsHalfway] {
        socket->write(answer);
        if (!stallsHalfway)
            socket->disconnectFromHost();
    };
    if (response.answerAfterMs > 0)
        QTimer::singleShot(response.answerAfterMs, socket, send);
    else
        send();
}

int LoopbackSite::openConnections() const
{
    int open = 0;
    for (const QSslSocket* socket : findChildren<QSslSocket*>())
        if (socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    return open;
}

void setSetting(const QString& key, const QString& value)
{
    QSettings settings(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

// The condition is tested before any event is processed and again after each round, so one that
// already holds returns at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : m_answer(std::move(answer))
{
    startTimer(20);
}

// A hidden window is left for a later tick. m_last stops a window that stays open from being
// answered again; it is only compared, never followed, so the window may be deleted.
void ModalAnswerer::timerEvent(QTimerEvent*)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_last || !modal->isVisible())
        return;
    m_last = modal;
    m_answer(modal);
}

// A failed assertion here leaves SetUp, and the test body is not run, so without working keys no
// online test goes on to use the site.
void OnlineTest::SetUp()
{
    ASSERT_TRUE(TestPki::instance().isValid());
    TestPki::instance().trustAuthority();
    site.useAsProductSite();
}
