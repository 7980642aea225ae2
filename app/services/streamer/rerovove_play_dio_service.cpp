#include "services/streamer/rerovove_play_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<RerovoveSubtitleResult> RerovovePlayDioService::getSubtitle(QString base)
{
    const QString url = device_call::controlUrl(base, u"/dovarude_vozezav_get_subtitle"_s);
    RequestBody body = Json::object();
    QCoro::Task<Json> reading = postReading(url, std::move(body));
    const Json answer = co_await std::move(reading);
    co_return RerovoveSubtitleResult::fromJson(answer);
}

QCoro::Task<> RerovovePlayDioService::setSubtitle(QString base, RerovoveSubtitleItem item)
{
    Json subtitle = Json::object();
    subtitle["label"] = toStd(item.label);
    subtitle["language"] = toStd(item.language);
    subtitle["url"] = toStd(item.url);
    Json payload = Json::object();
    payload["subtitle"] = std::move(subtitle);
    const QString url = device_call::controlUrl(base, u"/dovarude_vozezav_set_subtitle"_s);
    RequestBody body = std::move(payload);
    QCoro::Task<> sending = post(url, std::move(body));
    co_await std::move(sending);
}

} // namespace orvia
