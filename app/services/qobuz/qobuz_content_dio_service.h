#pragma once

#include "services/qobuz/qobuz_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The Qobuz catalogue, the member's lists, search, personalised lists, radios and the member's
// playlist and favourite edits. Every call takes the Qobuz user token first and sends it as
// "Authorization" = "Bearer " + token. Replies come back as the JSON object the API answered
// (an empty object for any other body), or as lists of JSON objects where a call says so.
//
// Ids and comma lists of ids go in the query as given; a kind or action placed in the path
// is percent-encoded as one segment. Statuses outside 200-299 (save the 404 that a call names)
// and transport failures propagate.
class QobuzContentDioService : public QobuzDioService
{
public:
    using QobuzDioService::QobuzDioService;

    // Catalogue and member lists.
    QCoro::Task<Json> albumDetail(QString userToken, QString albumId, int limit = 50);
    // "extra" only when non-empty; 404: an empty object.
    QCoro::Task<Json> artistDetail(QString userToken, QString artistId, QString extra = {});
    // 404: an empty object.
    QCoro::Task<Json> similarArtists(
        QString userToken, QString artistId, int limit = 20, int offset = 0);
    QCoro::Task<Json> artistReleasesList(QString userToken, QString artistId, int limit,
        QString releaseType, int offset = 0, QString order = QStringLiteral("desc"),
        QString sort = QStringLiteral("release_date"));
    // 404: an empty object.
    QCoro::Task<Json> labelDetail(QString userToken, QString labelId, int limit, int offset = 0);
    QCoro::Task<Json> playlistDetail(
        QString userToken, QString playlistId, QString extra = {}, int limit = 50, int offset = 0);
    QCoro::Task<Json> trackDetail(QString userToken, QString trackId);
    // The maps of the reply's "genres" "items".
    QCoro::Task<Json> genreList(QString userToken);
    QCoro::Task<Json> playlistTags(QString userToken);
    // "/{kind}/getFeatured"; "genre_ids" always (even empty), "tags" only when non-empty.
    QCoro::Task<Json> getFeatured(QString userToken, QString kind, QString type, QString genreIds,
        int limit, int offset = 0, QString tags = {});
    // "/{listPath}" ("favorite/getUserFavorites", "purchase/getUserPurchases",
    // "playlist/getUserPlaylists"); "type" only for a non-empty entity. Throws
    // UnsafeServicePathError for a list path that is not a plain relative path.
    QCoro::Task<Json> myList(
        QString userToken, QString listPath, QString entity = {}, int limit = 50, int offset = 0);
    // "/{kind}/search"; an empty kind searches the whole catalogue ("catalog").
    QCoro::Task<Json> search(
        QString userToken, QString query, int limit, QString kind, int offset = 0);
    // "app_id" is the configured client id: throws QobuzNotConfiguredError without one.
    QCoro::Task<Json> searchFilters(QString userToken, QString zone);
    // The list of personalised track lists: a list body, else the map's "items" (or its
    // "dynamicList" when "items" is absent).
    QCoro::Task<Json> tailoredForYou(QString userToken);
    // The tracks of one personalised list (tailoredTracksOf).
    QCoro::Task<Json> tailoredTracks(QString userToken, QString type);
    QCoro::Task<Json> trackRadio(QString userToken, QString trackId);
    QCoro::Task<Json> albumRadio(QString userToken, QString albumId);
    QCoro::Task<Json> artistRadio(QString userToken, QString artistId);
    // POSTs the seed map as the JSON body.
    QCoro::Task<Json> suggest(QString userToken, Json seed);

    // Edits: each sends its parameters in the query and has no body.
    // "track_ids" is sent empty.
    QCoro::Task<Json> createPlaylist(QString userToken, QString description, QString name);
    // "track_ids" only when given; the empty text clears the playlist.
    QCoro::Task<Json> updatePlaylist(QString userToken, QString description, QString name,
        QString playlistId, std::optional<QString> trackIds = std::nullopt);
    // "/playlist/{action}": "track_ids" for "addTracks", else "playlist_track_ids".
    QCoro::Task<Json> editPlaylistTracks(QString userToken, QString playlistId, QString ids,
        QString action = QStringLiteral("addTracks"));
    QCoro::Task<Json> deletePlaylist(QString userToken, QString playlistId);
    QCoro::Task<> playlistSubscribe(QString userToken, QString playlistId, bool subscribe);
    // Each list only when given and non-empty.
    QCoro::Task<> favoriteCreate(QString userToken, std::optional<QString> albumIds,
        std::optional<QString> artistIds, std::optional<QString> trackIds);
    QCoro::Task<> favoriteDelete(QString userToken, std::optional<QString> albumIds,
        std::optional<QString> artistIds, std::optional<QString> trackIds);

    // The list readers, for answers of any shape.
    [[nodiscard]] static Json genresOf(const Json &body);
    [[nodiscard]] static Json tailoredListsOf(const Json &body);
    // The body, or its "data" when that is a map; of a map its "tracks" "items" when "tracks"
    // is a map, else its "items", or "tracks" when "items" is absent; a list body as it is.
    [[nodiscard]] static Json tailoredTracksOf(const Json &body);

private:
    QCoro::Task<Json> get(QString userToken, QString path, Json query);
    // A GET whose 404 answers an empty object.
    QCoro::Task<Json> getOrEmpty(QString userToken, QString path, Json query);
    QCoro::Task<Json> getBody(QString userToken, QString path, Json query);
    QCoro::Task<Json> postQuery(QString userToken, QString path, Json query);
    QCoro::Task<> favoriteEdit(QString userToken, QString path, std::optional<QString> albumIds,
        std::optional<QString> artistIds, std::optional<QString> trackIds);
};

} // namespace orvia
