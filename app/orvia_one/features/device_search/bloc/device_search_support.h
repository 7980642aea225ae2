#pragma once

// What the device search screen asks of the app around it. The composition root implements it.

#include "core/device_connection.h"
#include "models/discovered_device.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The loaded connection, the switch to a streamer the search found, the way back home once it
// is reached, and the most recently used streamer.
class DeviceSearchSupport
{
public:
    virtual ~DeviceSearchSupport() = default;

    // ConnectionBloc's loaded connection, else the empty one.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // Switches the app to `device` (its `ip` already resolved): DeviceSelectDone::run with the
    // record's fields, no token, the search's router and locationAuto false. Throws on failure.
    virtual QCoro::Task<> switchDevice(DiscoveredDevice device) = 0;
    // ServiceStackReconciler::resetToHome without a session bump, forced.
    virtual void resetToHome() = 0;
    // The most recently used streamer's id and address (RecentDeviceStore).
    [[nodiscard]] virtual QString recentDeviceId() const = 0;
    [[nodiscard]] virtual QString recentDeviceIp() const = 0;

protected:
    DeviceSearchSupport() = default;
};

} // namespace orvia
