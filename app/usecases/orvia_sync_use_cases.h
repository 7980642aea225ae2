#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "models/tidal_subscription.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orvia {

class OrviaSyncDioService;

// The streamer's playlist-sync mode (whether playlists edited in the cloud are mirrored into
// the streaming services) and its synchronisation of one service's library. Reads the current
// connection at every call and keeps nothing.
//
// Every operation throws AppError("no_connected_device") without a streamer; the service's
// transport failures reach the caller, which decides what a failed read means.
class OrviaSyncUseCases
{
public:
    OrviaSyncUseCases(std::function<DeviceConnection()> connection, OrviaSyncDioService &sync);

    // On when the streamer's device information (its "data" map, else the answer) holds, in
    // the first of "isSyncMode", "sync_mode" and "syncMode" that is there, the boolean true,
    // the number 1 or the text "true" or "Y"; off for anything else or none.
    [[nodiscard]] QCoro::Task<bool> fetchSyncMode();
    // The streamer's answer.
    [[nodiscard]] QCoro::Task<Json> setSyncMode(bool on);
    // `type`: "TIDAL", "QOBUZ", "BUGS" or "APPLE_MUSIC".
    [[nodiscard]] QCoro::Task<TidalSyncState> fetchState(QString type = QStringLiteral("TIDAL"));
    [[nodiscard]] QCoro::Task<Json> startSync(QString type = QStringLiteral("TIDAL"));

    // The mode a device-information answer gives.
    [[nodiscard]] static bool syncModeOf(const Json &deviceInfo);

private:
    std::function<DeviceConnection()> m_connection;
    OrviaSyncDioService *m_sync;
};

} // namespace orvia
