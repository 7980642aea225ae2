/*
 * Brings the app's accounts in line with the streamer it is connected to. Events and
 * connectionChanged() end in request(), which starts a Run, joins the one in flight or replaces
 * it, and returns a future for that run's end. runOf() drives steps(): leave the old device, load
 * the Orvia account while finding the installed services, then service logins, sessions and
 * follow-ups. afterRun() decides whether what came in meanwhile needs another run. m_inFlight,
 * m_queued and m_lastSynced carry the state between these, and no event is heard before start().
 */
#include "orvia_one/app_state/connection/device_account_sync.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/connection/await_within.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QStringList DeviceAccountSync::AuthServices{
    u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s};
// Not the same set as AuthServices: TIDAL has its login loaded but no session copied, and
// AMAZON_MUSIC has a session copied but no login loaded here.
const QStringList DeviceAccountSync::SessionServices{
    u"QOBUZ"_s, u"BUGS"_s, u"APPLE_MUSIC"_s, u"AMAZON_MUSIC"_s, u"KUGOU"_s};

// One run for one streamer. `done` is what the requests that started or joined it wait for.
struct DeviceAccountSync::Run
{
    QString base;
    bool forceDeviceChanged = false;
    bool sameDevice = false;
    // Whether the run reads the streamer as a new one (the menu read, the prefetchers
    // cleared): fixed when it starts.
    bool deviceChanged = false;
    // Set once and never taken back: a run that saw its streamer leave stays abandoned even if
    // that streamer returns, and a fresh run has to do the work.
    bool abandoned = false;
    bool deviceChangedFired = false;
    // A follow-up of a run for the same streamer that announced this computer: no second
    // announcement.
    bool quiet = false;
    // The notification sync (the announcement and the firmware check) was started.
    bool announced = false;
    Completer<> done = {};
};

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> finished()
{
    co_return;
}

// The feeds prefetched for a service found signed in.
const QStringList PrefetchedServices{u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"APPLE_MUSIC"_s};

// Whether the probe found `code` on the streamer; every service counts where none was probed.
bool wasProbed(const std::optional<QStringList> &keys, const QString &code)
{
    // std::nullopt and an empty list are opposites here: without a list every service passes, with
    // an empty one none does.
    return !keys || keys->contains(code);
}

} // namespace ORVIA_UNIT
} // namespace

DeviceAccountSync::DeviceAccountSync(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

DeviceAccountSync::~DeviceAccountSync()
{
    // A run still going ends here for whoever waits on it.
    if (m_inFlight)
        m_inFlight->done.safeComplete();
}

void DeviceAccountSync::start()
{
    EventController &events = m_inputs.events;
    m_subscriptions.push_back(events.subscribe<HomeAccountSyncRequestedEvent>(
        this, [this](const HomeAccountSyncRequestedEvent &event) {
            Request asked{.forceSync = true,
                .forceDeviceChanged = event.forceDeviceChanged,
                .sameDevice = event.sameDevice};
            if (event.prefetchedMenu)
                asked.prefetchedMenu = DeviceMenuItem::listFromJson(*event.prefetchedMenu);
            detach(answerSyncRequest(std::move(asked), event.completer), u"accountSync.request"_s);
        }));
    m_subscriptions.push_back(
        events.subscribe<AppResumedEvent>(this, [this](const AppResumedEvent &) {
            detach(syncWhenOnline({.forceSync = true}), u"accountSync.resume"_s);
        }));
    m_subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
        this, [this](const DeviceOnlineRestoredEvent &) {
            detach(request({.forceSync = true}), u"accountSync.onlineRestored"_s);
        }));
    m_lastSeenBase = m_inputs.controlBase();
    detach(syncWhenOnline({}), u"accountSync.first"_s);
}

void DeviceAccountSync::connectionChanged()
{
    const std::optional<QString> base = m_inputs.controlBase();
    if (base == m_lastSeenBase)
        return;
    // Remembered even when the switch is quiet, so the change is used up and a later call for the
    // same streamer does not start a sync after all.
    m_lastSeenBase = base;
    if (m_inputs.isDeviceSwitchQuiet && m_inputs.isDeviceSwitchQuiet())
        return;
    detach(request({.forceSync = true}), u"accountSync.connection"_s);
}

QCoro::Task<> DeviceAccountSync::syncWhenOnline(Request asked)
{
    QPointer<DeviceAccountSync> self(this);
    if (m_inputs.waitUntilOnline) {
        QCoro::Task<> online = m_inputs.waitUntilOnline();
        co_await std::move(online);
    }
    if (self)
        co_await self->request(std::move(asked));
}

QCoro::Task<> DeviceAccountSync::answerSyncRequest(
    Request asked, std::optional<Completer<>> completer)
{
    // A failed run is logged, not passed on, and the completer is finished after a failure too, so
    // the one who asked is not left waiting. Nothing here touches the object after the wait, so no
    // guard is needed.
    try {
        co_await request(std::move(asked));
    } catch (const std::exception &error) {
        Logging::w(u"[accountSync] HomeAccountSync fail: "_s + Logging::describe(error));
    } catch (...) {
        Logging::w(u"[accountSync] HomeAccountSync fail: unknown failure"_s);
    }
    if (completer)
        completer->safeComplete();
}

QCoro::Task<> DeviceAccountSync::request(Request asked)
{
    const std::optional<QString> base = m_inputs.controlBase();
    if (!base) {
        // Without a streamer the last one is forgotten too, so going from A to none to B is no
        // device change for B unless it is forced.
        m_lastSynced.reset();
        return ORVIA_UNIT::finished();
    }
    if (base == m_lastSynced && !asked.forceSync && !asked.forceDeviceChanged)
        return ORVIA_UNIT::finished();

    if (m_inFlight) {
        // One waiting request holds everything asked for meanwhile.
        Request merged{.forceSync = true,
            .forceDeviceChanged
            = asked.forceDeviceChanged || (m_queued && m_queued->forceDeviceChanged),
            .sameDevice = asked.sameDevice && (!m_queued || m_queued->sameDevice),
            .prefetchedMenu = asked.prefetchedMenu ? asked.prefetchedMenu
                : m_queued                         ? m_queued->prefetchedMenu
                                                   : std::nullopt};
        // One forced request makes the waiting one forced, while sameDevice holds only if every
        // merged request says so; the latest menu given wins.
        m_queued = std::move(merged);
        Run &running = *m_inFlight;
        // Joining needs the same streamer and, for a forced request, a run that already reads it
        // as new. The flag is then raised on the run itself, so its next fireDeviceChange() can
        // still publish.
        if (running.base == *base && (!asked.forceDeviceChanged || running.deviceChanged)) {
            if (asked.forceDeviceChanged) {
                running.forceDeviceChanged = true;
                running.sameDevice = running.sameDevice && asked.sameDevice;
            }
            return running.done.future();
        }
        // The run is for another streamer, but no change was forced: the caller waits for that
        // run's end, and afterRun() sees the new base and follows up.
        if (!asked.forceDeviceChanged)
            return running.done.future();
        if (running.base == *base) {
            // A run that began as no change (the first sync after start, when the first
            // streamer comes online during its switch) has chosen what to read without the
            // streamer's menu: joined, the menu would never be read and the streamer's tabs
            // would stay hidden. A new run reads it as the new streamer it is, with all that
            // was asked meanwhile.
            Logging::i(
                u"[accountSync] restart inFlight "_s + running.base + u" as a device change"_s);
            asked = std::move(*std::exchange(m_queued, std::nullopt));
        } else {
            Logging::i(u"[accountSync] abandon stale inFlight "_s + running.base + u" → "_s + *base
                + u" force=true"_s);
        }
        // The old run notices this at its next stillCurrent() check, ends early and completes its
        // own waiters. As m_inFlight is replaced below, its afterRun() then does nothing.
        running.abandoned = true;
    }

    // Nothing synced yet and base A gives false; last synced A and base B gives true; last synced
    // A and base A gives true only when forced.
    const bool deviceChanged = asked.forceDeviceChanged
        || (m_lastSynced && !m_lastSynced->isEmpty() && *m_lastSynced != *base);
    auto run = std::make_shared<Run>(Run{.base = *base,
        .forceDeviceChanged = asked.forceDeviceChanged,
        .sameDevice = asked.sameDevice,
        .deviceChanged = deviceChanged,
        .quiet = m_quietFollowUp});
    // Stored before the launch: the coroutine begins at once and, if nothing in it waits,
    // afterRun() has already compared it with m_inFlight and cleared that by the time detach()
    // returns. The future is taken from the local pointer for the same reason.
    m_inFlight = run;
    detach(runOf(run, std::move(asked.prefetchedMenu), deviceChanged), u"accountSync.run"_s);
    return run->done.future();
}

QCoro::Task<> DeviceAccountSync::runOf(
    std::shared_ptr<Run> run, std::optional<Menu> menu, bool deviceChanged)
{
    QPointer<DeviceAccountSync> self(this);
    DeviceAccountSyncStatus *status = &m_inputs.status;
    const int id = status->start();
    std::exception_ptr failure;
    try {
        co_await steps(run, id, std::move(menu), deviceChanged);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        // The destructor completes only the run in m_inFlight; one that had been replaced before
        // is completed here.
        run->done.safeComplete();
        co_return;
    }
    status->complete(id);
    if (failure) {
        if (!run->done.isCompleted())
            run->done.completeError(failure);
    } else {
        run->done.safeComplete();
    }
    afterRun(run);
}

QCoro::Task<> DeviceAccountSync::steps(
    std::shared_ptr<Run> run, int id, std::optional<Menu> menu, bool deviceChanged)
{
    QPointer<DeviceAccountSync> self(this);
    const QString base = run->base;

    if (deviceChanged) {
        QCoro::Task<> leaving = leavePreviousDevice();
        co_await std::move(leaving);
    }
    if (!self || run->abandoned || !stillCurrent(*run))
        co_return;

    AccountSyncLogins *logins = m_inputs.steps.logins;
    // Started here and awaited further down, so the account loads while probeKeys() reads the
    // menu.
    QCoro::Task<> orvia
        = logins ? dispatch(logins->loadOrviaAccount(base, deviceChanged)) : ORVIA_UNIT::finished();
    // For the same device the change is announced right away; for another one it waits for the
    // second call below, when the Orvia account has loaded or run out of time. Each run publishes
    // at most once.
    if (!deviceChanged || run->sameDevice)
        fireDeviceChange(*run);

    const std::optional<QStringList> keys = co_await probeKeys(run, std::move(menu), deviceChanged);
    if (!self || !stillCurrent(*run))
        co_return;
    co_await std::move(orvia);
    if (!self)
        co_return;
    m_inputs.status.markOrviaReady(id);
    Logging::i(u"[accountSync] orviaReady"_s);
    fireDeviceChange(*run);

    if (!stillCurrent(*run))
        co_return;
    m_inputs.status.beginStreaming(id);
    Logging::i(u"[accountSync] streamingSyncing"_s);
    QCoro::Task<> loading = loadServiceAuths(base, deviceChanged, keys);
    co_await std::move(loading);
    if (!self || !stillCurrent(*run))
        co_return;
    QCoro::Task<> copying = syncServiceSessions(base, keys);
    co_await std::move(copying);
    if (!self)
        co_return;
    finishSteps(*run, keys);
}

QCoro::Task<> DeviceAccountSync::leavePreviousDevice()
{
    QPointer<DeviceAccountSync> self(this);
    AccountSyncCleanup *cleanup = m_inputs.steps.cleanup;
    Clock &clock = m_inputs.clock;
    if (cleanup) {
        cleanup->clearPrefetchers();
        QCoro::Task<> invalidating = cleanup->invalidateQueueCache();
        co_await std::move(invalidating);
    }
    const std::optional<QDateTime> until
        = self && cleanup ? cleanup->suppressSleepUntil() : std::nullopt;
    // A moment already past gives a negative wait and is skipped: until at 5000 ms with the clock
    // at 3200 waits 1800 ms, with the clock at 6000 not at all.
    const qint64 wait = until ? until->toMSecsSinceEpoch() - clock.nowMSecsSinceEpoch() : 0;
    if (wait > 0) {
        Logging::i(u"[accountSync] post-wake settle %1ms"_s.arg(wait));
        co_await clock.delay(std::chrono::milliseconds(wait));
    }
}

QCoro::Task<> DeviceAccountSync::loadServiceAuths(
    QString base, bool deviceChanged, std::optional<QStringList> keys)
{
    AccountSyncLogins *logins = m_inputs.steps.logins;
    std::vector<QCoro::Task<>> loads;
    for (const QString &code : AuthServices) {
        const bool probed = ORVIA_UNIT::wasProbed(keys, code);
        if (!probed)
            Logging::i(u"[accountSync] skip auth probe "_s + code);
        // The loads are all started in this loop and awaited after it, so they overlap. A service
        // missing from keys is still handed over, with true as the last argument.
        if (logins)
            loads.push_back(dispatch(logins->loadServiceAuth(code, base, deviceChanged, !probed)));
    }
    for (QCoro::Task<> &load : loads)
        co_await std::move(load);
}

QCoro::Task<> DeviceAccountSync::syncServiceSessions(QString base, std::optional<QStringList> keys)
{
    AccountSyncLogins *logins = m_inputs.steps.logins;
    std::vector<QCoro::Task<>> copies;
    for (const QString &code : SessionServices) {
        // With keys holding only QOBUZ, its session is copied and the other four are removed; with
        // no keys at all nothing is removed.
        if (!ORVIA_UNIT::wasProbed(keys, code)) {
            Logging::i(u"[accountSync] skip store-session "_s + code);
            if (logins)
                copies.push_back(logins->removeServiceSession(code));
        } else if (logins) {
            copies.push_back(logins->copyServiceSession(code, base));
        }
    }
    for (QCoro::Task<> &copy : copies)
        co_await std::move(copy);
}

void DeviceAccountSync::finishSteps(Run &run, const std::optional<QStringList> &keys)
{
    const Steps &steps = m_inputs.steps;
    if (steps.followUps && !run.quiet) {
        run.announced = true;
        detach(steps.followUps->syncNotifications(), u"accountSync.noti"_s);
    }
    for (const QString &code : ORVIA_UNIT::PrefetchedServices) {
        if (ORVIA_UNIT::wasProbed(keys, code) && steps.logins && steps.followUps
            && steps.logins->isSignedIn(code))
            steps.followUps->prefetch(code);
    }
    // The streamer may have changed during the last wait; marking it synced then would let a later
    // unforced request for it return without work.
    if (stillCurrent(run))
        m_lastSynced = run.base;
}

QCoro::Task<std::optional<QStringList>> DeviceAccountSync::probeKeys(
    std::shared_ptr<Run> run, std::optional<Menu> menu, bool deviceChanged)
{
    AccountSyncMenu *reader = m_inputs.steps.menu;
    if (!deviceChanged) {
        co_return reader ? reader->installedServiceCodes() : std::nullopt;
    }
    QPointer<DeviceAccountSync> self(this);
    if (menu && !menu->isEmpty()) {
        Logging::i(u"[accountSync] use device_connected menu count=%1"_s.arg(menu->size()));
    } else if (reader) {
        Logging::i(u"[accountSync] fetchMenu start base="_s + run->base);
        // At most three fetches: this one and two retries with a pause before each. A change of
        // streamer stops them early, and a menu still missing ends in std::nullopt below.
        menu = co_await reader->fetchMenu(MenuFirstDelay);
        for (int retry = 0; retry < 2 && (!menu || menu->isEmpty()); ++retry) {
            if (!self || !stillCurrent(*run))
                break;
            co_await m_inputs.clock.delay(MenuRetryPause);
            if (!self)
                co_return std::nullopt;
            menu = co_await reader->fetchMenu(std::chrono::milliseconds(0));
        }
    }
    if (!self || !menu || menu->isEmpty()) {
        Logging::i(u"[accountSync] menu miss → probe all streaming auth (do not mark "
                   u"knownNotInstalled)"_s);
        co_return std::nullopt;
    }
    // A menu whose items all have an empty code gives an empty list, which means no service,
    // unlike the std::nullopt returned for a missing menu.
    QStringList keys;
    for (const DeviceMenuItem &item : *menu) {
        if (!item.menu().isEmpty())
            keys.append(item.menu());
    }
    if (reader)
        (void)co_await awaitWithin(
            reader->syncServicesFromMenu(*menu), ServicesSyncLimit, m_inputs.clock);
    Logging::i(u"[accountSync] services synced keys="_s + keys.join(u','));
    co_return keys;
}

void DeviceAccountSync::afterRun(const std::shared_ptr<Run> &run)
{
    if (m_inFlight != run)
        return; // replaced by a newer run, which carries on
    m_inFlight.reset();
    const std::optional<Request> queued = std::exchange(m_queued, std::nullopt);
    const std::optional<QString> base = m_inputs.controlBase();
    if (!base)
        return;
    // Compared with the run's own streamer, not the last one synced: a run that failed
    // leaves that unchanged, and would otherwise be repeated for ever.
    const bool baseChanged = *base != run->base;
    const bool queuedForced = queued && queued->forceDeviceChanged;
    // Unforced requests for the same streamer were answered by this run, so they start nothing
    // more.
    if (!run->abandoned && !baseChanged && !queuedForced)
        return;
    const bool hadBase = m_lastSynced && !m_lastSynced->isEmpty();
    // A change already published is not forced again. If a run for A ends after the base became B,
    // with A synced earlier and nothing published, the next request is forced for B.
    Request next{.forceSync = true,
        .forceDeviceChanged
        = !run->deviceChangedFired && (queuedForced || run->abandoned || (baseChanged && hadBase)),
        .sameDevice = queued && queued->sameDevice,
        .prefetchedMenu = queued ? queued->prefetchedMenu : std::nullopt};
    // One connect, one announcement: a follow-up for the same streamer only re-reads.
    m_quietFollowUp = !baseChanged && !run->abandoned && (run->announced || run->quiet);
    // request() goes straight through to creating the new Run before it returns, so the flag set
    // above reaches just that run and can be cleared right after.
    detach(request(std::move(next)), u"accountSync.followUp"_s);
    m_quietFollowUp = false;
}

// More than a query: it marks the run abandoned when the base has changed or gone, which makes
// later checks fail and leads afterRun() to follow up if a streamer is there.
bool DeviceAccountSync::stillCurrent(Run &run) const
{
    if (run.abandoned)
        return false;
    if (m_inputs.controlBase() != run.base) {
        run.abandoned = true;
        return false;
    }
    return true;
}

void DeviceAccountSync::fireDeviceChange(Run &run)
{
    if (!run.forceDeviceChanged || run.deviceChangedFired || run.abandoned)
        return;
    if (m_inputs.controlBase() != run.base) {
        run.abandoned = true;
        return;
    }
    // Set before publishing, so a call back into this method during the event finds it done.
    run.deviceChangedFired = true;
    m_inputs.events.publish(
        DeviceChangedEvent{.sameDevice = run.sameDevice, .switched = false, .resync = true});
}

QCoro::Task<> DeviceAccountSync::dispatch(QCoro::Task<> load)
{
    // A state holder that does not answer in time counts as answered.
    (void)co_await awaitWithin(std::move(load), DispatchLimit, m_inputs.clock);
}

} // namespace orvia

#include "moc_device_account_sync.cpp"
