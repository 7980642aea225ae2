/*
 * Keeps one plain int for the process, which overlapping run() calls step up and down.
 */
#include "orvia_one/core/connection/device_switch_quiet_gate.h"

namespace orvia {

namespace device_switch_quiet_gate_detail {
int quietDepth = 0;
} // namespace device_switch_quiet_gate_detail

int DeviceSwitchQuietGate::depth()
{
    return device_switch_quiet_gate_detail::quietDepth;
}

void DeviceSwitchQuietGate::raise()
{
    ++device_switch_quiet_gate_detail::quietDepth;
}

void DeviceSwitchQuietGate::lower()
{
    // At 0 a further call changes nothing, so the next raise() gives 1.
    if (device_switch_quiet_gate_detail::quietDepth > 0)
        --device_switch_quiet_gate_detail::quietDepth;
}

} // namespace orvia
