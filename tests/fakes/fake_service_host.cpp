/*
 * Runs an HTTPS server whose certificate comes from a given or a self-made test CA, and hands
 * requests to handle(). That looks for a canned answer first, then for the first route that
 * matches, then uses the fallback or a 404. Canned answers and routes are read for each request,
 * so they can be set before or after start().
 */
#include "fakes/fake_service_host.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

FakeServiceHost::FakeServiceHost(const QString &name, const TestCa *ca, QObject *parent)
    : QObject(parent), m_ca(ca)
{
    if (!m_ca) {
        // Held here because m_ca only borrows: a CA passed in has to outlive this host, which uses
        // it again in start() and caCertificate().
        m_ownCa = std::make_unique<TestCa>(name + u" CA"_s);
        m_ca = m_ownCa.get();
    }
    m_server.setFallback([this](const Exchange &exchange) { handle(exchange); });
}

FakeServiceHost::~FakeServiceHost() = default;

bool FakeServiceHost::start(const QHostAddress &address, quint16 port)
{
    // The certificate is valid for both the address and "localhost", and it is set before the
    // server listens, so no connection is taken without it.
    const TestCertificate certificate
        = m_ca->issue(address.toString(), {u"localhost"_s}, {address});
    m_server.setTls(certificate.certificate, certificate.key, certificate.chain);
    if (!m_server.listen(address, port)) {
        m_error = u"cannot listen on "_s + address.toString() + u':' + QString::number(port);
        return false;
    }
    return true;
}

QSslCertificate FakeServiceHost::caCertificate() const
{
    return m_ca->certificate();
}

void FakeServiceHost::route(const QByteArray &method, const QString &pattern, Handler handler)
{
    // The group keeps both anchors on the whole pattern. Without it "/a|/b" would read as "^/a" or
    // "/b$" and so also take "/a/more".
    m_routes.append(
        {method, QRegularExpression(u"^(?:"_s + pattern + u")$"_s), std::move(handler)});
}

void FakeServiceHost::answer(const QByteArray &method, const QString &path, int status,
    QByteArray body, QByteArray contentType)
{
    // The key is method, space, path, as in "GET /v1/items"; handle() builds the same text. A
    // second answer for the same key replaces the first.
    m_answers.insert(QString::fromLatin1(method) + u' ' + path,
        {status, std::move(body), std::move(contentType)});
}

void FakeServiceHost::answerJson(
    const QByteArray &method, const QString &path, int status, const Json &body)
{
    answer(method, path, status, toJsonBytes(body));
}

void FakeServiceHost::answerAll(const Json &answers)
{
    if (!answers.is_array())
        return;
    for (const Json &entry : answers) {
        const std::string path = entry.is_object() ? entry.value("path", std::string()) : "";
        if (path.empty())
            continue;
        answerJson(QByteArray::fromStdString(entry.value("method", std::string("GET"))),
            QString::fromStdString(path), entry.value("status", 200),
            entry.value("body", Json::object()));
    }
}

QList<TestHttpRequest> FakeServiceHost::requestsTo(const QString &path) const
{
    QList<TestHttpRequest> found;
    for (const TestHttpRequest &request : m_server.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

std::optional<TestHttpRequest> FakeServiceHost::lastRequest() const
{
    if (m_server.requests().isEmpty())
        return std::nullopt;
    return m_server.requests().last();
}

void FakeServiceHost::handle(const Exchange &exchange)
{
    const TestHttpRequest &request = exchange->request();
    const auto canned
        = m_answers.constFind(QString::fromLatin1(request.method) + u' ' + request.path);
    if (canned != m_answers.cend()) {
        exchange->respond(canned->status, canned->body, {{"Content-Type", canned->contentType}});
        return;
    }
    for (const Route &route : std::as_const(m_routes)) {
        if (route.method != request.method)
            continue;
        // The match goes on to the handler, which can read the pattern's capture groups from it.
        const QRegularExpressionMatch match = route.path.match(request.path);
        if (match.hasMatch()) {
            route.handler(exchange, match);
            return;
        }
    }
    if (m_fallback)
        m_fallback(exchange);
    else
        exchange->respond(404);
}

} // namespace orvia::test
