/*
 * Turns calls about video favourites, playlists, genres, the streamer's queue, a classical
 * catalogue, app offers, share links and a version check into HTTP requests, and cuts the answers
 * down to the JSON that callers use. A call builds its RequestOptions, adds query parameters or a
 * JSON body, and hands them to the inherited send or sendForMap. Where an answer can come in
 * several shapes, a reader picks out the useful part and falls back to an empty array or nullopt.
 * The classes hold no data of their own, so the calls may come in any order. With no try block
 * here, an exception from a send reaches whoever awaits the call.
 */
#include "services/cloud/video_store_dio_services.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The path is appended as it stands, so it has to begin with a slash, and a variable part must
// already be encoded, as channelSubscribeStatus does.
RequestOptions ZiruzIruzMemberDioService::options(QString method, const QString &path,
                                                  const QString &token) const
{
    return request(std::move(method), bases().cloud + path, bearer(token));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::myFavorites(QString token, int page, int size)
{
    RequestOptions request = options(u"GET"_s, u"/member/track/favorite"_s, token);
    request.queryParameters["mediaTypes"] = "YOUTUBE";
    request.queryParameters["sortType"] = "TRACK_RECENT";
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = size;
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::myPlaylists(QString token, int page, int size)
{
    RequestOptions request = options(u"GET"_s, u"/member/playlist"_s, token);
    request.queryParameters["mediaTypes"] = "YOUTUBE";
    request.queryParameters["sortType"] = "PLAYLIST_RECENT";
    // Sent as the text "false", not as a JSON boolean, while page and size go in as numbers.
    request.queryParameters["isOrvia"] = "false";
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = size;
    co_return co_await sendForMap(std::move(request));
}

// The result is an array in every case: {"data": [1, 2]} and a bare [1, 2] both give [1, 2], and
// {"data": null} gives []. The elements are not checked, so they can be of any type.
Json ZiruzIruzMemberDioService::readList(const Json &body)
{
    if (const Json *data = member(body, "data"); data && data->is_array())
        return *data;
    return body.is_array() ? body : Json::array();
}

QCoro::Task<Json> ZiruzIruzMemberDioService::genreList(QString token)
{
    // Uses send and readList because the reply may be a bare list, which sendForMap, made for map
    // replies, would not hand on.
    const HttpResponse answer = co_await send(options(u"GET"_s, u"/member/genres"_s, token));
    co_return readList(bodyOf(answer));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::genrePreference(QString token)
{
    const HttpResponse answer
        = co_await send(options(u"GET"_s, u"/member/genres/preference"_s, token));
    co_return readList(bodyOf(answer));
}

QCoro::Task<> ZiruzIruzMemberDioService::saveGenrePreference(QString token, QList<qint64> genreIds)
{
    // Starts as an explicit array because a default Json is null: without ids the body is
    // {"genreIds": []}, and with 3 and 7 it is {"genreIds": [3, 7]}.
    Json ids = Json::array();
    for (const qint64 id : genreIds)
        ids.push_back(id);
    RequestOptions request = options(u"POST"_s, u"/member/genres/preference"_s, token);
    Json body = Json::object();
    body["genreIds"] = std::move(ids);
    request.data = std::move(body);
    co_await send(std::move(request));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::subscribeChannels(QString token, int page)
{
    RequestOptions request = options(u"GET"_s, u"/member/youtube/channel"_s, token);
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = 20;
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::channelSubscribeStatus(QString token,
                                                                    QString channelId)
{
    // The id is encoded as one segment, so a slash inside it does not split the path.
    co_return co_await sendForMap(
        options(u"GET"_s, u"/member/youtube/channel/"_s + pathSegment(channelId), token));
}

QCoro::Task<> ZiruzIruzMemberDioService::subscribe(QString token, QString channelId)
{
    RequestOptions request = options(u"POST"_s, u"/member/youtube/channel"_s, token);
    Json body = Json::object();
    body["channelId"] = toStd(channelId);
    request.data = std::move(body);
    co_await send(std::move(request));
}

// Differs from subscribe only in the verb: the channel stays in the body, so the DELETE must keep
// its data. The reply is not read, and only an exception from send tells of a failure.
QCoro::Task<> ZiruzIruzMemberDioService::unsubscribe(QString token, QString channelId)
{
    RequestOptions request = options(u"DELETE"_s, u"/member/youtube/channel"_s, token);
    Json body = Json::object();
    body["channelId"] = toStd(channelId);
    request.data = std::move(body);
    co_await send(std::move(request));
}

QCoro::Task<> ZiruzIruzPlayDioService::setQueue(QString address, int playType, QString deviceToken,
                                                int shuffle, Json items,
                                                std::optional<Json> playlist)
{
    // A value that is not an array, null included, is treated like an empty list, and the caller
    // gets no sign that nothing was sent.
    if (!items.is_array() || items.empty())
        co_return;
    const QString base = playControlBase(address);
    // The order of the tests matters: the optional and the pointer from member are dereferenced
    // only once known to be set. A "type" that is not a string simply compares unequal.
    const bool total = playlist && playlist->is_object()
        && member(*playlist, "type") && *member(*playlist, "type") == "orvia_playlist";
    Json body = Json::object();
    QString path;
    // The two endpoints name the same things differently: "playType" and "tracks" here,
    // "youtubePlayType" and "youtube" below. Only this branch passes the playlist on, so an
    // envelope of another type is dropped.
    if (total) {
        body["playType"] = playType;
        body["shuffle"] = shuffle;
        body["tracks"] = std::move(items);
        body["currentPosition"] = 0;
        body = deviceSetQueueBody(body, deviceToken, playlist);
        path = u"/total_queue_play_list_add"_s;
    } else {
        body["youtubePlayType"] = playType;
        body["shuffle"] = shuffle;
        body["youtube"] = std::move(items);
        body["currentPosition"] = 0;
        body = deviceSetQueueBody(body, deviceToken);
        path = u"/youtubePlay"_s;
    }
    // No headers are given; the device token was handed to deviceSetQueueBody instead.
    co_await send(request(u"POST"_s, base + path, {}, std::move(body)));
}

RequestOptions OrviaClassicDioService::options(const QString &path, const QString &token) const
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Accept"_s, u"application/json"_s);
    return request(u"GET"_s, bases().cloud + path, std::move(headers));
}

QCoro::Task<Json> OrviaClassicDioService::categories(QString token)
{
    co_return co_await sendForMap(options(
        u"/utility/apple-music/classic/category/"_s + OrviaDioRequestHeader::classicCategoryLang(),
        token));
}

QCoro::Task<Json> OrviaClassicDioService::entity(QString entityPath, QString token)
{
    // Encoding the whole path at once would encode its separators too. "a/b c" is encoded as "a"
    // and "b c" and joined again. The split keeps empty parts, so a doubled slash survives.
    QStringList segments = entityPath.split(u'/');
    for (QString &segment : segments)
        segment = pathSegment(segment);
    const HttpResponse answer = co_await send(
        options(u"/utility/apple-music/classic/"_s + segments.join(u'/'), token));
    // Needs to be a named local, since objectElements is given its address.
    const Json body = bodyOf(answer);
    co_return device_call::jsonArray(device_call::objectElements(&body));
}

Json DudovOradeDioService::readApplications(const Json &body)
{
    if (!body.is_object())
        return Json::array();
    const Json *list = member(body, "applicationInfos");
    // The nested list is also tried when the top one exists but is no list: {"applicationInfos":
    // null, "data": {"applicationInfos": [...]}} gives the inner list.
    if (!list || !list->is_array()) {
        const Json *data = member(body, "data");
        list = data && data->is_object() ? member(*data, "applicationInfos") : nullptr;
    }
    return device_call::jsonArray(device_call::objectElements(list));
}

QCoro::Task<Json> DudovOradeDioService::otaMatch(QString deviceKey, QString firmwareVersion,
                                                 std::optional<QString> token)
{
    RequestOptions options = request(u"GET"_s, bases().store + u"/v2/store/apps/ota-match"_s,
                                     bearerWhenGiven(token));
    // A fixed value, independent of the firmware version sent beside it.
    options.queryParameters["appServerVersion"] = "1.0.9";
    options.queryParameters["otaVersion"] = toStd(firmwareVersion);
    options.queryParameters["deviceKey"] = toStd(deviceKey);
    // Set on this request's own options, so other calls keep their limits. All settings have to be
    // made before send, which takes the options by move.
    options.connectTimeout = seconds(15);
    options.receiveTimeout = seconds(15);
    options.extra.set(u"noRetry"_s, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return readApplications(bodyOf(answer));
}

QCoro::Task<Json> OrviaShareDioService::connectLink(QString description, QString param,
                                                    QString thumbnail, QString title)
{
    // The parameter sits one level down, so "x" arrives as {"params": {"param": "x"}} beside the
    // title and the other texts.
    Json params = Json::object();
    params["param"] = toStd(param);
    Json body = Json::object();
    body["thumbnail"] = toStd(thumbnail);
    body["description"] = toStd(description);
    body["title"] = toStd(title);
    body["params"] = std::move(params);
    body["uri"] = "hifiorvia";
    co_return co_await sendForMap(
        request(u"POST"_s, bases().cloud + u"/member/link/connect"_s, {}, std::move(body)));
}

std::optional<QString> OrviaAppUpdateDioService::readVersion(const Json &body)
{
    const Json *versions = member(body, "remoteControlVersions");
    // The empty test has to come before front(), which is undefined on an empty array. Only the
    // first entry counts: if it has no version the result is absent, even when a later entry has
    // one.
    if (!versions || !versions->is_array() || versions->empty() || !versions->front().is_object())
        return std::nullopt;
    const Json *version = presentMember(versions->front(), "version");
    return version ? std::optional(lenientTextForm(*version)) : std::nullopt;
}

QCoro::Task<std::optional<QString>> OrviaAppUpdateDioService::fetchRcVersion(
    QString base, QString firmwareVersion)
{
    // The caller supplies the base address here, where the other cloud calls take theirs from
    // bases().
    RequestOptions options = request(u"GET"_s, base + u"/device/rc/version"_s, {});
    options.queryParameters["otaVersion"] = toStd(firmwareVersion);
    options.queryParameters["remoteControlName"] = "PC";
    const HttpResponse answer = co_await send(std::move(options));
    co_return readVersion(bodyOf(answer));
}

} // namespace orvia
