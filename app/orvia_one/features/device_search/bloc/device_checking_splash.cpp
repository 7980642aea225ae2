/*
 * Holds the start-up splash until the first health check settles or the time limit passes, then
 * picks the first route once. Two paths lead there: a repeating timer that calls tick, and health
 * states queued from the monitor. Both meet in finish, which a flag lets through one time only. A
 * settled state can still be held back while a device switch or a location check runs. Routing
 * comes before the initial-route-done signal completes, so code waiting on that signal resumes
 * after the choice.
 */
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"

#include "core/completer.h"
#include "core/detach.h"
#include "core/intro_store.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/features/device_search/bloc/device_screens_trace.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString flagText(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

} // namespace ORVIA_UNIT
} // namespace

bool deviceCheckingWifiOff(const DeviceHealthState &state)
{
    return state.wifiOff || state.errorKind() == DeviceErrorKind::Wifi;
}

DeviceCheckingSplash::DeviceCheckingSplash(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_clock(m_in.clock)
{
    Q_ASSERT(m_clock && m_in.introStore);
    // The limit counts from construction, so the wait for the first frame uses up part of it.
    m_startedAt = m_clock->monotonicNow();
    m_lastHeard = currentState();
    const DeviceHealthState &state = m_lastHeard;
    deviceScreensTrace(u"[splash] initState state="_s + deviceHealthStatusName(state.status)
        + u" checked="_s + ORVIA_UNIT::flagText(state.checked) + u" settled="_s
        + ORVIA_UNIT::flagText(DeviceHealthBloc::setCheckSettled(state)));
    if (m_in.health) {
        // States are handled from the event loop, as a listener of the monitor's stream would
        // be: by then the monitor may have moved on (a location check may have started), which
        // is what shouldDeferFinish looks at.
        connect(m_in.health, &DeviceHealthBloc::stateChanged, this, [this] {
            // The state is read when the signal fires and travels with the queued call, so a later
            // change does not alter what onHealthState gets. With `this` as context, Qt drops the
            // call if the splash is gone by then.
            QMetaObject::invokeMethod(
                this, [this, next = currentState()] { onHealthState(next); }, Qt::QueuedConnection);
        });
    }
    detach(tickAfterFirstFrame(), u"splash.firstTick"_s);
}

DeviceCheckingSplash::~DeviceCheckingSplash() = default;

QCoro::Task<> DeviceCheckingSplash::tickAfterFirstFrame()
{
    // The splash may be destroyed during the wait; the QPointer then reads null and tick is not
    // called.
    QPointer self(this);
    auto frame = m_in.nextFrame ? m_in.nextFrame() : m_clock->delay(0ms);
    co_await std::move(frame);
    if (!self)
        co_return;
    tick();
}

void DeviceCheckingSplash::onHealthState(const DeviceHealthState &next)
{
    const DeviceHealthState previous = m_lastHeard;
    m_lastHeard = next;
    if (m_finished)
        return;
    // Acts only on the step from unsettled to settled; a settled state that follows another
    // settled one is left to the timer.
    if (!DeviceHealthBloc::setCheckSettled(m_lastHeard)
        || DeviceHealthBloc::setCheckSettled(previous))
        return;
    if (shouldDeferFinish())
        tick();
    else
        finish(m_lastHeard);
}

void DeviceCheckingSplash::tick()
{
    if (m_finished)
        return;
    const DeviceHealthState state = currentState();
    if (deviceCheckingWifiOff(state)) {
        finish(state, true);
        return;
    }
    tryKickResume();
    const auto passed = elapsed();
    if (passed < Ceiling) {
        if (DeviceHealthBloc::setCheckSettled(state) && !shouldDeferFinish()) {
            finish(state);
            return;
        }
        // tick also runs from onHealthState and finish while a timer may be pending. Cancelling
        // first keeps one chain of ticks instead of several.
        m_tickTimer.cancel();
        m_tickTimer = m_clock->singleShot(TickInterval, this, [this] { tick(); });
        return;
    }
    // A tick at 5900 ms is still under the limit and sets a timer for 6150 ms; that one lands
    // here, and the cast cuts 6150 ms down to 6 for the trace.
    deviceScreensTrace(u"[splash] "_s
        + QString::number(std::chrono::duration_cast<std::chrono::seconds>(passed).count())
        + u"s ceiling → force finish"_s);
    // Routed by the state as it reads now: the failure mark takes effect in the monitor
    // later. Finishing first keeps the monitor's reaction to the mark (which may come back
    // before add() returns) from finishing with the marked state instead.
    const DeviceHealthState atCeiling = currentState();
    const bool markFailed = !DeviceHealthBloc::setCheckSettled(atCeiling);
    finish(atCeiling, true);
    if (markFailed && m_in.health)
        m_in.health->add(DeviceHealthMarkFailedEvent{});
}

// The order decides: Wi-Fi off, a checked final status and the time limit each end the wait before
// the reasons to wait are looked at. A checked Sleep at 1000 ms therefore finishes even during a
// device switch.
bool DeviceCheckingSplash::shouldDeferFinish() const
{
    const DeviceHealthState state = currentState();
    if (deviceCheckingWifiOff(state))
        return false;
    if (state.checked
        && (state.status == DeviceHealthStatus::Online || state.status == DeviceHealthStatus::Sleep
            || state.status == DeviceHealthStatus::Offline))
        return false;
    if (elapsed() >= Ceiling)
        return false;
    if (isDeviceSwitchInProgress())
        return true;
    if (!m_in.health)
        return false;
    if (m_in.health->isApplyingLocationCandidate() || state.locationChecking)
        return true;
    if (currentConnection().isConnected() && !m_in.health->hasPhoneLanIp())
        return true;
    return m_in.health->isCrossSubnetNow() && !m_in.health->locationGateFailedForPhoneLan();
}

// Sends the monitor at most one resume request per splash. The returns that leave m_resumeKicked
// clear let a later tick try again, for instance once the phone's LAN address is known.
void DeviceCheckingSplash::tryKickResume()
{
    if (m_finished || m_resumeKicked || !m_in.health)
        return;
    const DeviceHealthState state = currentState();
    if (deviceCheckingWifiOff(state) || DeviceHealthBloc::setCheckSettled(state))
        return;
    if (m_in.health->isApplyingLocationCandidate() || state.locationChecking) {
        // The location session is already checking: this start's request is given up.
        m_resumeKicked = true;
        return;
    }
    if (m_in.health->locationGateFailedForPhoneLan())
        return;
    if (currentConnection().isConnected() && !m_in.health->hasPhoneLanIp())
        return;
    m_resumeKicked = true;
    deviceScreensTrace(u"[splash] kick DeviceHealthResumeEvent"_s);
    m_in.health->add(DeviceHealthResumeEvent{});
}

void DeviceCheckingSplash::finish(const DeviceHealthState &state, bool forced)
{
    if (m_finished)
        return;
    // A deferred finish becomes a tick, which sets the next timer. Past the limit
    // shouldDeferFinish returns false, so this detour ends there at the latest.
    if (!forced && shouldDeferFinish()) {
        tick();
        return;
    }
    // Set before the signal and the routing, so a call to tick or finish made from either returns
    // at once.
    m_finished = true;
    m_tickTimer.cancel();
    deviceScreensTrace(u"[splash] _finish status="_s + deviceHealthStatusName(state.status)
        + u" checked="_s + ORVIA_UNIT::flagText(state.checked) + u" wifiOff="_s
        + ORVIA_UNIT::flagText(state.wifiOff) + u" errorKind="_s
        + deviceErrorKindName(state.errorKind()));
    Q_EMIT finishedChanged();
    routeAfterCheck(state);
    // Also reached when routeAfterCheck leaves the route alone, as with an unseen intro, so
    // waiters are released then too.
    m_in.initialRouteDone.safeComplete();
}

void DeviceCheckingSplash::routeAfterCheck(const DeviceHealthState &state)
{
    const bool introSeen = m_in.introStore->seen();
    if (!introSeen || !m_in.router)
        return;
    PlayerAwareGoRouter *router = m_in.router;
    const auto goThenError = [router](const QString &location) {
        router->go(location);
        detach(router->push(u"/device_error"_s), u"splash.deviceError"_s);
    };
    const bool connected = currentConnection().isConnected();
    if (deviceCheckingWifiOff(state)) {
        deviceScreensTrace(u"[splash] route → /device_error (wifiOff)"_s);
        goThenError(connected ? u"/home"_s : u"/search"_s);
        return;
    }
    if (!connected) {
        deviceScreensTrace(u"[splash] route → /search (not connected)"_s);
        router->go(u"/search"_s);
        return;
    }
    const QString status = deviceHealthStatusName(state.status);
    const QString checked = ORVIA_UNIT::flagText(state.checked);
    // Only a checked Online gets "/home" alone. Online with checked=false, or a checked Sleep,
    // gets "/home" with the error page on top.
    if (state.checked && state.status == DeviceHealthStatus::Online) {
        deviceScreensTrace(
            u"[splash] route → /home (status="_s + status + u" checked="_s + checked + u")"_s);
        router->go(u"/home"_s);
        return;
    }
    deviceScreensTrace(u"[splash] route → /home then /device_error (checked="_s + checked
        + u" status="_s + status + u")"_s);
    goThenError(u"/home"_s);
}

DeviceHealthState DeviceCheckingSplash::currentState() const
{
    // A supplied reader wins over the monitor; with neither, callers get a default state and need
    // no null test.
    if (m_in.healthState)
        return m_in.healthState();
    return m_in.health ? m_in.health->state() : DeviceHealthState{};
}

DeviceConnection DeviceCheckingSplash::currentConnection() const
{
    return m_in.connection ? m_in.connection() : DeviceConnection{};
}

bool DeviceCheckingSplash::isDeviceSwitchInProgress() const
{
    return m_in.isDeviceSwitchInProgress ? m_in.isDeviceSwitchInProgress()
                                         : DeviceSwitchQuietGate::isRaised();
}

std::chrono::milliseconds DeviceCheckingSplash::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        m_clock->monotonicNow() - m_startedAt);
}

} // namespace orvia

#include "moc_device_checking_splash.cpp"
