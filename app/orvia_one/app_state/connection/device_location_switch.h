#pragma once

#include "core/device_connection.h"
#include "orvia_one/app_state/connection/device_select_done.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace orvia {

struct DeviceHealthState;
struct DeviceSwitch;
class DeviceSwitchFollowUp;
class DeviceSwitchSteps;

// The health monitor's switch to the streamer saved for this network: a connect without a time
// limit, a short probe, one more attempt at the streamer's other address when it failed, the
// place-switch toast, and the account sync in the background. Owned by DeviceSelectDone, whose
// inputs it reads.
class DeviceLocationSwitch : public QObject
{
    Q_OBJECT

public:
    // `inputs`, `steps` and `followUp` must outlive the switch (its owner's).
    DeviceLocationSwitch(const DeviceSelectDone::Inputs &inputs, DeviceSwitchSteps &steps,
        DeviceSwitchFollowUp &followUp);
    ~DeviceLocationSwitch() override;

    // Runs the switch `sw` under the polling pause; `macCheck`: this is the second attempt,
    // at the streamer's other address.
    QCoro::Task<> runLocationAuto(std::shared_ptr<DeviceSwitch> sw, bool macCheck);

private:
    Q_DISABLE_COPY_MOVE(DeviceLocationSwitch)

    using SwitchPtr = std::shared_ptr<DeviceSwitch>;

    void traceLocationDone(const SwitchPtr &sw);
    QCoro::Task<> locationBody(SwitchPtr sw);
    [[nodiscard]] std::optional<DeviceConnection> otherLocationAddress(const SwitchPtr &sw) const;
    QCoro::Task<> locationConnectFailed(SwitchPtr sw);
    QCoro::Task<> locationReached(SwitchPtr sw, bool online, DeviceHealthState state);
    QCoro::Task<> settleConnectFail();
    void firePlaceConnectToast(SwitchPtr sw, bool awake);

    const DeviceSelectDone::Inputs &m_inputs;
    DeviceSwitchSteps &m_steps;
    DeviceSwitchFollowUp &m_followUp;
};

} // namespace orvia
