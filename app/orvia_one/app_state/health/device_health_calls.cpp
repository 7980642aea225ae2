/*
 * Wraps the calls of discovery, the connection and the overlay registry in function objects, so
 * the monitor's parts need not know those classes. A null collaborator gives an empty function,
 * which must be tested before use because calling an empty std::function throws. The discovery and
 * connection wrappers hold plain pointers, so those objects must outlive the functions made from
 * them.
 */
#include "orvia_one/app_state/health/device_health_calls.h"

#include "data/discovery/device_discovery.h"
#include "orvia_one/app_state/health/device_health_connection.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include <QPointer>

namespace orvia::device_health_calls {

DeviceHealthBloc::BrowseDevices browseOf(DeviceDiscovery *discovery)
{
    if (!discovery)
        return {};
    // The lambda is no coroutine itself: it returns discovery's own task, so its capture is needed
    // only until the call returns, not while the browse runs.
    return [discovery](std::chrono::milliseconds timeout, std::optional<QString> stopWhen) {
        return discovery->browseOrviaDevices(timeout, std::move(stopWhen));
    };
}

DeviceHealthBloc::FindIpByDeviceId findByIdOf(DeviceDiscovery *discovery)
{
    if (!discovery)
        return {};
    return [discovery](
               QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan) {
        return discovery->findIpByDeviceId(std::move(deviceId), timeout, allowCache, skipLan);
    };
}

DeviceHealthBloc::LocalAddress localAddressOf(DeviceDiscovery *discovery)
{
    if (!discovery)
        return {};
    return [discovery](std::optional<QString> preferSubnetOf) {
        return discovery->localAddress(std::move(preferSubnetOf));
    };
}

DeviceHealthBloc::ProbeDeviceMdns probeOf(DeviceDiscovery *discovery)
{
    if (!discovery)
        return {};
    return [discovery](QString address, std::optional<QString> deviceId,
               std::chrono::milliseconds timeout, bool allowCache) {
        return discovery->probeDeviceMdns(
            std::move(address), std::move(deviceId), timeout, allowCache);
    };
}

DeviceHealthBloc::FetchDevice fetchOf(DeviceDiscovery *discovery)
{
    if (!discovery)
        return {};
    return [discovery](QString address) { return discovery->fetchDevice(std::move(address)); };
}

DeviceHealthBloc::ReconnectAt reconnectOf(DeviceHealthConnection *connection)
{
    if (!connection)
        return {};
    // An absent scheme or API version is passed on as absent; no default is filled in here.
    return [connection](QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion) {
        return connection->reconnectAt(std::move(ip), useHttps, apiVersion);
    };
}

DeviceHealthBloc::SwitchToLocationDevice switchOf(DeviceHealthConnection *connection)
{
    if (!connection)
        return {};
    return [connection](DeviceConnection target) {
        return connection->switchToLocationDevice(std::move(target));
    };
}

DeviceHealthBloc::AllowBusyWhile allowBusyOf(OverlaySuppressionRegistry *registry)
{
    if (!registry)
        return {};
    // QPointer turns null when the registry is destroyed, which a plain pointer would not show.
    QPointer<OverlaySuppressionRegistry> suppression(registry);
    return [suppression](std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        // Checked at each call, not once at creation, since the registry may disappear between two
        // calls; the action still runs then.
        if (!suppression)
            return action();
        return suppression->allowBusyWhile(std::move(action));
    };
}

} // namespace orvia::device_health_calls
