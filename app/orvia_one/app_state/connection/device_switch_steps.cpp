/*
 * Carries out the shared steps of a switch by sending events to the connection and health blocs
 * and awaiting the completers placed in them. One shared DeviceSwitch travels through the steps:
 * connectWith records the scheme in it, and noteSwitchedDevice, which needs the new connection in
 * place, decides from it whether caches go. Waits can outlive the object, so a QPointer guards the
 * use of members after them.
 */
#include "orvia_one/app_state/connection/device_switch_steps.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "core/logging.h"
#include "orvia_one/app_state/connection/await_within.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace device_switch {

void trace(const QString &line)
{
    Logging::d(LogArea::Connection, line);
}

// An absent text and a blank one both become an empty string, so callers need just isEmpty().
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

} // namespace device_switch

DeviceSwitchSteps::DeviceSwitchSteps(const DeviceSelectDone::Inputs &inputs) : m_inputs(inputs)
{ }

DeviceSwitchSteps::~DeviceSwitchSteps() = default;

// The session controller is optional; without one the bump is skipped.
void DeviceSwitchSteps::bumpSession()
{
    if (m_inputs.session)
        m_inputs.session->bump();
}

QCoro::Task<> DeviceSwitchSteps::runPollingPaused(
    std::function<QCoro::Task<>()> body, std::function<void()> done)
{
    QPointer self(this);
    publish(DevicePollingPauseEvent{});
    std::exception_ptr failure;
    try {
        // The gate covers `body` alone. By the time done() runs the depth is lowered again, while
        // polling is still paused, so what done() publishes reaches listeners this gate no longer
        // holds back.
        QCoro::Task<> gated = DeviceSwitchQuietGate::run(body);
        co_await std::move(gated);
        if (self)
            done();
    } catch (...) {
        // Kept rather than rethrown here, so that polling resumes first. An exception from done()
        // takes the same way.
        failure = std::current_exception();
    }
    if (self)
        publish(DevicePollingResumeEvent{});
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<QString> DeviceSwitchSteps::noteSwitchedDevice(DeviceSwitchPtr sw, QString tag)
{
    QPointer self(this);
    const QString connectedId = device_switch::trimmed(m_inputs.connection->connection().deviceId);
    // The connection's own id wins, and the requested one fills in when it is blank. With
    // previousId "A", a blank connected id and a requested " A ", nextId is "A" and sameDevice
    // becomes true.
    const QString nextId
        = connectedId.isEmpty() ? device_switch::trimmed(sw->request.deviceId) : connectedId;
    // An unknown id on either side counts as another streamer. The caches are then cleared if a
    // connection existed before, rather than risk showing one account's data under another.
    sw->sameDevice = !sw->previousId.isEmpty() && !nextId.isEmpty() && sw->previousId == nextId;
    if (!sw->leavesAnotherAccount())
        co_return nextId;
    co_await runCacheInvalidation();
    if (!self)
        co_return nextId;
    device_switch::trace(u"[DeviceSelectDone] "_s + tag + u" drop stale account prev="_s
        + sw->previousId + u" next="_s + nextId);
    co_return nextId;
}

QCoro::Task<bool> DeviceSwitchSteps::connectWith(
    DeviceSwitchPtr sw, std::optional<bool> useHttps, bool refreshDeviceInfo, bool bounded)
{
    QPointer self(this);
    // Set before the attempt, so it holds the scheme last tried even when the connect fails.
    sw->httpsInUse = useHttps;
    // The reference stays valid across the waits because `sw`, a shared_ptr in the coroutine
    // frame, keeps the switch alive.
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
    // Unbounded, the wait lasts as long as the bloc takes to answer. No member is used after it,
    // so `self` is not checked on this path.
    if (!bounded) {
        const ResultValue<DeviceConnection> result = co_await std::move(answer);
        co_return !result.error;
    }
    const auto result
        = co_await awaitWithin(std::move(answer), DeviceSelectDone::ConnectLimit, clock());
    // A reply that comes after the object has gone counts as not connected, whatever it says.
    if (!self)
        co_return false;
    if (!result) {
        device_switch::trace(u"[DeviceSelectDone] connect timeout"_s);
        co_return false;
    }
    co_return !result->error;
}

QCoro::Task<bool> DeviceSwitchSteps::awaitHealthProbe(std::chrono::milliseconds limit)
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
        device_switch::trace(u"[DeviceSelectDone] health probe timeout"_s);
        co_return false;
    }
    // True says that the monitor answered, not that the streamer is healthy: the answer's error is
    // not looked at here.
    co_return true;
}

// The failure is swallowed after logging, so a cache that could not be cleared doesn't stop the
// switch.
QCoro::Task<> DeviceSwitchSteps::runCacheInvalidation()
{
    std::exception_ptr failure;
    try {
        if (m_inputs.app)
            co_await m_inputs.app->invalidateCaches();
        else
            co_await invalidateCachesOnDeviceSwitch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.invalidateCaches"_s, failure);
}

} // namespace orvia

#include "moc_device_switch_steps.cpp"
