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
//
// Beside them the service's own pages, which the app shows in its web view with its script:
// the free watch site ("/watch/", two media with their watch buttons, and a media page
// "/watch/m/<id>/") and the premium web app ("/premium/", with "/premium/browse" reached
// in the page's own history). Each page has a "sign-in" button that signs the member in as
// the service does (the "sym-auth" cookie and the "jwapp.auth" entry with MemberToken) and
// shows whether it is signed in ("member": from the entry, "cookie": from the cookie). The
// premium page asks the app for its configuration and contents once loaded and, on a click,
// plays one track ("play-one"), plays a list from its second track with play type 16
// ("play-all"), asks for the download storage ("download-folder") or goes to its browse page
// ("browse-link"), posting the web app's own messages; what the app pushes back is listed in
// "pushed", one type a line. Elements have ids so a test clicks them through a script.
class FakeRerovove : public QObject
{
public:
    static constexpr const char *MemberToken = "rv-member-token";
    static constexpr const char *MediaToken = "rv-media-token";
    // The free site's media, and the premium page's two tracks.
    static constexpr const char *FreeMedia = "rvMedia01";
    static constexpr const char *OtherFreeMedia = "rvMedia02";
    static constexpr const char *PremiumTrack = "rv-track-1";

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

    // The "jwapp.auth" entry a sign-in on the pages stores (the "sym-auth" cookie holds it
    // too, URI-encoded): a JSON text with MemberToken and its refresh token.
    [[nodiscard]] static QByteArray memberAuthEntry();

    // The page bodies.
    [[nodiscard]] static QByteArray watchPage();
    [[nodiscard]] static QByteArray mediaPage(const QString &mediaId);
    [[nodiscard]] static QByteArray premiumPage();

private:
    void addRoutes();

    FakeServiceHost m_host;
    QList<Json> m_devices;
};

} // namespace orvia::test
