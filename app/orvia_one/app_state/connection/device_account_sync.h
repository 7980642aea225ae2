#pragma once

#include "core/completer.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/connection/account_sync_steps.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class DeviceAccountSyncStatus;

// Re-reads the logins the streamer holds (the maker's account, then the streaming services'
// sessions) into the app after start, after every change of streamer, when the app comes back
// to the foreground and when the streamer comes back online; re-registers for the streamer's
// notifications and prefetches the feeds of the services found signed in.
//
// At most one run is in flight. A request for the same streamer joins it (and queues one merged
// follow-up); a forced request for another streamer abandons it and starts at once, and so
// does a forced device change for the streamer of a run that began as no change (taking the
// merged request with it); the abandoned run stops at its next check. Progress is published
// through DeviceAccountSyncStatus. The state holders it loads are reached through `Steps`; a
// group of steps left null is skipped.
class DeviceAccountSync : public QObject
{
    Q_OBJECT

public:
    using Menu = QList<DeviceMenuItem>;

    static constexpr std::chrono::milliseconds DispatchLimit{12'000};
    static constexpr std::chrono::milliseconds ServicesSyncLimit{8'000};
    static constexpr std::chrono::milliseconds MenuFirstDelay{350};
    static constexpr std::chrono::milliseconds MenuRetryPause{2'000};

    // The streaming services whose sign-in is read from the streamer, and those whose stored
    // session is copied from it.
    static const QStringList AuthServices;
    static const QStringList SessionServices;

    struct Request
    {
        bool forceSync = false;
        bool forceDeviceChanged = false;
        bool sameDevice = false;
        std::optional<Menu> prefetchedMenu = {};
    };

    // Where a run's steps land; each is implemented by the composition root. A group left
    // null is skipped.
    struct Steps
    {
        AccountSyncCleanup *cleanup = nullptr;
        AccountSyncMenu *menu = nullptr;
        AccountSyncLogins *logins = nullptr;
        AccountSyncFollowUps *followUps = nullptr;
    };

    // Its functions stay functions: the connection, the health monitor and the device switch
    // belong to different owners.
    struct Inputs
    {
        EventController &events;
        DeviceAccountSyncStatus &status;
        Clock &clock;
        // The connected streamer's control API base; nothing without one.
        std::function<std::optional<QString>()> controlBase;
        // Completes once the health monitor has checked the streamer and found it online.
        std::function<QCoro::Task<>()> waitUntilOnline = {};
        // The device switch in progress keeps connection changes from starting a sync.
        std::function<bool()> isDeviceSwitchQuiet = {};
        Steps steps = {};
    };

    explicit DeviceAccountSync(Inputs inputs, QObject *parent = nullptr);
    ~DeviceAccountSync() override;

    // Listens for sync requests, resumes and comebacks, and runs the first sync once the
    // streamer is online. For after the first frame.
    void start();
    // The connection changed: a new control API base starts a sync (unless a device switch
    // keeps things quiet).
    void connectionChanged();
    // Completes when the sync it started or joined has ended; fails as that run failed.
    QCoro::Task<> request(Request request);

    [[nodiscard]] std::optional<QString> lastSyncedBase() const { return m_lastSynced; }

private:
    Q_DISABLE_COPY_MOVE(DeviceAccountSync)

    struct Run;

    QCoro::Task<> runOf(std::shared_ptr<Run> run, std::optional<Menu> menu, bool deviceChanged);
    QCoro::Task<> steps(
        std::shared_ptr<Run> run, int id, std::optional<Menu> menu, bool deviceChanged);
    // The steps of a run: what the previous streamer leaves (prefetched pages, the queue
    // cache, a wake still settling); the services' sign-ins read and their sessions copied,
    // for the services the probe found (`keys`; all where none); the notifications and
    // prefetches started once they are.
    QCoro::Task<> leavePreviousDevice();
    QCoro::Task<> loadServiceAuths(
        QString base, bool deviceChanged, std::optional<QStringList> keys);
    QCoro::Task<> syncServiceSessions(QString base, std::optional<QStringList> keys);
    void finishSteps(Run &run, const std::optional<QStringList> &keys);
    QCoro::Task<std::optional<QStringList>> probeKeys(
        std::shared_ptr<Run> run, std::optional<Menu> menu, bool deviceChanged);
    void afterRun(const std::shared_ptr<Run> &run);
    [[nodiscard]] bool stillCurrent(Run &run) const;
    void fireDeviceChange(Run &run);
    QCoro::Task<> dispatch(QCoro::Task<> load);
    QCoro::Task<> answerSyncRequest(Request request, std::optional<Completer<>> completer);
    QCoro::Task<> syncWhenOnline(Request request);

    Inputs m_inputs;
    std::optional<QString> m_lastSynced;
    std::optional<QString> m_lastSeenBase;
    std::shared_ptr<Run> m_inFlight;
    std::optional<Request> m_queued;
    // Raised while the follow-up of a run that told the streamer about this computer is
    // requested: the follow-up re-reads the logins but does not tell it again.
    bool m_quietFollowUp = false;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
