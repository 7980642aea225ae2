#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "models/discovered_device.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "usecases/device_health_requester.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace orvia {

class Clock;
class DeviceHealthChecks;
class DeviceSecretsHold;
class EventController;
class MdnsDeviceCache;
struct DeviceHealthMemory;

// Finding the current streamer elsewhere and following it there safely: by its device id, by
// the same-subnet mDNS browse, by the mDNS cache and, for a SoftAP streamer, by its own lookup.
// Whoever answers at a new address must prove to be the streamer asked for (the name probe)
// before the app reconnects to it.
//
// Every lookup that outlives a change of the shared epoch (a stop, a resume, a new network)
// answers none and reconnects nothing.
class DeviceHealthRecovery
{
public:
    // Finding the streamer by its device id, and verifying a candidate address.
    static constexpr std::chrono::milliseconds FindByIdLimit{6'000};
    static constexpr std::chrono::milliseconds VerifyCandidateLimit{3'000};
    static constexpr std::chrono::milliseconds ReconnectByIdCheckLimit{3'000};
    // The mDNS browse for the saved streamer on this subnet.
    static constexpr std::chrono::milliseconds SameSubnetBrowseLimit{6'000};
    // The SoftAP lookup of a start cycle may take no longer than this.
    static constexpr std::chrono::milliseconds SoftApGateHardTimeout{11'000};

    struct Inputs
    {
        // The streamer now in use.
        std::function<DeviceConnection()> connection = {};
        // Discovery; each may be empty (finds nothing).
        DeviceHealthBloc::BrowseDevices browseOrviaDevices = {};
        DeviceHealthBloc::FindIpByDeviceId findIpByDeviceId = {};
        DeviceHealthBloc::ProbeDeviceMdns probeDeviceMdns = {};
        // The name probe; empty: no streamer is ever followed to another address.
        DeviceHealthBloc::FetchDevice fetchDevice = {};
        // Reconnects the current streamer at an address; empty: nothing is reconnected.
        DeviceHealthBloc::ReconnectAt reconnectAt = {};
        // Hears DeviceReconnectedEvent; may be null.
        EventController *events = nullptr;
        // Notes a streamer followed over plain http; may be null.
        DeviceSecretsHold *secretsHold = nullptr;
        // Stops the mDNS browse in progress.
        std::function<void()> cancelMdnsBrowse = {};
        // What mDNS announced, which discovery fills; null: nothing is read or dropped.
        MdnsDeviceCache *mdnsCache = nullptr;
        // The checks, the shared memory (epoch, sleep answers) and the clock; must outlive this.
        DeviceHealthChecks &checks;
        DeviceHealthMemory &memory;
        Clock &clock;
        // Lookups that end after it is gone do nothing; must outlive this otherwise.
        QObject *guard = nullptr;
    };

    // A candidate whose identity the name probe confirmed, and how it answered.
    struct ConfirmedCandidate
    {
        DeviceConnection connection;
        // The probe's answer came over HTTPS checked against the streamer CA.
        bool overTls = false;
    };

    explicit DeviceHealthRecovery(Inputs inputs);

    // The candidate online within `limit`, on the scheme it answered; none when it is not.
    QCoro::Task<std::optional<DeviceConnection>> verifyCandidateOnline(
        DeviceConnection candidate, std::chrono::milliseconds limit);
    // The candidate as the name probe found it, when it is the streamer of its device id.
    QCoro::Task<std::optional<ConfirmedCandidate>> confirmIdentity(DeviceConnection candidate);
    // A streamer followed over plain http is noted so that no account secret goes to it.
    void noteFollowed(const ConfirmedCandidate &followed);
    // The streamer found by its device id, verified, confirmed and reconnected; its answer.
    QCoro::Task<std::optional<DeviceHealthAnswer>> tryReconnectByDeviceId(
        DeviceConnection connection, std::optional<DiscoveredDevice> resolved, int epoch);

    // The same-subnet mDNS browse for `connection`'s device id, shared by whoever asks for the
    // same device and /24 meanwhile.
    void kickoffBonjourList(const DeviceConnection &connection);
    QCoro::Task<std::optional<DeviceConnection>> resolveSameSubnetByBonjour(
        DeviceConnection connection);
    // A new network: the browse in progress is not shared any more.
    void forgetBonjourRun() { m_bonjourInFlight.reset(); }
    [[nodiscard]] std::optional<DeviceConnection> matchSavedFromMdnsCache(
        const DeviceConnection &connection) const;
    [[nodiscard]] static DeviceConnection candidateFrom(
        const DeviceConnection &connection, const DiscoveredDevice &found);

    // The current streamer answers the mDNS probe within `timeout` (1.5 s, 10 s for SoftAP).
    QCoro::Task<bool> mdnsFoundQuickly(std::optional<std::chrono::milliseconds> timeout);
    // The SoftAP streamer found (and, when it moved, followed); none once stale.
    QCoro::Task<std::optional<DiscoveredDevice>> resolveSoftApByDeviceId(int epoch);
    // The same, given up after SoftApGateHardTimeout.
    QCoro::Task<std::optional<DiscoveredDevice>> resolveSoftApBounded();
    void invalidateSoftApCache(const DeviceConnection &connection);
    void forgetMdnsAddress(const QString &address);

private:
    QCoro::Task<std::optional<DeviceConnection>> matchFromBonjourList(DeviceConnection connection);
    QCoro::Task<> finishSoftApLookup(
        std::shared_ptr<Completer<std::optional<DiscoveredDevice>>> outcome, int epoch);
    [[nodiscard]] DeviceConnection currentConnection() const;

    // The same-subnet mDNS resolution in progress, by device id and /24 of its address.
    struct BonjourRun
    {
        QString key;
        Completer<std::optional<DeviceConnection>> done;
    };

    Inputs m_in;
    QPointer<QObject> m_guard;
    std::optional<BonjourRun> m_bonjourInFlight;
};

} // namespace orvia
