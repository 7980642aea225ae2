#pragma once

// The health monitor's event handlers, over its collaborators: this computer's address, the
// checks, the recovery of a moved streamer, the poll, the location gate and what it hears.
// Shared by its source files only.

#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/health/device_health_checks.h"
#include "orvia_one/app_state/health/device_health_listening.h"
#include "orvia_one/app_state/health/device_health_memory.h"
#include "orvia_one/app_state/health/device_health_poll.h"
#include "orvia_one/app_state/health/device_health_recovery.h"
#include "orvia_one/app_state/health/device_location_gate.h"
#include "orvia_one/app_state/health/local_lan_address.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include <QPointer>

namespace orvia {

struct DeviceHealthBloc::Private
{
    using Emitter = DeviceHealthBloc::Emitter;
    using Status = DeviceHealthStatus;

    // The next poll, this long after the previous cycle ended.
    static constexpr std::chrono::milliseconds PollInterval{5'000};
    // A SoftAP streamer that was not found is looked for again after this.
    static constexpr std::chrono::milliseconds SoftApRetryDelay{10'000};
    // The settle time-out of a resume, and the spacing of LAN notifications that re-arm it.
    static constexpr std::chrono::milliseconds SettleLimit{6'000};
    static constexpr std::chrono::milliseconds LanNotiSpacing{3'000};

    Private(DeviceHealthBloc *owner, Inputs inputs);
    ~Private();

    void stopEverything();

    [[nodiscard]] DeviceConnection currentConnection() const;
    [[nodiscard]] bool isDeviceSwitchHeld() const;
    void cancelMdnsBrowse() const;
    [[nodiscard]] bool sleepSuppressedNow() const;
    [[nodiscard]] bool preferSleepOverlay() const;
    void scheduleNext();
    void scheduleSoftApRetry();
    void emitConfirmedOffline(const Emitter &emitter);

    QCoro::Task<> onStart(DeviceHealthStartEvent event, Emitter emitter);
    QCoro::Task<ResultValue<>> runStartSequence(DeviceHealthStartEvent event, Emitter emitter);
    // The steps of a start cycle that do not wait: its first verdict (a standing failure kept,
    // or a new streamer shown unknown), the verdict reopened, a SoftAP streamer not found, and
    // the cycle's end with the location handoff and the next poll.
    bool beginCycle(const DeviceHealthStartEvent &event, const DeviceConnection &connection,
        const Emitter &emitter);
    void reopenVerdict(const DeviceHealthStartEvent &event, bool preserve, const Emitter &emitter);
    void softApNotFound(const DeviceConnection &connection, const Emitter &emitter);
    void endCycle(bool wasChecking, bool &gateEmitted, const Emitter &emitter);
    QCoro::Task<> resolveThenEmitAddress(Emitter emitter);
    QCoro::Task<> presenceGate(Emitter emitter, std::shared_ptr<bool> gateEmitted);
    QCoro::Task<> onTick(DeviceHealthTickEvent event, Emitter emitter);
    QCoro::Task<> onWake(DeviceHealthWakeEvent event, Emitter emitter);
    void onEnsureSleep(const Emitter &emitter);
    void onMarkFailed(const Emitter &emitter);
    void onClearCover(const Emitter &emitter);
    void onSetCheckTimeout(const Emitter &emitter);
    void onStop();
    QCoro::Task<> onConnectivity(DeviceHealthConnectivityEvent event, Emitter emitter);
    void armSettleTimer();
    QCoro::Task<> onResume(Emitter emitter);

    // What a move of this computer to another network makes void.
    void onNewNetwork();
    QCoro::Task<> resetNetworkClients();

    // A start cycle for the streamer now in use, as the location gate asks for it.
    QCoro::Task<> startInPlace(Emitter emitter);

    DeviceHealthBloc *q;
    Inputs in;
    Clock &clock;
    std::shared_ptr<DeviceHealthRequester> requester;
    // The registry may go first: the location handoff key is then neither added nor removed.
    QPointer<OverlaySuppressionRegistry> suppression;

    DeviceHealthMemory memory;
    LocalLanAddress lan;
    DeviceHealthChecks checks;
    DeviceHealthRecovery recovery;
    DeviceHealthPoll poll;
    DeviceLocationGate gate;
    DeviceHealthListening listening;

    // The poll's timer, and the device id + "|" + address at the last start.
    TimerHandle pollTimer;
    std::optional<QString> deviceKey;
    // The last reset of the network clients after a network change.
    std::optional<QDateTime> lastNetworkResetAt;
    // The settle time-out of a resume, and the last LAN notification that re-armed the gate.
    TimerHandle settleTimer;
    std::optional<QDateTime> lastLanNotiAt;
};

} // namespace orvia
