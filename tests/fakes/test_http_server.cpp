/*
 * Serves scripted HTTP answers from the Qt event loop. The listener wraps each incoming descriptor
 * in a plain or TLS socket owned by the server, and a small per-connection record gathers its
 * bytes until a whole request is there. The request is then recorded, announced by a signal and
 * passed to a failure, a route or the fallback as an exchange. A connection carries one open
 * exchange at a time: finishing it lets the next buffered request through. Sockets, records and
 * exchanges can end at different times, so exchanges hold guarded socket pointers.
 */
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace test_server_detail {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace test_server_detail

QByteArray TestHttpRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header with an empty value from an absent one, which header() cannot.
bool TestHttpRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TestHttpExchange::TestHttpExchange(
    TestHttpRequest request, QTcpSocket *socket, std::function<void()> done)
    : m_request(std::move(request)), m_socket(socket), m_done(std::move(done))
{ }

void TestHttpExchange::respond(int status, const QByteArray &body, const RawHeaders &headers)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' '
        + test_server_detail::reasonPhrase(status) + "\r\n";
    // A length given by the caller wins over the real one, so an answer can promise more than it
    // sends: "Content-Length: 10" with the body "abc" leaves the client waiting for 7 bytes.
    bool hasLength = false;
    for (const auto &[name, value] : headers) {
        bytes += name + ": " + value + "\r\n";
        hasLength = hasLength || name.compare("content-length", Qt::CaseInsensitive) == 0;
    }
    if (!hasLength)
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += "\r\n" + body;
    sendRaw(bytes, true);
}

void TestHttpExchange::respondJson(int status, const Json &body, const RawHeaders &headers)
{
    RawHeaders all{{"Content-Type", "application/json; charset=utf-8"}};
    all += headers;
    respond(status, toJsonBytes(body), all);
}

void TestHttpExchange::sendRaw(const QByteArray &bytes, bool finish)
{
    if (m_socket)
        m_socket->write(bytes);
    // The callback that frees the connection runs at most once, however often an answer is
    // finished. Bytes are still written on later calls.
    if (finish && !m_answered) {
        m_answered = true;
        if (m_done)
            m_done();
    }
}

void TestHttpExchange::sendEndlessly(const QByteArray &head, const QByteArray &chunk)
{
    // Marked as answered without calling m_done: the connection stays busy, so a further request
    // on it is never read as part of this stream.
    m_answered = true;
    if (!m_socket)
        return;
    // A plain pointer is enough in the handler below, because the socket is also the connection's
    // context and the handler goes when the socket does.
    QTcpSocket *socket = m_socket;
    socket->write(head);
    const auto feed = [socket, chunk] {
        // A few chunks ahead of the peer, never more: the fake's own memory stays flat.
        while (socket->state() == QAbstractSocket::ConnectedState
            && socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    };
    // Each time the peer drains some bytes the queue is topped up to about four chunks. The direct
    // call after this one fills it at the start.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    feed();
}

void TestHttpExchange::close()
{
    // As with an endless answer, m_done is not called: the connection is ending and must not take
    // another request.
    m_answered = true;
    if (m_socket) {
        m_socket->flush();
        m_socket->disconnectFromHost();
    }
}

// Overrides incomingConnection() to choose the socket type itself, so connections go straight to
// the server's accept() and never through nextPendingConnection().
class TestHttpServer::Listener final : public QTcpServer
{
public:
    explicit Listener(TestHttpServer *owner) : m_owner(owner) { }

    std::optional<QSslConfiguration> tls;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (tls) {
            // The server is the parent, which is how close() later finds every open socket.
            auto *socket = new QSslSocket(m_owner);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
            socket->setSslConfiguration(*tls);
            // Without this call the handshake bytes of the client are never answered, which is the
            // stall a silent server is meant to show.
            if (!m_owner->m_silent)
                socket->startServerEncryption();
            m_owner->accept(socket);
            return;
        }
        auto *socket = new QTcpSocket(m_owner);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        m_owner->accept(socket);
    }

private:
    TestHttpServer *m_owner;
};

// Reading state of one socket. It is deleted when the socket is destroyed, so a live socket means
// a live record.
struct TestHttpServer::Connection
{
    QTcpSocket *socket = nullptr;
    int index = 0;
    // Bytes received but not yet taken as a request; may hold a part of one or several.
    QByteArray buffer;
    bool busy = false; // an exchange of this connection waits for its answer
    bool closeAfterAnswer = false;
};

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent), m_listener(std::make_unique<Listener>(this))
{ }

TestHttpServer::~TestHttpServer()
{
    // Done here, while the members still exist; the base class would delete the child sockets only
    // after they are gone.
    close();
}

void TestHttpServer::setTls(
    const QSslCertificate &certificate, const QSslKey &key, const QList<QSslCertificate> &chain)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The leaf must come first, followed by the intermediates in the order of issue.
    configuration.setLocalCertificateChain(QList<QSslCertificate>{certificate} + chain);
    configuration.setPrivateKey(key);
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_listener->tls = configuration;
    m_tls = true;
}

bool TestHttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_listener->listen(address, port);
}

void TestHttpServer::close()
{
    m_listener->close();
    const auto sockets = findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets) {
        // Cuts the signals to the server first, so that aborting a socket cannot start another
        // read. Aborting drops unsent bytes.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void TestHttpServer::failRequests(const QString &path, TestHttpHandler failure)
{
    m_failures.append({path, std::move(failure)});
}

bool TestHttpServer::setRefusing(bool refusing)
{
    if (refusing) {
        // The address is kept from the first call only: once closed, the listener no longer
        // reports it, and a repeated call would overwrite it with nothing useful.
        if (!m_refusedAt)
            m_refusedAt.emplace(address(), port());
        close();
        return true;
    }
    if (!m_refusedAt)
        return true;
    const auto [address, port] = *m_refusedAt;
    m_refusedAt.reset();
    // Fails if the port has been taken by another socket in the meantime.
    return listen(address, port);
}

QHostAddress TestHttpServer::address() const
{
    return m_listener->serverAddress();
}

quint16 TestHttpServer::port() const
{
    return m_listener->serverPort();
}

QString TestHttpServer::baseUrl() const
{
    return (m_tls ? u"https://"_s : u"http://"_s) + address().toString() + u':'
        + QString::number(port());
}

void TestHttpServer::route(const QByteArray &method, const QString &path, TestHttpHandler handler)
{
    // Replacing keeps the entry's place, which matters since the first match wins: with "*" and
    // then "GET" on the same path, the "*" route answers the GET.
    for (auto &entry : m_routes) {
        if (entry.first.first == method && entry.first.second == path) {
            entry.second = std::move(handler);
            return;
        }
    }
    m_routes.append({{method, path}, std::move(handler)});
}

void TestHttpServer::setFallback(TestHttpHandler handler)
{
    m_fallback = std::move(handler);
}

QList<std::shared_ptr<TestHttpExchange>> TestHttpServer::pending() const
{
    QList<std::shared_ptr<TestHttpExchange>> open;
    // Answered exchanges stay in the list until the next request clears them out, so they are
    // skipped here.
    for (const auto &exchange : m_pending) {
        if (!exchange->isAnswered())
            open.append(exchange);
    }
    return open;
}

bool TestHttpServer::waitForRequests(int count, std::chrono::milliseconds limit)
{
    // Counts what has been recorded since the last clearRequests(), including requests that came
    // before this call.
    return waitUntil([this, count] { return requestCount() >= count; }, limit);
}

void TestHttpServer::accept(QTcpSocket *socket)
{
    // The number is raised before use, so the first connection is 1; silent ones count too.
    auto *connection = new Connection{socket, ++m_connections, {}, false, false};
    // The socket itself is the context: its "destroyed" still reaches this while the server dies.
    connect(socket, &QObject::destroyed, socket, [connection] { delete connection; });
    // Deletion is deferred because a socket may disconnect while readFrom() or a handler is still
    // using it and its record.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (m_silent)
        return;
    connect(socket, &QTcpSocket::readyRead, this, [this, connection] { readFrom(connection); });
}

// Runs on new bytes and again after each answer. It takes requests out of the buffer until one is
// left waiting for its answer or the rest is incomplete; incomplete data stays untouched and is
// parsed from the start next time.
void TestHttpServer::readFrom(Connection *connection)
{
    connection->buffer += connection->socket->readAll();
    // A TLS record begins with the handshake type 0x16, which no request line does.
    if (m_dropTls && !m_tls && connection->buffer.startsWith('\x16')) {
        connection->socket->abort();
        return;
    }
    while (!connection->busy) {
        const qsizetype headerEnd = connection->buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting at the line feed and trimming removes the carriage return. value() gives an
        // empty array for a missing part, so a malformed request line yields empty fields.
        const QList<QByteArray> lines = connection->buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        TestHttpRequest request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        request.connection = connection->index;
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Skips lines without a colon or with nothing before it.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n": with headers ending at 60 and a length of 10, 74
        // bytes must be there. Without a Content-Length the body counts as empty.
        if (connection->buffer.size() < headerEnd + 4 + length)
            return;
        request.body = connection->buffer.mid(headerEnd + 4, length);
        connection->buffer.remove(0, headerEnd + 4 + length);
        // Splits the target for routing: "/a?x=1" gives the path "/a" and a query with x=1.
        const QUrl url(QString::fromLatin1(request.target));
        request.path = url.path();
        request.query = QUrlQuery(url);
        connection->closeAfterAnswer
            = request.header("connection").compare("close", Qt::CaseInsensitive) == 0;
        dispatch(connection, std::move(request));
    }
}

void TestHttpServer::dispatch(Connection *connection, TestHttpRequest request)
{
    // Set before the handler runs, because a handler that answers at once clears it again from
    // inside this call.
    connection->busy = true;
    m_requests.append(request);
    QPointer<QTcpSocket> socket = connection->socket;
    auto exchange = std::make_shared<TestHttpExchange>(
        request, connection->socket, [this, socket, connection] {
            // The record dies with its socket, so this test guards both.
            if (!socket)
                return;
            connection->busy = false;
            if (connection->closeAfterAnswer) {
                socket->flush();
                socket->disconnectFromHost();
                return;
            }
            // The next request of a kept-alive connection may already be buffered.
            QMetaObject::invokeMethod(
                this,
                [this, socket, connection] {
                    // The socket may have gone between queuing and running. The call is queued so
                    // that an answer given inside readFrom() does not enter it a second time.
                    if (socket)
                        readFrom(connection);
                },
                Qt::QueuedConnection);
        });
    // Drops finished exchanges so the list does not grow with each request. It also keeps the open
    // ones alive for handlers that do not store them.
    m_pending.removeIf(
        [](const std::shared_ptr<TestHttpExchange> &open) { return open->isAnswered(); });
    m_pending.append(exchange);

    // A copy, so a handler may replace routes or clear failures while it runs.
    TestHttpHandler handler = m_fallback;
    for (const auto &[key, routeHandler] : std::as_const(m_routes)) {
        if ((key.first == "*" || key.first == request.method) && key.second == request.path) {
            handler = routeHandler;
            break;
        }
    }
    // Looked at after the routes so that a failure overrides them; the oldest matching failure
    // wins.
    for (const auto &[path, failure] : std::as_const(m_failures)) {
        if (path.isEmpty() || path == request.path) {
            handler = failure;
            break;
        }
    }
    // Emitted after recording and before the handler, so a slot sees the request in requests() but
    // no answer from the handler yet.
    Q_EMIT requestReceived(request);
    if (handler)
        handler(exchange);
    else
        exchange->respond(404, "no route");
}

TestHttpHandler TestHttpServer::reply(int status, QByteArray body, QByteArray contentType)
{
    // Captured by value, so one handler can serve any number of requests.
    return [status, body, contentType](const std::shared_ptr<TestHttpExchange> &exchange) {
        exchange->respond(status, body, {{"Content-Type", contentType}});
    };
}

TestHttpHandler TestHttpServer::json(int status, Json body)
{
    return [status, body](const std::shared_ptr<TestHttpExchange> &exchange) {
        exchange->respondJson(status, body);
    };
}

TestHttpHandler TestHttpServer::raw(QByteArray bytes, bool closeAfter)
{
    return [bytes, closeAfter](const std::shared_ptr<TestHttpExchange> &exchange) {
        // Not finished by this call: without closeAfter the exchange stays pending and its
        // connection takes no further request.
        exchange->sendRaw(bytes);
        if (closeAfter)
            exchange->close();
    };
}

TestHttpHandler TestHttpServer::hold()
{
    // Dropping the argument loses nothing, since the server's pending list still holds the
    // exchange for a later answer.
    return [](const std::shared_ptr<TestHttpExchange> &) {};
}

TestHttpHandler TestHttpServer::endless(QByteArray head)
{
    return [head](const std::shared_ptr<TestHttpExchange> &exchange) {
        constexpr int ChunkBytes = 1024 * 1024;
        QByteArray chunk(ChunkBytes, 'x');
        // A chunk is framed by its size in hexadecimal: 1048576 bytes are announced as "100000".
        // The head is sent as given and must bring its own closing blank line.
        if (head.toLower().contains("transfer-encoding: chunked"))
            chunk = QByteArray::number(ChunkBytes, 16) + "\r\n" + chunk + "\r\n";
        exchange->sendEndlessly(head, chunk);
    };
}

TestHttpHandler TestHttpServer::closeConnection()
{
    return [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->close(); };
}

TestHttpHandler TestHttpServer::breakMidAnswer()
{
    return [](const std::shared_ptr<TestHttpExchange> &exchange) {
        exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        exchange->close();
    };
}

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // Wakes the blocking wait below now and then, so the deadline is seen without spinning.
    QTimer tick;
    tick.start(10);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running events, and one met in the last round still counts.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() does not carry out deleteLater() by itself here, so deferred deletions
        // are sent by hand; without this, closed sockets would linger during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace orvia::test

#include "moc_test_http_server.cpp"
