#pragma once

#include "models/in_out_device_strategy.h"

namespace orvia {

// The tk650's headphone selector decides most of its answers.
class Tk650Strategy : public InOutDeviceStrategy
{
public:
    [[nodiscard]] InOutIconState iconState(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const override;
    [[nodiscard]] bool isSubSettingDisabled(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const override;
    // Fixed gates; the grid is not read.
    [[nodiscard]] InOutModeSnapshot resolveGates(
        const InOutIconGrid &grid, const InOutModeSnapshot &snapshot) const override;
    [[nodiscard]] OutputModeConfirmRequest buildConfirmRequest(
        const ShowOutputModeConfirmDialog &dialog, const InOutIconItem &item,
        const InOutModeSnapshot &snapshot) const override;
    [[nodiscard]] OutputPressResult onOutputPress(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const override;
};

} // namespace orvia
