#include "services/apple_music/apple_music_play_dio_service.h"

#include "services/play_control.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> AppleMusicPlayDioService::setQueue(QString address, int playType,
    std::optional<Json> playlist, std::optional<QString> deviceToken, Json tracks, int shuffle)
{
    if (!tracks.is_array() || tracks.empty())
        co_return;
    Json body = serviceQueueBody(playType, shuffle, "tracks", std::move(tracks));
    co_await post(playControlBase(address) + u"/apple_music_set_queue"_s,
        deviceSetQueueBody(body, deviceToken, playlist));
}

QCoro::Task<> AppleMusicPlayDioService::setSessionInfo(QString address)
{
    Json body = Json::object();
    body["APPLE_MUSIC_LoginUserItem"] = "";
    RequestOptions options = RequestOptions::post(
        playControlBase(address) + u"/apple_music_set_session_info"_s, std::move(body));
    // Without it the empty value is dropped and the streamer receives an empty object.
    options.extra.set(u"preserveEmptyValues"_s, true);
    co_await send(std::move(options));
}

} // namespace orvia
