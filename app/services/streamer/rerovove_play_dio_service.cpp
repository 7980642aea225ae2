#include "services/streamer/rerovove_play_dio_service.h"

#include "core/logging.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> RerovovePlayDioService::setQueue(QString base, bool premium,
    std::optional<QString> deviceToken, Json entries, int currentPosition, int playType)
{
    if (!entries.is_array() || entries.empty())
        co_return;
    const QString endpoint
        = premium ? u"dovarude_vozezav_music_set_queue"_s : u"ruzadev_music_set_queue"_s;
    const qsizetype count = qsizetype(entries.size());
    Json queue = Json::object();
    queue["playType"] = playType;
    queue["shuffle"] = 0;
    queue["tracks"] = std::move(entries);
    queue["currentPosition"] = currentPosition;
    RequestBody body = deviceSetQueueBody(queue, deviceToken);
    const QString control = playControlBase(base);
    // The token itself is never written.
    Logging::d(u"[rerovove] HTTP POST "_s + control + u'/' + endpoint + u" playType="_s
        + QString::number(playType) + u" pos="_s + QString::number(currentPosition) + u" count="_s
        + QString::number(count) + u" token="_s
        + (device_call::hasDeviceToken(deviceToken) ? u"ok"_s : u"empty"_s));
    co_await post(control + u'/' + endpoint, std::move(body));
}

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
    Json payload = Json::object();
    payload["subtitle"] = item.toJson();
    const QString url = device_call::controlUrl(base, u"/dovarude_vozezav_set_subtitle"_s);
    RequestBody body = std::move(payload);
    QCoro::Task<> sending = post(url, std::move(body));
    co_await std::move(sending);
}

} // namespace orvia
