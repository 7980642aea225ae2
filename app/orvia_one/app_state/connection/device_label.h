#pragma once

#include "core/device_connection.h"

#include <QString>

namespace orvia {

// What tells the user which streamer this is: its name as given when it is not blank, else its
// address as stored (empty when it has neither). An unnamed streamer is told apart by where it
// is on the network.
[[nodiscard]] QString deviceLabel(const DeviceConnection &connection);

} // namespace orvia
