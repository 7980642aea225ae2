#pragma once

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace orvia {

class BusyController;
class Clock;
class DeviceAccountSyncStatus;
class OverlaySuppressionRegistry;

// What a reload started from a screen needs to know of the screen: whether it is still part of
// the screen tree, whether it is on display, and the wait for its next drawn frame. A value of
// functions, not an interface: the reload keeps it past the screen, which it must outlive.
struct ScreenPresence
{
    // Empty: the screen counts as mounted.
    std::function<bool()> isMounted = {};
    // Empty: the screen counts as not on display, so its loads run without the busy indicator.
    std::function<bool()> isActive = {};
    // Empty: the frame counts as drawn at once.
    std::function<QCoro::Task<>()> nextFrame = {};

    [[nodiscard]] bool mounted() const { return !isMounted || isMounted(); }
    [[nodiscard]] bool shown() const { return mounted() && isActive && isActive(); }
};

// The event-bus subscriptions of one subscribeDeviceChanged() call. Dropping the handle (or
// cancel()) ends them.
class DeviceRefreshSubscription
{
public:
    DeviceRefreshSubscription() = default;
    explicit DeviceRefreshSubscription(std::vector<EventSubscription> subscriptions)
        : m_subscriptions(std::move(subscriptions))
    { }

    void cancel() { m_subscriptions.clear(); }
    [[nodiscard]] std::size_t size() const { return m_subscriptions.size(); }

private:
    std::vector<EventSubscription> m_subscriptions;
};

struct DeviceChangedOptions
{
    // Also call back when the streamer comes back online, as a same-device change.
    bool onOnlineRestored = false;
    // Also call back for changes that keep the same streamer.
    bool refreshOnSameDevice = false;
};

// Calls `onChanged` on every change of streamer. A failure of `onChanged`, at once or later,
// is logged ("deviceRefresh.onChanged") and never reaches the bus.
//
// A subscriber that asked for onOnlineRestored gets the comeback even without
// refreshOnSameDevice: the comeback is what it asked for, so a same-device filter must not
// swallow it.
[[nodiscard]] DeviceRefreshSubscription subscribeDeviceChanged(EventController &events,
    std::function<QCoro::Task<>(const DeviceChangedEvent &)> onChanged,
    DeviceChangedOptions options = {});

// Whether a device error covers the screen, so a reload should not raise the busy indicator:
// the streamer is being handed over to a new place, the sleep page is preferred, the streamer
// sleeps or cannot be reached, or it was checked and found offline. `health` null: no monitor.
[[nodiscard]] bool deviceErrorCoversUi(
    bool locationHandoff, bool preferSleepOverlay, const DeviceHealthState *health);
// The same read from the app's registry and monitor (either may be null).
[[nodiscard]] bool isDeviceErrorCoveringUi(
    const OverlaySuppressionRegistry *suppression, const DeviceHealthBloc *health);

// Runs or follows a reload after a change of streamer with the busy indicator, but plainly
// while a device error covers the screen.
class DeviceRefreshRunner
{
public:
    struct Inputs
    {
        BusyController *busy = nullptr;
        OverlaySuppressionRegistry *suppression = nullptr;
        std::function<bool()> deviceErrorCovers = {};
    };

    explicit DeviceRefreshRunner(Inputs inputs);

    // allowDuringDeviceError: the busy indicator shows even over the device error page.
    QCoro::Task<> run(std::function<QCoro::Task<>()> load, bool allowDuringDeviceError = false);
    // Follows a reload that already runs.
    QCoro::Task<> track(QCoro::Task<> pending);

    // The next two start at once and end with the reload; a caller that does not wait for
    // them may drop (or detach) the task, and they keep a copy of the runner.
    //
    // Follows `pending` under the busy indicator from the screen's next frame on, if the
    // screen is still mounted and on display then; otherwise it only waits for it.
    QCoro::Task<> scheduleBusyLoad(ScreenPresence screen, QCoro::Task<> pending) const;
    // A screen's first load that may show cached content meanwhile: asks `usableCache`, and
    // unless the screen went away meanwhile (then nothing starts) begins the reload with
    // `start`; with a usable cache it waits for it quietly, else follows it as
    // scheduleBusyLoad does.
    QCoro::Task<> scheduleCacheAwareLoad(ScreenPresence screen,
        std::function<QCoro::Task<>()> start, std::function<QCoro::Task<bool>()> usableCache) const;

private:
    [[nodiscard]] bool covered() const
    {
        return m_inputs.deviceErrorCovers && m_inputs.deviceErrorCovers();
    }

    Inputs m_inputs;
};

// After a switch of streamer, waits until the account sync has settled a service's sign-in:
// true as soon as `authenticated` holds while the maker's account is not being read; false as
// soon as `unauthenticated` holds while no account sync runs at all. Asks every 100 ms; after
// 20 s, whatever `authenticated` says then.
QCoro::Task<bool> awaitDeviceAccountAuth(const DeviceAccountSyncStatus &status, Clock &clock,
    std::function<bool()> authenticated, std::function<bool()> unauthenticated);

// The root screen of a shell branch (its hidden tree lives on) reloads when the user selects
// its branch, when the app switches to another streamer and, for some hosts, when the
// streamer comes back online. The helper lives as long as the host (the host is mounted while
// it exists); what reloading means is the host's hook.
class TabRefresh : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // The shell branch of the host's tab.
        int refreshTabIndex = 0;
        // The first selection of the branch after the host was built does not reload.
        bool skipFirstTabSelection = false;
        bool refreshOnDeviceChanged = true;
        bool refreshOnOnlineRestored = false;
    };
    struct Flags
    {
        // Reload without a loading indicator.
        bool silent = false;
        // The streamer changed: what belonged to the old one must go.
        bool fromDeviceChanged = false;
        friend bool operator==(const Flags &, const Flags &) = default;
    };
    // Functions: the host fills them with its own display state and reload, beside the
    // shell's branch, and no one object answers them all.
    struct Inputs
    {
        EventController &events;
        // The shell's current branch.
        std::function<int()> currentBranch;
        // The host is on display; empty: only the current branch decides.
        std::function<bool()> isActive = {};
        std::function<void(Flags)> onTabRefreshNeeded;
    };

    TabRefresh(Settings settings, Inputs inputs, QObject *parent = nullptr);
    ~TabRefresh() override;

private:
    Q_DISABLE_COPY_MOVE(TabRefresh)

    void tabChanged(const BottomTabChangedEvent &event);
    [[nodiscard]] bool onCurrentBranch() const;

    const Settings m_settings;
    Inputs m_inputs;
    bool m_skip = false;
    std::vector<EventSubscription> m_subscriptions;
};

// A screen of the streamer's media library reloads when something asks the media tabs to
// (MediaTabRefreshRequestedEvent) and, for some hosts, when the app switches to another
// streamer. Lives as long as the host.
class MediaTabRefresh : public QObject
{
    Q_OBJECT

public:
    // Where the page holding the host sits in its navigator.
    enum class Placement { NoPage, Topmost, Covered };
    // Functions: the host fills them with its own display state, place and reload, beside
    // an optional busy runner.
    struct Inputs
    {
        EventController &events;
        bool refreshOnDeviceChanged = false;
        // The host is on display.
        std::function<bool()> isActive;
        std::function<Placement()> placement;
        std::function<void(bool forceAll, bool fromDeviceChanged)> onMediaTabRefresh;
        // Runs a device-change reload under the busy indicator, also while a device error is
        // shown; empty: the reload runs plainly.
        std::function<void(std::function<void()> reload)> runDeviceRefresh = {};
    };

    explicit MediaTabRefresh(Inputs inputs, QObject *parent = nullptr);
    ~MediaTabRefresh() override;

private:
    Q_DISABLE_COPY_MOVE(MediaTabRefresh)

    void requested(const MediaTabRefreshRequestedEvent &event);
    void deviceChanged(const DeviceChangedEvent &event);

    Inputs m_inputs;
    std::vector<EventSubscription> m_subscriptions;
};

// A screen reloads when the app comes back to the foreground, unless it is hidden or a
// background reload makes no sense now (shouldSkip). Lives as long as the host.
class AppResumeRefresh : public QObject
{
    Q_OBJECT

public:
    // Functions: the host fills them with its own display state and reload, and the
    // background check of the app's health and network.
    struct Inputs
    {
        EventController &events;
        // The host is on display.
        std::function<bool()> isActive;
        std::function<QCoro::Task<bool>()> shouldSkip;
        std::function<void()> onAppResumed;
    };

    explicit AppResumeRefresh(Inputs inputs, QObject *parent = nullptr);
    ~AppResumeRefresh() override;

private:
    Q_DISABLE_COPY_MOVE(AppResumeRefresh)

    QCoro::Task<> resumed();

    Inputs m_inputs;
    EventSubscription m_subscription;
};

// Whether a background reload should wait: the health monitor (its state, none without one)
// has not checked the streamer yet or shows an error, or, with no monitor or a healthy
// streamer, the computer is offline. An empty network test counts as online.
QCoro::Task<bool> shouldSkipBackgroundRefresh(
    std::optional<DeviceHealthState> health, std::function<QCoro::Task<bool>()> isNetworkOnline);

} // namespace orvia
