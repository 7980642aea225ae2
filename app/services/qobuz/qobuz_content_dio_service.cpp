/*
 * Maps each Qobuz catalogue, search, radio and edit operation to a path and query, sends it with
 * the caller's token and returns the JSON. Most methods only fill a query and pass it to one of a
 * few private senders, which differ in how they treat the reply: map only, any shape, or 404 as
 * empty. Replies whose lists may sit in different places go through static readers that need no
 * network. Parameters are taken by value because a coroutine can outlive the caller's arguments
 * while it is suspended.
 */
#include "services/qobuz/qobuz_content_dio_service.h"

#include "services/web_service_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString segment(const QString &text)
{
    // Adds the leading slash and encodes the rest, so a slash inside the text cannot start another
    // segment: "album" gives "/album".
    return u'/' + encodedPathSegment(text);
}

// Replaces the status check for lookups where a missing item is a normal answer: 200, 299 and 404
// pass, while 300 and 500 still fail.
bool isSuccessOrNotFound(int status)
{
    return (status >= 200 && status <= 299) || status == 404;
}

// Leaves the key out altogether for an empty value, so the API sees no parameter instead of a
// blank one. Callers that must send a blank value assign the key directly.
void setWhenGiven(Json &query, const char *key, const QString &value)
{
    if (!value.isEmpty())
        query[key] = toStd(value);
}

// Treats no value and an empty value alike. Where the two must differ, as in updatePlaylist, this
// helper does not fit.
void setWhenGiven(Json &query, const char *key, const std::optional<QString> &value)
{
    if (value)
        setWhenGiven(query, key, *value);
}

// A member that is absent or null.
bool isAbsent(const Json *value)
{
    return !value || value->is_null();
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::segment;

// Returns the body in whatever shape it arrived, for replies that may be a bare list. The map
// senders would turn such a list into an empty object before a reader could see it.
QCoro::Task<Json> QobuzContentDioService::getBody(QString userToken, QString path, Json query)
{
    const HttpResponse answer
        = co_await send(request(u"GET"_s, std::move(path), std::move(query), userToken));
    co_return jsonBody(answer);
}

// The usual sender for reads: the reply is reduced to a map, and a 404 propagates like any other
// failure status.
QCoro::Task<Json> QobuzContentDioService::get(QString userToken, QString path, Json query)
{
    co_return co_await sendForMap(request(u"GET"_s, std::move(path), std::move(query), userToken));
}

QCoro::Task<Json> QobuzContentDioService::getOrEmpty(QString userToken, QString path, Json query)
{
    RequestOptions options = request(u"GET"_s, std::move(path), std::move(query), userToken);
    // Must be set before sending, as otherwise a 404 would be raised as a failure and never reach
    // the check below.
    options.validateStatus = &ORVIA_UNIT::isSuccessOrNotFound;
    const HttpResponse answer = co_await send(std::move(options));
    // Decided by status alone, so whatever error body comes with the 404 is not handed on as if it
    // were an item.
    if (answer.statusCode == 404)
        co_return Json::object();
    co_return mapReply(answer);
}

// The parameters travel in the query and the request body stays unset. Calls that post a JSON body
// build their request themselves.
QCoro::Task<Json> QobuzContentDioService::postQuery(QString userToken, QString path, Json query)
{
    co_return co_await sendForMap(request(u"POST"_s, std::move(path), std::move(query), userToken));
}

QCoro::Task<Json> QobuzContentDioService::albumDetail(QString userToken, QString albumId, int limit)
{
    Json query = Json::object();
    query["album_id"] = toStd(albumId);
    // Asks for the artist's other albums in the same reply; the limit and offset go out with it,
    // and the offset is fixed at the start, so this call does not page.
    query["extra"] = "albumsFromSameArtist";
    query["limit"] = limit;
    query["offset"] = 0;
    co_return co_await get(std::move(userToken), u"/album/get"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::artistDetail(
    QString userToken, QString artistId, QString extra)
{
    Json query = Json::object();
    query["artist_id"] = toStd(artistId);
    ORVIA_UNIT::setWhenGiven(query, "extra", extra);
    // An unknown artist yields an empty object, so callers must test for missing members instead
    // of expecting an exception.
    co_return co_await getOrEmpty(std::move(userToken), u"/artist/get"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::similarArtists(
    QString userToken, QString artistId, int limit, int offset)
{
    Json query = Json::object();
    query["artist_id"] = toStd(artistId);
    query["limit"] = limit;
    query["offset"] = offset;
    co_return co_await getOrEmpty(
        std::move(userToken), u"/artist/getSimilarArtists"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::artistReleasesList(QString userToken, QString artistId,
    int limit, QString releaseType, int offset, QString order, QString sort)
{
    Json query = Json::object();
    query["artist_id"] = toStd(artistId);
    query["release_type"] = toStd(releaseType);
    query["offset"] = offset;
    query["limit"] = limit;
    query["sort"] = toStd(sort);
    query["order"] = toStd(order);
    // Uses the strict sender, so unlike artistDetail a 404 here reaches the caller as a failure.
    co_return co_await get(std::move(userToken), u"/artist/getReleasesList"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::labelDetail(
    QString userToken, QString labelId, int limit, int offset)
{
    Json query = Json::object();
    query["label_id"] = toStd(labelId);
    query["extra"] = "albums";
    query["limit"] = limit;
    query["offset"] = offset;
    // A missing label gives an empty object, the same as for artists; albums, playlists and tracks
    // go through get and fail instead.
    co_return co_await getOrEmpty(std::move(userToken), u"/label/get"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::playlistDetail(
    QString userToken, QString playlistId, QString extra, int limit, int offset)
{
    Json query = Json::object();
    query["playlist_id"] = toStd(playlistId);
    query["limit"] = limit;
    query["offset"] = offset;
    ORVIA_UNIT::setWhenGiven(query, "extra", extra);
    co_return co_await get(std::move(userToken), u"/playlist/get"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::trackDetail(QString userToken, QString trackId)
{
    Json query = Json::object();
    query["track_id"] = toStd(trackId);
    co_return co_await get(std::move(userToken), u"/track/get"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::genreList(QString userToken)
{
    // Fetches the raw body and lets genresOf do all the shape checks, so an unexpected reply is
    // handled in one place.
    co_return genresOf(co_await getBody(std::move(userToken), u"/genre/list"_s, Json()));
}

QCoro::Task<Json> QobuzContentDioService::playlistTags(QString userToken)
{
    co_return co_await get(std::move(userToken), u"/playlist/getTags"_s, Json());
}

QCoro::Task<Json> QobuzContentDioService::getFeatured(QString userToken, QString kind, QString type,
    QString genreIds, int limit, int offset, QString tags)
{
    Json query = Json::object();
    query["type"] = toStd(type);
    // Assigned directly, not through setWhenGiven, because this parameter goes out even when it is
    // empty; "tags" below is left out in that case.
    query["genre_ids"] = toStd(genreIds);
    ORVIA_UNIT::setWhenGiven(query, "tags", tags);
    query["limit"] = limit;
    query["offset"] = offset;
    co_return co_await get(
        std::move(userToken), segment(kind) + u"/getFeatured"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::myList(
    QString userToken, QString listPath, QString entity, int limit, int offset)
{
    // The list path has a "/" of its own, so it cannot be one encoded segment.
    if (listPath.isEmpty() || listPath.startsWith(u'/'))
        throw UnsafeServicePathError(listPath);
    // Checked before the query is built, so nothing is sent for a rejected path. The test above
    // also rules out a leading slash, since one is added below: "favorite/getUserFavorites" is
    // sent as "/favorite/getUserFavorites".
    requireSafeRelativePath(listPath);
    Json query = Json::object();
    query["order"] = "desc";
    query["sort"] = "updated_at";
    query["limit"] = limit;
    query["offset"] = offset;
    ORVIA_UNIT::setWhenGiven(query, "type", entity);
    co_return co_await get(std::move(userToken), u'/' + listPath, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::search(
    QString userToken, QString text, int limit, QString kind, int offset)
{
    Json query = Json::object();
    query["query"] = toStd(text);
    query["limit"] = limit;
    query["offset"] = offset;
    // The kind becomes the first path segment: "albums" gives "/albums/search", and an empty kind
    // gives "/catalog/search".
    const QString path = segment(kind.isEmpty() ? u"catalog"_s : kind) + u"/search"_s;
    co_return co_await get(std::move(userToken), path, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::searchFilters(QString userToken, QString zone)
{
    // Tests the id alone, not hasClient(), because this request does not send the secret.
    if (config().clientId.isEmpty())
        throw QobuzNotConfiguredError();
    Json query = Json::object();
    query["app_id"] = toStd(config().clientId);
    query["zone"] = toStd(zone);
    co_return co_await get(std::move(userToken), u"/admin/search-filter"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::tailoredForYou(QString userToken)
{
    // Needs getBody, since tailoredListsOf also accepts a reply that is itself a list.
    co_return tailoredListsOf(
        co_await getBody(std::move(userToken), u"/dynamic-tracks/list"_s, Json()));
}

QCoro::Task<Json> QobuzContentDioService::tailoredTracks(QString userToken, QString type)
{
    Json query = Json::object();
    query["type"] = toStd(type);
    // The reader looks in several places for the tracks, so it is given the unreduced body.
    co_return tailoredTracksOf(
        co_await getBody(std::move(userToken), u"/dynamic-tracks/get"_s, std::move(query)));
}

QCoro::Task<Json> QobuzContentDioService::trackRadio(QString userToken, QString trackId)
{
    Json query = Json::object();
    query["track_id"] = toStd(trackId);
    co_return co_await get(std::move(userToken), u"/radio/track"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::albumRadio(QString userToken, QString albumId)
{
    Json query = Json::object();
    query["album_id"] = toStd(albumId);
    co_return co_await get(std::move(userToken), u"/radio/album"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::artistRadio(QString userToken, QString artistId)
{
    Json query = Json::object();
    query["artist_id"] = toStd(artistId);
    co_return co_await get(std::move(userToken), u"/radio/artist"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::suggest(QString userToken, Json seed)
{
    RequestOptions options = request(u"POST"_s, u"/dynamic/suggest"_s, Json(), userToken);
    // request() has no parameter for a body, so the seed is attached afterwards and the query
    // stays null. This is the one POST here that carries its data in the body.
    options.data = std::move(seed);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> QobuzContentDioService::createPlaylist(
    QString userToken, QString description, QString name)
{
    Json query = Json::object();
    query["name"] = toStd(name);
    query["description"] = toStd(description);
    query["track_ids"] = "";
    co_return co_await postQuery(std::move(userToken), u"/playlist/create"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::updatePlaylist(QString userToken, QString description,
    QString name, QString playlistId, std::optional<QString> trackIds)
{
    Json query = Json::object();
    query["playlist_id"] = toStd(playlistId);
    query["name"] = toStd(name);
    query["description"] = toStd(description);
    // Tests only for presence, because the empty text has a meaning of its own: no value leaves
    // the parameter out, while an empty one is sent and clears the tracks.
    if (trackIds)
        query["track_ids"] = toStd(*trackIds);
    co_return co_await postQuery(std::move(userToken), u"/playlist/update"_s, std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::editPlaylistTracks(
    QString userToken, QString playlistId, QString ids, QString action)
{
    Json query = Json::object();
    query["playlist_id"] = toStd(playlistId);
    // The action picks both the path and the name of the id parameter, so the two must stay in
    // step: "addTracks" posts "track_ids" to "/playlist/addTracks", and any other action posts
    // "playlist_track_ids" to its own path.
    query[action == u"addTracks"_s ? "track_ids" : "playlist_track_ids"] = toStd(ids);
    co_return co_await postQuery(
        std::move(userToken), u"/playlist"_s + segment(action), std::move(query));
}

QCoro::Task<Json> QobuzContentDioService::deletePlaylist(QString userToken, QString playlistId)
{
    Json query = Json::object();
    query["playlist_id"] = toStd(playlistId);
    co_return co_await postQuery(std::move(userToken), u"/playlist/delete"_s, std::move(query));
}

QCoro::Task<> QobuzContentDioService::playlistSubscribe(
    QString userToken, QString playlistId, bool subscribe)
{
    Json query = Json::object();
    query["playlist_id"] = toStd(playlistId);
    const QString path = subscribe ? u"/playlist/subscribe"_s : u"/playlist/unsubscribe"_s;
    // The reply body is discarded; success is simply that send() did not throw.
    co_await send(request(u"POST"_s, path, std::move(query), userToken));
}

// Shared by create and delete, which differ only in the path. Each id list is dropped from the
// query when it is absent or empty, and the reply is not read.
QCoro::Task<> QobuzContentDioService::favoriteEdit(QString userToken, QString path,
    std::optional<QString> albumIds, std::optional<QString> artistIds,
    std::optional<QString> trackIds)
{
    Json query = Json::object();
    ORVIA_UNIT::setWhenGiven(query, "album_ids", albumIds);
    ORVIA_UNIT::setWhenGiven(query, "artist_ids", artistIds);
    ORVIA_UNIT::setWhenGiven(query, "track_ids", trackIds);
    co_await send(request(u"POST"_s, std::move(path), std::move(query), userToken));
}

QCoro::Task<> QobuzContentDioService::favoriteCreate(QString userToken,
    std::optional<QString> albumIds, std::optional<QString> artistIds,
    std::optional<QString> trackIds)
{
    co_await favoriteEdit(std::move(userToken), u"/favorite/create"_s, std::move(albumIds),
        std::move(artistIds), std::move(trackIds));
}

QCoro::Task<> QobuzContentDioService::favoriteDelete(QString userToken,
    std::optional<QString> albumIds, std::optional<QString> artistIds,
    std::optional<QString> trackIds)
{
    co_await favoriteEdit(std::move(userToken), u"/favorite/delete"_s, std::move(albumIds),
        std::move(artistIds), std::move(trackIds));
}

// Steps down one level at a time and stops when "genres" is no map. A null value then goes to
// mapElements, so both misses take the same way out as a found list.
Json QobuzContentDioService::genresOf(const Json &body)
{
    const Json *genres = member(body, "genres");
    const Json *items = genres && genres->is_object() ? member(*genres, "items") : nullptr;
    return mapElements(items ? *items : Json());
}

Json QobuzContentDioService::tailoredListsOf(const Json &body)
{
    if (body.is_array())
        return mapElements(body);
    if (!body.is_object())
        return Json::array();
    const Json *items = member(body, "items");
    // A null "items" falls back to "dynamicList", but an empty list counts as present: with
    // "items" [] and "dynamicList" [a], the result is empty.
    const Json *list = ORVIA_UNIT::isAbsent(items) ? member(body, "dynamicList") : items;
    return mapElements(list ? *list : Json());
}

Json QobuzContentDioService::tailoredTracksOf(const Json &body)
{
    const Json *current = &body;
    // Only a map under "data" is unwrapped; with a list there, the search goes on in the outer
    // map.
    if (const Json *data = member(body, "data"); data && data->is_object())
        current = data;
    if (!current->is_object())
        return mapElements(*current);
    const Json *tracks = member(*current, "tracks");
    const Json *list = nullptr;
    // Once "tracks" is a map its "items" decide alone, with no fallback to the outer "items". For
    // {"tracks": {"items": [a]}} the list is [a]; for {"tracks": [a, b]} the branch below picks
    // "tracks" itself.
    if (tracks && tracks->is_object()) {
        list = member(*tracks, "items");
    } else {
        const Json *items = member(*current, "items");
        list = ORVIA_UNIT::isAbsent(items) ? tracks : items;
    }
    return mapElements(list ? *list : Json());
}

} // namespace orvia
