#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

namespace orvia::test {

// The web image search for tests, on an HTTPS host of its own: "GET /v1/search/image" with
// "query", "display" and "start", answering hits of a made-up result set of `total()` pictures
// ("https://img.invalid/<n>.jpg", thumbnails "https://thumb.invalid/<n>.jpg", n from 1) as the
// service does: a page of "display" hits (at most 100) from "start" (1 to 1000, else 400).
// Only the registration it was made with is served; any other answers 401.
class FakeImageSearch : public QObject
{
public:
    // Made-up values, never a real registration.
    static constexpr const char *ClientId = "TestClientId0000000A";
    static constexpr const char *ClientSecret = "TestSecr9Z";

    explicit FakeImageSearch(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeImageSearch() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }

    // How many pictures every query finds.
    [[nodiscard]] int total() const { return m_total; }
    void setTotal(int total) { m_total = total; }

    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    void clearAnswers() { m_host.clearAnswers(); }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }

private:
    void addRoutes();

    FakeServiceHost m_host;
    int m_total = 5000;
};

} // namespace orvia::test
