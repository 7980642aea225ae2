#pragma once

#include "core/json.h"
#include "platform/mdns_browser.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {
class Clock;
class MdnsDeviceCache;
class MdnsDiscoveryGate;
} // namespace orvia

// The mDNS browses for the maker's streamers and amplifiers ("_http._tcp"), each run inside
// the app's mDNS gate until its caller's cancel test or the gate says stop.
namespace orvia::discovery {

using CancelTest = std::function<bool()>;
// Receives the address to reach a streamer by and a fresh copy of its TXT attributes.
using DeviceServiceCallback = std::function<QCoro::Task<>(QString address, Json attributes)>;
using AmpServiceCallback = std::function<QCoro::Task<>(QString address)>;
// Whether the streamer with `deviceId` answers a probe at `address`.
using AddressConfirmer = std::function<QCoro::Task<bool>(QString address, QString deviceId)>;
// The IPv4 addresses the system resolver gives for a host name, within `limit`; empty on
// failure or time-out.
using HostLookup
    = std::function<QCoro::Task<QStringList>(QString hostName, std::chrono::milliseconds limit)>;

struct MdnsBrowseEnvironment
{
    MdnsBrowserFactory browsers;
    // An announcement may name any address; one that is not where the announcement came from
    // is reported only after this confirms it. Unset: such announcements are dropped.
    AddressConfirmer confirmAddress;
    // Unset: the system resolver.
    HostLookup lookupHost;
    // Required; must outlive the browse.
    Clock *clock = nullptr;
    // The app's one mDNS gate, which the browse runs inside; required, must outlive the browse.
    MdnsDiscoveryGate *gate = nullptr;
    // Where the streamers that carry an identity are filed; null: nowhere. Must outlive the
    // browse.
    MdnsDeviceCache *cache = nullptr;
};

// Finds streamers: services named "ORVIAHIFI-…" (not "…AMP…"), reported with the best
// address to reach them and filed in the environment's cache when they carry an identity.
QCoro::Task<> runDeviceMdnsDiscovery(CancelTest cancelled, DeviceServiceCallback onService,
    MdnsBrowseEnvironment environment, std::function<void()> onGateAcquired = {});
// Finds amplifiers: services named "ORVIAAMP…" or "ORVIA-AMP…", one IPv4 text per report; the
// same amplifier may be reported more than once.
QCoro::Task<> runAmpMdnsDiscovery(
    CancelTest cancelled, AmpServiceCallback onAmp, MdnsBrowseEnvironment environment);

[[nodiscard]] bool isDeviceServiceName(const QString &name);
[[nodiscard]] bool isAmpServiceName(const QString &name);
// A dotted IPv4 text other than "0.0.0.0", loopback and link-local.
[[nodiscard]] std::optional<QString> usableIpv4(const std::optional<QString> &text);
// An IPv6 text without zone that is not link-local or loopback (unique-local counts).
[[nodiscard]] std::optional<QString> usableGlobalIpv6(const std::optional<QString> &text);
// The first host address (or, without any, the host name) that is a dotted IPv4 text.
[[nodiscard]] std::optional<QString> resolveServiceIp(const MdnsService &service);

// The system resolver over QHostInfo; `clock` times `limit` and must outlive the lookup.
QCoro::Task<QStringList> systemHostLookup(
    QString hostName, std::chrono::milliseconds limit, Clock &clock);

} // namespace orvia::discovery
