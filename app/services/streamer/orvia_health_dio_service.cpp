/*
 * Builds the check and wake requests in static functions and sends them from two thin task
 * methods. Both requests pass through withHealthOptions, so a change there reaches both, as well
 * as callers that build a request here and send it themselves.
 */
#include "services/streamer/orvia_health_dio_service.h"

#include "services/streamer/device_call.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

RequestOptions OrviaHealthDioService::withHealthOptions(
    RequestOptions options, std::chrono::milliseconds limit)
{
    // The limit applies to each phase, not to their sum: with 5 s, a connection that takes 4 s
    // still leaves the full 5 s for receiving.
    options.connectTimeout = limit;
    options.receiveTimeout = limit;
    options.headers.set(u"Cache-Control"_s, u"no-cache"_s);
    options.extra.set(u"noRetry"_s, true);
    options.extra.set(u"allowWhenDeviceOffline"_s, true);
    return options;
}

RequestOptions OrviaHealthDioService::checkServerRequest(
    QString base, QString connectIp, QString connectName, int connectType, QString connectVer)
{
    Json body = Json::object();
    body["connectIP"] = connectIp;
    body["connectName"] = connectName;
    body["connectVer"] = connectVer;
    body["connectType"] = connectType;
    body["port"] = 9001;
    return withHealthOptions(
        RequestOptions::post(device_call::joinedUrl(base, u"/check_server"_s), std::move(body)),
        5s);
}

RequestOptions OrviaHealthDioService::wakeRequest(QString base, std::optional<QString> token)
{
    // The trimmed text is used for the test and for the address, so surrounding spaces do no harm
    // and a base of spaces alone is refused.
    const QString trimmed = base.trimmed();
    if (trimmed.isEmpty())
        throw std::invalid_argument("wakeFromStandby: empty control base");
    Json body = Json::object();
    body["barControl"] = "remote_bar_order_sleep_on_off";
    body["value"] = -1;
    // Must come before the body is moved into the request.
    device_call::addDeviceToken(body, token);
    return withHealthOptions(
        RequestOptions::post(
            device_call::joinedUrl(trimmed, u"/remote_bar_order"_s), std::move(body)),
        10s);
}

QCoro::Task<OrviaDioResponse<DeviceHealthResponse>> OrviaHealthDioService::checkServer(
    QString base, QString connectIp, QString connectName, int connectType, QString connectVer)
{
    RequestOptions options = checkServerRequest(std::move(base), std::move(connectIp),
        std::move(connectName), connectType, std::move(connectVer));
    return fetchAs<DeviceHealthResponse>(std::move(options));
}

QCoro::Task<> OrviaHealthDioService::wakeFromStandby(QString base, std::optional<QString> token)
{
    // Inside a coroutine, so the exception for a blank base reaches the caller when the task is
    // awaited; wakeRequest called directly throws at once.
    RequestOptions options = wakeRequest(std::move(base), std::move(token));
    co_await send(std::move(options));
}

} // namespace orvia
