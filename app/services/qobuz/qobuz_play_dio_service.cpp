/*
 * Sends Qobuz queues, session details and download commands to the streamer's control port. Each
 * call is a POST to a URL from playControlBase, and the queue body also passes through the shared
 * play-queue builders. Nothing is kept between calls.
 */
#include "services/qobuz/qobuz_play_dio_service.h"

#include "services/play_control.h"
#include "services/web_service_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> QobuzPlayDioService::setQueue(QString address, int playType,
    std::optional<Json> playlist, std::optional<QString> deviceToken, int shuffle, Json tracks)
{
    // An empty or non-list value ends the call quietly with no request, so the streamer's current
    // queue is not touched.
    if (!tracks.is_array() || tracks.empty())
        co_return;
    Json body = serviceQueueBody(playType, shuffle, "tracks", std::move(tracks));
    co_await post(playControlBase(address) + u"/qobuz_set_queue"_s,
        deviceSetQueueBody(body, deviceToken, playlist));
}

QCoro::Task<> QobuzPlayDioService::setSessionInfo(QString address, Json loginUserItem)
{
    // Read before the move below, after which the parameter no longer reliably holds its value.
    const bool carriesLogin = loginUserItem.is_object();
    Json body = Json::object();
    body["QOBUZ_LoginUserItem"] = std::move(loginUserItem);
    RequestOptions options = RequestOptions::post(
        playControlBase(address) + u"/qobuz_set_session_info"_s, std::move(body));
    // Without it the empty text of a sign-out is dropped and the streamer receives {}.
    options.extra.set(u"preserveEmptyValues"_s, true);
    // Only a map marks a sign-in whose details must stay out of the network log; the empty text of
    // a sign-out is logged as usual.
    if (carriesLogin)
        options.extra.set(u"networkLogExclude"_s, true);
    co_await send(std::move(options));
}

QCoro::Task<> QobuzPlayDioService::downloadItem(QString address, Json tracks)
{
    // As with setQueue, having nothing to download counts as done, not as an error.
    if (!tracks.is_array() || tracks.empty())
        co_return;
    Json body = Json::object();
    body["tracks"] = std::move(tracks);
    co_await post(playControlBase(address) + u"/qobuz_download_item"_s, std::move(body));
}

QCoro::Task<Json> QobuzPlayDioService::downloadStateGet(QString address)
{
    const Json body
        = co_await postReading(playControlBase(address) + u"/qobuz_download_state_get"_s);
    // Reduces the reply to a map, so callers can look up members without checking the shape first.
    co_return mapReply(body);
}

QCoro::Task<> QobuzPlayDioService::downloadStateClear(QString address)
{
    co_await post(playControlBase(address) + u"/qobuz_download_state_clear"_s);
}

QCoro::Task<> QobuzPlayDioService::downloadRetry(QString address)
{
    co_await post(playControlBase(address) + u"/qobuz_download_retry"_s);
}

} // namespace orvia
