#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class DeviceHealthRecovery;
class DeviceLocationHistoryStore;
class EventController;
class LocalLanAddress;
struct DeviceHealthMemory;

// The location gate: after a resume or a network change it looks for the streamer saved for
// this computer's network and moves the app to it, or confirms the current one in place. While
// it looks, the screens cover themselves (locationChecking) and the busy overlay holds; its
// result is announced once (a toast naming the streamer, DeviceChangedEvent, or offline).
class DeviceLocationGate
{
public:
    using Emitter = DeviceHealthBloc::Emitter;

    struct Inputs
    {
        // The monitor whose state the gate reads and whose emitter it is handed; its lifetime
        // guards every step.
        DeviceHealthBloc &bloc;
        DeviceHealthRecovery &recovery;
        LocalLanAddress &lan;
        DeviceHealthMemory &memory;
        // The streamer now in use.
        std::function<DeviceConnection()> connection = {};
        // A start cycle of the monitor for the streamer now in use (presence gate, one poll).
        std::function<QCoro::Task<>(Emitter emitter)> startInPlace = {};
        // Shows the streamer offline, or asleep when it answered asleep a moment ago.
        std::function<void(const Emitter &emitter)> confirmOffline = {};
        // The monitor's inputs of the same names (see DeviceHealthBloc::Inputs).
        BusyController *busy = nullptr;
        DeviceHealthBloc::AllowBusyWhile allowBusyWhile = {};
        DeviceHealthBloc::SwitchToLocationDevice switchToLocationDevice = {};
        EventController *events = nullptr;
        DeviceLocationHistoryStore *locationHistory = nullptr;
    };

    explicit DeviceLocationGate(Inputs inputs);
    ~DeviceLocationGate();

    // Decides where the streamer is after a resume, this computer's address being usable and
    // `currentAddress` the streamer's address now in use.
    QCoro::Task<> decide(Emitter emitter, QString currentAddress);
    // Ends the cover (through a new event when `emitter` is done) and the busy hold.
    void clearChecking(const Emitter &emitter);
    void releaseBusy();
    // A new network: a home screen prepared for the old one does not count.
    void forgetHomeUiPrepared() { m_homeUiPrepared = false; }

    // The streamer remembered for this computer's network, with an address and a device id.
    [[nodiscard]] std::optional<DeviceConnection> savedDeviceOfNetwork() const;
    // The saved streamer of this network at another address than `address`, from the mDNS
    // cache; none when there is none.
    [[nodiscard]] std::optional<DeviceConnection> findMacCheckCandidate(
        const QString &address) const;

    [[nodiscard]] bool isApplying() const { return m_applying; }
    [[nodiscard]] const std::optional<DeviceConnection> &origin() const { return m_origin; }
    void markHomeUiPrepared() { m_homeUiPrepared = true; }
    bool consumeHomeUiPrepared() { return std::exchange(m_homeUiPrepared, false); }
    void notePlaceToastShown() { m_placeToastShown = true; }
    bool consumePlaceToastShown() { return std::exchange(m_placeToastShown, false); }

private:
    void emitChecking(const Emitter &emitter);
    void holdBusy();
    QCoro::Task<> holdBusyUntil(Completer<> hold);
    QCoro::Task<bool> fallbackSearch(Emitter emitter, QString address);
    QCoro::Task<bool> applyCandidate(DeviceConnection candidate);
    QCoro::Task<> confirmApplyThenAnnounce(Emitter emitter);
    void announceMiss(const Emitter &emitter);
    void announceResult();
    void fireSameDeviceChanged();
    [[nodiscard]] DeviceConnection currentConnection() const;

    Inputs m_in;
    bool m_applying = false;
    // The connection current when the cover was first shown in this check.
    std::optional<DeviceConnection> m_origin;
    bool m_homeUiPrepared = false;
    bool m_placeToastShown = false;
    // The apply in progress; a second apply waits for it.
    std::optional<Completer<bool>> m_applyInFlight;
    // The busy hold while a place switch is prepared.
    std::optional<Completer<>> m_busyHold;
};

} // namespace orvia
