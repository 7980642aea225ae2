#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/connection/device_select_done.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// The working values of one switch.
struct DeviceSwitch
{
    DeviceSwitchRequest request;
    // The connection before the switch.
    DeviceConnection before;
    QString previousId;
    std::optional<bool> httpsInUse;
    bool probeTimedOut = false;
    bool sameDevice = false;
    bool holdUi = false;
    // The location path's second attempt, at the streamer's other address.
    bool macCheck = false;

    // Whether another streamer's account is left behind, whose caches go: not when the same
    // streamer is reached again, and not on a first connection, which leaves no streamer (the
    // member signed in before it stays).
    [[nodiscard]] bool leavesAnotherAccount() const { return !sameDevice && before.isConnected(); }
};

using DeviceSwitchPtr = std::shared_ptr<DeviceSwitch>;

// One step of a switch as a callable for the gates that run an action (a named type, not a
// lambda: it is kept in coroutine frames).
template<typename Owner>
struct DeviceSwitchStep
{
    Owner *self;
    QCoro::Task<> (Owner::*member)(DeviceSwitchPtr);
    DeviceSwitchPtr sw;
    QCoro::Task<> operator()() const { return (self->*member)(sw); }
};

namespace device_switch {

// The switch's traces are debug lines of the connection's area.
void trace(const QString &line);
[[nodiscard]] QString trimmed(const std::optional<QString> &text);
[[nodiscard]] QString flagText(bool flag);
[[nodiscard]] QString failureText(std::exception_ptr failure);

} // namespace device_switch

// The steps the manual and the location switch share: the polling pause around the quiet gate,
// the connect, the health probe, noting which streamer was reached (clearing the previous
// account's caches for another one), and the events and session bump they send. Owned by
// DeviceSelectDone, whose inputs it reads.
class DeviceSwitchSteps : public QObject
{
    Q_OBJECT

public:
    // `inputs` must outlive the steps (its owner's).
    explicit DeviceSwitchSteps(const DeviceSelectDone::Inputs &inputs);
    ~DeviceSwitchSteps() override;

    // Pauses player polling, runs `body` under the quiet gate and then `done`, and resumes
    // polling however it ended; passes a failure on.
    QCoro::Task<> runPollingPaused(std::function<QCoro::Task<>()> body, std::function<void()> done);

    // Asks ConnectionBloc to connect to the request's streamer over `useHttps`; false when it
    // was refused or, when `bounded`, had not answered within ConnectLimit.
    QCoro::Task<bool> connectWith(
        DeviceSwitchPtr sw, std::optional<bool> useHttps, bool refreshDeviceInfo, bool bounded);
    // Starts a fast health probe; false when it has not answered within `limit`.
    QCoro::Task<bool> awaitHealthProbe(std::chrono::milliseconds limit);

    // Sets sw->sameDevice from the connected streamer and clears the previous account's caches
    // when another streamer's is left behind; answers the connected streamer's id. `tag` names the
    // path in the trace.
    QCoro::Task<QString> noteSwitchedDevice(DeviceSwitchPtr sw, QString tag);
    // The inputs' invalidateCaches (else invalidateCachesOnDeviceSwitch); a failure is logged.
    QCoro::Task<> runCacheInvalidation();

    void bumpSession();

    template<typename Event>
    void publish(Event event)
    {
        if (m_inputs.events)
            m_inputs.events->publish(std::move(event));
    }

    [[nodiscard]] Clock &clock() const { return m_inputs.clock; }

private:
    Q_DISABLE_COPY_MOVE(DeviceSwitchSteps)

    const DeviceSelectDone::Inputs &m_inputs;
};

} // namespace orvia
