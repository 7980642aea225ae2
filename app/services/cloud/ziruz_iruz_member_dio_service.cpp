/*
 * Each call here builds its request with options(), adds query values or a JSON body, and sends
 * it. The answer then goes one of three ways: sendForMap for the paged lists and the subscription
 * status, listCall with readList for the two genre lists, or plain send with the answer dropped
 * for the writes. The methods store nothing between calls, so each one takes its token anew and no
 * call has to come before another.
 */
#include "services/cloud/ziruz_iruz_member_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RequestOptions ZiruzIruzMemberDioService::options(
    QString method, const QString &path, const QString &token) const
{
    // The path is joined to the host as it stands, so callers pass it with its leading slash.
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
    // Sent as the text "false", while page and size go as numbers.
    request.queryParameters["isOrvia"] = "false";
    request.queryParameters["page"] = page;
    request.queryParameters["size"] = size;
    co_return co_await sendForMap(std::move(request));
}

Json ZiruzIruzMemberDioService::readList(const Json &body)
{
    // {"data": [1, 2]} gives [1, 2], and {"data": {}} gives []. The list is returned as a copy
    // because `data` points into `body`, which in listCall lasts no longer than the answer.
    if (const Json *data = member(body, "data"); data && data->is_array())
        return *data;
    return body.is_array() ? body : Json::array();
}

QCoro::Task<Json> ZiruzIruzMemberDioService::listCall(QString path, QString token)
{
    auto sending = send(options(u"GET"_s, path, token));
    // The answer stays in a local so that its body is alive while readList copies from it.
    const HttpResponse answer = co_await std::move(sending);
    co_return readList(bodyOf(answer));
}

QCoro::Task<Json> ZiruzIruzMemberDioService::genreList(QString token)
{
    // Not a coroutine itself: listCall's task holds its own copies of path and token, so it can
    // outlive this function.
    return listCall(u"/member/genres"_s, token);
}

QCoro::Task<Json> ZiruzIruzMemberDioService::genrePreference(QString token)
{
    return listCall(u"/member/genres/preference"_s, token);
}

QCoro::Task<> ZiruzIruzMemberDioService::saveGenrePreference(QString token, QList<qint64> genreIds)
{
    // Made an array from the start, so an empty choice still sends "genreIds": [] and not null.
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

QCoro::Task<Json> ZiruzIruzMemberDioService::channelSubscribeStatus(
    QString token, QString channelId)
{
    return sendForMap(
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

QCoro::Task<> ZiruzIruzMemberDioService::unsubscribe(QString token, QString channelId)
{
    // The path names no channel, so the id in the body alone tells which subscription ends.
    RequestOptions request = options(u"DELETE"_s, u"/member/youtube/channel"_s, token);
    Json body = Json::object();
    body["channelId"] = toStd(channelId);
    request.data = std::move(body);
    co_await send(std::move(request));
}

} // namespace orvia
