#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "usecases/device_health_requester.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class Clock;
class DeviceHealthChecks;
class DeviceHealthRecovery;
class DeviceLocationHistoryStore;
class LocalLanAddress;
struct DeviceHealthMemory;

// One poll of the current streamer and the verdict it emits: the checks with their retries,
// the other scheme for older firmware, a reconnection by device id when it is due, then the
// status (DeviceHealthVerdict), an automatic wake, and the streamer remembered for this
// network. Polls never overlap: a request that comes while a poll of the same streamer is
// queued or running joins it (one check, every caller gets its end); one for another streamer
// waits for the one before, whose answer may change what it decides.
class DeviceHealthPoll
{
public:
    using Emitter = DeviceHealthBloc::Emitter;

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

    struct Inputs
    {
        // The monitor whose state the poll reads and whose emitter it is handed; its lifetime
        // guards every step.
        DeviceHealthBloc &bloc;
        DeviceHealthChecks &checks;
        DeviceHealthRecovery &recovery;
        LocalLanAddress &lan;
        DeviceHealthMemory &memory;
        Clock &clock;
        // Sends the automatic wake.
        std::shared_ptr<DeviceHealthRequester> requester = {};
        // The streamer now in use.
        std::function<DeviceConnection()> connection = {};
        // Moves the app to the other scheme; empty: it stays.
        DeviceHealthBloc::ReconnectAt reconnectAt = {};
        // The preference "settings.autoDeviceWake"; empty: never woken by the poll itself.
        std::function<bool()> autoDeviceWake = {};
        // Null: the streamer is not remembered per network.
        DeviceLocationHistoryStore *locationHistory = nullptr;
    };

    explicit DeviceHealthPoll(Inputs inputs);

    // One poll once the one before has ended, or the end of the poll already under way for the
    // same streamer, which keeps the options it started with. `wake`: a streamer in standby may
    // be woken; `fastTimeout`: short waits; `immediateFail`: a failure is shown at once.
    QCoro::Task<> run(Emitter emitter, bool wake, bool fastTimeout, bool immediateFail);
    // A new network: the next failed poll may reconnect by device id at once.
    void allowReconnectNow() { m_nextReconnectAt.reset(); }

private:
    // Where a poll's states go: the first of the callers that joined it still listening, so a
    // caller restarted meanwhile does not silence the answer the others wait for.
    class Voice
    {
    public:
        explicit Voice(std::shared_ptr<std::vector<Emitter>> listeners)
            : m_listeners(std::move(listeners))
        { }
        void operator()(DeviceHealthState next) const;
        [[nodiscard]] bool isDone() const;

    private:
        [[nodiscard]] const Emitter *live() const;
        std::shared_ptr<std::vector<Emitter>> m_listeners;
    };
    // The poll queued or running that a new request for the same streamer joins.
    struct InFlight
    {
        int epoch = 0;
        Completer<> done = {};
        std::shared_ptr<std::vector<Emitter>> listeners;
        std::shared_ptr<std::exception_ptr> failure;
    };

    // How long one poll waits and how often it asks.
    struct Timings
    {
        std::chrono::milliseconds first;
        std::chrono::milliseconds retry;
        std::chrono::milliseconds pause;
        int attempts;
    };
    // One poll: what it asks and of whom, fixed when it starts.
    struct Run
    {
        int epoch = 0;
        DeviceConnection connection = {};
        QString base = {};
        bool wake = false;
        bool fastTimeout = false;
        bool immediateFail = false;
        bool cross = false;
        bool quick = false;
        Timings timings = {};
        int apiVersion = 0;
    };
    // What a poll has heard so far.
    struct Outcome
    {
        DeviceHealthAnswer answer = {};
        int failed = 0;
        bool tlsRejected = false;
    };

    // The phases answer std::nullopt when the poll went stale (the monitor is gone, or a new
    // network or streamer bumped the epoch).
    QCoro::Task<> pollOnce(Voice emitter, bool wake, bool fastTimeout, bool immediateFail);
    // Emits the verdict for a streamer with no address to poll.
    QCoro::Task<> reportNoPollingAddress(Voice emitter);
    QCoro::Task<> refreshConnectIp(Voice emitter);
    void plan(Run &run) const;
    QCoro::Task<std::optional<Outcome>> checkWithRetries(Voice emitter, Run run);
    void showInterimFailure(const Voice &emitter);
    QCoro::Task<std::optional<Outcome>> checkOtherScheme(Run run, Outcome outcome);
    QCoro::Task<std::optional<Outcome>> reconnectByDeviceIdIfDue(Run run, Outcome outcome);
    [[nodiscard]] bool stillWorthShowing(const Run &run, const DeviceHealthAnswer &answer) const;
    void applyVerdict(const Voice &emitter, const Run &run, const Outcome &outcome);
    [[nodiscard]] static Timings timingsFor(bool quick, bool singleAttempt);
    [[nodiscard]] bool isCurrent(const Run &run) const;
    [[nodiscard]] bool sleepSuppressedNow() const;
    [[nodiscard]] DeviceConnection currentConnection() const;
    void sendWakeFor(const DeviceConnection &connection);
    void persistLocationHistory(const DeviceConnection &polled);

    Inputs m_in;
    // Completed when the last poll has finished; the next poll waits for it.
    Completer<> m_chain;
    std::optional<InFlight> m_inFlight;
    // At most one reconnection by device id before then.
    std::optional<QDateTime> m_nextReconnectAt;
};

} // namespace orvia
