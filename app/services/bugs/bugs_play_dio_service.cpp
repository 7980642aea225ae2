#include "services/bugs/bugs_play_dio_service.h"

#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> BugsPlayDioService::setQueue(QString address, int playType,
    std::optional<Json> playlist, std::optional<QString> deviceToken, Json items, bool musicVideos,
    int shuffle)
{
    if (!items.is_array() || items.empty())
        co_return;
    Json body = serviceQueueBody(
        playType, shuffle ? 1 : 0, musicVideos ? "mvs" : "tracks", std::move(items));
    body = deviceSetQueueBody(body, deviceToken, playlist);
    const QString url = device_call::controlUrl(
        address, musicVideos ? u"/bugs_set_queue.video"_s : u"/bugs_set_queue"_s);
    RequestBody sent = std::move(body);
    co_await post(url, std::move(sent));
}

QCoro::Task<> BugsPlayDioService::setSessionInfo(QString address, Json session)
{
    RequestOptions options = RequestOptions::post(
        device_call::controlUrl(address, u"/bugs_set_session_info"_s), std::move(session));
    options.extra.set(u"preserveEmptyValues"_s, true);
    // The map holds the access and refresh tokens.
    options.extra.set(u"networkLogExclude"_s, true);
    co_await send(std::move(options));
}

} // namespace orvia
