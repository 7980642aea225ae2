#pragma once

#include "core/json.h"
#include "loopback.h"
#include "test_time_scale.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace orvia::test {

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as the server read it.
struct TestHttpRequest
{
    QByteArray method;
    QByteArray target; // as written in the request line
    QString path; // decoded, without the query
    QUrlQuery query;
    RawHeaders headers;
    QByteArray body;
    int connection = 0; // which connection of the server carried it, counted from 1

    // The value of the first header of that name (any letter case); empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    [[nodiscard]] std::optional<Json> json() const { return parseJson(body); }
};

// A request waiting for its answer. Handlers answer at once, or keep the exchange and answer
// later (or never). Writing after the connection went away does nothing.
class TestHttpExchange
{
public:
    TestHttpExchange(TestHttpRequest request, QTcpSocket *socket, std::function<void()> done);

    [[nodiscard]] const TestHttpRequest &request() const { return m_request; }
    [[nodiscard]] bool isAnswered() const { return m_answered; }

    // A whole answer with its Content-Length (and the headers given, in order).
    void respond(int status, const QByteArray &body = {}, const RawHeaders &headers = {});
    void respondJson(int status, const Json &body, const RawHeaders &headers = {});
    // Bytes written as they stand (a cut body, a header that never ends, chunks); the
    // exchange stays open for more unless `finish` is given.
    void sendRaw(const QByteArray &bytes, bool finish = false);
    // Closes the connection (after what was written).
    void close();
    // `head`, then `chunk` again and again as fast as the peer reads, until it goes away.
    void sendEndlessly(const QByteArray &head, const QByteArray &chunk);

private:
    TestHttpRequest m_request;
    QPointer<QTcpSocket> m_socket;
    std::function<void()> m_done;
    bool m_answered = false;
};

using TestHttpHandler = std::function<void(const std::shared_ptr<TestHttpExchange> &)>;

// An HTTP/1.1 (optionally HTTPS) server on a loopback address of its own for tests and fakes:
// routes by method and path, records every request, keeps connections alive, and lets a
// handler answer late, answer with raw bytes, or never answer.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    // Serves TLS with `certificate` (and the intermediates of `chain`) from then on.
    void setTls(const QSslCertificate &certificate, const QSslKey &key,
        const QList<QSslCertificate> &chain = {});
    // Accepts connections and then never reads or writes: a TLS client stalls in its handshake.
    void setSilent(bool silent) { m_silent = silent; }
    // Plain HTTP only: a connection that opens with a TLS handshake is cut at once, without a
    // certificate or an alert (a box in the path that strips HTTPS).
    void setDropTlsHandshakes(bool drop) { m_dropTls = drop; }

    // Port 0 picks a free one.
    bool listen(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    void close();

    [[nodiscard]] QHostAddress address() const;
    [[nodiscard]] quint16 port() const;
    // "http(s)://<address>:<port>", no trailing slash.
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString url(const QString &pathAndQuery) const
    {
        return baseUrl() + pathAndQuery;
    }

    // `method` "*" matches any method. A later route for the same method and path replaces the
    // earlier one. Requests that match no route get the fallback (404 unless set).
    void route(const QByteArray &method, const QString &path, TestHttpHandler handler);
    void setFallback(TestHttpHandler handler);
    // Answers every request to `path` (to any path when it is empty) with `failure`, ahead of
    // the routes and the fallback, until the failures are cleared: one call made to fail (a
    // server error, a cut connection) and then let through again as it was.
    void failRequests(const QString &path, TestHttpHandler failure);
    void clearFailures() { m_failures.clear(); }
    // Stops listening (open connections are cut), so every new connection is refused, or
    // listens again on the same address and port.
    bool setRefusing(bool refusing);

    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_requests; }
    [[nodiscard]] int requestCount() const { return int(m_requests.size()); }
    [[nodiscard]] int connectionCount() const { return m_connections; }
    void clearRequests() { m_requests.clear(); }
    // Exchanges whose handler kept them without answering, oldest first.
    [[nodiscard]] QList<std::shared_ptr<TestHttpExchange>> pending() const;

    // Waits in real time (events keep running) until `count` requests have arrived in all.
    [[nodiscard]] bool waitForRequests(
        int count, std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)));

    // Canned handlers.
    [[nodiscard]] static TestHttpHandler reply(
        int status, QByteArray body = {}, QByteArray contentType = "text/plain");
    [[nodiscard]] static TestHttpHandler json(int status, Json body);
    // Writes `bytes` as they stand, then closes the connection or leaves it open (and the
    // exchange pending) for ever.
    [[nodiscard]] static TestHttpHandler raw(QByteArray bytes, bool closeAfter = true);
    // Keeps the exchange open without answering (see pending()).
    [[nodiscard]] static TestHttpHandler hold();
    // `head` (a status line and headers), then a body that never ends, sent at the speed the
    // client reads: for a chunked head, 1 MiB chunks.
    [[nodiscard]] static TestHttpHandler endless(QByteArray head);
    [[nodiscard]] static TestHttpHandler closeConnection();
    // Sends a header that promises 10 bytes, 3 of them, and closes: a connection that breaks
    // in the middle of the answer. (One closed before any answer byte is quietly re-sent by
    // the platform's client.)
    [[nodiscard]] static TestHttpHandler breakMidAnswer();

Q_SIGNALS:
    void requestReceived(const orvia::test::TestHttpRequest &request);

private:
    class Listener;
    struct Connection;

    void accept(QTcpSocket *socket);
    void readFrom(Connection *connection);
    void dispatch(Connection *connection, TestHttpRequest request);

    std::unique_ptr<Listener> m_listener;
    bool m_silent = false;
    bool m_dropTls = false;
    bool m_tls = false;
    int m_connections = 0;
    QList<std::pair<std::pair<QByteArray, QString>, TestHttpHandler>> m_routes;
    TestHttpHandler m_fallback;
    QList<std::pair<QString, TestHttpHandler>> m_failures;
    std::optional<std::pair<QHostAddress, quint16>> m_refusedAt;
    QList<TestHttpRequest> m_requests;
    QList<std::shared_ptr<TestHttpExchange>> m_pending;
};

// Processes events until `condition` holds or `limit` passes in real time (by default 5 s
// stretched by testTimeScale()). For waiting on real sockets only; logic time is the fake
// clock's.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition,
    std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)));

} // namespace orvia::test
