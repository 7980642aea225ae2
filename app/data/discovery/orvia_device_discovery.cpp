/*
 * Ties device discovery together: the constructor gathers the collaborators in one Shared object,
 * and the public methods hand that object to the functions that do the searching.
 * fetchDeviceImpl() and confirmDeviceAt() work alike: they probe one address with a client of
 * their own, keep the first usable answer in a shared slot, close the client and then judge the
 * slot. browseEnvironment() lends confirmDeviceAt() to the mDNS browse as its address check.
 * scanHosts() stands apart from Shared and sweeps a host list in paced chunks.
 */
#include "data/discovery/orvia_device_discovery.h"

#include "data/discovery/amp_discovery.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/orvia_device_discovery_p.h"
#include "services/http/http_client.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

DeviceDiscovery::~DeviceDiscovery() = default;

// Does nothing by default, so an implementation without an mDNS cache need not override it.
void DeviceDiscovery::forgetMdnsAddress(const QString &)
{ }

namespace discovery_run_detail {

constexpr std::chrono::milliseconds ChunkPause = 60ms;

// The parameters are taken by value because the coroutine frame must own them: the caller's
// strings may be gone once it suspends.
QCoro::Task<std::optional<DiscoveredDevice>> fetchDeviceImpl(
    SharedPtr shared, QString address, std::chrono::milliseconds timeout)
{
    const QString host = address.trimmed();
    if (host.isEmpty())
        co_return std::nullopt;
    const auto client
        = discovery::makeProbeClient(shared->theClock(), timeout, shared->securityContext);
    // The slot is owned jointly with the callback, so it stays valid for as long as any copy of
    // the hook exists.
    const auto kept = std::make_shared<std::optional<DiscoveredDevice>>();
    const discovery::PayloadCallback keep = [kept, host](const Json &payload, const QString &) {
        // Once a device is kept, later payloads of the same probe are ignored.
        if (!*kept)
            *kept = discovery::deviceFromData(payload, host);
    };
    // New for this call, so what other searches recorded in their own sets does not count here.
    const discovery::EmittedKeys none = std::make_shared<QSet<QString>>();
    const discovery::ProbeHooks hooks = shared->probeHooks(keep);
    co_await discovery::probe(client, host, none, hooks, false, timeout);
    // Closed only after the probe has ended, since the probe works through this client.
    client->close();
    co_return *kept;
}

QCoro::Task<bool> confirmDeviceAt(SharedPtr shared, QString address, QString deviceId)
{
    const QString wanted = MdnsDeviceCache::normalizeDeviceId(deviceId);
    // An id without any hex digit normalises to empty. Without this check it would equal an
    // answered id that is empty too, and so confirm the wrong device.
    if (wanted.isEmpty() || !discovery::isConnectableIp(address))
        co_return false;
    const auto client
        = discovery::makeProbeClient(shared->theClock(), ProbeLimit, shared->securityContext);
    const auto answeredId = std::make_shared<std::optional<QString>>();
    const discovery::PayloadCallback keep = [answeredId](const Json &payload, const QString &) {
        if (!*answeredId)
            *answeredId = discovery::payloadDeviceId(payload);
    };
    const discovery::EmittedKeys none = std::make_shared<QSet<QString>>();
    const discovery::ProbeHooks hooks = shared->probeHooks(keep);
    co_await discovery::probe(client, address, none, hooks, false, ProbeLimit);
    client->close();
    // Both sides are normalised, so "aa:bb:01" matches "AABB01". No answer, or an answer without
    // an id, gives false.
    co_return answeredId->has_value() && MdnsDeviceCache::normalizeDeviceId(**answeredId) == wanted;
}

discovery::MdnsBrowseEnvironment browseEnvironment(SharedPtr shared)
{
    discovery::MdnsBrowseEnvironment environment;
    environment.browsers = shared->browsers;
    environment.lookupHost = shared->lookupHost;
    environment.clock = shared->clock;
    environment.gate = shared->mdnsGate;
    environment.cache = shared->mdnsCache;
    // The callback holds `shared`, which may own the gate and the cache set above, so they stay
    // valid while the callback exists.
    environment.confirmAddress = [shared](QString address, QString deviceId) {
        return confirmDeviceAt(shared, std::move(address), std::move(deviceId));
    };
    return environment;
}

} // namespace discovery_run_detail

OrviaDeviceDiscovery::OrviaDeviceDiscovery(DeviceDiscoveryOptions options)
    : d(std::make_shared<Shared>())
{
    Q_ASSERT(options.network);
    Q_ASSERT(options.clock);
    d->network = options.network;
    // Needs d->network, so it must follow that assignment.
    d->browsers = options.browsers
        ? std::move(options.browsers)
        : mdnsServiceBrowserFactory(d->network->mdnsTransport(), *options.clock);
    d->securityContext = std::move(options.securityContext);
    d->lookupHost = std::move(options.lookupHost);
    d->clock = options.clock;
    d->httpsDevices = options.httpsDevices;
    d->ampPort = options.ampPort;
    // An object passed in is not owned and must outlive the runs that use it. One created here
    // belongs to Shared and lives as long as any run holds that. A private gate queues only the
    // browses of this object; to share a queue or a cache, pass the same one to each user.
    if (!options.mdnsCache)
        d->ownMdnsCache = std::make_unique<MdnsDeviceCache>();
    d->mdnsCache = options.mdnsCache ? options.mdnsCache : d->ownMdnsCache.get();
    if (!options.mdnsGate)
        d->ownMdnsGate = std::make_unique<MdnsDiscoveryGate>();
    d->mdnsGate = options.mdnsGate ? options.mdnsGate : d->ownMdnsGate.get();
    if (!options.localIps)
        d->ownLocalIps = std::make_unique<LocalNetworkIps>(*options.clock);
    d->localIps = options.localIps ? options.localIps : d->ownLocalIps.get();
}

void OrviaDeviceDiscovery::forgetMdnsAddress(const QString &address)
{
    d->mdnsCache->invalidateIp(address);
}

OrviaDeviceDiscovery::~OrviaDeviceDiscovery() = default;

std::shared_ptr<DeviceStream> OrviaDeviceDiscovery::discover()
{
    return discovery_run_detail::discoverDevices(d);
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::fetchDevice(
    QString address, std::chrono::milliseconds timeout)
{
    // Not a coroutine itself: it copies `d` into the task, which can therefore finish after this
    // object is gone.
    return discovery_run_detail::fetchDeviceImpl(d, std::move(address), timeout);
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::findIpByDeviceId(
    QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan)
{
    return discovery_run_detail::findIpByDeviceIdImpl(
        d, std::move(deviceId), timeout, allowCache, skipLan);
}

QCoro::Task<bool> OrviaDeviceDiscovery::probeDeviceMdns(QString address,
    std::optional<QString> deviceId, std::chrono::milliseconds timeout, bool allowCache)
{
    return discovery_run_detail::probeDeviceMdnsImpl(
        d, std::move(address), std::move(deviceId), timeout, allowCache);
}

QCoro::Task<QList<DiscoveredDevice>> OrviaDeviceDiscovery::browseOrviaDevices(
    std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId)
{
    return discovery_run_detail::browseOrviaDevicesImpl(d, timeout, std::move(stopWhenDeviceId));
}

std::shared_ptr<DeviceStream> OrviaDeviceDiscovery::discoverAmps(
    std::chrono::milliseconds timeout, std::optional<QString> preferSubnetOf)
{
    return discovery_run_detail::discoverAmpDevices(d, timeout, std::move(preferSubnetOf));
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::fetchAmpDevice(QString address)
{
    return discovery_run_detail::fetchAmpDeviceImpl(d, std::move(address));
}

QCoro::Task<std::optional<QString>> OrviaDeviceDiscovery::localAddress(
    std::optional<QString> preferSubnetOf)
{
    return discovery_run_detail::localAddressOf(d, std::move(preferSubnetOf));
}

std::unique_ptr<DeviceDiscovery> createDeviceDiscovery(DeviceDiscoveryOptions options)
{
    return std::make_unique<OrviaDeviceDiscovery>(std::move(options));
}

// Works through the hosts chunk by chunk. With a ChunkSize of 20, 50 hosts would run as 20, 20 and
// 10, with two pauses of 60 ms between them. `clock` is held by reference and must outlive the
// scan.
QCoro::Task<> scanHosts(QStringList hosts, std::function<bool()> cancelled,
    std::function<QCoro::Task<>(QString host)> probe, std::shared_ptr<const QSet<QString>> skip,
    Clock &clock)
{
    using namespace discovery_run_detail;
    if (hosts.isEmpty() || cancelled())
        co_return;
    for (qsizetype start = 0; start < hosts.size(); start += ChunkSize) {
        // Catches a cancel that came during the pause. Probes already started are not interrupted;
        // they run to their end.
        if (cancelled())
            co_return;
        // QCoro tasks start when they are called, so filling this vector launches the whole chunk
        // at once.
        std::vector<QCoro::Task<>> probes;
        for (const QString &host : hosts.mid(start, ChunkSize)) {
            // Looked up when the chunk starts, so a host added to the shared set during the scan
            // is still skipped. A skipped host keeps its place in the chunk, which then runs fewer
            // probes.
            if (!skip || !skip->contains(host))
                probes.push_back(probe(host));
        }
        // Only waits, so a chunk takes about as long as its slowest probe. An exception from a
        // probe leaves the scan here, and later chunks are not tried.
        for (auto &running : probes)
            co_await running;
        // Saves a cancelled scan the pause.
        if (cancelled())
            co_return;
        // No pause follows the last chunk.
        if (start + ChunkSize < hosts.size())
            co_await clock.delay(ChunkPause);
    }
}

} // namespace orvia
