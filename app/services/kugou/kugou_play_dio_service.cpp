#include "services/kugou/kugou_play_dio_service.h"

#include "services/play_control.h"
#include "services/streamer/device_call.h"
#include "services/web_service_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> KugouPlayDioService::setQueue(QString address, int playType,
    std::optional<Json> playlist, std::optional<QString> deviceToken, Json tracks, int shuffle)
{
    if (!tracks.is_array() || tracks.empty())
        co_return;
    Json body = serviceQueueBody(playType, shuffle ? 1 : 0, "tracks", std::move(tracks));
    body = deviceSetQueueBody(body, deviceToken, playlist);
    co_await post(device_call::controlUrl(address, u"/kugouPlay_set_queue"_s), std::move(body));
}

QCoro::Task<Json> KugouPlayDioService::setQualitySetting(QString address, Json body)
{
    const QString url = device_call::controlUrl(address, u"/set_kugou_quality_setting"_s);
    co_return mapReply(co_await postReading(url, std::move(body)));
}

QCoro::Task<Json> KugouPlayDioService::getQualitySetting(QString address)
{
    const QString url = device_call::controlUrl(address, u"/get_kugou_quality_setting"_s);
    co_return mapReply(co_await postReading(url));
}

} // namespace orvia
