/*
 * Decides when screens reload after a change of streamer, a tab selection, a media refresh request
 * or an app resume, and whether the busy indicator goes with it. The QObject helpers subscribe in
 * their constructors, filter each event by the host's state and call the host's hook; they load
 * nothing themselves. The runner wraps a load, or one already running, in a busy period unless a
 * device error covers the screen. Coroutines that may outlive their owner copy what they need or
 * guard it with a QPointer before they first suspend.
 */
#include "orvia_one/app_state/events/refresh_hooks.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceRefreshSubscription subscribeDeviceChanged(EventController &events,
    std::function<QCoro::Task<>(const DeviceChangedEvent &)> onChanged,
    DeviceChangedOptions options)
{
    auto call = [onChanged = std::move(onChanged)](const DeviceChangedEvent &event) {
        // Catches a plain function that throws before it returns a task; a failure inside a
        // coroutine travels in the task that detach() receives.
        try {
            detach(onChanged(event), u"deviceRefresh.onChanged"_s);
        } catch (...) {
            logCaught(u"deviceRefresh.onChanged"_s, std::current_exception());
        }
    };
    std::vector<EventSubscription> subscriptions;
    // No receiver object is passed, so these subscriptions last only as long as the returned
    // handle keeps them.
    subscriptions.push_back(
        events.subscribe<DeviceChangedEvent>([call, options](const DeviceChangedEvent &event) {
            if (!event.sameDevice || options.refreshOnSameDevice)
                call(event);
        }));
    if (options.onOnlineRestored) {
        subscriptions.push_back(
            events.subscribe<DeviceOnlineRestoredEvent>([call](const DeviceOnlineRestoredEvent &) {
                // Goes straight to the callback and is not published on the bus, so other
                // listeners to device changes do not see it.
                call(DeviceChangedEvent{.sameDevice = true, .switched = true, .resync = true});
            }));
    }
    return DeviceRefreshSubscription(std::move(subscriptions));
}

bool deviceErrorCoversUi(
    bool locationHandoff, bool preferSleepOverlay, const DeviceHealthState *health)
{
    if (locationHandoff)
        return true;
    // Without a health state the sleep preference is not looked at; only a handover can cover the
    // screen then.
    if (!health)
        return false;
    const DeviceErrorKind kind = health->errorKind();
    // An Offline status counts only once `checked` is true, so the state before the first check
    // does not hide the busy indicator by itself. Error kinds other than Sleep and ConnectFail do
    // not cover the screen on their own.
    return preferSleepOverlay || health->status == DeviceHealthStatus::Sleep
        || kind == DeviceErrorKind::Sleep || kind == DeviceErrorKind::ConnectFail
        || (health->checked && health->status == DeviceHealthStatus::Offline);
}

bool isDeviceErrorCoveringUi(
    const OverlaySuppressionRegistry *suppression, const DeviceHealthBloc *health)
{
    const bool handoff = suppression && suppression->contains(u"location_handoff"_s);
    if (!health)
        return deviceErrorCoversUi(handoff, false, nullptr);
    const DeviceHealthState state = health->state();
    return deviceErrorCoversUi(handoff, health->preferSleepOverlay(), &state);
}

DeviceRefreshRunner::DeviceRefreshRunner(Inputs inputs) : m_inputs(std::move(inputs))
{ }

// Members are read only before the first suspension, so the runner itself may go while the load
// runs; the busy controller and the registry are borrowed pointers. `load` is called unchecked and
// must not be empty.
QCoro::Task<> DeviceRefreshRunner::run(
    std::function<QCoro::Task<>()> load, bool allowDuringDeviceError)
{
    if (!m_inputs.busy || (!allowDuringDeviceError && covered())) {
        // `load` stays in this coroutine's frame until the task ends, which keeps the captures of
        // a coroutine lambda alive.
        QCoro::Task<> loading = load();
        co_await std::move(loading);
        co_return;
    }
    BusyController *busy = m_inputs.busy;
    // Without a registry the load still gets its busy period below, just with no exemption from
    // suppression.
    if (allowDuringDeviceError && m_inputs.suppression) {
        QCoro::Task<> running = m_inputs.suppression->allowBusyWhile(
            [busy, load = std::move(load)] { return busy->run(load); });
        co_await std::move(running);
        co_return;
    }
    QCoro::Task<> running = busy->run(std::move(load));
    co_await std::move(running);
}

namespace {
namespace ORVIA_UNIT {

// Awaits the load that the busy period covers; the load travels by value, not in the closure
// of a coroutine lambda.
QCoro::Task<> awaitShared(std::shared_ptr<QCoro::Task<>> pending)
{
    co_await std::move(*pending);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> DeviceRefreshRunner::track(QCoro::Task<> pending)
{
    // Coverage is asked once, at the start; an error page that appears or goes later does not
    // change how this load is followed.
    if (!m_inputs.busy || covered()) {
        co_await std::move(pending);
        co_return;
    }
    // A task can only be moved, while a std::function needs a callable that can be copied, so the
    // lambda holds a shared pointer to the task.
    auto shared = std::make_shared<QCoro::Task<>>(std::move(pending));
    QCoro::Task<> running
        = m_inputs.busy->run([shared] { return ORVIA_UNIT::awaitShared(shared); });
    co_await std::move(running);
}

QCoro::Task<> DeviceRefreshRunner::scheduleBusyLoad(
    ScreenPresence screen, QCoro::Task<> pending) const
{
    // A copy, so that the screen's runner may go before the reload ends.
    DeviceRefreshRunner runner = *this;
    if (screen.nextFrame) {
        QCoro::Task<> frame = screen.nextFrame();
        co_await std::move(frame);
    }
    // Asked after the frame, because the screen may have closed or been hidden meanwhile. Both
    // branches await `pending`, so its end and its failure reach the caller either way.
    if (screen.shown())
        co_await runner.track(std::move(pending));
    else
        co_await std::move(pending);
}

QCoro::Task<> DeviceRefreshRunner::scheduleCacheAwareLoad(ScreenPresence screen,
    std::function<QCoro::Task<>()> start, std::function<QCoro::Task<bool>()> usableCache) const
{
    // Copied before the first await, after which `this` may no longer exist.
    DeviceRefreshRunner runner = *this;
    QCoro::Task<bool> asking = usableCache();
    const bool cached = co_await std::move(asking);
    // Being mounted is enough: a hidden screen still loads, only without the indicator. If the
    // cache question throws, `start` is not called.
    if (!screen.mounted())
        co_return;
    QCoro::Task<> pending = start();
    if (cached)
        co_await std::move(pending);
    else
        co_await runner.scheduleBusyLoad(std::move(screen), std::move(pending));
}

QCoro::Task<bool> awaitDeviceAccountAuth(const DeviceAccountSyncStatus &status, Clock &clock,
    std::function<bool()> authenticated, std::function<bool()> unauthenticated)
{
    using Phase = DeviceAccountSyncPhase;
    // The clock lives for the process; the status is guarded (gone: no sync runs any more).
    QPointer<const DeviceAccountSyncStatus> watched(&status);
    constexpr std::chrono::milliseconds limit{20'000};
    constexpr std::chrono::milliseconds step{100};
    // Monotonic time keeps a change of the computer's clock from moving the deadline. With a 100
    // ms step, 20,000 ms allows about 200 rounds.
    const std::chrono::milliseconds deadline = clock.monotonicNow() + limit;
    while (clock.monotonicNow() < deadline) {
        const Phase phase = watched ? watched->phase() : Phase::idle;
        // While the maker's account syncs neither question is asked, as the sign-in state may
        // still change.
        if (phase != Phase::orviaSyncing) {
            if (authenticated())
                co_return true;
            // During the streaming sync a missing sign-in is not final yet, so only a positive
            // answer ends the wait. When both conditions hold, `authenticated` wins because it is
            // asked first.
            if (phase != Phase::streamingSyncing && unauthenticated())
                co_return false;
        }
        co_await clock.delay(step);
    }
    // Reached only on timeout, and asked in any phase, even if the maker's account is still
    // syncing.
    co_return authenticated();
}

TabRefresh::TabRefresh(Settings settings, Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_inputs(std::move(inputs))
    , m_skip(settings.skipFirstTabSelection)
{
    EventController &events = m_inputs.events;
    m_subscriptions.push_back(events.subscribe<BottomTabChangedEvent>(
        this, [this](const BottomTabChangedEvent &event) { tabChanged(event); }));
    m_subscriptions.push_back(
        events.subscribe<DeviceChangedEvent>(this, [this](const DeviceChangedEvent &event) {
            // Does not look at the current branch: a hidden tab reloads too, since its content
            // belongs to the previous streamer. A comeback of the same streamer, below, reloads
            // only the current branch.
            if (m_settings.refreshOnDeviceChanged && !event.sameDevice)
                m_inputs.onTabRefreshNeeded({.fromDeviceChanged = true});
        }));
    m_subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
        this, [this](const DeviceOnlineRestoredEvent &) {
            if (m_settings.refreshOnOnlineRestored && onCurrentBranch())
                m_inputs.onTabRefreshNeeded({.silent = true});
        }));
}

TabRefresh::~TabRefresh() = default;

bool TabRefresh::onCurrentBranch() const
{
    return m_inputs.currentBranch && m_inputs.currentBranch() == m_settings.refreshTabIndex;
}

void TabRefresh::tabChanged(const BottomTabChangedEvent &event)
{
    if (event.index != m_settings.refreshTabIndex)
        return;
    const bool active = m_inputs.isActive && m_inputs.isActive();
    // Returns before the skip flag is touched, so a selection ignored here does not use up the one
    // free pass.
    if (!active && !onCurrentBranch())
        return;
    // With skipFirstTabSelection set, the first accepted selection only clears the flag and the
    // second one reloads.
    if (m_skip) {
        m_skip = false;
        return;
    }
    m_inputs.onTabRefreshNeeded({.silent = true});
}

MediaTabRefresh::MediaTabRefresh(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    EventController &events = m_inputs.events;
    m_subscriptions.push_back(events.subscribe<MediaTabRefreshRequestedEvent>(
        this, [this](const MediaTabRefreshRequestedEvent &event) { requested(event); }));
    if (m_inputs.refreshOnDeviceChanged) {
        m_subscriptions.push_back(events.subscribe<DeviceChangedEvent>(
            this, [this](const DeviceChangedEvent &event) { deviceChanged(event); }));
    }
}

MediaTabRefresh::~MediaTabRefresh() = default;

// A forced request asks nothing about the host. Otherwise a host off display reloads only when
// Covered; with Topmost or NoPage the request is dropped, not kept for later.
void MediaTabRefresh::requested(const MediaTabRefreshRequestedEvent &event)
{
    // A hidden host whose page is topmost sits in a branch or tab that is not shown; one
    // covered by another page is brought up to date for when that page closes.
    if (!event.force && !m_inputs.isActive() && m_inputs.placement() != Placement::Covered)
        return;
    m_inputs.onMediaTabRefresh(event.force, false);
}

void MediaTabRefresh::deviceChanged(const DeviceChangedEvent &event)
{
    if (event.sameDevice)
        return;
    // The hook is copied into the closure, so a runner that calls it later does not depend on this
    // object.
    auto reload = [hook = m_inputs.onMediaTabRefresh] { hook(false, true); };
    // A resync runs plainly even when a busy runner is given.
    if (event.resync || !m_inputs.runDeviceRefresh)
        reload();
    else
        m_inputs.runDeviceRefresh(std::move(reload));
}

AppResumeRefresh::AppResumeRefresh(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    m_subscription = m_inputs.events.subscribe<AppResumedEvent>(
        this, [this](const AppResumedEvent &) { detach(resumed(), u"appResume.refresh"_s); });
}

AppResumeRefresh::~AppResumeRefresh() = default;

QCoro::Task<> AppResumeRefresh::resumed()
{
    if (!m_inputs.isActive())
        co_return;
    QPointer<AppResumeRefresh> self(this);
    QCoro::Task<bool> asking = m_inputs.shouldSkip();
    const bool skip = co_await std::move(asking);
    // Display is asked a second time because the user may have left the screen during the check;
    // `self` comes first since m_inputs goes with the object.
    if (!self || skip || !m_inputs.isActive())
        co_return;
    m_inputs.onAppResumed();
}

QCoro::Task<bool> shouldSkipBackgroundRefresh(
    std::optional<DeviceHealthState> health, std::function<QCoro::Task<bool>()> isNetworkOnline)
{
    // A known device problem settles the answer without a network test.
    if (health && (!health->checked || health->errorKind() != DeviceErrorKind::None))
        co_return true;
    if (!isNetworkOnline)
        co_return false;
    QCoro::Task<bool> asking = isNetworkOnline();
    const bool online = co_await std::move(asking);
    co_return !online;
}

} // namespace orvia

#include "moc_refresh_hooks.cpp"
