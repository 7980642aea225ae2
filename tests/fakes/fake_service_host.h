#pragma once

#include "core/json.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia::test {

// Each album record (an object) of a data file's catalogue {"albums": {"<id>": {…}}}, with its
// id; a catalogue that is not an object has none.
inline void forEachCatalogueAlbum(
    const Json &catalogue, const std::function<void(const QString &, const Json &)> &take)
{
    if (!catalogue.is_object())
        return;
    const Json albums = catalogue.value("albums", Json::object());
    for (const auto &[id, album] : albums.items()) {
        if (album.is_object())
            take(QString::fromStdString(id), album);
    }
}

// An outside web service for tests: an HTTPS server on a loopback address of its own, its
// certificate from a test CA, answering from a table of routes (method and path pattern) with
// canned answers ahead of them, and recording every request. The fakes of the cloud and of the
// streaming services are each a table of routes over one of these.
class FakeServiceHost : public QObject
{
public:
    using Exchange = std::shared_ptr<TestHttpExchange>;
    using Handler = std::function<void(const Exchange &, const QRegularExpressionMatch &)>;

    // `ca` issues the server certificate; without one the host makes its own CA, named
    // "<name> CA".
    explicit FakeServiceHost(
        const QString &name, const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeServiceHost() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    [[nodiscard]] QString errorString() const { return m_error; }
    // The root that the server's chain ends at.
    [[nodiscard]] QSslCertificate caCertificate() const;
    // "https://<address>:<port>".
    [[nodiscard]] QString origin() const { return m_server.baseUrl(); }
    [[nodiscard]] QHostAddress address() const { return m_server.address(); }

    // Answers `method` requests whose decoded path matches all of `pattern` (a regular
    // expression, anchored at both ends); the first matching route answers. Requests that no
    // route takes get the fallback (404 with an empty body unless set).
    void route(const QByteArray &method, const QString &pattern, Handler handler);
    void setFallback(TestHttpHandler handler) { m_fallback = std::move(handler); }

    // Answers `method` `path` (path without the query) with this status and body from now on,
    // ahead of the routes: for answer forms and error statuses.
    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json");
    void answerJson(const QByteArray &method, const QString &path, int status, const Json &body);
    // The fixed answers of a list [{"method" (GET unless given), "path", "status" (200 unless
    // given), "body"}], as the demo's data files hold them; entries without a path are skipped.
    void answerAll(const Json &answers);
    void clearAnswers() { m_answers.clear(); }

    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_server.requests(); }
    [[nodiscard]] std::optional<TestHttpRequest> lastRequest() const;
    // The requests received on `path` (without the query), in order.
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_server.clearRequests(); }
    [[nodiscard]] TestHttpServer &server() { return m_server; }

private:
    struct Canned
    {
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    struct Route
    {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };

    void handle(const Exchange &exchange);

    std::unique_ptr<TestCa> m_ownCa;
    const TestCa *m_ca = nullptr;
    TestHttpServer m_server;
    QString m_error;
    QHash<QString, Canned> m_answers;
    QList<Route> m_routes;
    TestHttpHandler m_fallback;
};

} // namespace orvia::test
