#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia::test {

// The Apple Music web API for tests: a table of routes over FakeServiceHost under "/v1".
// Every request needs "Authorization: Bearer <developer token>" (else 401); "/v1/me/…" also a
// known "Music-User-Token" (else 403). It serves the storefront of a member, catalogue albums
// with paged tracks, playlists by ids, library playlists with paged tracks, the library edits,
// and {"data": []} for any other GET. Pages name the next one in "next" as the API does
// ("/v1/…?offset=N&limit=L").
class FakeAppleMusic : public QObject
{
public:
    // `ca` issues the server certificate; without one the host makes its own CA.
    explicit FakeAppleMusic(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeAppleMusic() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    // "https://<address>:<port>"; the API base is origin() + "/v1".
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // The host under the routes: its server, its fixed answers.
    [[nodiscard]] FakeServiceHost &host() { return m_host; }
    [[nodiscard]] QString apiBase() const { return origin() + QStringLiteral("/v1"); }

    void setDeveloperToken(const QString &token) { m_developerToken = token; }
    // A member known by the music-user token, in `storefront`.
    void addMember(const QString &userToken, const QString &storefront);

    // A catalogue album of `trackCount` songs ("<id>-1", …) in every storefront.
    void addAlbum(const QString &id, int trackCount);
    // Catalogue albums as a data file holds them: {"albums": {"<id>": {"attributes": {…},
    // "tracks": [<song resource>, …]}}}; the album's record carries the attributes.
    void addCatalogue(const Json &catalogue);
    // A catalogue playlist; a request for ids that include a broken one answers 500.
    void addPlaylist(const QString &id, bool broken = false);
    // A library playlist of the member with `trackCount` library songs ("i.<id>-<n>", each
    // naming the catalogue song 5000 + n). Every song carries "playParams" and lasts 200 s.
    void addLibraryPlaylist(const QString &id, int trackCount);
    // `count` catalogue resources of `type` ("songs", "albums", …) that every search of that
    // type finds, paged by "offset" and "limit", named "<type>-<n>" from 1.
    void addSearchResults(const QString &type, int count);
    // "<type>:<id>" for every catalogue item the members added to their library.
    [[nodiscard]] const QSet<QString> &library() const { return m_library; }
    // The track references added to a library playlist, in order.
    [[nodiscard]] Json libraryPlaylistTracks(const QString &id) const;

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
    // Answers the refusal and returns false when the request may not pass.
    bool admits(const Exchange &exchange, bool needsMember) const;

    FakeServiceHost m_host;
    QString m_developerToken = QStringLiteral("fake-developer-token");
    QHash<QString, QString> m_storefronts; // user token -> storefront
    QHash<QString, Json> m_albums; // id -> track list
    QHash<QString, Json> m_albumAttributes; // id -> the album record's attributes
    QHash<QString, bool> m_playlists; // id -> broken
    QHash<QString, Json> m_libraryPlaylists;
    QSet<QString> m_library;
    QHash<QString, Json> m_searchResults; // type -> resources
    int m_lastPlaylist = 0;
};

} // namespace orvia::test
