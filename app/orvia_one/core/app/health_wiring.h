#pragma once

#include "core/device_connection.h"
#include "core/result_value.h"
#include "orvia_one/core/app/connectivity.h"
#include "orvia_one/core/health/device_connectivity_source.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvia {

class ConnectionBloc;
class DeviceDiscovery;
class EventController;

// The health monitor's connectivity notice, fed from the app's one connectivity source, so
// that the app object and the monitor hear the same reports.
class AppDeviceConnectivity final : public DeviceConnectivitySource
{
    Q_OBJECT

public:
    // `source` must outlive this object.
    explicit AppDeviceConnectivity(ConnectivitySource &source, QObject *parent = nullptr);
    ~AppDeviceConnectivity() override;

private:
    Q_DISABLE_COPY_MOVE(AppDeviceConnectivity)
};

// Connects the current streamer anew at `ip`, keeping its token and what the discovery does not
// say otherwise. Without a given API version or HTTPS flag the discovery is asked at the
// address first. Waits for the connection state holder's answer, which it does not examine.
QCoro::Task<ResultValue<>> reconnectAt(QPointer<ConnectionBloc> connectionBloc,
    DeviceDiscovery *discovery, QString ip, std::optional<bool> useHttps,
    std::optional<int> apiVersion);

// The switch to the streamer remembered for this network while no device switch procedure is
// wired: under the quiet gate, connects it and asks the account sync to re-read its logins
// (waiting at most 45 s for that), then announces the changed device. Throws when the
// connection is refused.
QCoro::Task<> switchToLocationDeviceQuietly(QPointer<ConnectionBloc> connectionBloc,
    QPointer<EventController> events, DeviceConnection connection);

} // namespace orvia
