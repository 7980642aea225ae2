/*
 * Opens the device error page when the monitor's state calls for it. Health changes, overlay
 * registry changes and app events lead to apply, which weighs the state and pushes the page at
 * most once until the shown flag is cleared. That happens when the error goes away, a device
 * switch starts, the app resumes or a device change is followed up. A block by the registry leaves
 * the flag clear, so a later change tries again; a page that already covers the error sets it
 * without a push.
 */
#include "orvia_one/features/device_search/bloc/device_error_gate.h"

#include "core/detach.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/router/player_aware_go_router.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString DeviceErrorLocation = u"/device_error"_s;

// The fields whose change makes the gate look again; the others (address, gate flag, sleep
// suppression) never decide whether the page is due.
bool decidingFieldsDiffer(const DeviceHealthState &a, const DeviceHealthState &b)
{
    return a.errorKind() != b.errorKind() || a.checked != b.checked || a.status != b.status
        || a.wifiOff != b.wifiOff || a.locationChecking != b.locationChecking;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceErrorGate::DeviceErrorGate(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_clock(m_in.clock)
{
    Q_ASSERT(m_clock);
    m_lastHeard = currentState();
    if (m_in.health) {
        // Handled from the event loop, as a listener of the monitor's stream would be.
        connect(m_in.health, &DeviceHealthBloc::stateChanged, this, [this] {
            QMetaObject::invokeMethod(
                this, [this, next = currentState()] { onHealthState(next); }, Qt::QueuedConnection);
        });
    }
    if (m_in.registry)
        connect(
            m_in.registry, &OverlaySuppressionRegistry::changed, this, &DeviceErrorGate::reconcile);
    if (m_in.events) {
        // Only clears the flag; the page itself waits for a later call of apply.
        m_switchStarted = m_in.events->subscribe<DeviceSwitchStartedEvent>(
            this, [this](const DeviceSwitchStartedEvent &) { m_shownForError = false; });
        m_deviceChanged = m_in.events->subscribe<DeviceChangedEvent>(
            this, [this](const DeviceChangedEvent &) { onDeviceChanged(); });
        m_appResumed = m_in.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { onAppResumed(); });
    }
}

DeviceErrorGate::~DeviceErrorGate() = default;

void DeviceErrorGate::onHealthState(const DeviceHealthState &next)
{
    const bool differs = ORVIA_UNIT::decidingFieldsDiffer(m_lastHeard, next);
    m_lastHeard = next;
    if (differs)
        apply(next);
}

void DeviceErrorGate::reconcile()
{
    if (isOnScreen())
        apply(currentState());
}

void DeviceErrorGate::onDeviceChanged()
{
    const DeviceHealthState state = currentState();
    const DeviceErrorKind kind = state.errorKind();
    // During a location reconnect a device change starts no look of its own unless the error is
    // Wi-Fi; later health states still reach apply through onHealthState.
    if (m_in.health && m_in.health->isLocationReconnecting() && kind != DeviceErrorKind::Wifi)
        return;
    if (kind == DeviceErrorKind::Wifi) {
        m_shownForError = false;
        apply(state);
        detach(applyAgainAfterFrameIfWifi(), u"deviceErrorGate.wifi"_s);
        return;
    }
    detach(scheduleApplyAfterQuiet(), u"deviceErrorGate.quiet"_s);
}

void DeviceErrorGate::onAppResumed()
{
    // Cleared for every kind of error, but only Wi-Fi off is looked at right away; another error
    // waits for the next trigger.
    m_shownForError = false;
    if (isOnScreen() && deviceCheckingWifiOff(currentState()))
        apply(currentState());
}

QCoro::Task<> DeviceErrorGate::applyAgainAfterFrameIfWifi()
{
    QPointer self(this);
    auto frame = nextFrame();
    co_await std::move(frame);
    if (!self || !isOnScreen() || currentState().errorKind() != DeviceErrorKind::Wifi)
        co_return;
    // Without this, a flag set by the first apply would stop the second look. If the page is on
    // the stack by now, deviceErrorCovered keeps a second one from being pushed.
    m_shownForError = false;
    apply(currentState());
}

QCoro::Task<> DeviceErrorGate::scheduleApplyAfterQuiet()
{
    QPointer self(this);
    auto first = nextFrame();
    co_await std::move(first);
    if (!self || !isOnScreen())
        co_return;
    // Looks once per frame, with no time limit, until the switch ends or the gate is destroyed.
    // Hiding the window does not end the loop; that is tested after the last wait.
    while (isDeviceSwitchInProgress()) {
        auto again = nextFrame();
        co_await std::move(again);
        if (!self)
            co_return;
    }
    auto following = nextFrame();
    co_await std::move(following);
    if (!self || !isOnScreen())
        co_return;
    m_shownForError = false;
    apply(currentState());
}

void DeviceErrorGate::apply(const DeviceHealthState &state)
{
    const bool wifi = deviceCheckingWifiOff(state);
    const DeviceErrorKind kind = state.errorKind();
    const bool reconnecting = m_in.health && m_in.health->isLocationReconnecting();
    // During a location reconnect a checked Sleep is confirmed but a checked ConnectFail is not,
    // so the first goes on and the second returns below. Outside a reconnect both are confirmed,
    // which also carries them through a running device switch.
    const bool confirmed = state.checked
        && (kind == DeviceErrorKind::Sleep
            || (kind == DeviceErrorKind::ConnectFail && !reconnecting));
    if (!wifi && reconnecting && !confirmed)
        return;
    const bool urgent = wifi || confirmed;
    if (isDeviceSwitchInProgress() && !urgent)
        return;
    if (kind == DeviceErrorKind::Sleep && m_in.health && m_in.health->ignoreSleepOverlayPush())
        return;
    if (kind == DeviceErrorKind::None) {
        m_shownForError = false;
        return;
    }
    // The flag is not tied to a kind: Sleep followed directly by ConnectFail pushes nothing new,
    // while a None between them clears it and lets the second error open the page.
    if (m_shownForError)
        return;
    // The flag stays clear while blocked, so the registry change that lifts the block looks
    // again.
    if (blocksError(kind))
        return;
    // Set before the push, so a registry change raised while the page opens finds it and goes no
    // further.
    m_shownForError = true;
    if (m_in.tracker)
        m_in.tracker->markShown();
    if (!deviceErrorCovered() && m_in.router)
        detach(m_in.router->push(ORVIA_UNIT::DeviceErrorLocation), u"deviceErrorGate.push"_s);
}

// Wi-Fi loss is blocked by fewer keys: with only "search" registered, a Wi-Fi error passes here
// and a ConnectFail does not. deviceErrorCovered may still withhold the push because of the path.
bool DeviceErrorGate::blocksError(DeviceErrorKind kind) const
{
    if (!m_in.registry)
        return false;
    const auto any = [this](std::initializer_list<QString> keys) {
        for (const QString &key : keys) {
            if (m_in.registry->contains(key))
                return true;
        }
        return false;
    };
    if (kind == DeviceErrorKind::Wifi)
        return any({u"intro"_s, u"device_error"_s});
    return any({u"intro"_s, u"search"_s, u"amp_search"_s, u"network_test"_s});
}

bool DeviceErrorGate::deviceErrorCovered() const
{
    if (!m_in.router)
        return false;
    const QString path = m_in.router->path();
    // The trailing slash matters: "/search/x" counts as covered, "/searching" does not.
    if (path == ORVIA_UNIT::DeviceErrorLocation || path == u"/network_test"_s
        || path == u"/search"_s || path.startsWith(u"/search/"_s))
        return true;
    // The pages that make up the current location: the root stack and, under it, the shown
    // branch's stack.
    QList<RoutePage> matches;
    if (const PageStackNavigator *root = m_in.router->rootNavigator())
        matches += root->pages();
    if (m_in.router->isShellShown()) {
        if (const PageStackNavigator *branch
            = m_in.router->branchNavigator(m_in.router->currentBranch()))
            matches += branch->pages();
    }
    for (const RoutePage &page : std::as_const(matches)) {
        // Matches the end of the path, so a page nested at "/home/device_error" counts too.
        if (page.state.path.endsWith(ORVIA_UNIT::DeviceErrorLocation))
            return true;
    }
    return false;
}

QCoro::Task<> DeviceErrorGate::nextFrame() const
{
    return m_in.nextFrame ? m_in.nextFrame() : m_clock->delay(0ms);
}

DeviceHealthState DeviceErrorGate::currentState() const
{
    if (m_in.healthState)
        return m_in.healthState();
    return m_in.health ? m_in.health->state() : DeviceHealthState{};
}

bool DeviceErrorGate::isOnScreen() const
{
    return m_in.isShown ? m_in.isShown() : true;
}

bool DeviceErrorGate::isDeviceSwitchInProgress() const
{
    return m_in.isDeviceSwitchInProgress ? m_in.isDeviceSwitchInProgress()
                                         : DeviceSwitchQuietGate::isRaised();
}

} // namespace orvia

#include "moc_device_error_gate.cpp"
