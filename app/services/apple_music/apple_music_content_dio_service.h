#pragma once

#include "core/json.h"
#include "services/apple_music/apple_music_dio_service.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

// The Apple Music catalogue of a storefront, the member's library and recommendations, and
// three library edits. Replies come back as the JSON object the API answered (an empty object
// for any other body); turning them into items is the adapter's work.
//
// Tokens: each request carries "Authorization" = "Bearer " + the developer token and
// "Music-User-Token" = the user token, each only when non-empty. The developer token is the
// one passed, else the developer-token provider's; the user token the one passed, else the
// user-token provider's. Calls without a user-token argument use the provider's alone.
// Requests never carry the member's cloud token.
//
// Every id, storefront and collection goes into the URL as one percent-encoded path segment.
// Statuses outside 200-299 (save the 404 that a call names) and transport failures propagate.
class AppleMusicContentDioService : public AppleMusicDioService
{
public:
    using AppleMusicDioService::AppleMusicDioService;

    using TokenProvider = std::function<std::optional<QString>()>;

    // Set once by the composition root; absent until then.
    void setDevTokenProvider(TokenProvider provider) { m_devTokenProvider = std::move(provider); }
    void setUserTokenProvider(TokenProvider provider) { m_userTokenProvider = std::move(provider); }

    // Catalogue. `catalogView` and `artistView` answer {"data": []} for a 404, limit at most 100.
    QCoro::Task<Json> catalogView(QString type, QString id, QString view, QString developerToken,
        int limit, int offset, QString storefront, QString userToken);
    QCoro::Task<Json> artistView(QString id, QString view, QString developerToken, int limit,
        int offset, QString storefront, QString userToken);
    // 404: an empty object. "views" only when non-empty.
    QCoro::Task<Json> albumDetail(QString id, QString developerToken, QString storefront,
        QString include = QStringLiteral("tracks,artists"), QString views = {});
    // 404: an empty object.
    QCoro::Task<Json> artistDetail(QString id, QString developerToken, QString storefront,
        QString views = QStringLiteral("appears-on-albums"));
    QCoro::Task<Json> playlistDetail(QString id, QString developerToken, QString storefront,
        QString views = QStringLiteral("featured-artists"));
    // The first page; later pages through getByNextPath.
    QCoro::Task<Json> albumTracks(
        QString id, QString developerToken, int limit, QString storefront);
    QCoro::Task<Json> playlistTracks(
        QString id, QString developerToken, int limit, QString storefront, QString userToken);
    // Limit at most 25.
    QCoro::Task<Json> search(QString term, QString developerToken, int limit, QString storefront,
        QString types, int offset = 0);
    // "genre" only when non-empty; the limit is sent as given.
    QCoro::Task<Json> charts(QString developerToken, QString genreId, int limit, QString storefront,
        QString types, int offset = 0);
    // Limit at most 10.
    QCoro::Task<Json> curatorPlaylists(QString id, QString developerToken, int limit, int offset,
        QString storefront, QString userToken);
    QCoro::Task<Json> genreList(QString developerToken, QString storefront);
    // No request for an empty list: an empty object.
    QCoro::Task<Json> catalogSongs(QStringList ids, QString developerToken, QString storefront);
    QCoro::Task<Json> artistsByIds(QStringList ids, QString developerToken, QString storefront);
    // The playlist maps of every chunk's "data", in order, one request per 25 ids, one after
    // another; a chunk that fails leaves only its playlists out. Never fails.
    QCoro::Task<Json> playlistsByIds(QStringList ids, QString developerToken, QString storefront);
    QCoro::Task<Json> songsByIsrc(
        QString isrc, QString developerToken, QString storefront, QString userToken);

    // The member and the library.
    QCoro::Task<Json> recommendations(QString developerToken, QString userToken);
    QCoro::Task<Json> libraryList(
        QString collection, QString developerToken, int limit, QString userToken, int offset = 0);
    QCoro::Task<Json> libraryRecentlyAdded(
        QString developerToken, QString userToken, int limit = 25, int offset = 0);
    // These four answer an empty object for a 404.
    QCoro::Task<Json> libraryArtistDetail(QString id, QString developerToken, QString userToken);
    QCoro::Task<Json> libraryArtistAlbums(QString id, QString developerToken, int limit,
        QString userToken, QString include = {}, int offset = 0);
    QCoro::Task<Json> libraryResourceCatalog(QString id, QString developerToken, QString userToken);
    QCoro::Task<Json> libraryAlbumDetail(QString id, QString developerToken, QString userToken);
    QCoro::Task<Json> libraryAlbumTracks(
        QString id, QString developerToken, int limit, QString userToken);
    QCoro::Task<Json> libraryPlaylistTracks(
        QString id, QString developerToken, int limit, QString userToken);
    // The page an earlier reply's "next" names, always on the Apple Music base (an absolute
    // URL gives only its path and query). Throws UnsafeServicePathError for a path that could
    // leave its place ("..", a fragment, a scheme in the path).
    QCoro::Task<Json> getByNextPath(QString nextPath, QString developerToken, QString userToken);

    // The library edits.
    QCoro::Task<Json> createLibraryPlaylist(
        QString description, QString developerToken, QString name, QString userToken);
    // Nothing is sent for an empty list.
    QCoro::Task<> addLibraryPlaylistTracks(
        QString id, QString developerToken, Json tracks, QString userToken);
    // Adds a catalogue item; a blank id or one of the member's library ("l.", "p.", "i." in
    // any case) sends nothing. 409 (already there) and 400 count as done; a 400 is logged.
    QCoro::Task<> libraryAdd(QString type, QString id, QString developerToken, QString userToken);

    // The next path as a path (and query) under the Apple Music base: trimmed, without a
    // leading "/v1" or "v1", with a leading slash; an absolute http(s) URL gives its path
    // (without "/v1") and its query. The empty text stays empty.
    [[nodiscard]] static QString normalisedNextPath(const QString &nextPath);

private:
    // The headers of the token rule; `userToken` absent: the provider's alone.
    [[nodiscard]] HttpHeaders tokenHeaders(
        const QString &developerToken, const std::optional<QString> &userToken) const;
    [[nodiscard]] RequestOptions request(QString method, QString path, Json query,
        const QString &developerToken, const std::optional<QString> &userToken) const;
    // Sends and reads the map reply; with `notFound`, a 404 answers it without reading.
    QCoro::Task<Json> fetchMap(RequestOptions options, std::optional<Json> notFound = {});
    QCoro::Task<Json> catalogIds(
        QString kind, QStringList ids, QString developerToken, QString storefront);
    // Sends a library edit: the reply read as text, "application/json", `accepted` statuses.
    QCoro::Task<HttpResponse> sendEdit(RequestOptions options, std::function<bool(int)> accepted);

    TokenProvider m_devTokenProvider;
    TokenProvider m_userTokenProvider;
};

} // namespace orvia
