#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

namespace orvia::test {

// The maker's video-search proxy ("/newpipe/v1/…") and the playlist search of its video web
// service ("/pc/plstapi/platSearch") for tests, on one HTTPS host. Videos are known by id;
// searches answer a page of made-up videos with a next-page id; channels are known by id and
// "/channel/<topic id>" answers as the proxy does for a topic channel.
class FakeVideoProxy : public QObject
{
public:
    explicit FakeVideoProxy(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeVideoProxy() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }

    // Ids the fake knows.
    static constexpr const char *ChannelId = "UCabcdefghijklmnopqrstuv";
    static constexpr const char *TopicChannelId = "UCtopictopictopictopic01";
    // Playlists the playlist search holds in all.
    static constexpr int PlaylistCount = 25;

    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    void answerJson(const QByteArray &method, const QString &path, int status, const Json &body)
    {
        m_host.answerJson(method, path, status, body);
    }
    void clearAnswers() { m_host.clearAnswers(); }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const
    {
        return m_host.requestsTo(path);
    }
    [[nodiscard]] TestHttpRequest lastRequest() const
    {
        return m_host.lastRequest().value_or(TestHttpRequest{});
    }
    void clearRequests() { m_host.clearRequests(); }

private:
    void addRoutes();

    FakeServiceHost m_host;
};

} // namespace orvia::test
