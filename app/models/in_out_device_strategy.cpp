#include "models/in_out_device_strategy.h"

#include "models/in_out_common_rules.h"
#include "models/tk650_strategy.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace in_out_rules;

namespace {
namespace ORVIA_UNIT {

// Two groups of internal outputs that never play together. Turning on an output of the other
// group moves the whole selection there, and switching off a group's last output moves it to
// the other group instead of leaving everything off.
struct InternalGroup
{
    std::initializer_list<int> indexes;
    bool targetFlag; // the dialog's target field that selects this group
    const char *target; // the internal mode with this group alone
    std::initializer_list<const char *> otherGroupOn; // current modes with only the other group
};

struct InternalGroupSwitch
{
    // The entries the rule looks at: the first `width`, zeros appended; none: all of them.
    std::optional<int> width;
    // The dialog fields that carry a group change and its target.
    bool ShowOutputModeConfirmDialog::*change;
    bool ShowOutputModeConfirmDialog::*target;
    std::array<InternalGroup, 2> groups;
};

using Dialog = ShowOutputModeConfirmDialog;

// clang-format off
const InternalGroupSwitch FourEntries = {
    std::nullopt, &Dialog::internalChange4, &Dialog::internalTarget4High, {{
        {{0, 1}, false, "1,1,0,0", {"0,0,1,1", "0,0,1,0", "0,0,0,1"}},
        {{2, 3}, true,  "0,0,1,1", {"1,1,0,0", "1,0,0,0", "0,1,0,0"}},
    }}};
const InternalGroupSwitch ThreeEntries = {
    3, &Dialog::internalChange3, &Dialog::internalTarget3High, {{
        {{0, 1}, false, "1,1,0", {"0,0,1"}},
        {{2},    true,  "0,0,1", {"1,1,0", "1,0,0", "0,1,0"}},
    }}};
const InternalGroupSwitch Te3404Entries = {
    3, &Dialog::internalChange3b, &Dialog::internalTarget3bMiddle, {{
        {{1}, true,  "0,1,0", {"0,0,1"}},
        {{2}, false, "0,0,1", {"1,1,0", "1,0,0", "0,1,0"}},
    }}};
// clang-format on

// `direct`: apply a group move at once instead of asking first.
OutputPressResult groupPress(const InternalGroupSwitch &rule, const InOutIconItem &item,
    const InOutModeSnapshot &snapshot, bool direct)
{
    if (!item.internalIndex)
        return NoOp{};
    const int index = *item.internalIndex;
    const auto moveTo = [&](const InternalGroup &group) -> OutputPressResult {
        if (direct)
            return ApplyInternalMode{QLatin1String(group.target)};
        Dialog dialog;
        dialog.*rule.change = true;
        dialog.*rule.target = group.targetFlag;
        return dialog;
    };
    for (std::size_t g = 0; g < rule.groups.size(); ++g) {
        const InternalGroup &mine = rule.groups.at(g);
        if (std::find(mine.indexes.begin(), mine.indexes.end(), index) == mine.indexes.end())
            continue;
        QList<int> entries = rule.width
            ? extended(snapshot.internalMode, *rule.width).first(*rule.width)
            : snapshot.internalMode;
        if (isAmong(joined(entries), mine.otherGroupOn))
            return moveTo(mine);
        if (index < entries.size())
            toggle(entries, index);
        if (allZero(entries))
            return moveTo(rule.groups.at(1 - g));
        return ApplyInternalMode{joined(entries)};
    }
    return NoOp{};
}

// The tk410's outputs switch entries by a template; ":" keeps an entry's current value.
OutputPressResult templatePress(const InOutIconItem &item, const InOutModeSnapshot &snapshot)
{
    if (snapshot.outputMode != AnalogueOutput)
        return PlainConfirmation;
    if (!item.internalTemplate || !item.internalIndex)
        return NoOp{};
    QStringList parts = item.internalTemplate->split(u',');
    const QList<int> entries = extended(snapshot.internalMode, parts.size());
    const auto kept = std::find_if(
        parts.cbegin(), parts.cend(), [](const QString &part) { return part.contains(u':'); });
    const qsizetype keptAt = kept == parts.cend() ? -1 : kept - parts.cbegin();
    const int index = *item.internalIndex;
    if (index < 0 || index >= parts.size())
        return NoOp{};
    parts[index] = entries.at(index) != 0 ? u"0"_s : u"1"_s;
    if (keptAt >= 0 && keptAt < entries.size())
        parts[keptAt] = QString::number(entries.at(keptAt));
    // The optical output never ends with everything off.
    if (std::all_of(
            parts.cbegin(), parts.cend(), [](const QString &part) { return part == u"0"_s; }))
        parts[0] = u"1"_s;
    return ApplyInternalMode{parts.join(u',')};
}

// The press rules of the models that differ only in these values.
enum class UsbInputPress {
    Toast, // every tap answers the USB toast
    ToastUnlessInternal, // internal-DAC outputs switch as usual, every other tap the toast
    InternalOnly, // no toast: internal-DAC outputs switch (at once unless output 4 is
                  // current), every other tap does nothing
};

enum class HdmiPress {
    ConfirmWhenCurrent, // confirm while HDMI is current, else switch to it at once
    ConfirmAlways,
    ConfirmUnlessCurrent, // confirm unless HDMI is current; then nothing
};

enum class InternalPress {
    Ignored, // internal-DAC outputs do nothing
    Groups, // two groups that never play together (`groups`)
    FirstFour, // any of four entries on or off, all off allowed
    I2sOrEntry, // I2S icons select their mode; others switch their entry
};

} // namespace ORVIA_UNIT
} // namespace

struct OutputPressRules
{
    enum Row { Tk720, Tk721a, Tk450, Te3404, Tk310, Tk330, Tk331, Tk410, RowCount };

    [[nodiscard]] static const OutputPressRules &of(Row row);

    ORVIA_UNIT::UsbInputPress usbInput;
    ORVIA_UNIT::HdmiPress hdmi;
    ORVIA_UNIT::InternalPress internal;
    bool disabledI2sDoesNothing; // an I2S icon that the common rule greys out ignores taps
    bool templateOnAnalogueOutput; // output 1 switches by the icon's template
    // The group switch; also what a confirmation dialog's group fields mean.
    const ORVIA_UNIT::InternalGroupSwitch *groups;
    bool confirmSelectsAnalogueOutput; // a confirmation always selects output 1
};

namespace {
namespace ORVIA_UNIT {

using enum UsbInputPress;
using enum HdmiPress;
using enum InternalPress;

// clang-format off
const std::array<OutputPressRules, OutputPressRules::RowCount> PressTable = {{
    //           USB input            HDMI tap              internal    I2S   tmpl.  groups          out 1
    /* tk720  */ {InternalOnly,        ConfirmWhenCurrent,   Groups,     false, false, &FourEntries,   false},
    /* tk721a */ {ToastUnlessInternal, ConfirmWhenCurrent,   FirstFour,  false, false, &FourEntries,   false},
    /* tk450  */ {Toast,               ConfirmUnlessCurrent, Groups,     false, false, &ThreeEntries,  false},
    /* te3404 */ {Toast,               ConfirmUnlessCurrent, Groups,     false, false, &Te3404Entries, false},
    /* tk310  */ {Toast,               ConfirmWhenCurrent,   I2sOrEntry, true,  false, nullptr,        false},
    /* tk330  */ {Toast,               ConfirmAlways,        I2sOrEntry, false, false, nullptr,        false},
    /* tk331  */ {Toast,               ConfirmWhenCurrent,   I2sOrEntry, false, false, nullptr,        false},
    /* tk410  */ {Toast,               ConfirmWhenCurrent,   Ignored,    false, true,  nullptr,        true},
}};
// clang-format on

OutputPressResult hdmiPress(HdmiPress rule, const InOutModeSnapshot &snapshot)
{
    const bool current = snapshot.outputMode == HdmiOutput;
    switch (rule) {
    case HdmiPress::ConfirmWhenCurrent:
        return current ? PlainConfirmation : OutputPressResult(ApplyOutputMode{HdmiOutput});
    case HdmiPress::ConfirmAlways:
        return PlainConfirmation;
    case HdmiPress::ConfirmUnlessCurrent:
        return current ? OutputPressResult(NoOp{}) : PlainConfirmation;
    }
    return NoOp{};
}

// A tap on an internal-DAC output once the routing allows switching it.
OutputPressResult internalPress(const OutputPressRules &rules, const InOutIconItem &item,
    const InOutModeSnapshot &snapshot, bool direct)
{
    switch (rules.internal) {
    case InternalPress::Ignored:
        return NoOp{};
    case InternalPress::Groups:
        return groupPress(*rules.groups, item, snapshot, direct);
    case InternalPress::FirstFour: {
        if (!item.internalIndex || *item.internalIndex < 0 || *item.internalIndex > 3)
            return NoOp{};
        QList<int> entries = extended(snapshot.internalMode, 4);
        toggle(entries, *item.internalIndex);
        return ApplyInternalMode{joined(entries.first(4))};
    }
    case InternalPress::I2sOrEntry: {
        if (item.isI2s)
            return item.i2sMode ? OutputPressResult(ApplyI2SMode{*item.i2sMode}) : NoOp{};
        if (!item.internalIndex || *item.internalIndex < 0)
            return NoOp{};
        QList<int> entries = extended(snapshot.internalMode, *item.internalIndex + 1);
        toggle(entries, *item.internalIndex);
        return ApplyInternalMode{joined(entries)};
    }
    }
    return NoOp{};
}

} // namespace ORVIA_UNIT
} // namespace

const OutputPressRules &OutputPressRules::of(Row row)
{
    return ORVIA_UNIT::PressTable.at(row);
}

InOutDeviceStrategy::~InOutDeviceStrategy() = default;

InOutIconState InOutDeviceStrategy::iconState(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    return tk720IconState(item, snapshot);
}

bool InOutDeviceStrategy::isSubSettingDisabled(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    return snapshot.funcMode == UsbInput && isOutput(item);
}

InOutModeSnapshot InOutDeviceStrategy::resolveGates(
    const InOutIconGrid &grid, const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    return resolveEnabledGates(grid, snapshot);
}

OutputPressTableStrategy::OutputPressTableStrategy(const OutputPressRules &rules) : m_rules(&rules)
{ }

OutputModeConfirmRequest OutputPressTableStrategy::buildConfirmRequest(
    const ShowOutputModeConfirmDialog &dialog, const InOutIconItem &item,
    const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    if (const InternalGroupSwitch *groups = m_rules->groups; groups && dialog.*groups->change) {
        for (const InternalGroup &group : groups->groups) {
            if (group.targetFlag == dialog.*groups->target)
                return {.internalMode = QLatin1String(group.target)};
        }
    }
    if (m_rules->confirmSelectsAnalogueOutput)
        return {.outputMode = AnalogueOutput};
    return {.outputMode = itemOutput(item, snapshot)};
}

OutputPressResult OutputPressTableStrategy::onOutputPress(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    const OutputPressRules &rules = *m_rules;
    const bool internalItem = item.outputMode == InternalOutput;
    if (snapshot.funcMode == UsbInput) {
        switch (rules.usbInput) {
        case UsbInputPress::Toast:
            return usbToast();
        case UsbInputPress::ToastUnlessInternal:
            return internalItem ? internalPress(rules, item, snapshot, false) : usbToast();
        case UsbInputPress::InternalOnly:
            if (!internalItem)
                return NoOp{};
            return internalPress(rules, item, snapshot, snapshot.outputMode != InternalOutput);
        }
    }
    if (item.outputMode == HdmiOutput)
        return hdmiPress(rules.hdmi, snapshot);
    if (internalItem) {
        if (rules.internal == InternalPress::Ignored)
            return NoOp{};
        if (rules.disabledI2sDoesNothing && item.isI2s
            && tk720IconState(item, snapshot) == InOutIconState::disable)
            return NoOp{};
        if (snapshot.outputMode != InternalOutput)
            return PlainConfirmation;
        return internalPress(rules, item, snapshot, false);
    }
    if (item.outputMode == AnalogueOutput && rules.templateOnAnalogueOutput)
        return templatePress(item, snapshot);
    return NoOp{};
}

Tk720Strategy::Tk720Strategy() : Tk720Strategy(OutputPressRules::of(OutputPressRules::Tk720))
{ }

Tk720Strategy::Tk720Strategy(const OutputPressRules &rules) : OutputPressTableStrategy(rules)
{ }

Tk721aStrategy::Tk721aStrategy() : Tk720Strategy(OutputPressRules::of(OutputPressRules::Tk721a))
{ }

Tk450Strategy::Tk450Strategy()
    : OutputPressTableStrategy(OutputPressRules::of(OutputPressRules::Tk450))
{ }

// The TC7400 routes like the TE3404.
TC7400Strategy::TC7400Strategy()
    : OutputPressTableStrategy(OutputPressRules::of(OutputPressRules::Te3404))
{ }

TE3404Strategy::TE3404Strategy()
    : OutputPressTableStrategy(OutputPressRules::of(OutputPressRules::Te3404))
{ }

Tk310Strategy::Tk310Strategy()
    : OutputPressTableStrategy(OutputPressRules::of(OutputPressRules::Tk310))
{ }

InOutIconState Tk310Strategy::iconState(
    const InOutIconItem &item, const InOutModeSnapshot &snapshot) const
{
    using namespace ORVIA_UNIT;
    if (item.clockMode) {
        // Clock code 3 of the grid is the streamer's clock mode 0, the internal oscillator.
        const int clock = *item.clockMode;
        if (clock == 3 && snapshot.clockInfo == 1)
            return InOutIconState::on;
        if (item.clockMode == snapshot.clockMode || (clock == 3 && snapshot.clockMode == 0))
            return InOutIconState::on;
    }
    const InOutIconState common = tk720IconState(item, snapshot);
    if (!item.isI2s || common == InOutIconState::disable)
        return common;
    if (item.i2sMode && item.outputMode == snapshot.outputMode && item.i2sMode == snapshot.javsMode)
        return InOutIconState::on;
    return common;
}

Tk330Strategy::Tk330Strategy() : Tk330Strategy(true)
{ }

Tk330Strategy::Tk330Strategy(bool alwaysConfirmHdmi)
    : OutputPressTableStrategy(
        OutputPressRules::of(alwaysConfirmHdmi ? OutputPressRules::Tk330 : OutputPressRules::Tk331))
    , m_alwaysConfirmHdmi(alwaysConfirmHdmi)
{ }

Tk331Strategy::Tk331Strategy() : Tk330Strategy(false)
{ }

Tk410Strategy::Tk410Strategy()
    : OutputPressTableStrategy(OutputPressRules::of(OutputPressRules::Tk410))
{ }

const InOutDeviceStrategy *strategyFor(std::optional<OrviaDeviceModel> model)
{
    if (!model)
        return nullptr;
    static const Tk720Strategy tk720;
    static const Tk721aStrategy tk721a;
    static const Tk450Strategy tk450;
    static const Tk650Strategy tk650;
    static const TE3404Strategy te3404;
    static const TC7400Strategy tc7400;
    static const Tk410Strategy tk410;
    static const Tk310Strategy tk310;
    static const Tk330Strategy tk330;
    static const Tk331Strategy tk331;
    // In the order of OrviaDeviceModel.
    static const std::array<const InOutDeviceStrategy *, 14> byModel = {
        &tk720,
        &tk721a,
        &tk450,
        &tk450,
        &tk650,
        &te3404,
        &te3404,
        &tc7400,
        &te3404,
        &tk410,
        &tk310,
        &tk330,
        &tk330,
        &tk331,
    };
    return byModel.at(std::size_t(*model));
}

} // namespace orvia
