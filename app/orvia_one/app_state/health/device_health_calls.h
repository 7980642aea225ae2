#pragma once

#include "orvia_one/app_state/health/device_health_bloc.h"

// The health monitor's parts take each collaborator's calls as functions; an absent
// collaborator gives empty ones, which its parts read as "finds nothing" or "does nothing".
namespace orvia {

class DeviceDiscovery;
class DeviceHealthConnection;
class OverlaySuppressionRegistry;

namespace device_health_calls {

// Discovery's browse, look-up by device id, this computer's address, mDNS probe and name probe.
[[nodiscard]] DeviceHealthBloc::BrowseDevices browseOf(DeviceDiscovery *discovery);
[[nodiscard]] DeviceHealthBloc::FindIpByDeviceId findByIdOf(DeviceDiscovery *discovery);
[[nodiscard]] DeviceHealthBloc::LocalAddress localAddressOf(DeviceDiscovery *discovery);
[[nodiscard]] DeviceHealthBloc::ProbeDeviceMdns probeOf(DeviceDiscovery *discovery);
[[nodiscard]] DeviceHealthBloc::FetchDevice fetchOf(DeviceDiscovery *discovery);

// The connection's reconnect at another address and its switch to another saved streamer.
[[nodiscard]] DeviceHealthBloc::ReconnectAt reconnectOf(DeviceHealthConnection *connection);
[[nodiscard]] DeviceHealthBloc::SwitchToLocationDevice switchOf(DeviceHealthConnection *connection);

// The busy overlay allowed over the screens that hide it. The registry may go before the
// monitor: the action then runs without the allowance.
[[nodiscard]] DeviceHealthBloc::AllowBusyWhile allowBusyOf(OverlaySuppressionRegistry *registry);

} // namespace device_health_calls

} // namespace orvia
