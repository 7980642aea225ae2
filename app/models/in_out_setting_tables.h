#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace orvia {

// The rows of the settings pages behind the gears of the in/out grid: the model's input page
// and the output page of one setting key. Labels are translation keys or fixed English texts
// (shown as they are when no translation exists); descriptions are translation keys, empty for
// none. Model codes ("TK720", …) and keys ("usb", "hdmi_TK720", "tk720_2", …) compare exactly.

// The input setting a row switches on or off.
enum class InputSettingField {
    earcPowerInfo,
    earcConnected,
    rateDetect,
    analogBypass,
    lineInBypass
};

struct InputSettingRow
{
    QString label = {};
    QString description = {};
    InputSettingField field = InputSettingField::earcPowerInfo;

    friend bool operator==(const InputSettingRow &, const InputSettingRow &) = default;
};

// One value of the streamer's output setting record. mqaResampling and volumeMaxLevel are read
// and written by the output page but shown by no row.
enum class OutputSettingField {
    dsdMode,
    mqaType,
    maxSamplingRate,
    samplingRate,
    mqaResampling,
    volumeTable,
    preoutLevelInfo,
    isPreoutLevelOnOff,
    dacFilterType,
    hpOhm,
    opticalMsb,
    opticalLsb,
    codecTrim,
    opticalLevel,
    javs,
    dsdUpSamplingMode,
    balanceValue,
    volumeMinLevel,
    volumeMaxLevel,
    isHdmiPassThrough,
    digitalVolume,
    isClearLowerBit,
    usbVolume,
    isUsbResetBoost,
    drcInfo,
    phaseInvert,
};

struct OutputSettingOption
{
    int value = 0; // sent to the streamer
    QString label = {};

    friend bool operator==(const OutputSettingOption &, const OutputSettingOption &) = default;
};

// An on/off switch of the row's field.
struct SwitchRow
{
    friend bool operator==(const SwitchRow &, const SwitchRow &) = default;
};

// One of a list. Without options the page takes the choices from the device label tables
// (DSD modes, FIR filters, resampling rates, volume curves) or from the streamer. With a linked
// field the row also offers the dependent choices of that field.
struct SelectRow
{
    std::optional<QList<OutputSettingOption>> options = {};
    std::optional<OutputSettingField> linkedField = {};

    friend bool operator==(const SelectRow &, const SelectRow &) = default;
};

// A switch (switchField) that enables a one-of list (the row's field).
struct SwitchSelectRow
{
    OutputSettingField switchField = OutputSettingField::isPreoutLevelOnOff;

    friend bool operator==(const SwitchSelectRow &, const SwitchSelectRow &) = default;
};

struct SliderRow
{
    int min = 0;
    int max = 0;
    int step = 1;

    friend bool operator==(const SliderRow &, const SliderRow &) = default;
};

// Minus and plus buttons.
struct UpDownRow
{
    int min = 0;
    int max = 0;
    int step = 1;

    friend bool operator==(const UpDownRow &, const UpDownRow &) = default;
};

using OutputSettingControl
    = std::variant<SwitchRow, SelectRow, SwitchSelectRow, SliderRow, UpDownRow>;

// Compared over the fields and the control, in order.
struct OutputSettingRow
{
    QString label = {};
    OutputSettingField field = OutputSettingField::dsdMode;
    QString description = {};
    OutputSettingControl control = SwitchRow{};

    friend bool operator==(const OutputSettingRow &, const OutputSettingRow &) = default;
};

// The model's input rows; empty for models without input settings (and unknown codes).
[[nodiscard]] QList<InputSettingRow> inputSettingRowsFor(const QString &modelCode);

// The rows of one output page: the model's table, then the key's list; empty when either is
// missing.
[[nodiscard]] QList<OutputSettingRow> outputSettingRowsFor(
    const QString &modelCode, const QString &subSettingKey);

// The output code the output page reads and writes with: 3 for "usb" and "usb_fiber", 2 for any
// key starting with "hdmi", 1 otherwise. With 3 the page shows usbVolume where the others show
// digitalVolume.
[[nodiscard]] int outputModeForSubType(const QString &subSettingKey);

// The output page's title: "usb_dac_set_title", "hdmi_set_title" or "output_set_title", by the
// same division as outputModeForSubType.
[[nodiscard]] QString outputSubSettingTitleKey(const QString &subSettingKey);

} // namespace orvia
