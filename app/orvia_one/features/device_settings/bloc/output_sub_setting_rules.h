#pragma once

#include "models/in_out_setting_tables.h"
#include "services/streamer/local_in_out_setting.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The pure rules of the output option page: reading and writing one field of the working copy,
// the rows' texts and tips, the pre-out/software-volume exclusion and the PCM refit. Model codes
// are upper case ("TK650"), keys are the grid's setting keys ("usb", "hdmi", "tk650_1", …).

// The page a working copy belongs to.
struct OutputSubSettingPage
{
    QString deviceCode = {};
    QString subType = {};
    QList<OutputSettingRow> rows = {};
};

// One field as a number: 0 without a working copy and for the fields that are not numbers on
// this page (the flags and the DSD upsampling text).
[[nodiscard]] qint64 outputIntValue(
    const std::optional<LocalOutputSetting> &setting, OutputSettingField field);
// One field as a flag: the flags as stored, the 1-is-on numbers (software and USB volume, DRC,
// phase invert, MQA resampling) true at 1; false without a working copy and for other fields.
[[nodiscard]] bool outputBoolValue(
    const std::optional<LocalOutputSetting> &setting, OutputSettingField field);
// The record with one of the numbers outputIntValue reads set to `value`; any other field
// leaves it as it was.
[[nodiscard]] LocalOutputSetting withOutputInt(
    const LocalOutputSetting &setting, OutputSettingField field, qint64 value);

// Whether the page's rows hold both the software-volume switch and the pre-out row, so that
// switching one on switches the other off.
[[nodiscard]] bool preoutExclusiveWithSoftwareVolume(const QList<OutputSettingRow> &rows);
// The record with `digitalVolume` and `preoutOn` written (each when given). Where the two
// exclude each other, switching software volume on (1 from another value) switches pre-out off
// and switching pre-out on sets software volume to 0; switching either off changes nothing
// else.
[[nodiscard]] LocalOutputSetting applyVolumeExclusion(const LocalOutputSetting &setting,
    const QList<OutputSettingRow> &rows, std::optional<qint64> digitalVolume,
    std::optional<bool> preoutOn);
// The flag toggled: negated flags, 1-is-on numbers to 0 from 1 and to 1 from anything else,
// software volume and pre-out through the exclusion; other fields leave the record alone.
[[nodiscard]] LocalOutputSetting withOutputToggled(const LocalOutputSetting &setting,
    const QList<OutputSettingRow> &rows, OutputSettingField field);

// The optical output's word lengths ("16 bits" … "24 bits") and sampling frequencies ("32kHz"
// … "96kHz"), by stored value.
[[nodiscard]] const QStringList &opticalWordLengthLabels();
[[nodiscard]] const QStringList &opticalFrequencyLabels();

// The models whose pre-out level is picked in a dialog: TK330, TK330B, TK650, TK331.
[[nodiscard]] bool isPreoutLevelPopupModel(const QString &deviceCode);

// The labels a select or pre-out row offers (its own options, else the device tables of its
// field); empty for the fields without a list.
[[nodiscard]] QStringList outputOptionsFor(
    const OutputSettingRow &row, const OutputSubSettingPage &page);
// The position marked among `options`: the stored text for the DSD upsampling row (0 when
// empty or unknown), the display position of the speaker curve, else the stored number.
[[nodiscard]] int outputSelectedIndex(const OutputSettingRow &row, const QStringList &options,
    const std::optional<LocalOutputSetting> &setting);
// The right-hand text of a select row. `fixedVolumeTable` is the text the speaker-curve row
// shows while pre-out is on.
[[nodiscard]] QString outputSelectLabel(const OutputSettingRow &row,
    const OutputSubSettingPage &page, const std::optional<LocalOutputSetting> &setting,
    const QString &fixedVolumeTable);
// The right-hand text of a slider row: "L5 / R0" for the balance, "MIN -70dB / MAX 0dB" for
// the volume range; empty for other fields and without a working copy.
[[nodiscard]] QString outputSliderLabel(
    const OutputSettingRow &row, const std::optional<LocalOutputSetting> &setting);
// The right-hand text of an up/down row: codec trim "-1.5 dB", optical level "0.5"; empty for
// other fields and without a working copy.
[[nodiscard]] QString outputUpDownLabel(
    OutputSettingField field, const std::optional<LocalOutputSetting> &setting);
// The translation key of the row's tip; empty: the row has none.
[[nodiscard]] QString outputTipMessageKey(
    const OutputSettingRow &row, const QString &deviceCode, const QString &subType);

// The resample rate kept when the maximum rate becomes `maxRateIndex`: the current one (first
// clamped into the nine rates) when it is still offered, else 0 ("Original").
[[nodiscard]] qint64 refitSamplingRate(int maxRateIndex, qint64 samplingRate);

// The volume range panel: levels 0..20 on a slider of 0..99.
namespace volume_level {

// Below 0 gives 0, above 20 gives 99.
[[nodiscard]] double levelToSlider(int level);
// The slider clamped to 0..99, scaled to 0..20 and rounded halves away from zero.
[[nodiscard]] int sliderToLevel(double slider);
// The mode of a pair: 0 Normal (10, 10), 1 Low (0, 0), 2 High (20, 20), 3 User.
[[nodiscard]] int modeOf(int minLevel, int maxLevel);
// The preset pair of modes 0..2; absent for User.
[[nodiscard]] std::optional<std::pair<int, int>> presetOf(int mode);
// "-70dB" and "+2.5dB" for a thumb at `slider`.
[[nodiscard]] QString minDbLabel(double slider);
[[nodiscard]] QString maxDbLabel(double slider);
// The span of a thumb's left edge in a bar `width` wide.
struct ThumbRange
{
    double start = 0;
    double end = 0;
};
[[nodiscard]] ThumbRange thumbRange(bool maxThumb, double width);
// The thumb's left edge for `slider`.
[[nodiscard]] double thumbLeft(bool maxThumb, double width, double slider);
// The slider a drag to bar-local `x` lands on: the minimum snaps to 10 steps over its track,
// the maximum to 20; absent when the bar has no room (not laid out).
[[nodiscard]] std::optional<double> dragTo(bool maxThumb, double width, double x);

} // namespace volume_level

} // namespace orvia
