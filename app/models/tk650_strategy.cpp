#include "models/tk650_strategy.h"

#include "models/in_out_common_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace in_out_rules;

namespace {
namespace ORVIA_UNIT {

const QString HeadphoneKey = u"tk650_3"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

InOutIconState Tk650Strategy::iconState(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    const std::optional<bool> notHeadphone = snapshot.isNotHeadPhone;
    if (!isOutput(item) || !notHeadphone)
        return tk720IconState(item, snapshot);
    if (!*notHeadphone)
        return item.isHeadphoneOutput ? InOutIconState::on : InOutIconState::disable;
    if (item.isHeadphoneOutput)
        return InOutIconState::disable;
    // Under the USB input the internal outputs follow the internal mode alone.
    if (snapshot.funcMode == UsbInput && item.outputMode == InternalOutput && item.internalIndex)
        return snapshot.internalModeOn(item.internalIndex) ? InOutIconState::on
                                                           : InOutIconState::off;
    return tk720IconState(item, snapshot);
}

bool Tk650Strategy::isSubSettingDisabled(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    const std::optional<bool> notHeadphone = snapshot.isNotHeadPhone;
    const QString key = item.subSettingKey.value_or(QString());
    const bool headphoneKey = key == HeadphoneKey;
    const bool input = !isOutput(item);
    if (snapshot.funcMode == UsbInput) {
        if (input)
            return false;
        if (key == u"usb"_s || key == u"hdmi_TK650"_s)
            return true;
        if (!notHeadphone)
            return true;
        return *notHeadphone ? headphoneKey : !headphoneKey;
    }
    if (notHeadphone == true)
        return headphoneKey;
    return !input && !headphoneKey;
}

InOutModeSnapshot Tk650Strategy::resolveGates(
    const InOutIconGrid &, const InOutModeSnapshot &snapshot) const
{
    InOutModeSnapshot::Patch gates;
    if (snapshot.funcMode == UsbInput)
        gates.activeInputGate = InOutEnabledGate{{4}, {HdmiOutput, UsbOutput}, {}};
    if (snapshot.outputMode == HdmiOutput)
        gates.activeOutputGate = InOutEnabledGate{{}, {InternalOutput}, {}};
    return snapshot.copyWith(gates);
}

namespace {
namespace ORVIA_UNIT {

// The internal mode with the item's entry switched; a negative index switches nothing.
QString tk650Switched(const InOutModeSnapshot &snapshot, int index)
{
    QList<int> entries = extended(snapshot.internalMode, index + 1);
    if (index >= 0)
        toggle(entries, index);
    return joined(entries);
}

} // namespace ORVIA_UNIT
} // namespace

OutputModeConfirmRequest Tk650Strategy::buildConfirmRequest(const ShowOutputModeConfirmDialog &,
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    OutputModeConfirmRequest request{.outputMode = itemOutput(item, snapshot)};
    if (request.outputMode == InternalOutput && item.internalIndex)
        request.internalMode = tk650Switched(snapshot, *item.internalIndex);
    return request;
}

OutputPressResult Tk650Strategy::onOutputPress(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    const bool notHeadphone = snapshot.isNotHeadPhone == true;
    if (item.isHeadphoneOutput || (item.outputMode == InternalOutput && !item.internalIndex)) {
        if (notHeadphone)
            return ShowToast{u"hp_selector_set_output_headphone"_s};
        return NoOp{};
    }
    // Also when the selector could not be read.
    if (!notHeadphone)
        return ShowToast{u"hp_selector_set_output_pre"_s};
    if (snapshot.funcMode == UsbInput)
        return usbToast();
    if (item.outputMode == HdmiOutput)
        return PlainConfirmation;
    if (item.outputMode != InternalOutput)
        return NoOp{};
    if (snapshot.outputMode != InternalOutput)
        return PlainConfirmation;
    const int index = *item.internalIndex;
    const QString current = joined(snapshot.internalMode);
    const QString next = tk650Switched(snapshot, index);
    // Switching the digital outputs off while playing interrupts playback: ask first.
    if (snapshot.isPlaying
        && ((index == 0 && isAmong(current, {"0,0,0", "0,0,1", "1,0,0", "1,0,1"}))
            || (index == 1 && isAmong(current, {"0,0,0", "0,0,1", "0,1,0", "0,1,1"}))))
        return ShowTk650DigitalOffConfirm{next};
    return ApplyInternalMode{next};
}

} // namespace orvia
