#pragma once

#include "services/http/orvia_dio_response.h"
#include "services/records/device_health_response.h"
#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's reachability check and the wake from standby. Both get through while the app
// believes the streamer is offline, send "Cache-Control: no-cache" and are never retried, so
// the health monitor sees each failure at once. Bases are used as passed.
class OrviaHealthDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // POST "/check_server" with the client's identity and "port" 9001; 5 s to connect and to
    // receive. Typed: a failing status comes back inside the response.
    QCoro::Task<OrviaDioResponse<DeviceHealthResponse>> checkServer(
        QString base, QString connectIp, QString connectName, int connectType, QString connectVer);

    // POST "/remote_bar_order" with the standby key; 10 s to connect and to receive. A base
    // that is blank throws std::invalid_argument("wakeFromStandby: empty control base")
    // before anything is sent.
    QCoro::Task<> wakeFromStandby(QString base, std::optional<QString> token);

    // The requests themselves, for whoever sends them over a client of their own (the health
    // monitor adds its overall time limit). wakeRequest throws as wakeFromStandby does.
    [[nodiscard]] static RequestOptions checkServerRequest(
        QString base, QString connectIp, QString connectName, int connectType, QString connectVer);
    [[nodiscard]] static RequestOptions wakeRequest(QString base, std::optional<QString> token);

    // The health option set with `limit` to connect and to receive.
    [[nodiscard]] static RequestOptions withHealthOptions(
        RequestOptions options, std::chrono::milliseconds limit);
};

} // namespace orvia
