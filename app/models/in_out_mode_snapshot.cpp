/*
 * Makes changed copies of a routing snapshot and works out which gates apply to it.
 * resolveEnabledGates walks the whole grid, gathers its matches in a Patch and hands that to
 * copyWith, so the snapshot passed in stays as it was.
 */
#include "models/in_out_mode_snapshot.h"

namespace orvia {

InOutModeSnapshot InOutModeSnapshot::copyWith(const Patch &p) const
{
    InOutModeSnapshot next = *this;
    if (p.activeInputGate)
        next.activeInputGate = *p.activeInputGate;
    if (p.activeOutputGate)
        next.activeOutputGate = *p.activeOutputGate;
    if (p.isPlaying)
        next.isPlaying = *p.isPlaying;
    return next;
}

bool InOutModeSnapshot::internalModeOn(std::optional<int> index) const
{
    // The range tests must come before at(), which needs an index inside the list. With
    // internalMode {1, 2}, index 0 gives true while 1 and 2 give false.
    return index && *index >= 0 && *index < internalMode.size() && internalMode.at(*index) == 1;
}

InOutModeSnapshot resolveEnabledGates(const InOutIconGrid &grid, const InOutModeSnapshot &snapshot)
{
    InOutModeSnapshot::Patch found;
    for (const InOutIconSection &section : grid) {
        for (const QList<InOutIconItem> &row : section.rows) {
            for (const InOutIconItem &item : row) {
                if (!item.hasGateLists())
                    continue;
                const InOutEnabledGate gate{
                    item.gateInternalIndexes, item.gateOutputModes, item.gateI2sModes};
                // An absent funcMode never equals the snapshot's int, so an icon without one sets
                // no gate even when the current input is 0.
                if (item.entity == InOutEntity::input && item.funcMode == snapshot.funcMode)
                    found.activeInputGate = gate;
                else if (item.entity == InOutEntity::output
                    && item.outputMode == snapshot.outputMode)
                    found.activeOutputGate = gate;
            }
        }
    }
    return snapshot.copyWith(found);
}

} // namespace orvia
