/*
 * Assembles streamer discovery and the connection state that rests on it. Options the caller left
 * unset are filled from Parts or the root's sources, the chosen ones are recorded in Parts and
 * shared with SMB discovery, and the whole set is then moved into the streamer discovery. The
 * connection bloc follows, looking addresses up through that discovery.
 */
#include "orvia_one/app/connection_wiring.h"

#include "core/busy_controller.h"
#include "core/device_connection_store.h"
#include "core/device_location_history_store.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/smb_discovery.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_info_lookup.h"
#include "platform/mdns_query_client.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The streamer's discovery and the connection state holder, with what they keep.
void buildConnection(AppDependencies::Parts &p, const RootSources &in,
    DeviceDiscoveryOptions discoveryOptions, LocalNetworkIps::Channel localNetwork,
    const DeviceSecurityContext &trust)
{
    p.locationHistory = &p.registrations.add(
        std::make_unique<DeviceLocationHistoryStore>(in.preferences, in.clock));

    if (!discoveryOptions.network)
        discoveryOptions.network = &p.systemNetwork;
    // Must be filled before the local addresses and service browsers below, which dereference it.
    if (!discoveryOptions.clock)
        discoveryOptions.clock = &in.clock;
    if (!discoveryOptions.mdnsCache) {
        p.ownMdnsCache = std::make_unique<MdnsDeviceCache>();
        discoveryOptions.mdnsCache = p.ownMdnsCache.get();
    }
    if (!discoveryOptions.mdnsGate) {
        p.ownMdnsGate = std::make_unique<MdnsDiscoveryGate>();
        discoveryOptions.mdnsGate = p.ownMdnsGate.get();
    }
    // The localNetwork channel is used only for the source made here; when the caller supplies
    // one, it goes unused.
    if (!discoveryOptions.localIps) {
        p.ownLocalIps = std::make_unique<LocalNetworkIps>(*discoveryOptions.clock);
        p.ownLocalIps->setChannel(std::move(localNetwork));
        discoveryOptions.localIps = p.ownLocalIps.get();
    }
    // Recorded while the options still hold them, so Parts reaches a caller's object and a default
    // the same way.
    p.mdnsCache = discoveryOptions.mdnsCache;
    p.mdnsGate = discoveryOptions.mdnsGate;
    p.localIps = discoveryOptions.localIps;
    if (!discoveryOptions.securityContext)
        discoveryOptions.securityContext = trust;
    // Made even when the caller brings its own, in which case p.httpsDevices points at the
    // caller's.
    p.ownHttpsDevices = std::make_unique<VerifiedHttpsDevices>(in.preferences);
    if (!discoveryOptions.httpsDevices)
        discoveryOptions.httpsDevices = p.ownHttpsDevices.get();
    p.httpsDevices = discoveryOptions.httpsDevices;
    p.smbDiscovery = SmbDiscoveryEnvironment{.clock = discoveryOptions.clock,
        .network = discoveryOptions.network,
        .browsers = discoveryOptions.browsers
            ? discoveryOptions.browsers
            : mdnsServiceBrowserFactory(
                discoveryOptions.network->mdnsTransport(), *discoveryOptions.clock),
        .rawMdns =
            [network = discoveryOptions.network, clock = discoveryOptions.clock] {
                // Works on copied pointers, because discoveryOptions itself ends with this
                // function.
                return createMdnsQueryClient(network->mdnsTransport(), *clock);
            },
        .trust = discoveryOptions.securityContext};
    // Nothing may read discoveryOptions after this move.
    p.deviceDiscovery = createDeviceDiscovery(std::move(discoveryOptions));

    // The lookup keeps this plain pointer, so the discovery must outlive the connection bloc.
    DeviceDiscovery *discovery = p.deviceDiscovery.get();
    auto connectionBloc = std::make_unique<ConnectionBloc>(
        makeDeviceInfoLookup(DeviceInfoLookupSources{
            .fetchDevice
            = [discovery](QString address) { return discovery->fetchDevice(std::move(address)); },
            .client = [client = &in.http] { return client->client(); },
            .httpsDevices = p.httpsDevices,
        }),
        DeviceConnectionStore(in.preferences));
    // The first fetch is added before the move below leaves the local pointer null.
    connectionBloc->add(ConnectionFetchEvent{});
    p.connectionBloc = &p.registrations.add(std::move(connectionBloc));

    p.busyController = &p.registrations.add(std::make_unique<BusyController>(in.clock));
    p.deviceSession = &in.session;
}

} // namespace orvia
