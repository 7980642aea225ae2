#pragma once

// The health monitor's own records and steps, shared by its source files only.

#include "orvia_one/core/health/device_health_bloc.h"

#include <QHash>
#include <QHostAddress>
#include <QMetaObject>

namespace orvia {

// The streamer's address without surrounding blanks; empty when it has none.
[[nodiscard]] inline QString trimmedIp(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

struct DeviceHealthBloc::Private
{
    using Emitter = DeviceHealthBloc::Emitter;
    using Status = DeviceHealthStatus;

    // The SoftAP lookup of a start cycle may take no longer than this.
    static constexpr std::chrono::milliseconds SoftApGateHardTimeout{11'000};
    // The next poll, this long after the previous cycle ended.
    static constexpr std::chrono::milliseconds PollInterval{5'000};
    // A SoftAP streamer that was not found is looked for again after this.
    static constexpr std::chrono::milliseconds SoftApRetryDelay{10'000};
    // A streamer that answered asleep this recently is shown asleep rather than failed.
    static constexpr std::chrono::milliseconds SleepOverlayWindow{45'000};
    // After a wake request the streamer is shown online this long, whatever it answers.
    static constexpr std::chrono::milliseconds WakeHold{8'000};
    // One poll's waits: a quick poll (fast, cross-subnet or failing at once) and a full one.
    static constexpr std::chrono::milliseconds QuickCheckLimit{3'000};
    static constexpr std::chrono::milliseconds QuickRetryPause{500};
    static constexpr std::chrono::milliseconds FullFirstCheckLimit{10'000};
    static constexpr std::chrono::milliseconds FullRetryLimit{5'000};
    static constexpr int CheckAttempts = 2;
    // At most one reconnection by device id in this time.
    static constexpr std::chrono::milliseconds ReconnectByIdSpacing{3'000};
    static constexpr std::chrono::milliseconds ReconnectByIdCheckLimit{3'000};
    // Finding the streamer by its device id, and verifying a candidate address.
    static constexpr std::chrono::milliseconds FindByIdLimit{6'000};
    static constexpr std::chrono::milliseconds VerifyCandidateLimit{3'000};
    // The mDNS browse for the saved streamer on this subnet.
    static constexpr std::chrono::milliseconds SameSubnetBrowseLimit{6'000};
    // The settle time-out of a resume, and the spacing of LAN notifications that re-arm it.
    static constexpr std::chrono::milliseconds SettleLimit{6'000};
    static constexpr std::chrono::milliseconds LanNotiSpacing{3'000};

    // The poll: its timer, its chain and the failures counted so far.
    struct PollSession
    {
        TimerHandle timer;
        // Completed when the last poll has finished; the next poll waits for it.
        Completer<> chain;
        int epoch = 0;
        // 2 or more: offline is confirmed.
        int failureCount = 0;
        // Device id + "|" + address at the last start.
        std::optional<QString> deviceKey;
        // At most one reconnection by device id before then.
        std::optional<QDateTime> nextReconnectAt;
        // The health check on its way to each base; whoever asks the same base meanwhile
        // shares its answer.
        QHash<QString, Completer<DeviceHealthAnswer>> checksInFlight;
    };

    // This computer's address.
    struct LanSession
    {
        QString phoneLanIp;
        std::optional<QString> lastSeenIp;
        std::optional<QDateTime> lastNetworkResetAt;
        std::optional<Completer<>> localAddressInFlight;
    };

    // The location gate's records.
    struct LocationSession
    {
        bool pending = false;
        bool applying = false;
        std::optional<DeviceConnection> origin;
        std::optional<QString> failedPrefix;
        std::optional<QDateTime> lastLanNotiAt;
        TimerHandle settleTimer;
        std::optional<QDateTime> sleepSeenAt;
        std::optional<QDateTime> ignoreSleepPushUntil;
        bool homeUiPrepared = false;
        bool placeToastShown = false;
        // The apply in progress; a second apply waits for it.
        std::optional<Completer<bool>> applyInFlight;
        // The same-subnet mDNS resolution in progress, by device id and /24 of its address.
        struct BonjourRun
        {
            QString key;
            Completer<std::optional<DeviceConnection>> done;
        };
        std::optional<BonjourRun> bonjourInFlight;
    };

    // A candidate whose identity the name probe confirmed, and how it answered.
    struct ConfirmedCandidate
    {
        DeviceConnection connection;
        // The probe's answer came over HTTPS checked against the streamer CA.
        bool overTls = false;
    };

    // How long one poll waits and how often it asks.
    struct PollTimings
    {
        std::chrono::milliseconds first;
        std::chrono::milliseconds retry;
        std::chrono::milliseconds pause;
        int attempts;
    };

    Private(DeviceHealthBloc *owner, Inputs inputs);
    ~Private();

    void stopEverything();
    void subscribeToBus();
    void ensureConnectivitySubscription();
    QCoro::Task<> readConnectivity();
    QCoro::Task<> initialConnectivityRead();
    void resumeRoutine();

    [[nodiscard]] DeviceConnection currentConnection() const;
    [[nodiscard]] bool isDeviceSwitchHeld() const;
    void cancelMdnsBrowse() const;
    [[nodiscard]] bool sleepSuppressedNow() const;
    [[nodiscard]] bool preferSleepOverlay() const;
    void scheduleNext();
    void scheduleSoftApRetry();
    void releaseLocationBusy();
    void clearLocationChecking(const Emitter &emitter);
    void emitConfirmedOffline(const Emitter &emitter);

    QCoro::Task<> onStart(DeviceHealthStartEvent event, Emitter emitter);
    QCoro::Task<ResultValue<>> runStartSequence(DeviceHealthStartEvent event, Emitter emitter);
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

    QCoro::Task<> resolveLocalAddress();
    QCoro::Task<> resolveLocalAddressOnce();
    void handleWifiIpChange();
    QCoro::Task<> resetNetworkClients();
    [[nodiscard]] static QString prefix24(const QString &address);
    [[nodiscard]] static bool isIpv4(const QString &text);
    [[nodiscard]] bool isCrossSubnet(const DeviceConnection &connection) const;
    [[nodiscard]] static bool hostsEqual(const QString &a, const QString &b);

    QCoro::Task<bool> mdnsFoundQuickly(std::optional<std::chrono::milliseconds> timeout);
    // Stale (the epoch moved) once found: none, and nothing is reconnected.
    QCoro::Task<std::optional<DiscoveredDevice>> resolveSoftApByDeviceId(int epoch);
    QCoro::Task<std::optional<DiscoveredDevice>> resolveSoftApBounded();
    QCoro::Task<> finishSoftApLookup(
        std::shared_ptr<Completer<std::optional<DiscoveredDevice>>> outcome, int epoch);
    void invalidateSoftApCache(const DeviceConnection &connection);

    // Recovery of the current streamer elsewhere (device_health_recovery.cpp).
    QCoro::Task<std::optional<DeviceConnection>> verifyCandidateOnline(
        DeviceConnection candidate, std::chrono::milliseconds limit);
    QCoro::Task<std::optional<ConfirmedCandidate>> confirmIdentity(DeviceConnection candidate);
    void noteFollowed(const ConfirmedCandidate &followed);
    void kickoffBonjourList(const DeviceConnection &connection);
    QCoro::Task<std::optional<DeviceConnection>> resolveSameSubnetByBonjour(
        DeviceConnection connection);
    QCoro::Task<std::optional<DeviceConnection>> matchFromBonjourList(DeviceConnection connection);
    [[nodiscard]] static std::optional<DeviceConnection> matchSavedFromMdnsCache(
        const DeviceConnection &connection);
    [[nodiscard]] static DeviceConnection candidateFrom(
        const DeviceConnection &connection, const DiscoveredDevice &found);

    // The location gate (device_health_location.cpp).
    [[nodiscard]] std::optional<DeviceConnection> savedDeviceOfNetwork() const;
    void emitLocationChecking(const Emitter &emitter);
    void holdLocationBusy();
    QCoro::Task<> holdBusyUntil(Completer<> hold);
    QCoro::Task<> resumeDecision(Emitter emitter, QString currentAddress);
    QCoro::Task<bool> fallbackSearch(Emitter emitter, QString address);
    QCoro::Task<bool> applyLocationCandidate(DeviceConnection candidate);
    QCoro::Task<> startInPlace(Emitter emitter);
    QCoro::Task<> confirmPlaceApplyThenAnnounce(Emitter emitter);
    void announcePlaceCheckMiss(const Emitter &emitter);
    void announcePlaceCheckResult();
    void fireSameDeviceChanged();

    // One poll: what it asks and of whom, fixed when it starts.
    struct PollRun
    {
        int epoch = 0;
        DeviceConnection connection = {};
        QString base = {};
        bool wake = false;
        bool fastTimeout = false;
        bool immediateFail = false;
        bool cross = false;
        bool quick = false;
        PollTimings timings = {};
        int apiVersion = 0;
    };
    // What a poll has heard so far.
    struct PollOutcome
    {
        DeviceHealthAnswer answer = {};
        int failed = 0;
        bool tlsRejected = false;
    };

    // The poll (device_health_poll.cpp), in its phases. A phase answers std::nullopt when the
    // poll went stale (the monitor is gone, or a new network or streamer bumped the epoch).
    QCoro::Task<> mapPollToState(Emitter emitter, bool wake, bool fastTimeout, bool immediateFail);
    QCoro::Task<> pollOnce(Emitter emitter, bool wake, bool fastTimeout, bool immediateFail);
    QCoro::Task<> reportNoPollingAddress(Emitter emitter);
    QCoro::Task<> refreshConnectIp(Emitter emitter);
    void planPoll(PollRun &run) const;
    QCoro::Task<std::optional<PollOutcome>> checkWithRetries(Emitter emitter, PollRun run);
    void showInterimFailure(const Emitter &emitter);
    QCoro::Task<std::optional<PollOutcome>> checkOtherScheme(PollRun run, PollOutcome outcome);
    QCoro::Task<std::optional<PollOutcome>> reconnectByDeviceIdIfDue(PollRun run,
                                                                     PollOutcome outcome);
    [[nodiscard]] bool stillWorthShowing(const PollRun &run, const DeviceHealthAnswer &answer) const;
    void applyVerdict(const Emitter &emitter, const PollRun &run, const PollOutcome &outcome);
    [[nodiscard]] static PollTimings timingsFor(bool quick, bool singleAttempt);
    [[nodiscard]] bool isCurrent(const PollRun &run) const { return poll.epoch == run.epoch; }
    // Whether the streamer of `connection` may be asked over plain http at all.
    [[nodiscard]] bool mayAskOverPlainHttp(const DeviceConnection &connection) const;
    QCoro::Task<DeviceHealthAnswer> requestHealthResult(QString base,
                                                        std::chrono::milliseconds limit);
    // Stale (the epoch moved) at any step: none, and nothing is reconnected.
    QCoro::Task<std::optional<DeviceHealthAnswer>> tryReconnectByDeviceId(
        DeviceConnection connection, std::optional<DiscoveredDevice> resolved, int epoch);
    void sendWakeFor(const DeviceConnection &connection);
    void noteHealth(const DeviceHealthAnswer &answer);
    void persistLocationHistory(const DeviceConnection &polled);

    DeviceHealthBloc *q;
    Inputs in;
    Clock &clock;
    std::shared_ptr<DeviceHealthRequester> requester;
    std::unique_ptr<DeviceConnectivitySource> ownConnectivity;
    DeviceConnectivitySource *connectivity = nullptr;

    PollSession poll;
    LanSession lan;
    LocationSession location;
    std::optional<Completer<>> locationBusy;

    QMetaObject::Connection connectivityConnection;
    EventSubscription resumedSubscription;
    EventSubscription pausedSubscription;
    EventSubscription deviceChangedSubscription;
};

} // namespace orvia
