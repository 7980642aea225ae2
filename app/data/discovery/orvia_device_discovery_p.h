#pragma once

// What the files behind OrviaDeviceDiscovery share: its state and the calls one part of it
// makes into another (the search run and the one-streamer searches both ask for the local
// address and probe hosts the same way).

#include "core/clock.h"
#include "data/discovery/device_name_probe.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/orvia_device_discovery.h"
#include "data/discovery/shared_result.h"

#include <chrono>
#include <memory>

namespace orvia {

namespace discovery_run_detail {
struct DiscoverRun;
}

struct OrviaDeviceDiscovery::Shared
{
    NetworkInterfaceSource *network = nullptr;
    MdnsBrowserFactory browsers;
    std::optional<DeviceSecurityContext> securityContext;
    discovery::HostLookup lookupHost;
    // Never null.
    Clock *clock = nullptr;
    VerifiedHttpsDevices *httpsDevices = nullptr;
    quint16 ampPort = 80;
    // Never null: the root's, else the discovery's own.
    MdnsDeviceCache *mdnsCache = nullptr;
    MdnsDiscoveryGate *mdnsGate = nullptr;
    LocalNetworkIps *localIps = nullptr;
    std::unique_ptr<MdnsDeviceCache> ownMdnsCache;
    std::unique_ptr<MdnsDiscoveryGate> ownMdnsGate;
    std::unique_ptr<LocalNetworkIps> ownLocalIps;

    struct PendingLookup
    {
        QString key;
        discovery::SharedResult<std::optional<QString>> result;
    };
    std::optional<PendingLookup> pendingLocalAddress;
    // Whether the last look-up found no address and said so: every poll asks again, and the
    // log says it once, until an address is found.
    bool noAddressLogged = false;
    // The search run started last. A run that another one superseded lists nothing more, but
    // the answers its probes still get are the streamers' own: they go to this one.
    std::weak_ptr<discovery_run_detail::DiscoverRun> newestRun;

    [[nodiscard]] Clock &theClock() const { return *clock; }
    [[nodiscard]] discovery::ProbeHooks probeHooks(discovery::PayloadCallback onPayload) const
    {
        return {.onPayload = std::move(onPayload), .onUntrusted = {}, .httpsDevices = httpsDevices};
    }
};

namespace discovery_run_detail {

using SharedPtr = std::shared_ptr<OrviaDeviceDiscovery::Shared>;

constexpr std::chrono::milliseconds ProbeLimit = std::chrono::seconds(2);
constexpr int ChunkSize = 24;

// discovery_local_address.cpp: callers asking for the same subnet at once share one lookup.
QCoro::Task<std::optional<QString>> localAddressOf(
    SharedPtr shared, std::optional<QString> preferSubnetOf);

// orvia_device_discovery.cpp
QCoro::Task<std::optional<DiscoveredDevice>> fetchDeviceImpl(
    SharedPtr shared, QString address, std::chrono::milliseconds timeout);
// Whether the streamer with `deviceId` answers at `address` with that same id.
QCoro::Task<bool> confirmDeviceAt(SharedPtr shared, QString address, QString deviceId);
[[nodiscard]] discovery::MdnsBrowseEnvironment browseEnvironment(SharedPtr shared);

// discover_run.cpp
[[nodiscard]] std::shared_ptr<DeviceStream> discoverDevices(SharedPtr shared);

// device_search.cpp
QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceIdImpl(SharedPtr shared,
    QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan);
QCoro::Task<bool> probeDeviceMdnsImpl(SharedPtr shared, QString address,
    std::optional<QString> deviceId, std::chrono::milliseconds timeout, bool allowCache);
QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevicesImpl(
    SharedPtr shared, std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId);

} // namespace discovery_run_detail

} // namespace orvia
