#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <list>
#include <optional>

namespace orvia::test {

// The Bugs OAuth server and open API for tests, on one HTTPS host: "/oauth/<client>/token" and
// "/oauth/<client>/refreshtoken" read their parameters from the query (the secret must match),
// "/open/5/…" answers for a member known by the bearer token, with a small catalogue of tracks
// paged with a Bugs "pager", albums, the member's playlists and likes, and the editors' side:
// three themes with their tags ("/theme", "/theme/<code>/tag") and five editor playlists
// ("/musicpd/album", by tag too; "/musicpd/album/<id>" and its "/track", drawn from the
// catalogue). Unknown bearers get
// 401; a bearer that expire() retired gets Bugs' "sign in again" status 321 until the member's
// refresh token is traded for new ones.
class FakeBugs : public QObject
{
public:
    struct Member
    {
        QString nickname;
        QString code; // the authorization code that signs this member in
        QString accessToken; // set by a code exchange or a refresh
        QString refreshToken; // likewise
    };

    FakeBugs(QString clientName, QString clientSecret, const TestCa *ca = nullptr,
        QObject *parent = nullptr);
    ~FakeBugs() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // The host under the routes: its server, its fixed answers.
    [[nodiscard]] FakeServiceHost &host() { return m_host; }

    // A member who signs in with `code`.
    Member &addMember(const QString &nickname, const QString &code);
    [[nodiscard]] std::list<Member> &members() { return m_members; }
    // The catalogue: `count` tracks with ids 1…count, each `length` long ("03:20") when given.
    void seedTracks(int count, const QString &length = {});
    // The tracks "/album/<id>/track" lists; unknown albums get 404.
    void setAlbumTracks(const QString &albumId, Json tracks)
    {
        m_albums[albumId] = std::move(tracks);
    }
    // The tags "/theme/<code>/tag" lists ({"tag_id", "tag_nm"} maps), over the seeded ones;
    // unknown themes get 404.
    void setThemeTags(const QString &themeCode, Json tags)
    {
        m_themeTags[themeCode] = std::move(tags);
    }
    // The member's access token stops working (321); the refresh token still does.
    void expire(Member &member);
    // Where the streaming links of "/track/<id>/streaming" point ("<origin><id>.<bitrate>").
    void setStreamOrigin(QString origin) { m_streamOrigin = std::move(origin); }
    [[nodiscard]] Json &myAlbums() { return m_myAlbums; }
    [[nodiscard]] Json &likes() { return m_likes; }

    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    void answerJson(const QByteArray &method, const QString &path, int status, const Json &body)
    {
        m_host.answerJson(method, path, status, body);
    }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] TestHttpRequest lastRequest() const
    {
        return m_host.lastRequest().value_or(TestHttpRequest{});
    }
    void clearRequests() { m_host.clearRequests(); }

private:
    using Handler = std::function<void(
        const FakeServiceHost::Exchange &, const QRegularExpressionMatch &, Member &)>;
    void addRoutes();
    void seedEditorPicks();
    void addEditorPickRoutes();
    // The catalogue's tracks an editor playlist lists (its "track_ids", wrapped round the
    // catalogue's size).
    [[nodiscard]] Json editorPickTracks(const Json &pick) const;
    // The member's playlist edits: tracks added and removed, the title, whole playlists
    // deleted; each stamps the playlist's "upd_dt".
    void addMyAlbumEditRoutes();
    // The member-playlist track ids of `album`'s entries ("playlist_track_ids", one per entry
    // of "track_ids"), made for the entries that have none yet.
    Json &entryIdsOf(Json &album);
    [[nodiscard]] Json *myAlbum(qint64 id);
    QString nextStamp()
    {
        return QStringLiteral("2026.12.18 06:%1").arg(++m_stamps, 2, 10, QLatin1Char('0'));
    }
    void memberRoute(const QByteArray &method, const QString &pattern, Handler handler);
    [[nodiscard]] Member *memberOf(const TestHttpRequest &request);
    void issueTokens(Member &member);

    FakeServiceHost m_host;
    QString m_clientName;
    QString m_clientSecret;
    std::list<Member> m_members; // addMember hands out references that must stay valid
    Json m_tracks = Json::array();
    Json m_myAlbums = Json::array();
    Json m_likes = Json::array();
    QHash<QString, Json> m_albums;
    QHash<QString, Json> m_themeTags;
    Json m_themes = Json::array();
    Json m_editorPicks = Json::array();
    QStringList m_expired;
    QString m_streamOrigin = QStringLiteral("https://stream.invalid/");
    int m_issued = 0;
    qint64 m_lastId = 500;
    int m_stamps = 0;
};

} // namespace orvia::test
