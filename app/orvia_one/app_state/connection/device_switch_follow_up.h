#pragma once

#include "core/json.h"
#include "orvia_one/app_state/connection/device_select_done.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia {

class DeviceSwitchSteps;

// What follows a switch that reached its streamer: this computer's announcement to it
// ("device_connected"), the menu it answers with, the account sync that menu feeds, and the
// wait for the home screen's first paint. Owned by DeviceSelectDone, whose inputs it reads.
// None of these throws: a failure or a time-out is traced or logged.
class DeviceSwitchFollowUp : public QObject
{
    Q_OBJECT

public:
    // `inputs` and `steps` must outlive the follow-up (its owner's).
    DeviceSwitchFollowUp(const DeviceSelectDone::Inputs &inputs, DeviceSwitchSteps &steps);
    ~DeviceSwitchFollowUp() override;

    // Announces this computer to the streamer at `address`, then asks for the account sync
    // with the menu it answered and waits for it (AccountSyncLimit at most).
    QCoro::Task<> kickBackgroundAccountSync(QString address, QString localAddress);
    // Waits for an account sync's `reply` (AccountSyncLimit at most; then traces
    // `timeoutLine`).
    QCoro::Task<> waitAccountSync(QCoro::Task<> reply, QString timeoutLine);
    // Announces this computer to the connected streamer and answers the menu items it sent
    // back; std::nullopt when there is no client, no own address, no answer or no items.
    QCoro::Task<std::optional<Json>> fetchConnectedMenu(QString address, QString localAddress);
    // The inputs' waitHomePainted, bounded to HomePaintedLimit; else the next turn of the
    // clock.
    QCoro::Task<> waitHomePainted();

private:
    Q_DISABLE_COPY_MOVE(DeviceSwitchFollowUp)

    QCoro::Task<std::optional<QString>> announcementAddress(
        QString streamerAddress, QString localAddress);

    const DeviceSelectDone::Inputs &m_inputs;
    DeviceSwitchSteps &m_steps;
};

} // namespace orvia
