#pragma once

#include "models/in_out_icon.h"

#include <QList>

#include <optional>

namespace orvia {

// The outputs that the current input or output rules out. Compared over the three lists.
struct InOutEnabledGate
{
    QList<int> internalIndexes = {}; // icons whose internalIndex is listed
    QList<int> outputModes = {}; // icons whose outputMode is listed
    QList<int> i2sModes = {}; // icons whose i2sMode is listed

    friend bool operator==(const InOutEnabledGate &, const InOutEnabledGate &) = default;
};

// The streamer's current routing as the in/out strategies see it, rebuilt after every mode read
// and every change; never changed in place. Input 4 is the USB input; outputs 1 (the tk410's
// analogue and optical outputs), 2 HDMI, 3 USB to an external DAC, 4 the internal DAC, whose
// analogue outputs internalMode switches. Compared over all fields, in order.
struct InOutModeSnapshot
{
    int funcMode = 0; // the current input
    int outputMode = 0; // the current output
    QList<int> internalMode = {}; // one entry per switchable output; 1 is on
    bool usbDacIsSfp = false; // the selected USB DAC sits on the fibre port
    bool isPlaying = false;
    std::optional<InOutEnabledGate> activeInputGate = {};
    std::optional<InOutEnabledGate> activeOutputGate = {};
    // The tk650's headphone selector: true when it is not on the headphone position; absent on
    // every other model and when the selector could not be read.
    std::optional<bool> isNotHeadPhone = {};
    std::optional<int> clockMode = {};
    std::optional<int> clockInfo = {};
    std::optional<int> javsMode = {}; // the I2S output mode

    struct Patch
    {
        std::optional<InOutEnabledGate> activeInputGate = {};
        std::optional<InOutEnabledGate> activeOutputGate = {};
        std::optional<bool> isPlaying = {};
    };

    // The given fields replaced, the others kept: a gate cannot be cleared this way.
    [[nodiscard]] InOutModeSnapshot copyWith(const Patch &p) const;

    // True when `index` is present, within internalMode and its entry is exactly 1 (2 is off).
    [[nodiscard]] bool internalModeOn(std::optional<int> index) const;

    friend bool operator==(const InOutModeSnapshot &, const InOutModeSnapshot &) = default;
};

// The snapshot with the gates of the grid's current input and output: the last icon in grid
// order that carries gate lists and matches the current input (an input icon's funcMode) or the
// current output (an output icon's outputMode). A gate that is not found keeps the snapshot's
// own, so callers pass a snapshot without gates.
[[nodiscard]] InOutModeSnapshot resolveEnabledGates(
    const InOutIconGrid &grid, const InOutModeSnapshot &snapshot);

} // namespace orvia
