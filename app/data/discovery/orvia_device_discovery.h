#pragma once

#include "data/discovery/device_discovery.h"
#include "data/discovery/device_mdns_browse.h"
#include "platform/mdns_browser.h"
#include "services/http/device_security_context.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class LocalNetworkIps;
class MdnsDeviceCache;
class MdnsDiscoveryGate;
class NetworkInterfaceSource;
class VerifiedHttpsDevices;

// What discovery reaches the network through. `network` and `clock` are required and must
// outlive the discovery. Unset, the others are: the app's own mDNS browser aimed where
// `network` says, the platform's default TLS verification and the system resolver.
struct DeviceDiscoveryOptions
{
    NetworkInterfaceSource *network = nullptr;
    MdnsBrowserFactory browsers = {};
    std::optional<DeviceSecurityContext> securityContext = {};
    discovery::HostLookup lookupHost = {};
    Clock *clock = nullptr;
    // The streamers verified over HTTPS before: learnt from every HTTPS answer, and never asked
    // over plain HTTP again. Null: nothing is remembered (probes may ask any host over HTTP
    // where their mode allows). Must outlive the discovery.
    VerifiedHttpsDevices *httpsDevices = nullptr;
    // The port of the amplifiers' own API; tests serve a fake amplifier on a port of their own.
    quint16 ampPort = 80;
    // What discovery remembers between runs: the streamers mDNS announced, the one gate every
    // mDNS browse runs inside, and the PC's addresses as the native side lists them. The root
    // hands the app's, which the health checks share; null: one of the discovery's own, the
    // last one with no channel (every call finds nothing). Each must outlive the discovery.
    MdnsDeviceCache *mdnsCache = nullptr;
    MdnsDiscoveryGate *mdnsGate = nullptr;
    LocalNetworkIps *localIps = nullptr;
};

// The one implementation of DeviceDiscovery. It keeps no sockets or clients between calls;
// the only state of its own is the local-address lookup that concurrent callers share.
class OrviaDeviceDiscovery final : public DeviceDiscovery
{
public:
    explicit OrviaDeviceDiscovery(DeviceDiscoveryOptions options);
    ~OrviaDeviceDiscovery() override;

    [[nodiscard]] std::shared_ptr<DeviceStream> discover() override;
    QCoro::Task<std::optional<DiscoveredDevice>> fetchDevice(
        QString address, std::chrono::milliseconds timeout) override;
    QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceId(QString deviceId,
        std::chrono::milliseconds timeout, bool allowCache, bool skipLan) override;
    QCoro::Task<bool> probeDeviceMdns(QString address, std::optional<QString> deviceId,
        std::chrono::milliseconds timeout, bool allowCache) override;
    QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevices(
        std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId) override;
    [[nodiscard]] std::shared_ptr<DeviceStream> discoverAmps(
        std::chrono::milliseconds timeout, std::optional<QString> preferSubnetOf) override;
    QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDevice(QString address) override;
    QCoro::Task<std::optional<QString>> localAddress(
        std::optional<QString> preferSubnetOf) override;
    void forgetMdnsAddress(const QString &address) override;

    struct Shared;

private:
    std::shared_ptr<Shared> d;
};

// The app's discovery service, made once at start-up.
[[nodiscard]] std::unique_ptr<DeviceDiscovery> createDeviceDiscovery(
    DeviceDiscoveryOptions options);

// Runs `probe` over `hosts` 24 at a time (hosts the skip set holds by then left out), waiting
// 60 ms between chunks, until done or `cancelled` says stop.
QCoro::Task<> scanHosts(QStringList hosts, std::function<bool()> cancelled,
    std::function<QCoro::Task<>(QString host)> probe, std::shared_ptr<const QSet<QString>> skip,
    Clock &clock);

} // namespace orvia
