#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

namespace orvia::test {

// The classical video service's outside partners for tests, on one HTTPS host: the premium
// device registration ("/api/devices/register"), the entitlement service ("/entitlement", which
// entitles the member token MemberToken to every asset and hands out MediaToken) and the video
// delivery API ("/v2/media/<id>", which wants MediaToken).
class FakeRerovove : public QObject
{
public:
    static constexpr const char *MemberToken = "rv-member-token";
    static constexpr const char *MediaToken = "rv-media-token";

    explicit FakeRerovove(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeRerovove() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // The host under the routes: its server, its fixed answers.
    [[nodiscard]] FakeServiceHost &host() { return m_host; }

    // The devices registered so far (the bodies as sent).
    [[nodiscard]] const QList<Json> &devices() const { return m_devices; }

    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] TestHttpRequest lastRequest() const
    {
        return m_host.lastRequest().value_or(TestHttpRequest{});
    }

private:
    void addRoutes();

    FakeServiceHost m_host;
    QList<Json> m_devices;
};

} // namespace orvia::test
