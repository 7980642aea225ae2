/*
 * Keeps the gate's depth in one file-local int, without any synchronisation.
 */
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {
int quietDepth = 0;
} // namespace ORVIA_UNIT
} // namespace

int DeviceSwitchQuietGate::depth()
{
    return ORVIA_UNIT::quietDepth;
}

void DeviceSwitchQuietGate::raise()
{
    ++ORVIA_UNIT::quietDepth;
}

void DeviceSwitchQuietGate::lower()
{
    // An unmatched lower() stays at 0; at -1 the next raise() would leave the gate open.
    if (ORVIA_UNIT::quietDepth > 0)
        --ORVIA_UNIT::quietDepth;
}

} // namespace orvia
