#pragma once

#include "models/in_out_device_strategy.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

// What every model's output rules share: the inputs and outputs by number, the common icon
// rule, and the internal mode's entries read, switched and written back as text.
namespace orvia::in_out_rules {

inline constexpr int UsbInput = 4;
inline constexpr int AnalogueOutput = 1; // the tk410's analogue and optical outputs
inline constexpr int HdmiOutput = 2;
inline constexpr int UsbOutput = 3;
inline constexpr int InternalOutput = 4;

// A plain output-mode change, asked for first.
inline const OutputPressResult PlainConfirmation = ShowOutputModeConfirmDialog{};

// The answer to an output tap while the USB input is current.
[[nodiscard]] OutputPressResult usbToast();

[[nodiscard]] bool isOutput(const InOutIconItem &item);

// The entries joined by commas, as the streamer reads them.
[[nodiscard]] QString joined(const QList<int> &entries);

// At least `size` entries: zeros appended.
[[nodiscard]] QList<int> extended(QList<int> entries, qsizetype size);

// 0 becomes 1, anything else 0.
void toggle(QList<int> &entries, qsizetype index);

// Every entry is off.
[[nodiscard]] bool allZero(const QList<int> &entries);

// The common icon rule. The first step that gives a state ends it.
[[nodiscard]] InOutIconState tk720IconState(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot);

// The output an item stands for in a confirmed change; an item without one means "the other
// of HDMI and the internal DAC".
[[nodiscard]] int itemOutput(const InOutIconItem &item, const InOutModeSnapshot &snapshot);

// `text` is one of `texts`.
[[nodiscard]] bool isAmong(const QString &text, std::initializer_list<const char *> texts);

} // namespace orvia::in_out_rules
