#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <list>
#include <optional>

namespace orvia::test {

// The Qobuz web API for tests: a table of routes over FakeServiceHost under "/api.json/0.2".
// The token exchange checks the client (id, secret, return page) and takes each sign-in code
// once; the other paths need "Authorization: Bearer <user token>" of a signed-in member (else
// 401). It serves the user, albums with paged tracks, playlists with paged tracks, the
// member's favourites (which "/favorite/create" and "/favorite/delete" edit), tracks, artists
// with their playlist of top tracks, personalised track lists, and {} for any other path.
class FakeQobuz : public QObject
{
public:
    struct Member
    {
        qint64 id = 0;
        QString email;
        QString displayName;
        QString code; // the sign-in page's authorization code; used once
        QString token; // handed out by the exchange
        QString refreshToken;
    };

    explicit FakeQobuz(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeQobuz() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // The host under the routes: its server, its fixed answers.
    [[nodiscard]] FakeServiceHost &host() { return m_host; }
    // origin() + "/api.json/0.2".
    [[nodiscard]] QString apiBase() const { return origin() + QStringLiteral("/api.json/0.2"); }

    void setClient(const QString &id, const QString &secret, const QString &redirectUri);
    // A member who signs in with `code`; the token comes from the exchange.
    Member &addMember(qint64 id, const QString &email, const QString &code);
    // Makes the member's token stale: requests with it answer 401.
    void expireToken(const QString &token);

    void addAlbum(const QString &id, int trackCount);
    void addPlaylist(const QString &id, int trackCount);
    // Albums and playlists as a data file holds them: {"albums": {"<id>": {"fields": {…},
    // "tracks": [{…}]}}, "playlists": {"<id>": [{…}]}}, the fields as setAlbumFields takes them.
    void addCatalogue(const Json &catalogue);
    // The track rows of an album or playlist as given (a list of maps).
    void setAlbumTracks(const QString &id, Json tracks) { m_albums.insert(id, std::move(tracks)); }
    void setPlaylistTracks(const QString &id, Json tracks)
    {
        m_playlists.insert(id, std::move(tracks));
    }
    // Fields the album's record carries besides its "id" and "tracks" ("title", "artist" …).
    void setAlbumFields(const QString &id, Json fields)
    {
        m_albumFields.insert(id, std::move(fields));
    }
    // The record "/track/get" answers for the track `id`.
    void setTrack(const QString &id, Json record) { m_tracks.insert(id, std::move(record)); }
    // The name "/playlist/create" or "/playlist/update" last gave the playlist `id`.
    [[nodiscard]] QString playlistName(const QString &id) const
    {
        return m_playlistNames.value(id);
    }
    // The tracks the playlist `id` holds ({"id", …} maps), null when there is none.
    [[nodiscard]] Json playlistTracks(const QString &id) const { return m_playlists.value(id); }
    // The total the playlist's pages report, whatever it holds.
    void setPlaylistTotal(const QString &id, int total) { m_playlistTotals.insert(id, total); }
    // An artist whose "playlists" extra holds one playlist of these tracks.
    void setArtistTracks(const QString &id, Json tracks)
    {
        m_artists.insert(id, std::move(tracks));
    }
    // The tracks of the personalised list `type`, answered as {"tracks": {"items": …}}.
    void setTailoredTracks(const QString &type, Json tracks)
    {
        m_tailored.insert(type, std::move(tracks));
    }
    // The requests made to `path` under the API base ("/playlist/get").
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const;
    void addFavoriteAlbums(int count);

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
    [[nodiscard]] std::optional<TestHttpRequest> lastRequest() const
    {
        return m_host.lastRequest();
    }
    void clearRequests() { m_host.clearRequests(); }

private:
    using Exchange = FakeServiceHost::Exchange;

    void addRoutes();
    // The member's playlist edits: "/playlist/create", "update", "addTracks" and "delete"; each
    // change stamps the playlist's "updated_at".
    void addPlaylistEditRoutes();
    // Adds or removes the favourite `id` of `kind` ("albums", "artists", "tracks").
    void editFavorite(const QString &kind, const QString &id, bool add);
    // The member of the request's bearer; answers 401 and gives nullptr when there is none.
    const Member *memberOf(const Exchange &exchange) const;

    FakeServiceHost m_host;
    QString m_clientId;
    QString m_clientSecret;
    QString m_redirectUri;
    std::list<Member> m_members; // addMember hands out references that must stay valid
    QHash<QString, Json> m_albums; // id -> tracks
    QHash<QString, Json> m_playlists; // id -> tracks
    QHash<QString, int> m_playlistTotals; // id -> the total its pages report
    QHash<QString, QString> m_playlistStamps; // id -> "updated_at"
    QHash<QString, QString> m_playlistNames; // id -> name
    int m_lastStamp = 0;
    QHash<QString, Json> m_albumFields; // id -> fields of its record
    QHash<QString, Json> m_tracks; // id -> record
    QHash<QString, Json> m_artists; // id -> tracks
    QHash<QString, Json> m_tailored; // type -> tracks
    Json m_favoriteAlbums = Json::array();
    QHash<QString, Json> m_favorites; // "artists", "tracks" -> entries
    int m_lastToken = 0;
};

} // namespace orvia::test
