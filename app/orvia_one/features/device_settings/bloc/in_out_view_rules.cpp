/*
 * Turns the shared in/out state, an icon or a section into plain answers for drawing and tapping,
 * without changing its inputs or keeping state between calls. The central decision is
 * inOutCardLayout: the rows to draw, the row style and the section gear all ask it again, so they
 * agree on one section. Gear taps follow a second path, from the strategy's veto through the side
 * and the setting key to an action value that the caller carries out.
 */
#include "orvia_one/features/device_settings/bloc/in_out_view_rules.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Only a window wider than this gets the large insets; at exactly 1600 the inset is still 48.
constexpr double WideWindow = 1600;

const QSet<QString> &tk721aPhonoLabels()
{
    static const QSet<QString> labels{u"PHONO IN L"_s, u"PHONO IN R"_s, u"LINE IN L"_s,
        u"LINE IN R"_s, u"COAX IN"_s, u"COAX OUT"_s, u"PREAMP L"_s, u"PREAMP R"_s};
    return labels;
}

QString dacName(const InOutCommonState &state, bool onFibre, const QString &fallback)
{
    // The USB title asks with false and the fibre title with true, so the DAC's name appears under
    // at most one of them. With the DAC on fibre, ":usbFiberName" reads the product name and
    // ":usbName" stays "USB". An empty product name also gives the fallback.
    const bool shown = state.snapshot.outputMode == InOutUsbOutputMode
        && state.snapshot.usbDacIsSfp == onFibre && !state.usbDacProductName.isEmpty();
    return shown ? state.usbDacProductName : fallback;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString inoutChangeTitle(const InOutIconItem &icon, const InOutCommonState &state)
{
    // Labels starting with a colon are placeholders. Without a known model the title is empty, and
    // so it is for a headphone value outside the three below; a label that matches no placeholder
    // is shown as it stands.
    if (icon.label == u":deviceName"_s) {
        if (!state.deviceModel)
            return {};
        return *state.deviceModel == OrviaDeviceModel::tk721a ? u"TK721"_s
                                                              : modelCode(*state.deviceModel);
    }
    if (icon.label == u":hpName"_s) {
        if (state.hpValue == u"4.4"_s)
            return u"4.4mm Balanced Connector"_s;
        if (state.hpValue == u"6.3"_s)
            return u"6.3mm Stereo Plug"_s;
        if (state.hpValue == u"xlr"_s)
            return u"XLR Connector"_s;
        return {};
    }
    if (icon.label == u":usbName"_s)
        return dacName(state, false, u"USB"_s);
    if (icon.label == u":usbFiberName"_s)
        return dacName(state, true, u"USB 3.0 FIBER"_s);
    return icon.label;
}

InOutResolvedIcon resolvedInOutIcon(
    const InOutIconItem &icon, InOutIconState iconState, bool isTk721a)
{
    // These pictures carry their state in the file name and are never tinted. Off is the name as
    // given; on turns the first "2_" into "3_" and disable turns it into "1_", so "a_web2_b.png"
    // becomes "a_web3_b.png" when on. A name without "2_" is the same in every state. This test
    // comes first, so it also wins on the TK721A.
    if (icon.image.contains(u"_web"_s)) {
        QString name = icon.image;
        const qsizetype at = name.indexOf(u"2_"_s);
        if (at >= 0 && iconState != InOutIconState::off)
            name.replace(at, 2, iconState == InOutIconState::on ? u"3_"_s : u"1_"_s);
        return {name, false};
    }
    if (!isTk721a)
        return {icon.image, true};
    const bool on = iconState == InOutIconState::on;
    const bool disabled = iconState == InOutIconState::disable;
    // The pictures of this model already have an on and an off version, so only the disabled state
    // needs a tint: it takes the off picture and greys it.
    if (icon.isDevice || icon.label == u":deviceName"_s)
        return {on ? u"inout_device_tk721a_on.png"_s : u"inout_device_tk721a_off.png"_s, disabled};
    if (tk721aPhonoLabels().contains(icon.label))
        return {on ? u"phono_on.png"_s : u"phono_off.png"_s, disabled};
    return {icon.image, true};
}

QRgb inOutStateColour(InOutIconState iconState)
{
    switch (iconState) {
    case InOutIconState::on:
        return 0xFFB18658;
    case InOutIconState::disable:
        return 0xFF999999;
    case InOutIconState::off:
        break;
    }
    return 0xFFFFFFFF;
}

std::optional<QRgb> inOutClockDot(
    const InOutIconItem &icon, InOutIconState iconState, std::optional<int> clockInfo)
{
    if (!icon.image.contains(u"ext_in"_s) || iconState != InOutIconState::on)
        return std::nullopt;
    // An absent clockInfo does not compare equal to 1, so an unknown clock shows red like an
    // unlocked one.
    return clockInfo == 1 ? 0xFF22C55E : 0xFFE11D48;
}

double inOutCardInset(InOutEntity entity, double windowWidth)
{
    if (windowWidth <= WideWindow)
        return 48;
    return entity == InOutEntity::input ? 128 : 88;
}

QString inOutHeading(InOutEntity entity, std::optional<OrviaDeviceModel> model)
{
    if (entity == InOutEntity::output)
        return u"OUTPUT"_s;
    return model == OrviaDeviceModel::tk310 ? u"Clock INPUT"_s : u"INPUT"_s;
}

InOutCardLayout inOutCardLayout(const InOutIconSection &section)
{
    bool any = false;
    // The two "all" flags start true and fall at the first icon that differs. They would stay true
    // for a section without icons, which is why `any` is tested before them.
    bool allDevices = true;
    bool allBoxed = true;
    bool hasDevice = false;
    bool hasBeside = false;
    for (const QList<InOutIconItem> &row : section.rows) {
        for (const InOutIconItem &item : row) {
            any = true;
            allDevices = allDevices && item.isDevice;
            allBoxed = allBoxed && item.isBoxed;
            hasDevice = hasDevice || item.isDevice;
            hasBeside = hasBeside || item.besideDevice;
        }
    }
    if (!any)
        return InOutCardLayout::empty;
    // This must come before the boxed test: a section whose icons are all boxed but include a
    // device and a beside icon is still drawn as two boxes.
    if (hasDevice && hasBeside)
        return InOutCardLayout::deviceBeside;
    if (allBoxed)
        return InOutCardLayout::boxed;
    return allDevices ? InOutCardLayout::device : InOutCardLayout::rows;
}

QList<QList<InOutIconItem>> inOutCardRows(const InOutIconSection &section)
{
    const InOutCardLayout layout = inOutCardLayout(section);
    if (layout == InOutCardLayout::empty)
        return {};
    QList<InOutIconItem> devices;
    QList<InOutIconItem> beside;
    QList<InOutIconItem> all;
    for (const QList<InOutIconItem> &row : section.rows) {
        for (const InOutIconItem &item : row) {
            all.append(item);
            if (item.isDevice)
                devices.append(item);
            if (item.besideDevice)
                beside.append(item);
        }
    }
    switch (layout) {
    case InOutCardLayout::deviceBeside:
        // first() needs a non-empty list, and this layout is chosen only when a device icon was
        // found. Icons that are neither device nor beside are not drawn in this layout.
        return {{devices.first()}, beside};
    case InOutCardLayout::boxed:
        return {all};
    case InOutCardLayout::device:
        return {{devices.first()}};
    default:
        return section.rows;
    }
}

InOutRowStyle inOutRowStyle(
    const InOutIconSection &section, const QList<InOutIconItem> &row, bool isTk721a)
{
    // A centred pair must be the whole card: a row of two in a section with two more icons below
    // counts 4 and falls through. As this test comes first, two lone I2S icons on a TK721A output
    // are a centred pair, not an I2S pair.
    if (isTk721a && section.entity == InOutEntity::output
        && inOutCardLayout(section) != InOutCardLayout::boxed && row.size() == 2) {
        qsizetype icons = 0;
        for (const QList<InOutIconItem> &each : section.rows)
            icons += each.size();
        if (icons == 2)
            return InOutRowStyle::centredPair;
    }
    if (row.size() == 2 && row.at(0).isI2s && row.at(1).isI2s)
        return InOutRowStyle::i2sPair;
    return InOutRowStyle::spread;
}

InOutCardSpacing inOutCardSpacing(InOutCardLayout layout)
{
    switch (layout) {
    case InOutCardLayout::deviceBeside:
        // The horizontal part adds to inOutCardInset: in a window 1500 wide, 48 + 40 gives 88 on
        // each side.
        return {40, 32, 32};
    case InOutCardLayout::boxed:
        return {0, 24, 24};
    default:
        return {0, 24, 32};
    }
}

bool inOutCardShowsSectionGear(const InOutIconSection &section)
{
    const InOutCardLayout layout = inOutCardLayout(section);
    return section.hasSubSetting
        && (layout == InOutCardLayout::rows || layout == InOutCardLayout::device);
}

bool inOutIconHasGear(const InOutIconItem &icon)
{
    return icon.subSettingKey.has_value() && !icon.hideSubSetting;
}

InOutIconItem sectionGearItem(const InOutIconSection &section)
{
    // Carries the entity and key so that the strategy can judge a section's gear by the same call
    // as an icon's.
    return {.entity = section.entity, .subSettingKey = section.subSettingKey};
}

bool inOutGearDisabled(const InOutDeviceStrategy *strategy, const InOutIconItem &item,
    const InOutModeSnapshot &snapshot)
{
    return strategy && strategy->isSubSettingDisabled(item, snapshot);
}

InOutGearAction inOutGearAction(const InOutDeviceStrategy *strategy, const InOutCommonState &state,
    const InOutIconSection &section, const std::optional<InOutIconItem> &item)
{
    using Kind = InOutGearAction::Kind;
    const InOutIconItem icon = item ? *item : sectionGearItem(section);
    // The veto and the missing model are checked first, so a greyed gear does nothing, not even a
    // toast.
    if (inOutGearDisabled(strategy, icon, state.snapshot) || !state.deviceModel)
        return {};
    const QString code = modelCode(*state.deviceModel);
    if (section.entity == InOutEntity::input)
        return {.kind = Kind::pushInput, .modelCode = code};
    // The icon's own key wins, then the section's, then an empty one. Only an absent key falls
    // through: an icon key that is present but empty ends in no action.
    const QString key = icon.subSettingKey.value_or(section.subSettingKey.value_or(QString()));
    if (key.isEmpty())
        return {};
    // The two USB pages open only in USB output mode; otherwise the tap asks the user to select
    // the DAC first.
    if ((key == u"usb"_s || key == u"usb_fiber"_s)
        && state.snapshot.outputMode != InOutUsbOutputMode)
        return {.kind = Kind::toast, .toastKey = u"select_usb_dac"_s};
    return {.kind = Kind::pushOutput, .modelCode = code, .subType = key};
}

bool inOutListenerRuns(const InOutCommonState &previous, const InOutCommonState &next)
{
    // Just these four fields count, so volume or icon changes do not replay a toast. The same
    // toast key twice running does not count as a change; it must be cleared in between to show
    // again.
    return previous.toastMessageKey != next.toastMessageKey
        || previous.outputModeConfirmDialog != next.outputModeConfirmDialog
        || previous.tk650DigitalOffDialog != next.tk650DigitalOffDialog
        || previous.usbDacPickerOpen != next.usbDacPickerOpen;
}

QList<VuruzIridoPickerOption<int>> usbDacOptions(
    const UsbDacListData &list, const QString &normalLabel)
{
    QList<VuruzIridoPickerOption<int>> options{{0, normalLabel}};
    // Values are the list index plus one, since 0 is taken: the DAC at index 0 gets 1, and a
    // picked value n maps back to arr[n - 1].
    for (qsizetype i = 0; i < list.arr.size(); ++i)
        options.append({int(i) + 1, list.arr.at(i).mProductName});
    return options;
}

} // namespace orvia
