/*
 * Builds the cloud requests for reading and editing playlists. The calls start in options, which
 * sets the bearer, the no-retry mark and an empty query. Reads then fill the query and send it
 * themselves; edits with a JSON body mostly go through write, which can also lengthen the time
 * limits. updatePlaylistThumbnail and deletePlaylist are the edits that skip write, one to set a
 * header and the other to send its ids in the query. The reply comes back through sendForMap, and
 * no state is kept between calls.
 */
#include "services/cloud/orvia_playlist_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives text for the query, so isOrvia travels as the word "true" or "false"; thumbup, by
// contrast, puts a real JSON boolean into its body.
const char *flagWord(bool flag)
{
    return flag ? "true" : "false";
}

// Starts from an explicit array, because a default Json is null: an empty list must give [] and
// not null. Ids 4, 9, 4 give [4, 9, 4], as order and duplicates are kept.
Json idArray(const QList<qint64> &ids)
{
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

RequestOptions OrviaPlaylistDioService::options(
    QString method, const QString &path, const QString &token) const
{
    HttpHeaders headers = bearer(token);
    // `method` has to be compared here, before it is moved into the request below; a moved-from
    // string may no longer read "GET".
    if (method == u"GET"_s)
        headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    RequestOptions options = request(std::move(method), bases().cloud + path, std::move(headers));
    options.extra.set(u"noRetry"_s, true);
    // Gives callers an object to add keys to, or to hold a reference to, without creating it
    // first.
    options.queryParameters = Json::object();
    return options;
}

// Sends an edit whose data is a JSON body. createPlaylist and replacePlaylistBulk ask for the slow
// form, which raises both limits to 60 seconds; the other callers keep the limits that the request
// already has.
QCoro::Task<Json> OrviaPlaylistDioService::write(
    QString method, QString path, Json body, QString token, bool slow)
{
    RequestOptions request = options(std::move(method), path, token);
    request.data = std::move(body);
    if (slow) {
        // Large playlists take long both to send and to be stored.
        request.receiveTimeout = seconds(60);
        request.connectTimeout = seconds(60);
    }
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::playlists(QString mediaTypes, QString path, int size,
    QString token, bool isOrvia, int page, QString sortType, QString tag)
{
    RequestOptions request = options(u"GET"_s, u"/member/"_s + path, token);
    // A reference into `request`, so the query must be complete before the request is moved at the
    // end, and `query` must not be used after that.
    Json &query = request.queryParameters;
    query["sortType"] = toStd(sortType);
    query["mediaTypes"] = toStd(mediaTypes);
    query["page"] = page;
    query["size"] = size;
    query["isOrvia"] = ORVIA_UNIT::flagWord(isOrvia);
    // An empty tag would otherwise go out as a filter with no value.
    if (!tag.isEmpty())
        query["tag"] = toStd(tag);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::playlistTracks(QString playlistId, int page, int size,
    QString token, std::optional<bool> isOrvia, std::optional<QString> mediaTypes, QString sortType)
{
    RequestOptions request
        = options(u"GET"_s, u"/member/playlist/"_s + pathSegment(playlistId), token);
    Json &query = request.queryParameters;
    // The filters here are optional, unlike in playlists: without them only "page" and "size" are
    // sent.
    if (!sortType.isEmpty())
        query["sortType"] = toStd(sortType);
    if (mediaTypes && !mediaTypes->isEmpty())
        query["mediaTypes"] = toStd(*mediaTypes);
    query["page"] = page;
    query["size"] = size;
    // Absent and false differ: absent sends no key at all, while false sends "isOrvia" as "false".
    if (isOrvia)
        query["isOrvia"] = ORVIA_UNIT::flagWord(*isOrvia);
    // Raises only the wait for the answer; the slow form of write raises the connect limit too.
    request.receiveTimeout = seconds(60);
    request.extra.set(u"authErrorBypass"_s, true);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::memberAlbum(
    QString albumId, int page, int size, QString token)
{
    RequestOptions request = options(u"GET"_s, u"/member/album/"_s + pathSegment(albumId), token);
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = size;
    request.extra.set(u"authErrorBypass"_s, true);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::memberTrack(QString trackId, QString token)
{
    RequestOptions request = options(u"GET"_s, u"/member/track/"_s + pathSegment(trackId), token);
    request.extra.set(u"authErrorBypass"_s, true);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::userPickPlaylists(
    int page, QString kind, QString sortType, QString token)
{
    RequestOptions request = options(u"GET"_s, u"/member/playlist/userpick/"_s + kind, token);
    request.queryParameters["sortType"] = toStd(sortType);
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = 20;
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::latestFilteredByLanguage(
    QString mediaTypes, QString token)
{
    RequestOptions request
        = options(u"GET"_s, u"/member/playlist/latest/filteredByLanguage"_s, token);
    request.queryParameters["mediaTypes"] = toStd(mediaTypes);
    co_return co_await sendForMap(std::move(request));
}

// The caller's JSON goes unchanged under "playlist". updatePlaylist and replacePlaylistBulk wrap
// it the same way and differ in method, path or time limits, so a change to the wrapper concerns
// all three.
QCoro::Task<Json> OrviaPlaylistDioService::createPlaylist(Json playlist, QString token)
{
    Json body = Json::object();
    body["playlist"] = std::move(playlist);
    auto task = write(u"POST"_s, u"/member/playlist"_s, std::move(body), token, true);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::updatePlaylist(Json playlist, QString token)
{
    Json body = Json::object();
    body["playlist"] = std::move(playlist);
    auto task = write(u"PUT"_s, u"/member/playlist"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::replacePlaylistBulk(Json playlist, QString token)
{
    Json body = Json::object();
    body["playlist"] = std::move(playlist);
    auto task = write(u"PUT"_s, u"/member/playlist/replace/bulk"_s, std::move(body), token, true);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::updatePlaylistThumbnail(
    qint64 playlistId, QString thumbnail, QString token)
{
    RequestOptions request = options(
        u"PUT"_s, u"/member/playlist/"_s + QString::number(playlistId) + u"/thumbnail"_s, token);
    // options names a content type for GET only, so this PUT sets JSON itself, before the request
    // is moved.
    request.headers.set(u"Content-Type"_s, u"application/json"_s);
    Json body = Json::object();
    body["thumbnail"] = toStd(thumbnail);
    request.data = std::move(body);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::removePlaylistTracks(
    qint64 playlistId, QString token, Json tracks)
{
    Json body = Json::object();
    body["id"] = playlistId;
    // The playlist id stays in the body beside the tracks; the path is the same for all playlists.
    body["tracks"] = std::move(tracks);
    auto task = write(u"PUT"_s, u"/member/playlist/track"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::deletePlaylist(QList<qint64> ids, QString token)
{
    RequestOptions request = options(u"DELETE"_s, u"/member/playlist"_s, token);
    // The ids travel in the query and no body is set. An empty list is not stopped here and gives
    // an empty array.
    request.queryParameters["playlistId"] = ORVIA_UNIT::idArray(ids);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaPlaylistDioService::deletePlaylistMulti(QList<qint64> ids, QString token)
{
    // Wraps each id in an object of its own: ids 4 and 9 give {"playlists": [{"id": 4}, {"id":
    // 9}]}. An empty list still sends a request, with [].
    Json entries = Json::array();
    for (const qint64 id : ids) {
        Json entry = Json::object();
        entry["id"] = id;
        entries.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["playlists"] = std::move(entries);
    auto task = write(u"POST"_s, u"/member/playlist/delete/multi"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::copyPlaylist(QList<qint64> ids, QString token)
{
    Json body = Json::object();
    // A flat list here, {"ids": [4, 9]}, not the objects that deletePlaylistMulti builds.
    body["ids"] = ORVIA_UNIT::idArray(ids);
    auto task = write(u"POST"_s, u"/member/playlist/copy"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaPlaylistDioService::thumbup(QString targetId, bool thumbup, QString token)
{
    Json body = Json::object();
    // The id is text and stays a JSON string even when it looks like a number: "15" is not sent as
    // 15.
    body["targetId"] = toStd(targetId);
    body["type"] = "PLAY_LIST";
    body["thumbup"] = thumbup;
    auto task = write(u"POST"_s, u"/member/playlist/thumbup"_s, std::move(body), token);
    co_return co_await std::move(task);
}

} // namespace orvia
