/*
 * Builds the requests for the streamer's music library and turns the answers into records, maps or
 * plain values. Typed database calls end in fetchAs, reached through query for a GET with URL
 * parameters or through lookUpByIds for a POST of ids. Control calls put together a JSON body, add
 * the device token where the request carries one, and go out through send, either directly or by
 * way of post and postForMap. No state is kept here between calls. The coroutines take their
 * arguments by value, because a reference could dangle while a request is pending.
 */
#include "services/streamer/orvia_music_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

// Music database.

template<class T>
QCoro::Task<OrviaDioResponse<T>> OrviaMusicDioService::query(QString base, QString path, Json query)
{
    RequestOptions options = RequestOptions::get(device_call::joinedUrl(base, path));
    // A query that is not an object, such as null, becomes {} and the request goes out without
    // parameters. The is_object() test is settled before the move, so it never looks at a map that
    // has already been emptied.
    options.queryParameters = query.is_object() ? std::move(query) : Json::object();
    // The list screens take these pages while they draw: a page is read off the GUI thread.
    options.offThreadBodyBytes = ListPageOffThreadBodyBytes;
    return fetchAs<T>(std::move(options));
}

// Asks for chosen records by posting their ids to the path that query pages through by GET, for
// example {"#aml": ["12", "15"]} to /v1/albums. compactKey names the id list in the request and
// the record list in the answer. With a listKey the answer is reshaped by normalizeDbListResponse,
// so that one record type can read both pages and look-ups; without one, normalise stays an empty
// function.
template<class T>
QCoro::Task<OrviaDioResponse<T>> OrviaMusicDioService::lookUpByIds(QString base, QString path,
    QStringList ids, std::string compactKey, std::optional<std::string> listKey)
{
    Json body = Json::object();
    body[compactKey] = ids;
    RequestOptions options
        = RequestOptions::post(device_call::joinedUrl(base, path), std::move(body));
    std::function<Json(const Json &)> normalise;
    if (listKey) {
        // Both keys are captured by copy. This method is not a coroutine and has returned its task
        // by the time a later answer arrives, so references to its parameters would dangle when
        // the function runs.
        normalise = [compactKey, listKey](const Json &reply) {
            return normalizeDbListResponse(reply, compactKey, *listKey);
        };
    }
    return fetchAs<T>(std::move(options), std::move(normalise));
}

QCoro::Task<OrviaDioResponse<TracksResponse>> OrviaMusicDioService::fetchTracks(
    QString base, Json query)
{
    // The "this->" is needed because the parameter named query hides the member template of the
    // same name. Methods without such a parameter can call query directly.
    return this->query<TracksResponse>(std::move(base), u"/v1/tracks"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<TracksByIdsResponse>> OrviaMusicDioService::fetchTracksByIds(
    QString base, QStringList ids)
{
    // The track answer's record reads "#trl" itself: nothing is copied here.
    return lookUpByIds<TracksByIdsResponse>(
        std::move(base), u"/v1/tracks"_s, std::move(ids), "#trl", std::nullopt);
}

QCoro::Task<OrviaDioResponse<AlbumsResponse>> OrviaMusicDioService::fetchAlbumsPage(
    QString base, Json query)
{
    return this->query<AlbumsResponse>(std::move(base), u"/v1/albums"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<AlbumsResponse>> OrviaMusicDioService::fetchAlbumsByIds(
    QString base, QStringList ids)
{
    return lookUpByIds<AlbumsResponse>(
        std::move(base), u"/v1/albums"_s, std::move(ids), "#aml", "albums");
}

QCoro::Task<OrviaDioResponse<AlbumsResponse>> OrviaMusicDioService::fetchRecentAlbums(QString base)
{
    Json recent = Json::object();
    recent["sort"] = "date_added";
    recent["order"] = "desc";
    recent["first_item_idx"] = 0;
    recent["max_item_count"] = 100;
    return query<AlbumsResponse>(std::move(base), u"/v1/albums"_s, std::move(recent));
}

QCoro::Task<OrviaDioResponse<ArtistsResponse>> OrviaMusicDioService::fetchArtistsPage(
    QString base, Json query)
{
    return this->query<ArtistsResponse>(std::move(base), u"/v1/artists"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<ArtistsResponse>> OrviaMusicDioService::fetchArtistsByIds(
    QString base, QStringList ids)
{
    return lookUpByIds<ArtistsResponse>(
        std::move(base), u"/v1/artists"_s, std::move(ids), "#atl", "artists");
}

QCoro::Task<OrviaDioResponse<ArtistsResponse>> OrviaMusicDioService::fetchRecommendedArtists(
    QString base)
{
    // The refresh has to finish before the picks are asked for, so it is awaited first. It gets a
    // copy of base, which is still needed below. A failed refresh does not stop the fetch, since
    // postRandom swallows the exception, but the time spent waiting for it still delays the list.
    co_await postRandom(base, u"artist"_s);
    Json random = Json::object();
    random["sort"] = "random";
    random["max_item_count"] = 20;
    co_return co_await query<ArtistsResponse>(std::move(base), u"/v1/artists"_s, std::move(random));
}

QCoro::Task<OrviaDioResponse<ComposersResponse>> OrviaMusicDioService::fetchComposersPage(
    QString base, Json query)
{
    return this->query<ComposersResponse>(std::move(base), u"/v1/composers"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<GenresResponse>> OrviaMusicDioService::fetchGenres(
    QString base, Json query)
{
    return this->query<GenresResponse>(std::move(base), u"/v1/genres"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<VideosResponse>> OrviaMusicDioService::fetchVideosPage(
    QString base, Json query)
{
    return this->query<VideosResponse>(std::move(base), u"/v1/videos"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<VideoAlbumsResponse>> OrviaMusicDioService::fetchVideoAlbumsPage(
    QString base, Json query)
{
    return this->query<VideoAlbumsResponse>(
        std::move(base), u"/v1/video_albums"_s, std::move(query));
}

QCoro::Task<OrviaDioResponse<ScannerResponse>> OrviaMusicDioService::fetchScanner(QString base)
{
    return query<ScannerResponse>(std::move(base), u"/v1/scanner"_s, Json::object());
}

QCoro::Task<> OrviaMusicDioService::postRandom(QString base, QString kind)
{
    RequestOptions options = RequestOptions::post(device_call::joinedUrl(base, u"/v1/random"_s));
    // The kind travels as a URL parameter, as in /v1/random?type=artist, and no body is set.
    options.queryParameters["type"] = kind;
    try {
        co_await send(std::move(options));
    } catch (const std::exception &) {
        // A pool that was not refreshed only repeats the last picks.
    }
}

// Adds a second list and leaves the compact one where it was: with "#aml" and "albums", {"#aml":
// [a, b]} becomes {"#aml": [a, b], "albums": [a, b]}. When the answer already has a list under
// listKey, that one wins and compactKey is not looked at.
Json OrviaMusicDioService::normalizeDbListResponse(
    const Json &body, std::string_view compactKey, std::string_view listKey)
{
    if (!body.is_object())
        return body;
    Json copy = body;
    if (!presentMember(copy, listKey)) {
        if (const Json *compact = presentMember(copy, compactKey)) {
            // compact points into copy, and inserting a key may move the members of copy. Taking
            // the list out first keeps the assignment from reading through a stale pointer.
            Json list = *compact;
            copy[std::string(listKey)] = std::move(list);
        }
    }
    return copy;
}

// Control requests.

QCoro::Task<HttpResponse> OrviaMusicDioService::send(RequestOptions options)
{
    // What client() returned is held in the coroutine's frame while the answer is awaited. Nothing
    // is caught here, so a failure surfaces at the co_await of whichever method called send.
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

QCoro::Task<> OrviaMusicDioService::post(QString url, Json body)
{
    co_await send(RequestOptions::post(std::move(url), std::move(body)));
}

// Tells "no body" from "empty body": with nullopt, options.data is never assigned, while an empty
// object would be passed on as {}. The plain reads, such as fetchFolderFavorites, rely on the
// first form.
QCoro::Task<Json> OrviaMusicDioService::postForMap(QString url, std::optional<Json> body)
{
    RequestOptions options = RequestOptions::post(std::move(url));
    if (body)
        options.data = std::move(*body);
    const HttpResponse answer = co_await send(std::move(options));
    co_return device_call::answerMap(answer);
}

QCoro::Task<> OrviaMusicDioService::setQueue(QString base, int musicPlayType,
    std::optional<QString> token, std::optional<Json> playlist, int shuffle, QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return;
    Json body = Json::object();
    body["music"] = device_call::jsonArray(std::move(tracks));
    body["currentPosition"] = 0;
    body["musicPlayType"] = musicPlayType;
    body["shuffle"] = shuffle;
    // The body above describes a plain queue that starts at index 0. What is sent is the result of
    // deviceSetQueueBody, which works in the token and the playlist, so a field added to body only
    // reaches the streamer if that function keeps it.
    Json sent = deviceSetQueueBody(body, token, playlist);
    co_await post(device_call::controlUrl(base, u"music_song"_s), std::move(sent));
}

QCoro::Task<> OrviaMusicDioService::setExternalUsbQueue(QString base,
    std::optional<int> currentPosition, bool isFolderPlay, int musicPlayType, int playType,
    std::optional<QString> token, QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return;
    Json body = Json::object();
    body["music"] = device_call::jsonArray(std::move(tracks));
    body["musicPlayType"] = musicPlayType;
    body["playType"] = playType;
    body["musicType"] = 11;
    if (isFolderPlay)
        body["isFolderPlay"] = true;
    if (currentPosition)
        body["currentPosition"] = *currentPosition;
    co_await post(device_call::controlUrl(base, u"external_usb"_s),
        device_call::withDeviceToken(std::move(body), token));
}

QCoro::Task<> OrviaMusicDioService::setNetworkMusicQueue(
    QString base, int musicPlayType, int playType, int shuffle, QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return;
    // Unlike the USB queue, this request carries neither a device token nor a start position.
    Json body = Json::object();
    body["music"] = device_call::jsonArray(std::move(tracks));
    body["musicPlayType"] = musicPlayType;
    body["playType"] = playType;
    body["shuffle"] = shuffle;
    co_await post(device_call::controlUrl(base, u"music_network_play"_s), std::move(body));
}

QCoro::Task<> OrviaMusicDioService::setCdIsoPlay(
    QString base, std::optional<QString> token, Json track)
{
    Json body = Json::object();
    body["data"] = std::move(track);
    // This method is not a coroutine: it builds the body at once and returns the task of post.
    // That works because post takes its URL and body by value, so the task refers to none of the
    // locals here. The other methods that return post or postForMap directly depend on the same
    // rule.
    return post(device_call::controlUrl(base, u"cd.iso.play"_s),
        device_call::withDeviceToken(std::move(body), token));
}

QCoro::Task<> OrviaMusicDioService::playFolderAll(
    QString base, QString path, std::optional<QString> token, int shuffle)
{
    Json body = Json::object();
    body["path"] = path;
    body["shuffle"] = shuffle;
    return post(device_call::joinedUrl(base, u"/music.folder.all.play"_s),
        device_call::withDeviceToken(std::move(body), token));
}

std::chrono::milliseconds OrviaMusicDioService::folderChildrenTimeout(const Json &folder)
{
    // The flag is enough on its own. A folder whose "isServer" is false or missing is still judged
    // by its paths below, so a share listed without the flag also gets the short limit.
    if (const Json *isServer = member(folder, "isServer"); isServer && *isServer == true)
        return 10s;
    const QString where
        = (memberText(folder, "path") + u' ' + memberText(folder, "uiPath")).toLower();
    if (where.contains(u"cifs"_s) || where.contains(u"smb:"_s))
        return 10s;
    return 60s;
}

QCoro::Task<Json> OrviaMusicDioService::fetchFolderChildren(QString base, Json folder,
    QStringList extensions, int page, std::optional<QString> token,
    std::optional<std::chrono::milliseconds> timeout)
{
    const std::chrono::milliseconds limit = timeout.value_or(folderChildrenTimeout(folder));
    // The listed folder's own entry carries a page one lower than the request's.
    Json entry = device_call::asMap(folder);
    // For page 1 the entry says 0 and the body says 1; for page 3 they say 2 and 3. Both numbers
    // come from the same argument and must advance together.
    entry["page"] = page - 1;
    Json listed = Json::array();
    listed.push_back(std::move(entry));
    Json body = Json::object();
    body["mediaSrcType"] = extensions;
    body["music"] = std::move(listed);
    body["musicType"] = 10;
    body["page"] = page;
    device_call::addDeviceToken(body, token);
    RequestOptions options
        = RequestOptions::post(device_call::joinedUrl(base, u"external_usb"_s), std::move(body));
    options.extra.set(u"noRetry"_s, true);
    // The client's receive timer also bounds a stalled send: it runs from the first byte on
    // the wire and restarts on upload progress.
    options.receiveTimeout = limit;
    const HttpResponse answer = co_await send(std::move(options));
    co_return device_call::answerMap(answer);
}

QCoro::Task<ResponseBody> OrviaMusicDioService::fetchNetworkShareRoot(
    QString base, std::optional<QString> token)
{
    // Posts under the same "external_usb" name as fetchFolderChildren, but with an empty "music"
    // array and no "page", so no folder is singled out. It sets neither a time-out nor noRetry,
    // which leaves the client's defaults in force.
    Json body = Json::object();
    body["music"] = Json::array();
    body["musicType"] = 10;
    RequestOptions options = RequestOptions::post(device_call::joinedUrl(base, u"external_usb"_s));
    options.data = device_call::withDeviceToken(std::move(body), token);
    const HttpResponse answer = co_await send(std::move(options));
    // The body is handed on unread, so the caller must cope with an answer that is not a JSON
    // object; the map answers have already turned such a body into {}.
    co_return answer.data;
}

QCoro::Task<Json> OrviaMusicDioService::fetchFolderMounts(QString base, QString mediaType)
{
    Json body = Json::object();
    body["mediaType"] = mediaType;
    return postForMap(device_call::joinedUrl(base, u"/external_usb_get_mount"_s), std::move(body));
}

QCoro::Task<> OrviaMusicDioService::postNetworkShare(
    QString base, Json fileInfo, QString orderstate, std::optional<QString> token)
{
    Json body = Json::object();
    body["fileInfo"] = std::move(fileInfo);
    body["orderstate"] = orderstate;
    return post(device_call::joinedUrl(base, u"/remote_network_share"_s),
        device_call::withDeviceToken(std::move(body), token));
}

QCoro::Task<Json> OrviaMusicDioService::fetchFolderFavorites(QString base)
{
    return postForMap(
        device_call::joinedUrl(base, u"/media.album.folder.favs.get"_s), std::nullopt);
}

QCoro::Task<> OrviaMusicDioService::addFolderFavorite(QString base, QString name, QString path)
{
    Json entry = Json::object();
    entry["albumFavName"] = name;
    entry["albumFavPath"] = path;
    Json body = Json::object();
    body["data"] = device_call::jsonArray({std::move(entry)});
    return post(device_call::joinedUrl(base, u"/media.album.folder.fav.add"_s), std::move(body));
}

QCoro::Task<> OrviaMusicDioService::deleteFolderFavorites(QString base, QList<Json> entries)
{
    if (entries.isEmpty())
        co_return;
    Json body = Json::object();
    body["data"] = device_call::jsonArray(std::move(entries));
    co_await post(
        device_call::joinedUrl(base, u"/media.album.folder.fav.delete"_s), std::move(body));
}

QCoro::Task<Json> OrviaMusicDioService::fetchMediaLibrarySources(QString base)
{
    return postForMap(device_call::joinedUrl(base, u"/media_library"_s), std::nullopt);
}

QCoro::Task<> OrviaMusicDioService::postMediaLibraryAddDelete(
    QString base, bool isDelete, Json mediaFileInfo, std::optional<QString> token)
{
    Json body = Json::object();
    body["isDelete"] = isDelete;
    body["mediaFileInfo"] = std::move(mediaFileInfo);
    return post(device_call::joinedUrl(base, u"/media_library_add_delete"_s),
        device_call::withDeviceToken(std::move(body), token));
}

QCoro::Task<> OrviaMusicDioService::postMediaLibraryAutoScan(
    QString base, QList<Json> sources, int position)
{
    Json body = Json::object();
    body["mediaLibraryArr"] = device_call::jsonArray(std::move(sources));
    body["position"] = position;
    return post(device_call::joinedUrl(base, u"/remote_set_media_library_autoscan_list"_s),
        std::move(body));
}

QCoro::Task<> OrviaMusicDioService::postMediaLibraryDbInit(
    QString base, std::optional<QString> token)
{
    // deviceTokenBody makes a body for the token alone, whereas withDeviceToken adds the token to
    // fields that are already set.
    return post(device_call::joinedUrl(base, u"/media_library_db_init"_s),
        device_call::deviceTokenBody(token));
}

QCoro::Task<> OrviaMusicDioService::postMediaLibraryStorageCheckFinish(
    QString base, std::optional<QString> token)
{
    return post(device_call::joinedUrl(base, u"/media_library_storage_check_finish"_s),
        device_call::deviceTokenBody(token));
}

QCoro::Task<Json> OrviaMusicDioService::postMetaInfoGet(QString base, Json body)
{
    return postForMap(device_call::joinedUrl(base, u"/meta_info_get"_s), std::move(body));
}

QCoro::Task<Json> OrviaMusicDioService::postMetaInfoSet(
    QString base, Json musicData, std::optional<QString> token)
{
    Json body = Json::object();
    body["musicData"] = std::move(musicData);
    return postForMap(device_call::joinedUrl(base, u"/meta_info_set"_s),
        device_call::withDeviceToken(std::move(body), token));
}

QCoro::Task<Json> OrviaMusicDioService::fetchFileInfo(
    QString base, QString filepath, std::optional<Json> info, QString type)
{
    Json file = Json::object();
    file["filepath"] = filepath;
    file["type"] = type;
    Json body = Json::object();
    body["rev1"] = std::move(file);
    // Without info the key is left out, not sent as null, and the body then holds "rev1" alone.
    if (info)
        body["info"] = std::move(*info);
    const HttpResponse answer = co_await send(RequestOptions::post(
        device_call::joinedUrl(base, u"/music.file.info.get"_s), std::move(body)));
    // readFileInfo is used instead of answerMap because the fields may lie inside nested "data"
    // objects. Callers therefore get the file's own fields and need not unwrap the answer.
    co_return readFileInfo(answer.data.toJson());
}

QCoro::Task<> OrviaMusicDioService::postMusicImageUpload(QString base, Json image)
{
    Json body = Json::object();
    body["data"] = std::move(image);
    return post(device_call::joinedUrl(base, u"/music_image_upload"_s), std::move(body));
}

// Traced for {"data": {"data": {"size": 5}}}: dataPayload leaves {"data": {"size": 5}}, which has
// none of the four keys, so the inner {"size": 5} is returned. If there is no inner object either,
// the map comes back as it is, possibly empty.
Json OrviaMusicDioService::readFileInfo(const Json &body)
{
    const Json map = device_call::asMap(dataPayload(body));
    // One of the keys is enough. This test has to come before the look at "data": a map such as
    // {"size": 5, "data": {...}} is already the file information and must not be swapped for its
    // inner object.
    const bool looksLikeFileInfo = map.contains("samplerate") || map.contains("size")
        || map.contains("ch") || map.contains("bit");
    if (looksLikeFileInfo)
        return map;
    if (const Json *data = member(map, "data"); data && data->is_object())
        return *data;
    return map;
}

std::optional<int> OrviaMusicDioService::parseMusicPlayType(const Json &body)
{
    Json map = device_call::asMap(dataPayload(body));
    // The second "data" object is opened only when the first level has neither spelling. For
    // {"data": {"data": {"musicPlayType": 2}}} the first level is {"data": {"musicPlayType": 2}},
    // so the inner map is taken and 2 is found.
    if (!map.contains("musicPlaytype") && !map.contains("musicPlayType")) {
        if (const Json *data = member(map, "data"); data && data->is_object()) {
            // data points into map, so the inner object is copied out before map is overwritten;
            // assigning it straight from its own parent could destroy the source during the
            // assignment.
            Json inner = *data;
            map = std::move(inner);
        }
    }
    const Json *value = firstPresentMember(map, {"musicPlaytype", "musicPlayType"});
    if (!value)
        return std::nullopt;
    // Integers are tested first because is_number() is true for them as well; in the branch below
    // they would take a detour through double.
    if (value->is_number_integer())
        return narrowToInt(clampedInteger(*value));
    if (value->is_number()) {
        // The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2. Infinity, NaN and
        // anything beyond 2147483647 in either direction give nothing instead of a forced value,
        // because converting such a double to int is undefined.
        const double whole = std::trunc(value->get<double>());
        if (!std::isfinite(whole) || std::abs(whole) > 2'147'483'647.0)
            return std::nullopt;
        return clampedInt(whole);
    }
    // A value that is not a number is read through its text form, so a play type sent as the
    // string "3" can still be understood.
    return narrowToInt(parseIntegerText(lenientTextForm(*value)));
}

QCoro::Task<std::optional<int>> OrviaMusicDioService::getMusicPlayType(QString base)
{
    const QString url = device_call::controlUrl(base, u"/get.music.play.type"_s);
    std::optional<int> fromGet;
    try {
        const HttpResponse answer = co_await send(RequestOptions::get(url));
        fromGet = parseMusicPlayType(answer.data.toJson());
    } catch (const std::exception &) {
        // Streamers that answer this read only by POST fail the GET; the POST below decides.
    }
    // fromGet is empty both after a failed GET and after an answer that names no play type, so
    // this one test covers both. The second request stands outside the try block because co_await
    // is not allowed in a catch handler.
    if (fromGet)
        co_return fromGet;
    const HttpResponse answer = co_await send(RequestOptions::post(url));
    co_return parseMusicPlayType(answer.data.toJson());
}

QCoro::Task<int> OrviaMusicDioService::setMusicPlayType(
    QString base, std::optional<QString> token, int playType)
{
    // "Playtype" with a lower-case "t" is the streamer's own key.
    Json body = Json::object();
    body["musicPlaytype"] = playType;
    const HttpResponse answer = co_await send(
        RequestOptions::post(device_call::controlUrl(base, u"/set.music.play.type"_s),
            device_call::withDeviceToken(std::move(body), token)));
    // The streamer's word counts for more than the request: asked for 2 and answering 1, it yields
    // 1. An answer of {} yields the requested 2. A failed request never gets here, as its
    // exception leaves at the co_await above.
    co_return parseMusicPlayType(answer.data.toJson()).value_or(playType);
}

} // namespace orvia
