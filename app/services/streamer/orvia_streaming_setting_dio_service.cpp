/*
 * Reads which receivers the streamer runs and posts the restart commands of two of them. The
 * Spotify command first passes its base through toHttps; the other calls use theirs unchanged.
 */
#include "services/streamer/orvia_streaming_setting_dio_service.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

StreamingControlInfo StreamingControlInfo::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.dlnaInfo = inOutFlag(member(value, "dlnaInfo")),
        .airplayInfo = inOutFlag(member(value, "airplayInfo")),
        .qobuzConnectInfo = inOutFlag(member(value, "qobuzConnectInfo")),
        .spotifyInfo = inOutFlag(member(value, "spotifyInfo"))};
}

QString OrviaStreamingSettingDioService::toHttps(const QString &base)
{
    static const QString plain = u"http://"_s;
    if (!base.startsWith(plain))
        return base;
    return u"https://"_s + base.mid(plain.size());
}

QCoro::Task<StreamingControlInfo> OrviaStreamingSettingDioService::fetchControlInfo(QString base)
{
    const Json answer = co_await getReading(device_call::joinedUrl(base, u"/get_control_info"_s));
    co_return StreamingControlInfo::fromJson(answer);
}

QCoro::Task<> OrviaStreamingSettingDioService::restartSpotify(QString base, int state)
{
    // The parentheses matter: with braces, Json{state} can become the one-element array [1]
    // instead of the bare number 1.
    co_await post(
        device_call::joinedUrl(toHttps(base), u"/remote_bar_order_spotify_restart"_s), Json(state));
}

QCoro::Task<> OrviaStreamingSettingDioService::restartQobuzConnect(QString base, int state)
{
    co_await post(
        device_call::joinedUrl(base, u"/remote_bar_order_qobuz_connect_restart"_s), Json(state));
}

} // namespace orvia
