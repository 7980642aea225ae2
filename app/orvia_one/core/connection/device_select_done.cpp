/*
 * Carries the app from one streamer to another. run() lets one switch through at a time;
 * runExclusive() drops a request that changes nothing and picks either the manual path, with the
 * busy overlay and a return to home, or the automatic location path. Both connect through the
 * connection state holder, compare streamer ids, probe the health controller and then publish
 * events about the outcome. A shared Switch record carries the findings from step to step.
 * Coroutines that use members after a wait first check a QPointer, since the object may be deleted
 * meanwhile.
 */
#include "orvia_one/core/connection/device_select_done.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/core/connection/await_within.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/connection/device_connect_calls.h"
#include "orvia_one/core/connection/device_secrets_hold.h"
#include "orvia_one/core/connection/device_session_controller.h"
#include "orvia_one/core/connection/device_switch_health.h"
#include "orvia_one/core/connection/device_switch_quiet_gate.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/overlay/device_error_overlay_tracker.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/core/util/phone_lan_ip.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/shell_branches.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

DeviceSwitchHealth::~DeviceSwitchHealth() = default;

// The working values of one switch.
struct DeviceSelectDone::Switch
{
    DeviceSwitchRequest request;
    // The connection before the switch.
    DeviceConnection before;
    // Taken from the old connection ahead of connecting, which may replace it; empty when the id
    // is unknown. noteSwitchedDevice() compares it with the new id.
    QString previousId;
    // Scheme of the latest connect attempt, updated by connectWith(). When it is unset,
    // manualProbe() treats it as plain http.
    std::optional<bool> httpsInUse;
    // True when the latest manual probe gave no answer in time. The health state is then no result
    // of that probe, so manualFinish() tests this flag along with the error kind.
    bool probeTimedOut = false;
    // True only when both ids are known and equal; it decides whether the caches and the tab order
    // are reset.
    bool sameDevice = false;
    // Location path only: the health controller was already reconnecting when the switch began.
    // The started, changed and tab-order events are then held back, and a reconnect notice is
    // published if the streamer is reached.
    bool holdUi = false;
    // The location path's second attempt, at the streamer's other address.
    bool macCheck = false;
};

namespace {
namespace ORVIA_UNIT {

// The switch's traces are debug lines of the connection's area.
void trace(const QString &line)
{
    Logging::d(LogArea::Connection, line);
}

// An unset value and a blank one both come out empty, so callers need to test isEmpty() only.
QString trimmed(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

QString flagText(bool flag)
{
    return flag ? u"true"_s : u"false"_s;
}

QString failureText(std::exception_ptr failure)
{
    return ErrorValue::fromException(std::move(failure)).message;
}

// The request for another run at `target`, each field falling back to the requested one.
DeviceSwitchRequest requestAt(const DeviceConnection &target, const DeviceSwitchRequest &requested)
{
    // Starting from a full copy carries over the fields not listed here, such as locationAuto and
    // the router. The address has no fallback: it is taken from target as it is, so the caller
    // must pass one that is not blank, as otherLocationAddress() does.
    DeviceSwitchRequest next = requested;
    next.ip = trimmed(target.ip);
    next.deviceId = target.deviceId ? target.deviceId : requested.deviceId;
    next.name = target.name ? target.name : requested.name;
    next.type = target.type ? target.type : requested.type;
    next.version = target.version ? target.version : requested.version;
    next.useHttps = target.useHttps ? target.useHttps : requested.useHttps;
    next.apiVersion = target.apiVersion ? target.apiVersion : requested.apiVersion;
    next.orviaToken = target.orviaToken ? target.orviaToken : requested.orviaToken;
    return next;
}

QString recentAddressOf(const DeviceConnection &connection)
{
    // Uses the display form of a soft-AP address where there is one, so that
    // saveRecentDeviceIfChanged() compares both addresses in the same form.
    const QString display = trimmed(DeviceConnection::softApDisplayIp(connection.ip));
    return display.isEmpty() ? trimmed(connection.ip) : display;
}

// Gives nullopt for an address that is not a usable LAN IPv4 address or that equals the streamer's
// own, so that announcementAddress() can turn to its next source.
std::optional<QString> usableOwnAddress(const QString &candidate, const QString &streamerAddress)
{
    const QString normalised = normalizePhoneLanIp(candidate);
    if (!isUsablePhoneLanIpv4(normalised) || normalised == streamerAddress.trimmed())
        return std::nullopt;
    return normalised;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> invalidateCachesOnDeviceSwitch(DeviceSwitchCaches caches)
{
    // The library-folder cache and the home feed caches are cleared by their owners once they
    // exist; of the previous account there is the maker-account session.
    if (caches.clearLocalSession) {
        // A failure is logged and goes no further, so dropSession() below still runs.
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

DeviceSelectDone::DeviceSelectDone(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

DeviceSelectDone::~DeviceSelectDone()
{
    // Waiters must not hang on a switch that will never hand over.
    for (const Completer<> &waiter : std::as_const(m_waiting))
        waiter.safeComplete();
}

Clock &DeviceSelectDone::clock() const
{
    return m_inputs.clock;
}

template<typename Event>
void DeviceSelectDone::publish(Event event)
{
    // Without an event controller the event is dropped and the switch goes on.
    if (m_inputs.events)
        m_inputs.events->publish(std::move(event));
}

void DeviceSelectDone::bumpSession()
{
    if (m_inputs.session)
        m_inputs.session->bump();
}

QCoro::Task<> DeviceSelectDone::run(DeviceSwitchRequest request)
{
    QPointer self(this);
    // One switch at a time: a second one interleaved with the first would connect, probe and
    // reset the screens in between the first one's steps.
    if (m_running) {
        // Waiters get their turn in the order they came. m_running is still true when the turn
        // arrives, so a request that comes in between queues up instead of slipping ahead.
        Completer<> turn;
        m_waiting.push_back(turn);
        co_await turn.future();
        if (!self)
            co_return;
    }
    m_running = true;
    // Kept until the turn has been passed on. If the exception left at once, m_running would stay
    // set and later requests would wait for ever; the caller gets it at the end.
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

    // Read before anything connects: it is the reference for the same-streamer test and for the
    // recent device saved at the end.
    const DeviceConnection before = m_inputs.connection->connection();
    const bool sameAddress = ORVIA_UNIT::trimmed(before.ip) == request.ip;
    // This compares optionals, so an unset flag differs from one set to false. The API version
    // below is looser: unset and 0 count as equal.
    const bool sameHttps = before.useHttps == request.useHttps;
    const bool sameApi = before.apiVersion.value_or(0) == request.apiVersion.value_or(0);
    // Choosing the current streamer again does nothing only while health shows no error. With an
    // error the same request runs in full, as a retry.
    if (sameAddress && sameHttps && sameApi
        && m_inputs.health->state().errorKind() == DeviceErrorKind::None)
        co_return;

    // Only the manual path uses the busy controller itself, so only that path waits for earlier
    // busy work to end.
    if (!request.locationAuto)
        co_await awaitBusyClear();
    if (!self)
        co_return;

    auto sw = std::make_shared<Switch>();
    sw->request = std::move(request);
    sw->before = before;
    sw->httpsInUse = sw->request.useHttps;
    if (sw->request.locationAuto)
        co_await runLocationAuto(sw, false);
    else
        co_await runManual(sw);
    if (!self)
        co_return;
    // Read whatever the outcome was: what counts for the recent device is whether the connection
    // now names another streamer.
    const DeviceConnection after = m_inputs.connection->connection();
    co_await saveRecentDeviceIfChanged(before, after);
}

QCoro::Task<> DeviceSelectDone::awaitBusyClear()
{
    BusyController *busy = m_inputs.busy;
    if (!busy || busy->activeCount() < 1)
        co_return;
    ORVIA_UNIT::trace(u"[DeviceSelectDone] wait busy clear"_s);
    // Completed by whichever comes first: the active count falling below 1 gives true, the time
    // limit gives false. The switch goes on in both cases, so a busy task that does not end delays
    // it by BusyWaitLimit and no more.
    Completer<bool> cleared;
    const QMetaObject::Connection listening
        = connect(busy, &BusyController::changed, this, [busy, cleared] {
              if (busy->activeCount() < 1)
                  cleared.safeComplete(true);
          });
    const TimerHandle limit
        = clock().singleShot(BusyWaitLimit, this, [cleared] { cleared.safeComplete(false); });
    const bool clearedInTime = co_await cleared.future();
    // The connection has this as its context object, so without the disconnect it would go on
    // reacting to later busy changes.
    disconnect(listening);
    if (!clearedInTime)
        ORVIA_UNIT::trace(u"[DeviceSelectDone] busy wait timeout — proceed"_s);
}

// Runs one path between the polling pause and resume events. The body runs inside the quiet gate;
// done runs after the gate has finished and before polling resumes. A failure in either still
// publishes the resume event, since polling would otherwise be left paused, and is then passed on
// to the caller.
QCoro::Task<> DeviceSelectDone::runPollingPaused(Step body, AfterGate done)
{
    QPointer self(this);
    publish(DevicePollingPauseEvent{});
    std::exception_ptr failure;
    try {
        QCoro::Task<> gated = DeviceSwitchQuietGate::run(body);
        co_await std::move(gated);
        if (self)
            (this->*done)(body.sw);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        publish(DevicePollingResumeEvent{});
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> DeviceSelectDone::runManual(SwitchPtr sw)
{
    ORVIA_UNIT::trace(u"[DeviceSelectDone] manual start ip="_s + sw->request.ip);
    sw->previousId = ORVIA_UNIT::trimmed(sw->before.deviceId);
    // The user chose this streamer: what the app held back from it may go to it again.
    if (m_inputs.secretsHold)
        m_inputs.secretsHold->release(sw->request.deviceId.value_or(QString()));
    QCoro::Task<> paused = runPollingPaused(Step{this, &DeviceSelectDone::manualInGate, sw},
        &DeviceSelectDone::restartHealthAfterManual);
    co_await std::move(paused);
}

// Runs after the gate unless the body threw, so also after a failed connect, and starts the health
// check that the manual path stopped. The hold is released a second time because the request may
// have carried no device id, while the connection may know it by now.
void DeviceSelectDone::restartHealthAfterManual(const SwitchPtr &sw)
{
    if (m_inputs.secretsHold && m_inputs.connection)
        m_inputs.secretsHold->release(
            m_inputs.connection->connection().deviceId.value_or(QString()));
    // keepGate is false only when a completed check found an error. No error gives true, and so
    // does an error in a state not yet checked.
    const DeviceHealthState health = m_inputs.health->state();
    m_inputs.health->add(DeviceHealthStartEvent{
        .completer = std::nullopt,
        .keepGate = health.errorKind() == DeviceErrorKind::None || !health.checked,
        .fast = false,
        .skipLocationGate = true,
        .preserveFailure = false,
        .autoWake = false,
    });
    ORVIA_UNIT::trace(u"[DeviceSelectDone] manual done ip="_s + sw->request.ip);
}

// Resets the network clients first, then runs manualBody() under the busy controller if there is
// one. A failed connect or probe is only traced here, and Sleep is not counted as a failure.
QCoro::Task<> DeviceSelectDone::manualInGate(SwitchPtr sw)
{
    QPointer self(this);
    co_await resetNetworkClients();
    if (!self)
        co_return;
    if (m_inputs.busy) {
        auto body = m_inputs.busy->run(Step{this, &DeviceSelectDone::manualBody, sw},
            BusyRunOptions{.block = true, .immediateHide = true});
        co_await std::move(body);
    } else {
        co_await manualBody(sw);
    }
    if (!self)
        co_return;
    const DeviceErrorKind kind = m_inputs.health->state().errorKind();
    if (sw->probeTimedOut || (kind != DeviceErrorKind::None && kind != DeviceErrorKind::Sleep)) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] manual connect failed ("_s
            + (sw->probeTimedOut ? u"probe-timeout"_s : deviceErrorKindName(kind))
            + u") — stay for retry"_s);
    }
}

QCoro::Task<> DeviceSelectDone::resetNetworkClients()
{
    if (!m_inputs.resetNetworkClients)
        co_return;
    // Best effort: a failed reset is logged and the switch continues.
    std::exception_ptr failure;
    try {
        co_await m_inputs.resetNetworkClients();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.resetNetworkClients"_s, failure);
}

// Runs the manual steps in order, and a false from one of them ends the switch there. After a
// failed connect no started event is published and the page stacks stay as they are, so the user
// can retry from the same place.
QCoro::Task<> DeviceSelectDone::manualBody(SwitchPtr sw)
{
    QPointer self(this);
    const bool connected = co_await manualConnect(sw);
    if (!self || !connected)
        co_return;
    const QString tag = u"manual"_s;
    co_await noteSwitchedDevice(sw, tag);
    if (!self)
        co_return;
    // Published after noteSwitchedDevice() because the event carries sameDevice, which is settled
    // there.
    publish(DeviceSwitchStartedEvent{.sameDevice = sw->sameDevice});
    const bool probed = co_await manualProbe(sw);
    if (!self || !probed)
        co_return;
    co_await manualFinish(sw);
}

QCoro::Task<bool> DeviceSelectDone::manualConnect(SwitchPtr sw)
{
    QPointer self(this);
    // The health check stays stopped while the address changes; awaitHealthProbe() starts it again
    // for the new one.
    m_inputs.health->stop();
    ORVIA_UNIT::trace(u"[DeviceSelectDone] status check"_s);
    const bool connected = co_await connectWith(sw, sw->request.useHttps, true, true);
    if (!self)
        co_return false;
    if (!connected) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] connect failed → mark offline"_s);
        // The health check is stopped at this point, so the failure is set by hand.
        m_inputs.health->markFailed();
    }
    co_return connected;
}

QCoro::Task<QString> DeviceSelectDone::noteSwitchedDevice(SwitchPtr sw, QString tag)
{
    QPointer self(this);
    const QString connectedId = ORVIA_UNIT::trimmed(m_inputs.connection->connection().deviceId);
    // The id the connection holds after connecting is preferred; the requested id stands in when
    // it has none.
    const QString nextId
        = connectedId.isEmpty() ? ORVIA_UNIT::trimmed(sw->request.deviceId) : connectedId;
    // Unknown ids do not count as equal: "A1" and "A1" give true, but an empty id against "A1", or
    // two empty ones, give false. In doubt the streamer is taken for another one and the caches
    // are cleared.
    sw->sameDevice = !sw->previousId.isEmpty() && !nextId.isEmpty() && sw->previousId == nextId;
    if (sw->sameDevice)
        co_return nextId;
    co_await runCacheInvalidation();
    if (!self)
        co_return nextId;
    ORVIA_UNIT::trace(u"[DeviceSelectDone] "_s + tag + u" drop stale account prev="_s
        + sw->previousId + u" next="_s + nextId);
    co_return nextId;
}

// False ends the switch here: the object is gone, or the reconnect over the other scheme failed.
// True leaves the verdict to manualFinish(), even after a timeout, which is recorded in
// probeTimedOut.
QCoro::Task<bool> DeviceSelectDone::manualProbe(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    const bool answered = co_await awaitHealthProbe(ManualProbeLimit);
    if (!self)
        co_return false;
    sw->probeTimedOut = !answered;

    // An older streamer may serve its control API over the other scheme than its record says.
    const DeviceHealthStatus status = health->state().status;
    // The other scheme is considered only after an answered probe that found the streamer Offline
    // or Degraded, and only below SteadyFirmwareApiVersion. A missing API version counts as 0.
    if (!answered
        || (status != DeviceHealthStatus::Offline && status != DeviceHealthStatus::Degraded)
        || sw->request.apiVersion.value_or(0) >= SteadyFirmwareApiVersion)
        co_return true;
    // An unset or false flag gives https next, which needs no permission. A true one gives plain
    // http, which mayGiveUpHttps() must allow first.
    const bool flipped = !sw->httpsInUse.value_or(false);
    // Giving up https is only for a streamer that https does not reach; one whose certificate
    // failed to verify stays on https, or anyone on the path could answer in its place over
    // plain http.
    const bool allowed = flipped || co_await mayGiveUpHttps(sw->request.ip);
    if (!self)
        co_return false;
    // A refused change of scheme is no failure of this step: manualFinish() works with the result
    // of the first probe.
    if (!allowed)
        co_return true;
    health->stop();
    const bool reconnected = co_await connectWith(sw, flipped, true, true);
    if (!self)
        co_return false;
    if (!reconnected) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] https flip connect failed"_s);
        health->markFailed();
        co_return false;
    }
    const bool answeredAgain = co_await awaitHealthProbe(ManualProbeLimit);
    if (!self)
        co_return false;
    // The scheme is changed once at most; the second probe's outcome replaces the first one's.
    sw->probeTimedOut = !answeredAgain;
    co_return true;
}

// Picks one of three endings from the health state: asleep, reachable without error, or failed.
// All of them return to home and reset the tab order for another streamer; they differ in how the
// account sync runs and in which events follow.
QCoro::Task<> DeviceSelectDone::manualFinish(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    const DeviceHealthState state = health->state();
    DeviceErrorKind kind = state.errorKind();
    // The Sleep status or the controller's own preference overrides the reported kind, so a
    // sleeping streamer that also shows another error still gets the sleep ending.
    if (state.status == DeviceHealthStatus::Sleep || health->preferSleepOverlay())
        kind = DeviceErrorKind::Sleep;

    if (!sw->probeTimedOut && kind == DeviceErrorKind::Sleep) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] manual sleep → overlay first, sync bg"_s);
        if (state.status != DeviceHealthStatus::Sleep)
            health->ensureSleep();
        if (!sw->sameDevice)
            publish(BottomTabOrderResetEvent{});
        resetToHome(sw->request.router);
        // Detached, so that the busy section does not last as long as an account sync with a
        // sleeping streamer.
        detach(kickBackgroundAccountSync(sw->request.ip, state.connectIp),
            u"DeviceSelectDone.backgroundSync"_s);
        co_return;
    }
    if (!sw->probeTimedOut && kind == DeviceErrorKind::None) {
        // Health stays stopped while home loads; restartHealthAfterManual() starts it again after
        // the gate.
        health->stop();
        if (!sw->sameDevice)
            publish(BottomTabOrderResetEvent{});
        ORVIA_UNIT::trace(u"[DeviceSelectDone] go home + sync (busy)"_s);
        resetToHome(sw->request.router);
        if (m_inputs.suppression) {
            auto work
                = m_inputs.suppression->allowBusyWhile(Step{this, &DeviceSelectDone::homeWork, sw});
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
    ORVIA_UNIT::trace(u"[DeviceSelectDone] manual health="_s
        + (sw->probeTimedOut ? u"probe-timeout"_s : deviceErrorKindName(kind))
        + u" → leave stacks for overlay"_s);
    if (!sw->sameDevice)
        publish(BottomTabOrderResetEvent{});
    resetToHome(sw->request.router);
    // The connection already points at the new streamer although it does not answer properly, so
    // listeners are told of the change all the same.
    publish(DeviceChangedEvent{.sameDevice = sw->sameDevice, .switched = true, .resync = false});
}

// Says yes only when https cannot be reached at all. A missing client, a rejected certificate and
// an answer over https all keep https, so an unclear result does not lead to plain http.
QCoro::Task<bool> DeviceSelectDone::mayGiveUpHttps(QString address)
{
    const std::shared_ptr<HttpClient> client = m_inputs.client ? m_inputs.client() : nullptr;
    if (!client) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] https kept: reachability unknown"_s);
        co_return false;
    }
    const auto reach
        = co_await device_connect::checkHttpsReach(client, std::move(address), HttpsCheckLimit);
    switch (reach) {
    case device_connect::HttpsReach::Unreachable:
        co_return true;
    case device_connect::HttpsReach::TlsRejected:
        ORVIA_UNIT::trace(u"[DeviceSelectDone] https kept: certificate did not verify"_s);
        co_return false;
    case device_connect::HttpsReach::Answered:
        ORVIA_UNIT::trace(u"[DeviceSelectDone] https kept: https answers"_s);
        co_return false;
    }
    // Reached only by a value outside the cases above; it keeps https too.
    co_return false;
}

// Sends the request's data to the connection state holder and waits for its reply; true needs a
// reply without an error. With bounded set, no reply within ConnectLimit counts as a failure. The
// location path passes false and waits without a limit of its own.
QCoro::Task<bool> DeviceSelectDone::connectWith(
    SwitchPtr sw, std::optional<bool> useHttps, bool refreshDeviceInfo, bool bounded)
{
    QPointer self(this);
    // Recorded before the wait, so that manualProbe() knows which scheme was tried last.
    sw->httpsInUse = useHttps;
    const DeviceSwitchRequest &request = sw->request;
    ConnectionReply reply;
    m_inputs.connection->add(ConnectionConnectEvent{
        .completer = reply,
        .ip = request.ip,
        .orviaToken = request.orviaToken,
        .name = request.name,
        .type = request.type,
        .version = request.version,
        .deviceId = request.deviceId,
        .useHttps = useHttps,
        .apiVersion = request.apiVersion,
        .refreshDeviceInfo = refreshDeviceInfo,
    });
    QCoro::Task<ResultValue<DeviceConnection>> answer = reply.future();
    if (!bounded) {
        const ResultValue<DeviceConnection> result = co_await std::move(answer);
        co_return !result.error;
    }
    const auto result = co_await awaitWithin(std::move(answer), ConnectLimit, clock());
    if (!self)
        co_return false;
    if (!result) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] connect timeout"_s);
        co_return false;
    }
    co_return !result->error;
}

// True says only that the health controller replied in time, not that the streamer is well. The
// result inside the reply is not examined; callers read health->state() for the verdict.
QCoro::Task<bool> DeviceSelectDone::awaitHealthProbe(std::chrono::milliseconds limit)
{
    QPointer self(this);
    DeviceHealthReply reply;
    m_inputs.health->add(DeviceHealthStartEvent{
        .completer = reply,
        .keepGate = true,
        .fast = true,
        .skipLocationGate = true,
        .preserveFailure = false,
        .autoWake = true,
    });
    QCoro::Task<ResultValue<>> replied = reply.future();
    const auto answer = co_await awaitWithin(std::move(replied), limit, clock());
    if (!self)
        co_return false;
    if (!answer) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] health probe timeout"_s);
        co_return false;
    }
    co_return true;
}

void DeviceSelectDone::resetToHome(const QPointer<PlayerAwareGoRouter> &router)
{
    // m_stackReset, when set, replaces the whole procedure below, including the session bump.
    // Without a router there are no stacks to reset and only the session is bumped.
    if (m_stackReset && router) {
        m_stackReset();
        return;
    }
    if (!router) {
        bumpSession();
        return;
    }
    // Every branch but home back to its root, a fresh device session, then home, unless the
    // device error page is up (it leaves by itself once the streamer answers).
    for (int branch = ShellBranchIndex::Home + 1; branch < ShellBranchCount; ++branch) {
        PageStackNavigator *stack = router->branchNavigator(branch);
        if (stack && stack->canPop())
            stack->popToFirst();
    }
    // Placed after the stacks are popped and before the move to home, so that home is entered with
    // the new session.
    bumpSession();
    // The query is cut off before comparing, so "/device_error?x=1" counts as "/device_error".
    // When home is already shown, no second navigation is made.
    const QString path = router->location().section(u'?', 0, 0);
    if (path != u"/device_error"_s && path != shellBranchRootPath(ShellBranchIndex::Home))
        router->go(shellBranchRootPath(ShellBranchIndex::Home));
}

// The sync is only requested here, without a completer. The wait is for home to be painted, so the
// busy section can end before the sync does.
QCoro::Task<> DeviceSelectDone::homeWork(SwitchPtr sw)
{
    publish(HomeAccountSyncRequestedEvent{
        .forceDeviceChanged = true,
        .sameDevice = sw->sameDevice,
        .completer = std::nullopt,
        .prefetchedMenu = std::nullopt,
    });
    co_await waitHomePainted();
}

QCoro::Task<> DeviceSelectDone::waitHomePainted()
{
    // Without a hook, a zero delay stands in for the wait.
    if (!m_inputs.waitHomePainted) {
        co_await clock().delay(0ms);
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> painted = m_inputs.waitHomePainted();
        // Running into the limit is not an error: the result is ignored and the switch goes on, as
        // it does after a failure, which is logged below.
        co_await awaitWithin(std::move(painted), HomePaintedLimit, clock());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.waitHomePainted"_s, failure);
}

// Announces this computer to the streamer first, so that the sync request can carry the menu from
// its answer; without a menu the sync is requested all the same. The wait for the completer serves
// only to trace a timeout. Failures are traced here and do not reach the detached caller.
QCoro::Task<> DeviceSelectDone::kickBackgroundAccountSync(QString address, QString localAddress)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        const std::optional<Json> menu = co_await fetchConnectedMenu(address, localAddress);
        if (!self)
            co_return;
        Completer<> reply;
        publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true,
            .sameDevice = false,
            .completer = reply,
            .prefetchedMenu = menu,
        });
        QCoro::Task<> synced = reply.future();
        const auto ended = co_await awaitWithin(std::move(synced), AccountSyncLimit, clock());
        if (!ended)
            ORVIA_UNIT::trace(u"[DeviceSelectDone] background sync fail: timeout after 45 s"_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        ORVIA_UNIT::trace(
            u"[DeviceSelectDone] background sync fail: "_s + ORVIA_UNIT::failureText(failure));
}

// Waits for the sync only to report a timeout or a failure. locationReached() detaches it, so the
// switch is not held up.
QCoro::Task<> DeviceSelectDone::waitAccountSync(QCoro::Task<> reply, QString timeoutLine)
{
    std::exception_ptr failure;
    try {
        const auto ended = co_await awaitWithin(std::move(reply), AccountSyncLimit, clock());
        if (!ended)
            ORVIA_UNIT::trace(timeoutLine);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.accountSync"_s, failure);
}

QCoro::Task<std::optional<QString>> DeviceSelectDone::announcementAddress(
    QString streamerAddress, QString localAddress)
{
    // The streamer posts its notifications to the address it is given, so it must be this
    // computer's own: never the placeholder "0.0.0.0" and never the streamer itself.
    if (auto own = ORVIA_UNIT::usableOwnAddress(localAddress, streamerAddress))
        co_return own;
    if (!m_inputs.localAddress)
        co_return std::nullopt;
    // The hook is asked only when the address from the health state was not usable. The streamer's
    // address goes along as the preferred subnet, for a computer with several networks.
    QPointer self(this);
    std::optional<QString> discovered;
    std::exception_ptr failure;
    try {
        const QString preferSubnetOf = streamerAddress.trimmed();
        discovered = co_await m_inputs.localAddress(preferSubnetOf);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.localAddress"_s, failure);
    if (!self || !discovered)
        co_return std::nullopt;
    // The hook's answer has to pass the same test, so a doubtful address ends as nullopt and no
    // announcement is made.
    co_return ORVIA_UNIT::usableOwnAddress(*discovered, streamerAddress);
}

// Posts the announcement and returns the menu items from the reply. Each obstacle gives nullopt:
// no control address or client, no address of this computer, a failure, a timeout, a reply without
// content or an empty menu. Both callers request the account sync even then.
QCoro::Task<std::optional<Json>> DeviceSelectDone::fetchConnectedMenu(
    QString address, QString localAddress)
{
    QPointer self(this);
    const std::optional<QString> base = m_inputs.connection->connection().controlApiBase();
    const std::shared_ptr<HttpClient> client = m_inputs.client ? m_inputs.client() : nullptr;
    if (!base || !client)
        co_return std::nullopt;
    const std::optional<QString> connectIp = co_await announcementAddress(address, localAddress);
    if (!self)
        co_return std::nullopt;
    if (!connectIp) {
        ORVIA_UNIT::trace(u"[menu] device_connected skip: no LAN address of this computer"_s);
        co_return std::nullopt;
    }
    ORVIA_UNIT::trace(u"[menu] POST "_s + *base + u"/device_connected connectIp="_s + *connectIp);
    std::exception_ptr failure;
    // Two layers: an empty outer optional means that AnnounceLimit ran out, an empty inner one
    // that the call ended without a reply to read.
    std::optional<std::optional<Json>> reply;
    try {
        QCoro::Task<std::optional<Json>> announcing = device_connect::registerNotiListener(
            client, *base, *connectIp, device_connect::NotificationPort);
        reply = co_await awaitWithin(std::move(announcing), AnnounceLimit, clock());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ORVIA_UNIT::trace(u"[menu] device_connected fail: "_s + ORVIA_UNIT::failureText(failure));
        co_return std::nullopt;
    }
    if (!reply) {
        ORVIA_UNIT::trace(u"[menu] device_connected fail: timeout after 4 s"_s);
        co_return std::nullopt;
    }
    if (!*reply)
        co_return std::nullopt;
    const Json items = device_connect::menuItemsOf(**reply);
    ORVIA_UNIT::trace(u"[menu] device_connected count="_s + QString::number(items.size())
        + u" menus="_s + device_connect::menuKeysOf(items).join(u','));
    if (items.empty())
        co_return std::nullopt;
    co_return items;
}

// Runs once for the request and at most once more, with macCheck true, from
// locationConnectFailed(). That second run takes place inside the first one's gate, so its pause
// and resume events are nested in the outer pair.
QCoro::Task<> DeviceSelectDone::runLocationAuto(SwitchPtr sw, bool macCheck)
{
    ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto start ip="_s + sw->request.ip
        + u" macCheck="_s + ORVIA_UNIT::flagText(macCheck));
    if (!macCheck)
        m_inputs.health->kickoffSavedLanBonjour();
    // The streamer before the whole switch: a second attempt at another address must not take
    // the first attempt's streamer for the previous one, or a switch to another streamer that
    // succeeds there would count as the same and keep the previous one's screens.
    sw->previousId = ORVIA_UNIT::trimmed(sw->before.deviceId);
    // Read before the switch does anything, because connecting and probing may change the health
    // controller's state.
    sw->holdUi = m_inputs.health->isLocationReconnecting();
    sw->macCheck = macCheck;
    QCoro::Task<> paused = runPollingPaused(
        Step{this, &DeviceSelectDone::locationBody, sw}, &DeviceSelectDone::traceLocationDone);
    co_await std::move(paused);
}

void DeviceSelectDone::traceLocationDone(const SwitchPtr &sw)
{
    ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto done ip="_s + sw->request.ip);
}

QCoro::Task<> DeviceSelectDone::locationBody(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    // Comes before the connect and the probe, so that a sleep mark left from the previous place
    // does not carry over into them.
    if (sw->holdUi)
        health->clearSleepStickyForPlaceSwitch();

    // The result is not looked at: the health probe below decides whether the streamer was
    // reached.
    co_await connectWith(sw, sw->request.useHttps, false, false);
    if (!self)
        co_return;
    const QString tag = u"locationAuto"_s;
    const QString nextId = co_await noteSwitchedDevice(sw, tag);
    if (!self)
        co_return;
    ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto sameDevice="_s
        + ORVIA_UNIT::flagText(sw->sameDevice) + u" holdUi="_s + ORVIA_UNIT::flagText(sw->holdUi)
        + u" prev="_s + sw->previousId + u" next="_s + nextId);
    if (!sw->holdUi)
        publish(DeviceSwitchStartedEvent{.sameDevice = sw->sameDevice});

    const bool answered = co_await awaitHealthProbe(LocationProbeLimit);
    if (!self)
        co_return;
    const DeviceHealthState state = health->state();
    const DeviceHealthStatus status = state.status;
    const DeviceErrorKind kind = state.errorKind();
    // Sleep counts only when the probe answered. After a timeout a leftover Sleep status gives
    // asleep false and connectFail true, so the failure path runs. An answered probe with status
    // Unknown and no sleep error is a failure as well.
    const bool asleep
        = answered && (status == DeviceHealthStatus::Sleep || kind == DeviceErrorKind::Sleep);
    const bool connectFail = !asleep
        && (!answered || kind == DeviceErrorKind::ConnectFail
            || status == DeviceHealthStatus::Offline || status == DeviceHealthStatus::Degraded
            || status == DeviceHealthStatus::Unknown);
    if (connectFail) {
        ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto health="_s
            + (answered ? deviceHealthStatusName(status) + u'/' + deviceErrorKindName(kind)
                        : u"probe-timeout"_s)
            + u" → connectFail"_s);
        co_await locationConnectFailed(sw);
        co_return;
    }
    const bool online = !asleep;
    co_await locationReached(sw, online, state);
}

// Prefers the candidate that the health controller finds for the address just tried. Failing that
// it takes the connection's present address, which may be the same one, so the second attempt can
// be a plain repeat. Nullopt comes back only when both are blank.
std::optional<DeviceConnection> DeviceSelectDone::otherLocationAddress(const SwitchPtr &sw) const
{
    const std::optional<DeviceConnection> candidate
        = m_inputs.health->findMacCheckCandidate(sw->request.ip);
    if (candidate && !ORVIA_UNIT::trimmed(candidate->ip).isEmpty()) {
        ORVIA_UNIT::trace(
            u"[DeviceSelectDone] findMacCheck → "_s + ORVIA_UNIT::trimmed(candidate->ip));
        return candidate;
    }
    const DeviceConnection current = m_inputs.connection->connection();
    if (!ORVIA_UNIT::trimmed(current.ip).isEmpty()) {
        ORVIA_UNIT::trace(
            u"[DeviceSelectDone] findMacCheck miss → current "_s + ORVIA_UNIT::trimmed(current.ip));
        return current;
    }
    return std::nullopt;
}

QCoro::Task<> DeviceSelectDone::locationConnectFailed(SwitchPtr sw)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    // One more attempt, at the streamer's other address.
    if (!sw->macCheck) {
        if (const std::optional<DeviceConnection> retryAt = otherLocationAddress(sw)) {
            auto again = std::make_shared<Switch>();
            again->request = ORVIA_UNIT::requestAt(*retryAt, sw->request);
            again->before = sw->before;
            again->httpsInUse = again->request.useHttps;
            // The inner run marks, publishes and traces its own outcome, so this one returns right
            // after it. Its macCheck flag keeps it from starting a third attempt.
            co_await runLocationAuto(again, true);
            co_return;
        }
    }
    health->markFailed();
    if (!sw->holdUi)
        co_await settleConnectFail();
    if (!self)
        co_return;
    const DeviceHealthState state = health->state();
    ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto connectFail "_s
        + (sw->holdUi ? u"(holdUi)"_s : u"→ overlay"_s) + u" status="_s
        + deviceHealthStatusName(state.status) + u" err="_s + deviceErrorKindName(state.errorKind())
        + u" checking="_s + ORVIA_UNIT::flagText(state.locationChecking));
    // The test stops early for the same streamer, so the prepared mark is not consumed then. For
    // another streamer a mark that was set means home has been made ready already, and neither the
    // caches nor the session are touched again.
    if (!sw->sameDevice && !health->consumeHomeUiPrepared()) {
        co_await runCacheInvalidation();
        if (!self)
            co_return;
        bumpSession();
    }
    if (!sw->holdUi)
        publish(
            DeviceChangedEvent{.sameDevice = sw->sameDevice, .switched = true, .resync = false});
}

// Handles the two endings in which the streamer answered, awake or asleep. Session and tab order
// are dealt with before the account sync is requested, and both endings leave that sync running in
// the background.
QCoro::Task<> DeviceSelectDone::locationReached(SwitchPtr sw, bool online, DeviceHealthState state)
{
    QPointer self(this);
    DeviceSwitchHealth *health = m_inputs.health;
    if (sw->holdUi)
        firePlaceConnectToast(sw, online);
    if (!sw->sameDevice) {
        // A mark that is already set means the session was bumped earlier for this move, so it is
        // not bumped twice. The mark is set again afterwards because consuming it takes it away.
        if (!health->consumeHomeUiPrepared())
            bumpSession();
        health->markHomeUiPrepared();
        if (!sw->holdUi)
            publish(BottomTabOrderResetEvent{});
    }
    const QString localAddress = state.connectIp.trimmed();
    if (online) {
        // The menu is awaited because the sync request carries it. The sync itself is detached, so
        // the quiet gate and the polling pause can end without it.
        const std::optional<Json> menu = co_await fetchConnectedMenu(sw->request.ip, localAddress);
        if (!self)
            co_return;
        ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto account/menu sync (bg)"_s);
        Completer<> reply;
        publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true,
            .sameDevice = sw->sameDevice,
            .completer = reply,
            .prefetchedMenu = menu,
        });
        detach(waitAccountSync(reply.future(), u"[DeviceSelectDone] locationAuto sync timeout"_s),
            u"DeviceSelectDone.locationSync"_s);
        if (m_inputs.tracker)
            m_inputs.tracker->clearShown();
        co_return;
    }
    ORVIA_UNIT::trace(u"[DeviceSelectDone] locationAuto sleep "_s
        + (sw->holdUi ? u"(holdUi)"_s : u"→ overlay"_s));
    // The error kind alone may have said asleep; this brings the status in line before the
    // background sync starts.
    if (state.status != DeviceHealthStatus::Sleep)
        health->ensureSleep();
    if (m_inputs.suppression)
        m_inputs.suppression->add(u"location_handoff"_s);
    detach(kickBackgroundAccountSync(sw->request.ip, localAddress),
        u"DeviceSelectDone.backgroundSync"_s);
}

QCoro::Task<> DeviceSelectDone::settleConnectFail()
{
    // Lets the health monitor show the failure before the switch reports it, so the error
    // screen opens on "cannot connect" rather than on a stale location check.
    QPointer self(this);
    // Monotonic time keeps the limit right when the system clock is changed. The state is read
    // before the deadline is tested, so it is looked at once even if the limit has already run
    // out.
    const auto deadline = clock().monotonicNow() + ConnectFailSettleLimit;
    while (self) {
        const DeviceHealthState state = m_inputs.health->state();
        if (state.errorKind() == DeviceErrorKind::ConnectFail && !state.locationChecking)
            co_return;
        if (clock().monotonicNow() >= deadline)
            co_return;
        co_await clock().delay(ConnectFailSettleStep);
    }
}

void DeviceSelectDone::firePlaceConnectToast(SwitchPtr sw, bool awake)
{
    DeviceSwitchHealth *health = m_inputs.health;
    if (health->consumePlaceToastShown()) {
        // Already shown for this check; keep the mark for the rest of it.
        health->notePlaceToastShown();
        return;
    }
    const DeviceConnection current = m_inputs.connection->connection();
    // The first label that is not blank wins: the connected name, the requested name, the
    // connected address, the requested address. With a blank connected name and "Den" requested,
    // the notice says "Den". If all are blank, no notice goes out and the shown mark is not set.
    QString label = ORVIA_UNIT::trimmed(current.name);
    if (label.isEmpty())
        label = ORVIA_UNIT::trimmed(sw->request.name);
    if (label.isEmpty())
        label = ORVIA_UNIT::trimmed(current.ip);
    if (label.isEmpty())
        label = sw->request.ip;
    if (label.isEmpty())
        return;
    health->notePlaceToastShown();
    const QString address = ORVIA_UNIT::trimmed(current.ip);
    // A streamer reached asleep is announced too, with confirmedOnline false.
    publish(DeviceReconnectedEvent{
        .label = label,
        .confirmedOnline = awake,
        .address = address.isEmpty() ? sw->request.ip : address,
    });
}

QCoro::Task<> DeviceSelectDone::runCacheInvalidation()
{
    // A failure here is logged and does not stop the switch. The invalidateCaches input, when set,
    // runs in place of the default function.
    std::exception_ptr failure;
    try {
        if (m_inputs.invalidateCaches)
            co_await m_inputs.invalidateCaches();
        else
            co_await invalidateCachesOnDeviceSwitch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.invalidateCaches"_s, failure);
}

// Remembers the streamer that was left, not the one just reached. If nothing was connected before,
// or neither an id nor an address of it is known, nothing is stored.
QCoro::Task<> DeviceSelectDone::saveRecentDeviceIfChanged(
    DeviceConnection before, DeviceConnection after)
{
    if (!before.isConnected())
        co_return;
    const QString previousId = ORVIA_UNIT::trimmed(before.deviceId);
    const QString previousAddress = ORVIA_UNIT::recentAddressOf(before);
    if (previousId.isEmpty() && previousAddress.isEmpty())
        co_return;
    const QString nextId = ORVIA_UNIT::trimmed(after.deviceId);
    const QString nextAddress = ORVIA_UNIT::recentAddressOf(after);
    // Ids decide when both are known, otherwise the addresses do. "A1" to "B2" is a change even at
    // the same address, while "A1" to an unknown id at the same address is not.
    const bool changed = (!previousId.isEmpty() && !nextId.isEmpty())
        ? previousId != nextId
        : previousAddress != nextAddress;
    if (!changed)
        co_return;
    std::exception_ptr failure;
    try {
        co_await m_inputs.recentDevice.setDevice(previousId, previousAddress);
    } catch (...) {
        // Failing to store the recent device is only logged, since the switch itself is already
        // over.
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.recentDevice"_s, failure);
}

} // namespace orvia

#include "moc_device_select_done.cpp"
