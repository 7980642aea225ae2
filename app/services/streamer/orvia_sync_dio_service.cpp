/*
 * Asks the streamer for device information and drives its app sync, giving each reply back as a
 * JSON map. All calls end in postForMap; syncState and syncApp differ only in their path and share
 * postSyncType for the body.
 */
#include "services/streamer/orvia_sync_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> OrviaSyncDioService::postForMap(QString url, Json body)
{
    const Json answer = co_await postReading(std::move(url), std::move(body));
    // Callers get the map that asMap makes of the reply, so they need not deal with the reply's
    // own shape.
    co_return device_call::asMap(answer);
}

QCoro::Task<Json> OrviaSyncDioService::deviceInfo(QString base, QString address)
{
    Json body = Json::object();
    // The request goes to the base, while the address of the device asked about travels in the
    // body.
    body["connectIp"] = address;
    body["port"] = 9001;
    co_return co_await postForMap(
        device_call::joinedUrl(base, u"/device_get_info"_s), std::move(body));
}

QCoro::Task<Json> OrviaSyncDioService::postSyncType(
    QString base, QString path, std::optional<QString> token, QString syncType)
{
    Json body = Json::object();
    body["sync_app_type"] = syncType;
    device_call::addDeviceToken(body, token);
    co_return co_await postForMap(device_call::joinedUrl(base, path), std::move(body));
}

QCoro::Task<Json> OrviaSyncDioService::syncState(
    QString base, std::optional<QString> token, QString syncType)
{
    // No coroutine frame is made here; the arguments are moved into postSyncType, whose by-value
    // parameters own them while the request runs.
    return postSyncType(
        std::move(base), u"/sync_app_state_get"_s, std::move(token), std::move(syncType));
}

QCoro::Task<Json> OrviaSyncDioService::syncApp(
    QString base, std::optional<QString> token, QString syncType)
{
    return postSyncType(std::move(base), u"/sync_app"_s, std::move(token), std::move(syncType));
}

QCoro::Task<Json> OrviaSyncDioService::setSyncMode(
    QString base, std::optional<QString> token, bool mode)
{
    Json body = Json::object();
    body["sync_mode"] = mode;
    device_call::addDeviceToken(body, token);
    co_return co_await postForMap(
        device_call::joinedUrl(base, u"/sync_app_mode"_s), std::move(body));
}

} // namespace orvia
