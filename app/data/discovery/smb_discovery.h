#pragma once

#include "data/discovery/listener_stream.h"
#include "models/discovered_device.h"
#include "platform/mdns_browser.h"
#include "services/http/device_security_context.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class MdnsQueryClient;
class NetworkInterfaceSource;

// The hosts of one SMB host search, for one listener. The search starts when the listener
// starts listening and ends after its time-out or when the listener cancels; it never ends
// earlier. The same address may come again with a better name.
using SmbDeviceStream = ListenerStream<SmbDiscoveredDevice>;

// Where the search looks and with what. Tests point the ports and the look-ups at servers of
// their own.
struct SmbDiscoveryEnvironment
{
    Clock *clock = nullptr; // required; must outlive every search
    NetworkInterfaceSource *network = nullptr; // required; the PC's interfaces
    // The mDNS browsers for "_smb._tcp." and "_http._tcp."; unset: no mDNS browse.
    MdnsBrowserFactory browsers = {};
    // The client of the search's own mDNS questions (PTR, SRV, A); unset: none asked.
    std::function<std::unique_ptr<MdnsQueryClient>()> rawMdns = {};
    // The trust of the "/device_name" probe over HTTPS (the streamer root).
    std::optional<DeviceSecurityContext> trust = std::nullopt;
    // The host name the system resolver gives for an address; unset: the system resolver.
    std::function<QCoro::Task<std::optional<QString>>(QString address)> reverseLookup = {};
    quint16 smbPort = 445;
    quint16 netbiosPort = 137;
    bool sweepControlPort = true; // names the maker's streamers by "/device_name"
};

// Finds the computers of the LAN that offer SMB shares: mDNS services (browsed, and asked for
// record by record), a sweep of port 445 over
// the scan bases' /24 subnets naming each host by NetBIOS or reverse DNS, and a sweep of the
// streamers' control port. One item per IPv4 address, again whenever a better name turns up;
// the maker's amplifiers are never listed.
class SmbDiscovery
{
public:
    virtual ~SmbDiscovery();
    [[nodiscard]] virtual std::shared_ptr<SmbDeviceStream> discover(
        std::optional<QString> streamerAddress, std::chrono::milliseconds timeout)
        = 0;
};

[[nodiscard]] std::unique_ptr<SmbDiscovery> createSmbDiscovery(SmbDiscoveryEnvironment environment);

} // namespace orvia
