/*
 * Runs one location switch: connects to the requested address, notes which streamer is there,
 * waits for a health probe and then takes the reached or the failed path. A failed first attempt
 * may be repeated once at another address by entering runLocationAuto() again with macCheck set,
 * which rules out a third. The shared DeviceSwitch record carries the request, the earlier
 * connection and the flags from step to step. The object can be destroyed during an await, so the
 * coroutines that use members afterwards check a QPointer first.
 */
#include "orvia_one/app_state/connection/device_location_switch.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_switch_follow_up.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_steps.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include <QPointer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The request for another run at `target`, each field falling back to the requested one.
DeviceSwitchRequest requestAt(const DeviceConnection &target, const DeviceSwitchRequest &requested)
{
    DeviceSwitchRequest next = requested;
    // The address has no fallback, so target must have one that is not blank;
    // otherLocationAddress() returns no other kind.
    next.ip = device_switch::trimmed(target.ip);
    next.deviceId = target.deviceId ? target.deviceId : requested.deviceId;
    // Presence decides here, not content: a target name that is set but empty still replaces the
    // requested one.
    next.name = target.name ? target.name : requested.name;
    next.type = target.type ? target.type : requested.type;
    next.version = target.version ? target.version : requested.version;
    next.useHttps = target.useHttps ? target.useHttps : requested.useHttps;
    next.apiVersion = target.apiVersion ? target.apiVersion : requested.apiVersion;
    next.orviaToken = target.orviaToken ? target.orviaToken : requested.orviaToken;
    return next;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceLocationSwitch::DeviceLocationSwitch(const DeviceSelectDone::Inputs &inputs,
    DeviceSwitchSteps &steps, DeviceSwitchFollowUp &followUp)
    : m_inputs(inputs), m_steps(steps), m_followUp(followUp)
{ }

DeviceLocationSwitch::~DeviceLocationSwitch() = default;

QCoro::Task<> DeviceLocationSwitch::runLocationAuto(SwitchPtr sw, bool macCheck)
{
    device_switch::trace(u"[DeviceSelectDone] locationAuto start ip="_s + sw->request.ip
        + u" macCheck="_s + device_switch::flagText(macCheck));
    if (!macCheck)
        m_inputs.health->kickoffSavedLanBonjour();
    // The streamer before the whole switch: a second attempt at another address must not take
    // the first attempt's streamer for the previous one, or a switch to another streamer that
    // succeeds there would count as the same and keep the previous one's screens.
    sw->previousId = device_switch::trimmed(sw->before.deviceId);
    // Read once per attempt and kept, so the later steps agree on whether the interface is held
    // even if the health monitor moves on meanwhile.
    sw->holdUi = m_inputs.health->isLocationReconnecting();
    sw->macCheck = macCheck;
    // A retry starts inside the first attempt's body, so this call nests within the earlier one
    // and the pause has to allow for that.
    QCoro::Task<> paused = m_steps.runPollingPaused(
        DeviceSwitchStep<DeviceLocationSwitch>{this, &DeviceLocationSwitch::locationBody, sw},
        std::bind_front(&DeviceLocationSwitch::traceLocationDone, this, sw));
    co_await std::move(paused);
}

void DeviceLocationSwitch::traceLocationDone(const SwitchPtr &sw)
{
    device_switch::trace(u"[DeviceSelectDone] locationAuto done ip="_s + sw->request.ip);
}

QCoro::Task<> DeviceLocationSwitch::locationBody(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    if (sw->holdUi)
        health->clearSleepStickyForPlaceSwitch();

    co_await m_steps.connectWith(sw, sw->request.useHttps, false, false);
    if (!self)
        co_return;
    const QString tag = u"locationAuto"_s;
    // sw->sameDevice is first read after this call; it goes into the published events and decides
    // on both paths whether the session may be bumped.
    const QString nextId = co_await m_steps.noteSwitchedDevice(sw, tag);
    if (!self)
        co_return;
    device_switch::trace(u"[DeviceSelectDone] locationAuto sameDevice="_s
        + device_switch::flagText(sw->sameDevice) + u" holdUi="_s
        + device_switch::flagText(sw->holdUi) + u" prev="_s + sw->previousId + u" next="_s
        + nextId);
    // A held interface gets no started event. For the same reason the failed path withholds its
    // DeviceChangedEvent and the reached path its tab order reset.
    if (!sw->holdUi)
        m_steps.publish(DeviceSwitchStartedEvent{.sameDevice = sw->sameDevice});

    const bool answered = co_await m_steps.awaitHealthProbe(DeviceSelectDone::LocationProbeLimit);
    if (!self)
        co_return;
    // One snapshot serves the whole decision, so the status, the error kind and the later
    // connectIp belong to the same moment.
    const DeviceHealthState state = health->state();
    const DeviceHealthStatus status = state.status;
    const DeviceErrorKind kind = state.errorKind();
    // Sleep wins over a connect failure: an answered probe with status Offline and kind Sleep is
    // asleep. Without an answer, even a Sleep state counts as a connect failure.
    const bool asleep
        = answered && (status == DeviceHealthStatus::Sleep || kind == DeviceErrorKind::Sleep);
    const bool connectFail = !asleep
        && (!answered || kind == DeviceErrorKind::ConnectFail
            || status == DeviceHealthStatus::Offline || status == DeviceHealthStatus::Degraded
            || status == DeviceHealthStatus::Unknown);
    if (connectFail) {
        device_switch::trace(u"[DeviceSelectDone] locationAuto health="_s
            + (answered ? deviceHealthStatusName(status) + u'/' + deviceErrorKindName(kind)
                        : u"probe-timeout"_s)
            + u" → connectFail"_s);
        co_await locationConnectFailed(sw);
        co_return;
    }
    // Failures have returned above, so whatever is not asleep counts as online.
    const bool online = !asleep;
    co_await locationReached(sw, online, state);
}

// Prefers the health monitor's candidate for the requested address, then the address the
// connection holds now. The result is nullopt when neither has one, and the caller then reports
// the failure without a retry.
std::optional<DeviceConnection> DeviceLocationSwitch::otherLocationAddress(
    const SwitchPtr &sw) const
{
    const std::optional<DeviceConnection> candidate
        = m_inputs.health->findMacCheckCandidate(sw->request.ip);
    if (candidate && !device_switch::trimmed(candidate->ip).isEmpty()) {
        device_switch::trace(
            u"[DeviceSelectDone] findMacCheck → "_s + device_switch::trimmed(candidate->ip));
        return candidate;
    }
    const DeviceConnection current = m_inputs.connection->connection();
    if (!device_switch::trimmed(current.ip).isEmpty()) {
        device_switch::trace(u"[DeviceSelectDone] findMacCheck miss → current "_s
            + device_switch::trimmed(current.ip));
        return current;
    }
    return std::nullopt;
}

// Either hands over to a single retry, whose own path then reports the outcome, or marks and
// reports the failure here. The retry branch has to return at once, or the same switch would be
// reported twice.
QCoro::Task<> DeviceLocationSwitch::locationConnectFailed(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    // One more attempt, at the streamer's other address.
    if (!sw->macCheck) {
        if (const std::optional<DeviceConnection> retryAt = otherLocationAddress(sw)) {
            // A fresh record keeps the flags of the failed attempt out of the retry; before is
            // carried over because the retry must still compare with the streamer held before the
            // whole switch.
            auto again = std::make_shared<DeviceSwitch>();
            again->request = ORVIA_UNIT::requestAt(*retryAt, sw->request);
            again->before = sw->before;
            again->httpsInUse = again->request.useHttps;
            co_await runLocationAuto(again, true);
            co_return;
        }
    }
    // Comes before the settling wait, which polls the health state for the connect failure.
    health->markFailed();
    if (!sw->holdUi)
        co_await settleConnectFail();
    if (!self)
        co_return;
    const DeviceHealthState state = health->state();
    device_switch::trace(u"[DeviceSelectDone] locationAuto connectFail "_s
        + (sw->holdUi ? u"(holdUi)"_s : u"→ overlay"_s) + u" status="_s
        + deviceHealthStatusName(state.status) + u" err="_s + deviceErrorKindName(state.errorKind())
        + u" checking="_s + device_switch::flagText(state.locationChecking));
    // The mark is consumed only for a different streamer, since the test stops early for the same
    // one. A mark that was set skips both the cache invalidation and the session bump.
    if (!sw->sameDevice && !health->consumeHomeUiPrepared()) {
        // Awaited before the bump, so whatever reacts to the new session runs after the
        // invalidation.
        co_await m_steps.runCacheInvalidation();
        if (!self)
            co_return;
        m_steps.bumpSession();
    }
    if (!sw->holdUi)
        m_steps.publish(
            DeviceChangedEvent{.sameDevice = sw->sameDevice, .switched = true, .resync = false});
}

// An online streamer gets a sync request with its menu attached, while a sleeping one is put in
// the sleep state and synced in the background. Neither branch waits for the account sync to end.
QCoro::Task<> DeviceLocationSwitch::locationReached(
    SwitchPtr sw, bool online, DeviceHealthState state)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    if (sw->holdUi)
        firePlaceConnectToast(sw, online);
    if (!sw->sameDevice) {
        if (!health->consumeHomeUiPrepared())
            m_steps.bumpSession();
        // Set again whether or not it was found above, so a later failure or arrival still sees
        // that the session bump has been dealt with.
        health->markHomeUiPrepared();
        if (!sw->holdUi)
            m_steps.publish(BottomTabOrderResetEvent{});
    }
    const QString localAddress = state.connectIp.trimmed();
    if (online) {
        // Fetched before the event is built so that the sync receives it; without a menu the
        // request still goes out.
        const std::optional<Json> menu
            = co_await m_followUp.fetchConnectedMenu(sw->request.ip, localAddress);
        if (!self)
            co_return;
        device_switch::trace(u"[DeviceSelectDone] locationAuto account/menu sync (bg)"_s);
        // The event takes the completer and the detached wait takes its future, so the switch can
        // end while the sync is still running.
        Completer<> reply;
        m_steps.publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true,
            .sameDevice = sw->sameDevice,
            .completer = reply,
            .prefetchedMenu = menu,
        });
        detach(m_followUp.waitAccountSync(
                   reply.future(), u"[DeviceSelectDone] locationAuto sync timeout"_s),
            u"DeviceSelectDone.locationSync"_s);
        if (m_inputs.tracker)
            m_inputs.tracker->clearShown();
        co_return;
    }
    device_switch::trace(u"[DeviceSelectDone] locationAuto sleep "_s
        + (sw->holdUi ? u"(holdUi)"_s : u"→ overlay"_s));
    // The state may show sleep only as its error kind, as with status Offline and kind Sleep, and
    // the status then has to be brought in line.
    if (state.status != DeviceHealthStatus::Sleep)
        health->ensureSleep();
    if (m_inputs.suppression)
        m_inputs.suppression->add(u"location_handoff"_s);
    detach(m_followUp.kickBackgroundAccountSync(sw->request.ip, localAddress),
        u"DeviceSelectDone.backgroundSync"_s);
}

QCoro::Task<> DeviceLocationSwitch::settleConnectFail()
{
    // Lets the health monitor show the failure before the switch reports it, so the error
    // screen opens on "cannot connect" rather than on a stale location check.
    QPointer self(this);
    const auto deadline = m_steps.clock().monotonicNow() + DeviceSelectDone::ConnectFailSettleLimit;
    // Tested again after each delay, since the switch can be destroyed while waiting.
    while (self) {
        // The state is read before the deadline is tested, so a failure that already shows returns
        // without a delay, and one that appears during the last delay is still noticed.
        const DeviceHealthState state = m_inputs.health->state();
        if (state.errorKind() == DeviceErrorKind::ConnectFail && !state.locationChecking)
            co_return;
        if (m_steps.clock().monotonicNow() >= deadline)
            co_return;
        co_await m_steps.clock().delay(DeviceSelectDone::ConnectFailSettleStep);
    }
}

void DeviceLocationSwitch::firePlaceConnectToast(SwitchPtr sw, bool awake)
{
    DeviceSwitchHealth *health = m_inputs.health;
    if (health->consumePlaceToastShown()) {
        // Already shown for this check; keep the mark for the rest of it.
        health->notePlaceToastShown();
        return;
    }
    const DeviceConnection current = m_inputs.connection->connection();
    // The label falls back from the current name to the requested name, then to the current
    // address and the requested one. With both names blank, the current address is shown.
    QString label = device_switch::trimmed(current.name);
    if (label.isEmpty())
        label = device_switch::trimmed(sw->request.name);
    if (label.isEmpty())
        label = device_switch::trimmed(current.ip);
    if (label.isEmpty())
        label = sw->request.ip;
    // Leaves the mark unset, so a later call that does find a label can still show the toast.
    if (label.isEmpty())
        return;
    // Marked before publishing, so a call made while the event is being handled finds the toast
    // already shown.
    health->notePlaceToastShown();
    const QString address = device_switch::trimmed(current.ip);
    m_steps.publish(DeviceReconnectedEvent{
        .label = label,
        .confirmedOnline = awake,
        .address = address.isEmpty() ? sw->request.ip : address,
    });
}

} // namespace orvia

#include "moc_device_location_switch.cpp"
