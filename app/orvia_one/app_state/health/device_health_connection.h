#pragma once

// What the health monitor asks of the streamer connection around it.

#include "core/device_connection.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The streamer connection as the health monitor reads and moves it: the connection state
// holder's loaded connection, a reconnect of the current streamer at another address, and the
// switch to the streamer saved for this network. The composition root implements it.
class DeviceHealthConnection
{
public:
    virtual ~DeviceHealthConnection() = default;

    // The loaded connection, or an empty one.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // Reconnects the current streamer at `ip` and waits for the answer.
    virtual QCoro::Task<ResultValue<>> reconnectAt(
        QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion)
        = 0;
    // Switches to another saved streamer (device switching, location mode); throws on failure.
    virtual QCoro::Task<> switchToLocationDevice(DeviceConnection connection) = 0;

protected:
    DeviceHealthConnection() = default;
};

} // namespace orvia
