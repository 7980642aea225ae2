/*
 * Shared rules for the input and output icons: small helpers for lists of 0/1 entries, and the
 * decision whether a tk720 icon is on, off or disabled. tk720IconState goes from the strongest
 * rule to the weakest and returns at the first that decides: input gate, output gate, then the
 * selected modes. It only reads the item and the snapshot.
 */
#include "models/in_out_common_rules.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::in_out_rules {

namespace {
namespace ORVIA_UNIT {

bool listed(const QList<int> &list, std::optional<int> value)
{
    // An absent value is never listed, so an item without that mode cannot be ruled out by it.
    return value && list.contains(*value);
}

// The DAC icons: on when the item's port (fibre or not) is the selected DAC's.
InOutIconState usbDacState(const InOutIconItem &item, const InOutModeSnapshot &snapshot)
{
    return item.isSfp == snapshot.usbDacIsSfp ? InOutIconState::on : InOutIconState::off;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OutputPressResult usbToast()
{
    return ShowToast{u"usb_in_not_internal_dac"_s};
}

bool isOutput(const InOutIconItem &item)
{
    return item.entity == InOutEntity::output;
}

QString joined(const QList<int> &entries)
{
    QStringList parts;
    parts.reserve(entries.size());
    for (const int entry : entries)
        parts.append(QString::number(entry));
    return parts.join(u',');
}

// Pads with zeros and never shortens: [1] extended to 3 gives [1, 0, 0]. The list is taken by
// value, so the caller's own stays as it was.
QList<int> extended(QList<int> entries, qsizetype size)
{
    while (entries.size() < size)
        entries.append(0);
    return entries;
}

// The index must already lie within the list; extended can supply the length. Any non-zero entry
// becomes 0.
void toggle(QList<int> &entries, qsizetype index)
{
    entries[index] = entries.at(index) == 0 ? 1 : 0;
}

// True for an empty list as well.
bool allZero(const QList<int> &entries)
{
    return std::all_of(entries.cbegin(), entries.cend(), [](int entry) { return entry == 0; });
}

InOutIconState tk720IconState(const InOutIconItem &item, const InOutModeSnapshot &snapshot)
{
    // Input icons skip both gate blocks and are judged by the modes alone.
    if (isOutput(item) && snapshot.activeInputGate) {
        const InOutEnabledGate &gate = *snapshot.activeInputGate;
        if (listed(gate.internalIndexes, item.internalIndex)
            || listed(gate.outputModes, item.outputMode))
            return InOutIconState::disable;
        // Decided before the output gate is looked at; only items that follow the mode go on to
        // it.
        if (!item.followsModeUnderGate)
            return InOutIconState::on;
    }
    if (isOutput(item) && snapshot.activeOutputGate) {
        const InOutEnabledGate &gate = *snapshot.activeOutputGate;
        // One match in any of the three lists is enough to rule the item out.
        const bool ruledOut = listed(gate.internalIndexes, item.internalIndex)
            || listed(gate.i2sModes, item.i2sMode) || listed(gate.outputModes, item.outputMode);
        if (!ruledOut) {
            if (item.outputMode != snapshot.outputMode)
                return InOutIconState::off;
            if (snapshot.outputMode == UsbOutput)
                return usbDacState(item, snapshot);
            return InOutIconState::on;
        }
        // Outputs that follow the internal mode keep their state under the USB input.
        if (!(item.followsModeUnderGate && snapshot.funcMode == UsbInput))
            return InOutIconState::disable;
    }
    if (item.funcMode == snapshot.funcMode)
        return InOutIconState::on;
    if (item.outputMode == snapshot.outputMode) {
        // In these two modes a matching output mode is not enough: the item's internal mode must
        // be on too, otherwise the icon ends up off.
        const bool switchable
            = snapshot.outputMode == AnalogueOutput || snapshot.outputMode == InternalOutput;
        if (!switchable || snapshot.internalModeOn(item.internalIndex))
            return InOutIconState::on;
    } else if (snapshot.outputMode == HdmiOutput && snapshot.internalModeOn(item.internalIndex)) {
        return InOutIconState::on;
    }
    if (snapshot.outputMode == UsbOutput && isOutput(item)) {
        if (item.outputMode == UsbOutput)
            return usbDacState(item, snapshot);
        // Under USB output the HDMI icon reads off, while other outputs that reach this point read
        // disabled.
        if (item.outputMode == HdmiOutput)
            return InOutIconState::off;
        return InOutIconState::disable;
    }
    return InOutIconState::off;
}

// An item without an output mode of its own switches between two: InternalOutput while HDMI is
// selected, HdmiOutput in every other case.
int itemOutput(const InOutIconItem &item, const InOutModeSnapshot &snapshot)
{
    return item.outputMode.value_or(
        snapshot.outputMode == HdmiOutput ? InternalOutput : HdmiOutput);
}

bool isAmong(const QString &text, std::initializer_list<const char *> texts)
{
    return std::any_of(texts.begin(), texts.end(),
        [&](const char *candidate) { return text == QLatin1String(candidate); });
}

} // namespace orvia::in_out_rules
