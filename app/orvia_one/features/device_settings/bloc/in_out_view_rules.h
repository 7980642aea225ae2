#pragma once

#include "orvia_one/features/device_settings/bloc/in_out_common_state.h"
#include "ui_kit/dialog_service.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace orvia {

// The pure rules of the in/out screen: what each tile reads and shows, how the cards sit, which
// gear opens what and when the screen reacts to a new state. The screen only draws them.

// The text under an icon: the placeholders of the label filled from the state.
[[nodiscard]] QString inoutChangeTitle(const InOutIconItem &icon, const InOutCommonState &state);

// The picture an icon shows in `iconState`, and whether it takes the state colour as a tint.
struct InOutResolvedIcon
{
    QString imageName = {};
    bool tinted = false;

    friend bool operator==(const InOutResolvedIcon &, const InOutResolvedIcon &) = default;
};
[[nodiscard]] InOutResolvedIcon resolvedInOutIcon(
    const InOutIconItem &icon, InOutIconState iconState, bool isTk721a);

// The colour of a tinted picture and of every title: accent when on, grey when disabled.
[[nodiscard]] QRgb inOutStateColour(InOutIconState iconState);
// The clock dot of a lit external-clock input: green with a clock locked (1), red otherwise;
// none for any other icon or state.
[[nodiscard]] std::optional<QRgb> inOutClockDot(
    const InOutIconItem &icon, InOutIconState iconState, std::optional<int> clockInfo);

// The card's inner side inset in a window `windowWidth` wide.
[[nodiscard]] double inOutCardInset(InOutEntity entity, double windowWidth);
// The heading above a side's cards.
[[nodiscard]] QString inOutHeading(InOutEntity entity, std::optional<OrviaDeviceModel> model);

// How a card lays out its icons, first match: nothing without icons; the device picture and
// the icons marked beside it, in two boxes side by side; every icon boxed on its own; only
// device pictures (the first one, centred); the rows stacked.
enum class InOutCardLayout {
    empty,
    device,
    rows,
    deviceBeside,
    boxed,
};
[[nodiscard]] InOutCardLayout inOutCardLayout(const InOutIconSection &section);

// The icon rows a card draws for its layout: the device picture, then the icons beside it;
// every icon in one row when boxed; else the section's rows.
[[nodiscard]] QList<QList<InOutIconItem>> inOutCardRows(const InOutIconSection &section);

// How one drawn row places its tiles.
enum class InOutRowStyle {
    spread, // each tile centred in an equal share of the width
    centredPair, // the TK721A's two-icon output rows: centred, a fixed gap apart
    i2sPair, // two I2S icons under the caption "I2S OUT"
};
[[nodiscard]] InOutRowStyle inOutRowStyle(
    const InOutIconSection &section, const QList<InOutIconItem> &row, bool isTk721a);

// The card's outer space around its box (or boxes), by layout.
struct InOutCardSpacing
{
    double horizontal = 0; // added to the card's inset, left and right
    double top = 0;
    double bottom = 0;

    friend bool operator==(const InOutCardSpacing &, const InOutCardSpacing &) = default;
};
[[nodiscard]] InOutCardSpacing inOutCardSpacing(InOutCardLayout layout);
// Whether the card itself shows the section's gear (only the plain and device layouts do;
// boxed icons carry their own, the device-beside layout none).
[[nodiscard]] bool inOutCardShowsSectionGear(const InOutIconSection &section);

// An icon with setting rows of its own carries its own gear.
[[nodiscard]] bool inOutIconHasGear(const InOutIconItem &icon);
// The blank icon that stands for a section's own gear.
[[nodiscard]] InOutIconItem sectionGearItem(const InOutIconSection &section);
// Whether a gear is greyed out: the strategy's word; never without a strategy.
[[nodiscard]] bool inOutGearDisabled(const InOutDeviceStrategy *strategy, const InOutIconItem &item,
    const InOutModeSnapshot &snapshot);

// What a gear tap does.
struct InOutGearAction
{
    enum class Kind { nothing, toast, pushInput, pushOutput };
    Kind kind = Kind::nothing;
    QString toastKey = {};
    QString modelCode = {};
    QString subType = {};

    friend bool operator==(const InOutGearAction &, const InOutGearAction &) = default;
};
// `item`: the icon whose own gear was tapped, absent for the section's gear.
[[nodiscard]] InOutGearAction inOutGearAction(const InOutDeviceStrategy *strategy,
    const InOutCommonState &state, const InOutIconSection &section,
    const std::optional<InOutIconItem> &item);

// Whether the screen's reaction (toast, dialogs, picker) runs for `next` after `previous`.
[[nodiscard]] bool inOutListenerRuns(
    const InOutCommonState &previous, const InOutCommonState &next);

// The DAC picker's options: 0 the streamer's own DAC (`normalLabel`), then one per DAC.
[[nodiscard]] QList<VuruzIridoPickerOption<int>> usbDacOptions(
    const UsbDacListData &list, const QString &normalLabel);

} // namespace orvia
