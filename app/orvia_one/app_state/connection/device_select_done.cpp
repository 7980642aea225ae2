/*
 * Carries out a change of streamer as a chain of coroutines that share one DeviceSwitch record.
 * Requests queue in run(), so one is worked on at a time; runExclusive() drops those that would
 * change nothing and sends the rest down the location path or the manual one. The manual path
 * connects, probes, may retry over the other scheme, and then ends by what the health monitor
 * reports: asleep, healthy or failing. As the object may be destroyed during a wait, a QPointer is
 * checked before members are used again. Failures of side jobs such as resets and stores are
 * logged and do not stop the switch.
 */
#include "orvia_one/app_state/connection/device_select_done.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_connect_calls.h"
#include "orvia_one/app_state/connection/device_location_switch.h"
#include "orvia_one/app_state/connection/device_secrets_hold.h"
#include "orvia_one/app_state/connection/device_switch_follow_up.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_steps.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/shell_branches.h"

#include <exception>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

DeviceSwitchHealth::~DeviceSwitchHealth() = default;

namespace {
namespace ORVIA_UNIT {

using Step = DeviceSwitchStep<DeviceSelectDone>;

// Used for both sides of the comparison in saveRecentDeviceIfChanged() and for the stored value,
// so the two addresses are always in the same form.
QString recentAddressOf(const DeviceConnection &connection)
{
    const QString display
        = device_switch::trimmed(DeviceConnection::softApDisplayIp(connection.ip));
    return display.isEmpty() ? device_switch::trimmed(connection.ip) : display;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> invalidateCachesOnDeviceSwitch(DeviceSwitchCaches caches)
{
    // The library-folder cache and the home feed caches are cleared by their owners once they
    // exist; of the previous account there is the maker-account session.
    if (caches.clearLocalSession) {
        // The exception is kept and logged instead of passed on, so that dropSession below still
        // runs after a failed clear.
        std::exception_ptr failure;
        try {
            co_await caches.clearLocalSession();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            logCaught(u"DeviceSelectDone.clearLocalSession"_s, failure);
    }
    if (caches.dropSession)
        caches.dropSession();
}

// The parts are built from the member m_inputs, not from the parameter, which has been moved from
// by then. The declaration order in the class therefore matters: m_inputs, m_steps, m_followUp,
// m_location.
DeviceSelectDone::DeviceSelectDone(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_steps(std::make_unique<DeviceSwitchSteps>(m_inputs))
    , m_followUp(std::make_unique<DeviceSwitchFollowUp>(m_inputs, *m_steps))
    , m_location(std::make_unique<DeviceLocationSwitch>(m_inputs, *m_steps, *m_followUp))
{ }

DeviceSelectDone::~DeviceSelectDone()
{
    // Waiters must not hang on a switch that will never hand over.
    for (const Completer<> &waiter : std::as_const(m_waiting))
        waiter.safeComplete();
}

QCoro::Task<> DeviceSelectDone::run(DeviceSwitchRequest request)
{
    QPointer self(this);
    // One switch at a time: a second one interleaved with the first would connect, probe and
    // reset the screens in between the first one's steps.
    if (m_running) {
        // Example: B and C arrive while A runs and queue as B, C. When A ends it wakes B with
        // m_running still true, so a D arriving at that moment queues behind C and cannot slip in
        // ahead.
        Completer<> turn;
        m_waiting.push_back(turn);
        co_await turn.future();
        if (!self)
            co_return;
    }
    m_running = true;
    // Held back until the turn has been passed on; thrown straight away it would leave m_running
    // set and the waiting switches stuck.
    std::exception_ptr failure;
    try {
        co_await runExclusive(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (m_waiting.empty()) {
            m_running = false;
        } else {
            // The turn passes straight on; m_running stays set for the next one.
            const Completer<> next = m_waiting.front();
            m_waiting.pop_front();
            next.safeComplete();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> DeviceSelectDone::runExclusive(DeviceSwitchRequest request)
{
    QPointer self(this);
    request.ip = request.ip.trimmed();
    if (request.ip.isEmpty() || !m_inputs.connection || !m_inputs.health)
        co_return;

    // Read only once the turn has come, so a request that waited is compared with what the
    // previous switch left behind. It also serves at the end to tell which streamer was left.
    const DeviceConnection before = m_inputs.connection->connection();
    const bool sameAddress = device_switch::trimmed(before.ip) == request.ip;
    const bool sameHttps = before.useHttps == request.useHttps;
    const bool sameApi = before.apiVersion.value_or(0) == request.apiVersion.value_or(0);
    // With a health error the same streamer goes through the whole switch again, which makes
    // re-selecting it a retry. A missing API version counts as 0 here, whereas an unset useHttps
    // does not equal false.
    if (sameAddress && sameHttps && sameApi
        && m_inputs.health->state().errorKind() == DeviceErrorKind::None)
        co_return;

    if (!request.locationAuto)
        co_await awaitBusyClear();
    if (!self)
        co_return;

    auto sw = std::make_shared<DeviceSwitch>();
    sw->request = std::move(request);
    sw->before = before;
    // Starts as the requested scheme; manualProbe() reads it to work out the other one.
    sw->httpsInUse = sw->request.useHttps;
    if (sw->request.locationAuto)
        co_await m_location->runLocationAuto(sw, false);
    else
        co_await runManual(sw);
    if (!self)
        co_return;
    // The connection itself is compared, not a success flag, so both paths end in the same check.
    const DeviceConnection after = m_inputs.connection->connection();
    co_await saveRecentDeviceIfChanged(before, after);
}

QCoro::Task<> DeviceSelectDone::awaitBusyClear()
{
    BusyController *busy = m_inputs.busy;
    if (!busy || busy->activeCount() < 1)
        co_return;
    device_switch::trace(u"[DeviceSelectDone] wait busy clear"_s);
    // The listener and the timer hold the same completer, and whichever comes first decides: true
    // when the active count drops below 1, false after BusyWaitLimit (20 s). A time-out does not
    // cancel the switch, it goes on regardless.
    Completer<bool> cleared;
    const QMetaObject::Connection listening
        = connect(busy, &BusyController::changed, this, [busy, cleared] {
              if (busy->activeCount() < 1)
                  cleared.safeComplete(true);
          });
    const TimerHandle limit = m_inputs.clock.singleShot(
        BusyWaitLimit, this, [cleared] { cleared.safeComplete(false); });
    const bool clearedInTime = co_await cleared.future();
    disconnect(listening);
    if (!clearedInTime)
        device_switch::trace(u"[DeviceSelectDone] busy wait timeout — proceed"_s);
}

QCoro::Task<> DeviceSelectDone::runManual(SwitchPtr sw)
{
    device_switch::trace(u"[DeviceSelectDone] manual start ip="_s + sw->request.ip);
    sw->previousId = device_switch::trimmed(sw->before.deviceId);
    // The user chose this streamer: what the app held back from it may go to it again.
    if (m_inputs.secretsHold)
        m_inputs.secretsHold->release(sw->request.deviceId.value_or(QString()));
    // manualInGate() is the work done while polling is paused; restartHealthAfterManual() is
    // handed over as the callback for afterwards.
    QCoro::Task<> paused
        = m_steps->runPollingPaused(ORVIA_UNIT::Step{this, &DeviceSelectDone::manualInGate, sw},
            std::bind_front(&DeviceSelectDone::restartHealthAfterManual, this, sw));
    co_await std::move(paused);
}

void DeviceSelectDone::restartHealthAfterManual(const SwitchPtr &sw)
{
    // Released a second time, by the id of the connection now in place: the request may have come
    // without a device id, in which case the release in runManual() had nothing to go by.
    if (m_inputs.secretsHold && m_inputs.connection)
        m_inputs.secretsHold->release(
            m_inputs.connection->connection().deviceId.value_or(QString()));
    if (m_inputs.syncMusicPlayType)
        m_inputs.syncMusicPlayType();
    const DeviceHealthState health = m_inputs.health->state();
    // keepGate is true for a state without an error and for one not checked yet; only a checked
    // state with an error makes it false.
    m_inputs.health->add(DeviceHealthStartEvent{
        .completer = std::nullopt,
        .keepGate = health.errorKind() == DeviceErrorKind::None || !health.checked,
        .fast = false,
        .skipLocationGate = true,
        .preserveFailure = false,
        .autoWake = false,
    });
    device_switch::trace(u"[DeviceSelectDone] manual done ip="_s + sw->request.ip);
}

QCoro::Task<> DeviceSelectDone::manualInGate(SwitchPtr sw)
{
    QPointer self(this);
    // The clients are reset before the connect, so the new streamer is not approached through the
    // old ones.
    co_await resetNetworkClients();
    if (!self)
        co_return;
    if (m_inputs.busy) {
        auto body = m_inputs.busy->run(ORVIA_UNIT::Step{this, &DeviceSelectDone::manualBody, sw},
            BusyRunOptions{.block = true, .immediateHide = true});
        co_await std::move(body);
    } else {
        co_await manualBody(sw);
    }
    if (!self)
        co_return;
    const DeviceErrorKind kind = m_inputs.health->state().errorKind();
    // Sleep is not counted as a failure. This branch only traces: the switch is not rolled back,
    // and the chosen streamer stays selected for another try.
    if (sw->probeTimedOut || (kind != DeviceErrorKind::None && kind != DeviceErrorKind::Sleep)) {
        device_switch::trace(u"[DeviceSelectDone] manual connect failed ("_s
            + (sw->probeTimedOut ? u"probe-timeout"_s : deviceErrorKindName(kind))
            + u") — stay for retry"_s);
    }
}

QCoro::Task<> DeviceSelectDone::resetNetworkClients()
{
    if (!m_inputs.network)
        co_return;
    std::exception_ptr failure;
    try {
        co_await m_inputs.network->resetNetworkClients();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.resetNetworkClients"_s, failure);
}

// Each phase can end the switch. A refused connect returns before the started event is published
// here, and a false from manualProbe() skips manualFinish() and with it the reset to home.
QCoro::Task<> DeviceSelectDone::manualBody(SwitchPtr sw)
{
    QPointer self(this);
    const bool connected = co_await manualConnect(sw);
    if (!self || !connected)
        co_return;
    const QString tag = u"manual"_s;
    co_await m_steps->noteSwitchedDevice(sw, tag);
    if (!self)
        co_return;
    m_steps->publish(DeviceSwitchStartedEvent{.sameDevice = sw->sameDevice});
    const bool probed = co_await manualProbe(sw);
    if (!self || !probed)
        co_return;
    co_await manualFinish(sw);
}

QCoro::Task<bool> DeviceSelectDone::manualConnect(SwitchPtr sw)
{
    QPointer self(this);
    // Monitoring stops before the connection is replaced; when the connect is refused,
    // markFailed() below gives the monitor its result instead.
    m_inputs.health->stop();
    device_switch::trace(u"[DeviceSelectDone] status check"_s);
    const bool connected = co_await m_steps->connectWith(sw, sw->request.useHttps, true, true);
    if (!self)
        co_return false;
    if (!connected) {
        device_switch::trace(u"[DeviceSelectDone] connect failed → mark offline"_s);
        m_inputs.health->markFailed();
    }
    co_return connected;
}

// True means that manualFinish() should go on and show the outcome, which may well be a time-out
// or an offline streamer. False is left for a refused reconnect over the other scheme, already
// marked as failed, or for this object being gone.
QCoro::Task<bool> DeviceSelectDone::manualProbe(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    const bool answered = co_await m_steps->awaitHealthProbe(ManualProbeLimit);
    if (!self)
        co_return false;
    sw->probeTimedOut = !answered;

    // An older streamer may serve its control API over the other scheme than its record says.
    const DeviceHealthStatus status = health->state().status;
    // The other scheme is tried only after an answer in time that says Offline or Degraded, and
    // only below SteadyFirmwareApiVersion, with a missing version counted as 0. A time-out goes
    // straight to manualFinish().
    if (!answered
        || (status != DeviceHealthStatus::Offline && status != DeviceHealthStatus::Degraded)
        || sw->request.apiVersion.value_or(0) >= SteadyFirmwareApiVersion)
        co_return true;
    // An unset scheme counts as plain http, so unset or false gives https, which needs no further
    // check, and true gives http, which has to pass mayGiveUpHttps().
    const bool flipped = !sw->httpsInUse.value_or(false);
    // Giving up https is only for a streamer that https does not reach; one whose certificate
    // failed to verify stays on https, or anyone on the path could answer in its place over
    // plain http.
    const bool allowed = flipped || co_await mayGiveUpHttps(sw->request.ip);
    if (!self)
        co_return false;
    // The result of the first probe stands and is shown by manualFinish().
    if (!allowed)
        co_return true;
    health->stop();
    const bool reconnected = co_await m_steps->connectWith(sw, flipped, true, true);
    if (!self)
        co_return false;
    if (!reconnected) {
        device_switch::trace(u"[DeviceSelectDone] https flip connect failed"_s);
        health->markFailed();
        co_return false;
    }
    // The second probe has its own 5 s and its result replaces the first, so the two probes can
    // take up to 10 s together, connects and https check not included.
    const bool answeredAgain = co_await m_steps->awaitHealthProbe(ManualProbeLimit);
    if (!self)
        co_return false;
    sw->probeTimedOut = !answeredAgain;
    co_return true;
}

QCoro::Task<> DeviceSelectDone::manualFinish(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    const DeviceHealthState state = health->state();
    DeviceErrorKind kind = state.errorKind();
    // The monitor's preference for the sleep overlay outranks the error kind in its state, so a
    // streamer reported as failing can still be handled as asleep.
    if (state.status == DeviceHealthStatus::Sleep || health->preferSleepOverlay())
        kind = DeviceErrorKind::Sleep;

    // A timed-out probe skips this branch and the healthy one whatever the state says, and ends in
    // the last part below.
    if (!sw->probeTimedOut && kind == DeviceErrorKind::Sleep) {
        device_switch::trace(u"[DeviceSelectDone] manual sleep → overlay first, sync bg"_s);
        if (state.status != DeviceHealthStatus::Sleep)
            health->ensureSleep();
        if (!sw->sameDevice)
            m_steps->publish(BottomTabOrderResetEvent{});
        resetToHome(sw->request.router);
        // Detached, so the switch ends without waiting for the account sync of a sleeping
        // streamer.
        detach(m_followUp->kickBackgroundAccountSync(sw->request.ip, state.connectIp),
            u"DeviceSelectDone.backgroundSync"_s);
        co_return;
    }
    if (!sw->probeTimedOut && kind == DeviceErrorKind::None) {
        health->stop();
        if (!sw->sameDevice)
            m_steps->publish(BottomTabOrderResetEvent{});
        device_switch::trace(u"[DeviceSelectDone] go home + sync (busy)"_s);
        resetToHome(sw->request.router);
        // homeWork() runs the same way with or without the registry; only the busy hold around it
        // is missing when there is none.
        if (m_inputs.suppression) {
            auto work = m_inputs.suppression->allowBusyWhile(
                ORVIA_UNIT::Step{this, &DeviceSelectDone::homeWork, sw});
            co_await std::move(work);
        } else {
            co_await homeWork(sw);
        }
        if (!self)
            co_return;
        if (m_inputs.tracker)
            m_inputs.tracker->clearShown();
        co_return;
    }
    device_switch::trace(u"[DeviceSelectDone] manual health="_s
        + (sw->probeTimedOut ? u"probe-timeout"_s : deviceErrorKindName(kind))
        + u" → leave stacks for overlay"_s);
    if (!sw->sameDevice)
        m_steps->publish(BottomTabOrderResetEvent{});
    resetToHome(sw->request.router);
    // No account sync is requested on this path, unlike the sleeping and healthy ones; the change
    // of streamer is announced directly, with resync off.
    m_steps->publish(
        DeviceChangedEvent{.sameDevice = sw->sameDevice, .switched = true, .resync = false});
}

// Only Unreachable permits plain http. A missing client leaves the question open and is answered
// with no, as are a rejected certificate and an https that answers.
QCoro::Task<bool> DeviceSelectDone::mayGiveUpHttps(QString address)
{
    const std::shared_ptr<HttpClient> client
        = m_inputs.network ? m_inputs.network->client() : nullptr;
    if (!client) {
        device_switch::trace(u"[DeviceSelectDone] https kept: reachability unknown"_s);
        co_return false;
    }
    const auto reach
        = co_await device_connect::checkHttpsReach(client, std::move(address), HttpsCheckLimit);
    switch (reach) {
    case device_connect::HttpsReach::Unreachable:
        co_return true;
    case device_connect::HttpsReach::TlsRejected:
        device_switch::trace(u"[DeviceSelectDone] https kept: certificate did not verify"_s);
        co_return false;
    case device_connect::HttpsReach::Answered:
        device_switch::trace(u"[DeviceSelectDone] https kept: https answers"_s);
        co_return false;
    }
    co_return false;
}

void DeviceSelectDone::resetToHome(const QPointer<PlayerAwareGoRouter> &router)
{
    // The handed-in reset starts the new device session itself, hence no bumpSession() here. It is
    // used only while the router exists; without one, bumping the session is all that happens.
    if (m_stackReset && router) {
        m_stackReset();
        return;
    }
    if (!router) {
        m_steps->bumpSession();
        return;
    }
    // Every branch but home back to its root, a fresh device session, then home, unless the
    // device error page is up (it leaves by itself once the streamer answers).
    for (int branch = ShellBranchIndex::Home + 1; branch < ShellBranchCount; ++branch) {
        PageStackNavigator *stack = router->branchNavigator(branch);
        if (stack && stack->canPop())
            stack->popToFirst();
    }
    m_steps->bumpSession();
    // The query is cut off before comparing: "/device_error?a=1" becomes "/device_error" and is
    // left in place.
    const QString path = router->location().section(u'?', 0, 0);
    if (path != u"/device_error"_s && path != shellBranchRootPath(ShellBranchIndex::Home))
        router->go(shellBranchRootPath(ShellBranchIndex::Home));
}

QCoro::Task<> DeviceSelectDone::homeWork(SwitchPtr sw)
{
    // Without a completer nobody here waits for the sync; the wait below is just for the home
    // screen to be painted.
    m_steps->publish(HomeAccountSyncRequestedEvent{
        .forceDeviceChanged = true,
        .sameDevice = sw->sameDevice,
        .completer = std::nullopt,
        .prefetchedMenu = std::nullopt,
    });
    co_await m_followUp->waitHomePainted();
}

QCoro::Task<> DeviceSelectDone::saveRecentDeviceIfChanged(
    DeviceConnection before, DeviceConnection after)
{
    if (!before.isConnected())
        co_return;
    const QString previousId = device_switch::trimmed(before.deviceId);
    const QString previousAddress = ORVIA_UNIT::recentAddressOf(before);
    if (previousId.isEmpty() && previousAddress.isEmpty())
        co_return;
    const QString nextId = device_switch::trimmed(after.deviceId);
    const QString nextAddress = ORVIA_UNIT::recentAddressOf(after);
    // Ids decide when both are known, so the same streamer at a new address is no change. If
    // either id is missing the addresses are compared instead.
    const bool changed = (!previousId.isEmpty() && !nextId.isEmpty())
        ? previousId != nextId
        : previousAddress != nextAddress;
    if (!changed)
        co_return;
    std::exception_ptr failure;
    try {
        // What is stored is the streamer just left, not the new one.
        co_await m_inputs.recentDevice.setDevice(previousId, previousAddress);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.recentDevice"_s, failure);
}

} // namespace orvia

#include "moc_device_select_done.cpp"
