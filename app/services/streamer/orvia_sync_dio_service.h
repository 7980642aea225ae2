#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's app sync for one streaming service at a time ("TIDAL", "QOBUZ", "BUGS",
// "APPLE_MUSIC"), the sync-mode switch and the streamer's information record. Bases are used
// as passed; every answer comes back as a map, an empty one when it is not an object.
class OrviaSyncDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // POST "/device_get_info" {"connectIp", "port": 9001}.
    QCoro::Task<Json> deviceInfo(QString base, QString address);
    QCoro::Task<Json> syncState(QString base, std::optional<QString> token, QString syncType);
    QCoro::Task<Json> syncApp(QString base, std::optional<QString> token, QString syncType);
    QCoro::Task<Json> setSyncMode(QString base, std::optional<QString> token, bool mode);

private:
    QCoro::Task<Json> postForMap(QString url, Json body);
    QCoro::Task<Json> postSyncType(
        QString base, QString path, std::optional<QString> token, QString syncType);
};

} // namespace orvia
