/*
 * Turns the rows and working copy of an output option page into texts, list positions and changed
 * records. Reading starts with outputIntValue and outputBoolValue, which give a stored value or a
 * zero default, and the label and index functions build on them. Writing goes through copyWith, so
 * the caller's record stays untouched and must be replaced by the returned one. Toggles of
 * software volume and pre-out pass through applyVolumeExclusion, which needs the page's rows to
 * decide whether the two may be on together. The volume_level part converts between levels, slider
 * values, dB texts and thumb positions, with no state of its own.
 */
#include "orvia_one/features/device_settings/bloc/output_sub_setting_rules.h"

#include "models/device_config_labels.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using F = OutputSettingField;

const QStringList &headphoneImpedances()
{
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. The stored hpOhm is the position in this list: 2 shows "50ohm", so
    // reordering changes what saved settings mean.
    static const QStringList labels{u"16ohm"_s, u"32ohm"_s, u"50ohm"_s, u"100ohm"_s};
    return labels;
}

bool isPcmRow(const OutputSettingRow &row)
{
    // get_if gives null when the row holds another kind of control, so such rows fail the test
    // without an exception. The linked field is what marks the row as showing two settings at
    // once.
    const auto *select = std::get_if<SelectRow>(&row.control);
    return row.field == F::maxSamplingRate && select && select->linkedField == F::samplingRate;
}

bool isOpticalRow(const OutputSettingRow &row)
{
    const auto *select = std::get_if<SelectRow>(&row.control);
    return row.field == F::opticalMsb && select && select->linkedField == F::opticalLsb;
}

// Whole numbers without decimals, others with one.
QString halfStep(double value)
{
    // 3.0 gives "3" and 2.5 gives "2.5". Going through an integer also drops the sign of a
    // negative zero.
    if (value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

bool inModels(const QString &code, std::initializer_list<QStringView> models)
{
    // The whole code is compared, ignoring case, not a prefix: "tk330" matches TK330, but "TK330B"
    // does not. Variants with a suffix therefore have to be listed on their own.
    return std::any_of(models.begin(), models.end(),
        [&code](QStringView model) { return code.compare(model, Qt::CaseInsensitive) == 0; });
}

QString dsdModeTipKey(const QString &deviceCode, const QString &subType)
{
    // The kind of output is tested before the model, so an HDMI or USB output of a TK650 gets the
    // general HDMI or USB tip and not the model's. The prefix test takes in every key that begins
    // with "hdmi".
    if (subType.startsWith(u"hdmi"_s))
        return u"output_dsd_mode_hdmi"_s;
    if (subType == u"usb"_s || subType == u"usb_fiber"_s)
        return u"output_dsd_mode_usb"_s;
    if (inModels(deviceCode, {u"TK330", u"TK330B", u"TK331"}))
        return u"output_tk330_dsd"_s;
    if (inModels(deviceCode, {u"TK650"}))
        return u"output_tk650_dsd"_s;
    if (inModels(deviceCode, {u"TK450", u"TK450A", u"TK720", u"TK721A"}))
        return u"output_tk450_tk720_dsd"_s;
    return u"output_dsd_mode"_s;
}

// Halves away from zero, the one rounding of the volume panel.
double nearest(double value)
{
    return std::round(value);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

const QStringList &opticalWordLengthLabels()
{
    // Nine entries, stored values 0 to 8, so value n stands for n + 16 bits. outputSelectLabel
    // clamps to 8 to match, and a change in length has to be made in both places.
    static const QStringList labels{u"16 bits"_s, u"17 bits"_s, u"18 bits"_s, u"19 bits"_s,
        u"20 bits"_s, u"21 bits"_s, u"22 bits"_s, u"23 bits"_s, u"24 bits"_s};
    return labels;
}

const QStringList &opticalFrequencyLabels()
{
    // Five entries, stored values 0 to 4; the upper clamp of 4 in outputSelectLabel depends on
    // this length.
    static const QStringList labels{u"32kHz"_s, u"44.1kHz"_s, u"48kHz"_s, u"88.2kHz"_s, u"96kHz"_s};
    return labels;
}

// Volume switches, DRC and phase invert are kept as numbers too, but they end in the default here
// and read as 0; outputBoolValue is the reader for them. The cases have to stay the same as in
// withOutputInt, or a field could be written and not read back.
qint64 outputIntValue(const std::optional<LocalOutputSetting> &setting, OutputSettingField field)
{
    if (!setting)
        return 0;
    const LocalOutputSetting &s = *setting;
    switch (field) {
    case F::dsdMode:
        return s.dsdMode;
    case F::mqaType:
        return s.mqaType;
    case F::maxSamplingRate:
        return s.maxSamplingRate;
    case F::samplingRate:
        return s.samplingRate;
    case F::volumeTable:
        return s.volumeTable;
    case F::preoutLevelInfo:
        return s.preoutLevelInfo;
    case F::dacFilterType:
        return s.dacFilterType;
    case F::hpOhm:
        return s.hpOhm;
    case F::opticalMsb:
        return s.opticalMsb;
    case F::opticalLsb:
        return s.opticalLsb;
    case F::codecTrim:
        return s.codecTrim;
    case F::opticalLevel:
        return s.opticalLevel;
    case F::javs:
        return s.javs;
    case F::balanceValue:
        return s.balanceValue;
    case F::volumeMinLevel:
        return s.volumeMinLevel;
    case F::volumeMaxLevel:
        return s.volumeMaxLevel;
    // This field is readable both ways: as its raw number here and as a flag, true at 1, in
    // outputBoolValue.
    case F::mqaResampling:
        return s.mqaResampling;
    default:
        return 0;
    }
}

bool outputBoolValue(const std::optional<LocalOutputSetting> &setting, OutputSettingField field)
{
    if (!setting)
        return false;
    const LocalOutputSetting &s = *setting;
    switch (field) {
    case F::isHdmiPassThrough:
        return s.isHdmiPassThrough;
    case F::isClearLowerBit:
        return s.isClearLowerBit;
    case F::isUsbResetBoost:
        return s.isUsbResetBoost;
    case F::isPreoutLevelOnOff:
        return s.isPreoutLevelOnOff;
    // These are numbers in the record, and just 1 counts as on. A stored 2 reads as off, which
    // agrees with the toggle that turns it into 1.
    case F::digitalVolume:
        return s.digitalVolume == 1;
    case F::usbVolume:
        return s.usbVolume == 1;
    case F::drcInfo:
        return s.drcInfo == 1;
    case F::phaseInvert:
        return s.phaseInvert == 1;
    case F::mqaResampling:
        return s.mqaResampling == 1;
    default:
        return false;
    }
}

LocalOutputSetting withOutputInt(
    const LocalOutputSetting &setting, OutputSettingField field, qint64 value)
{
    // Just the one member named by the field is filled in, and copyWith builds the new record from
    // it. The value is stored without a range check, so readers such as outputSelectLabel guard
    // their own list access.
    LocalOutputSetting::Patch p;
    switch (field) {
    case F::dsdMode:
        p.dsdMode = value;
        break;
    case F::mqaType:
        p.mqaType = value;
        break;
    case F::maxSamplingRate:
        p.maxSamplingRate = value;
        break;
    case F::samplingRate:
        p.samplingRate = value;
        break;
    case F::volumeTable:
        p.volumeTable = value;
        break;
    case F::preoutLevelInfo:
        p.preoutLevelInfo = value;
        break;
    case F::dacFilterType:
        p.dacFilterType = value;
        break;
    case F::hpOhm:
        p.hpOhm = value;
        break;
    case F::opticalMsb:
        p.opticalMsb = value;
        break;
    case F::opticalLsb:
        p.opticalLsb = value;
        break;
    case F::codecTrim:
        p.codecTrim = value;
        break;
    case F::opticalLevel:
        p.opticalLevel = value;
        break;
    case F::javs:
        p.javs = value;
        break;
    case F::balanceValue:
        p.balanceValue = value;
        break;
    case F::volumeMinLevel:
        p.volumeMinLevel = value;
        break;
    case F::volumeMaxLevel:
        p.volumeMaxLevel = value;
        break;
    case F::mqaResampling:
        p.mqaResampling = value;
        break;
    default:
        // Flags and the DSD upsampling text land here and give back an unchanged copy.
        return setting;
    }
    return setting.copyWith(p);
}

bool preoutExclusiveWithSoftwareVolume(const QList<OutputSettingRow> &rows)
{
    // The rows decide, not the device code: a page showing just one of the two controls has no
    // exclusion, and both settings then move independently.
    const bool software = std::any_of(rows.begin(), rows.end(),
        [](const OutputSettingRow &row) { return row.field == F::digitalVolume; });
    // A SwitchSelectRow counts as pre-out whatever its field is, because the test looks at the
    // control type.
    const bool preout = std::any_of(rows.begin(), rows.end(), [](const OutputSettingRow &row) {
        return row.field == F::preoutLevelInfo || row.field == F::isPreoutLevelOnOff
            || std::holds_alternative<SwitchSelectRow>(row.control);
    });
    return software && preout;
}

LocalOutputSetting applyVolumeExclusion(const LocalOutputSetting &setting,
    const QList<OutputSettingRow> &rows, std::optional<qint64> digitalVolume,
    std::optional<bool> preoutOn)
{
    // A value that is not given is taken from the record, so both members can be written back in
    // one copyWith whichever of them changed.
    qint64 d = digitalVolume.value_or(setting.digitalVolume);
    bool p = preoutOn.value_or(setting.isPreoutLevelOnOff);
    if (preoutExclusiveWithSoftwareVolume(rows)) {
        // Just the change to 1 counts. With software volume already at 1, writing 1 again leaves
        // pre-out as it is. Going from 0 to 1 with pre-out on ends as software volume 1, pre-out
        // off.
        if (digitalVolume == 1 && setting.digitalVolume != 1)
            p = false;
        // An empty optional compares unequal to true, so a call that gives no pre-out value leaves
        // software volume alone. With software volume 1, switching pre-out on ends as 0 and on.
        if (preoutOn == true)
            d = 0;
    }
    return setting.copyWith({.isPreoutLevelOnOff = p, .digitalVolume = d});
}

LocalOutputSetting withOutputToggled(const LocalOutputSetting &setting,
    const QList<OutputSettingRow> &rows, OutputSettingField field)
{
    // Each value other than 1 becomes 1, so an unexpected 2 goes to 1 first and to 0 on the next
    // toggle.
    const auto flipped = [](qint64 value) -> qint64 { return value == 1 ? 0 : 1; };
    switch (field) {
    case F::isHdmiPassThrough:
        return setting.copyWith({.isHdmiPassThrough = !setting.isHdmiPassThrough});
    case F::isClearLowerBit:
        return setting.copyWith({.isClearLowerBit = !setting.isClearLowerBit});
    case F::isUsbResetBoost:
        return setting.copyWith({.isUsbResetBoost = !setting.isUsbResetBoost});
    case F::usbVolume:
        return setting.copyWith({.usbVolume = flipped(setting.usbVolume)});
    case F::drcInfo:
        return setting.copyWith({.drcInfo = flipped(setting.drcInfo)});
    case F::phaseInvert:
        return setting.copyWith({.phaseInvert = flipped(setting.phaseInvert)});
    case F::mqaResampling:
        return setting.copyWith({.mqaResampling = flipped(setting.mqaResampling)});
    case F::digitalVolume:
        // One side is passed and the other left empty, which tells applyVolumeExclusion which
        // switch the user moved. Flipping the number directly would skip the exclusion.
        return applyVolumeExclusion(setting, rows, flipped(setting.digitalVolume), std::nullopt);
    case F::isPreoutLevelOnOff:
        return applyVolumeExclusion(setting, rows, std::nullopt, !setting.isPreoutLevelOnOff);
    default:
        return setting;
    }
}

bool isPreoutLevelPopupModel(const QString &deviceCode)
{
    return inModels(deviceCode, {u"TK330", u"TK330B", u"TK650", u"TK331"});
}

QStringList outputOptionsFor(const OutputSettingRow &row, const OutputSubSettingPage &page)
{
    // Options carried by the row win over the device tables, even when that list is empty. Without
    // them the field picks the table.
    if (const auto *select = std::get_if<SelectRow>(&row.control); select && select->options) {
        QStringList labels;
        for (const OutputSettingOption &option : *select->options)
            labels.append(option.label);
        return labels;
    }
    switch (row.field) {
    case F::dsdMode:
        return dsdModeLabels(page.subType);
    case F::volumeTable:
        return speakerVolumeCurveLabels();
    case F::preoutLevelInfo:
        return preoutLevelLabels(page.subType, page.deviceCode);
    case F::dacFilterType:
        return firFilterLabels(page.subType, page.deviceCode);
    case F::hpOhm:
        return headphoneImpedances();
    default:
        return {};
    }
}

int outputSelectedIndex(const OutputSettingRow &row, const QStringList &options,
    const std::optional<LocalOutputSetting> &setting)
{
    if (row.field == F::dsdUpSamplingMode) {
        const QString stored = setting ? setting->dsdUpSamplingMode : QString();
        // indexOf gives -1 for a text that is not offered; max turns that into 0, so the first
        // entry is marked.
        return stored.isEmpty() ? 0 : std::max(0, int(options.indexOf(stored)));
    }
    // The curve's stored index is turned into its text and looked up in the shown list, since the
    // stored number need not be the display position. The result is -1 when the text is not among
    // the options.
    if (row.field == F::volumeTable)
        return int(
            options.indexOf(indexToSpeakerValue(int(outputIntValue(setting, F::volumeTable)))));
    // The number is passed on unchecked and can lie outside the options.
    return int(outputIntValue(setting, row.field));
}

QString outputSelectLabel(const OutputSettingRow &row, const OutputSubSettingPage &page,
    const std::optional<LocalOutputSetting> &setting, const QString &fixedVolumeTable)
{
    // The two linked rows come first because their text needs a second field. The general path at
    // the end would read just the row's own field, here the maximum rate instead of the resample
    // rate.
    if (isPcmRow(row)) {
        const qint64 rate = outputIntValue(setting, F::samplingRate);
        const QStringList rates = resampleRateLabels();
        return rate >= 0 && rate < rates.size() ? rates.at(rate) : QString();
    }
    if (isOpticalRow(row)) {
        // Clamping keeps at() inside both lists. Values 8 and 2 give "24 bits / 48kHz", and a
        // missing working copy reads as 0 and 0, giving "16 bits / 32kHz".
        const qint64 msb = std::clamp<qint64>(outputIntValue(setting, F::opticalMsb), 0, 8);
        const qint64 lsb = std::clamp<qint64>(outputIntValue(setting, F::opticalLsb), 0, 4);
        return opticalWordLengthLabels().at(msb) + u" / "_s + opticalFrequencyLabels().at(lsb);
    }
    if (row.field == F::volumeTable) {
        // While pre-out is on, the stored curve is hidden behind the fixed text but stays in the
        // record, so it shows again once pre-out is off.
        if (outputBoolValue(setting, F::isPreoutLevelOnOff))
            return fixedVolumeTable;
        return indexToSpeakerValue(int(outputIntValue(setting, F::volumeTable)));
    }
    const QStringList options = outputOptionsFor(row, page);
    if (row.field == F::dsdUpSamplingMode) {
        // A stored text is shown even if it is not among the options, while outputSelectedIndex
        // marks entry 0 in that case. An empty one shows the first option, in line with index 0.
        const QString stored = setting ? setting->dsdUpSamplingMode : QString();
        if (!stored.isEmpty())
            return stored;
        return options.isEmpty() ? QString() : options.first();
    }
    const qint64 value = outputIntValue(setting, row.field);
    // An out-of-range number gives an empty text instead of an invalid list access.
    return value >= 0 && value < options.size() ? options.at(value) : QString();
}

QString outputSliderLabel(
    const OutputSettingRow &row, const std::optional<LocalOutputSetting> &setting)
{
    if (!setting)
        return {};
    if (row.field == F::balanceValue) {
        const qint64 v = setting->balanceValue;
        // 25 is the centre, and one side is always 0: 20 gives "L5 / R0", 30 gives "L0 / R5", 25
        // gives zero for both.
        return u"L%1 / R%2"_s.arg(std::max<qint64>(25 - v, 0)).arg(std::max<qint64>(v - 25, 0));
    }
    if (row.field == F::volumeMinLevel) {
        // The maximum moves in half dB around level 10: 15 gives +2.5, 10 gives 0 and 0 gives -5.
        // The minimum moves in whole dB, so level 10 gives -70.
        const double max = double(setting->volumeMaxLevel - 10) / 2;
        return u"MIN %1dB / MAX %2%3dB"_s.arg(setting->volumeMinLevel - 80)
            .arg(max > 0 ? u"+"_s : QString(), halfStep(max));
    }
    return {};
}

QString outputUpDownLabel(
    OutputSettingField field, const std::optional<LocalOutputSetting> &setting)
{
    if (!setting)
        return {};
    if (field == F::codecTrim) {
        const qint64 v = setting->codecTrim;
        const double shown = -double(v) / 2;
        // Odd values need the decimal, even ones go through integers: 3 gives "-1.5 dB", 4 gives
        // "-2 dB". The integer path also makes 0 show as "0 dB" and not with a minus sign.
        return (v % 2 ? QString::number(shown, 'f', 1) : QString::number(-(v / 2))) + u" dB"_s;
    }
    // Half steps from -10, always with one decimal: 0 gives "-10.0" and 21 gives "0.5".
    if (field == F::opticalLevel)
        return QString::number(double(setting->opticalLevel) / 2 - 10, 'f', 1);
    return {};
}

QString outputTipMessageKey(
    const OutputSettingRow &row, const QString &deviceCode, const QString &subType)
{
    // The key follows from the row's label, compared character by character. Changing a label in
    // the row tables without changing it here makes the row lose its tip.
    const QString &label = row.label;
    if (label == u"MQA Type"_s)
        return u"output_mqa_type"_s;
    if (label == u"PCM Resampling Frequency"_s) {
        return inModels(deviceCode, {u"TK650", u"TK720", u"TK721A"}) ? u"output_tk650_sampling"_s
                                                                     : u"output_tk330_sampling"_s;
    }
    if (label == u"DSD Upsampling"_s)
        return u"output_tk331_dsd_updampling"_s;
    if (label == u"I2S OUT (DVI)"_s || label == u"I2S OUT (HDMI)"_s)
        return u"output_i2s_out"_s;
    if (label == u"FIR interpoation phase Filter"_s) {
        if (inModels(deviceCode, {u"TK650", u"TK331", u"TK720", u"TK721A"}))
            return u"tk650_phase_filter_content"_s;
        if (inModels(deviceCode, {u"TK330B", u"TK450", u"TK450A"}))
            return u"tk330b_tk450_phase_filter_content"_s;
        return u"tk330_phase_filter_content"_s;
    }
    if (label == u"DSD Mode"_s)
        return dsdModeTipKey(deviceCode, subType);
    static const QHash<QString, QString> byKey{
        {u"volume_table_title"_s, u"volume_table_content"_s},
        {u"audio_codec_trim"_s, u"output_codec_trim"_s},
        {u"audio_balance_setting"_s, u"output_balance_setting"_s},
        {u"audio_volume_level_set"_s, u"output_volume_level"_s},
        {u"audio_optical_level_setting"_s, u"output_optical_level"_s},
    };
    // A label missing from the table gives an empty string, which means no tip.
    return byKey.value(label);
}

qint64 refitSamplingRate(int maxRateIndex, qint64 samplingRate)
{
    const QStringList rates = resampleRateLabels();
    // The clamp makes at() valid and needs a rate list that is not empty. With nine rates, a
    // stored 12 is treated as 8.
    const qint64 current = std::clamp<qint64>(samplingRate, 0, rates.size() - 1);
    // The comparison uses the label, because a position in the filtered list need not equal the
    // one in the full list. The returned number is an index into the full list.
    return filteredResampleRateValues(maxRateIndex).contains(rates.at(current)) ? current : 0;
}

namespace volume_level {

double levelToSlider(int level)
{
    if (level < 0)
        return 0;
    if (level > 20)
        return 99;
    // Level 10 lands on 49.5, and sliderToLevel brings that back to 10.
    return double(level) / 20 * 99;
}

int sliderToLevel(double slider)
{
    const double v = std::clamp(slider, 0.0, 99.0);
    return std::clamp(int(nearest(v * 20 / 99)), 0, 20);
}

int modeOf(int minLevel, int maxLevel)
{
    // Just the exact pairs of presetOf count; (10, 20), for example, is User. Both functions have
    // to change together, so that applying a preset reads back as its own mode.
    if (minLevel == 10 && maxLevel == 10)
        return 0;
    if (minLevel == 0 && maxLevel == 0)
        return 1;
    if (minLevel == 20 && maxLevel == 20)
        return 2;
    return 3;
}

std::optional<std::pair<int, int>> presetOf(int mode)
{
    switch (mode) {
    case 0:
        return std::pair{10, 10};
    case 1:
        return std::pair{0, 0};
    case 2:
        return std::pair{20, 20};
    default:
        return std::nullopt;
    }
}

QString minDbLabel(double slider)
{
    // The slider is rounded to a whole level before 80 is taken off: 49.5 becomes level 10 and
    // "-70dB".
    return QString::number(qint64(nearest(slider * 20 / 99)) - 80) + u"dB"_s;
}

QString maxDbLabel(double slider)
{
    // Doubling before rounding and halving after it gives half dB steps from -5 to +5. Slider
    // 74.25 gives 7.5 - 5 = 2.5 and so "+2.5dB"; 49.5 gives "0dB" without a plus.
    const double a = nearest((slider * 10 / 99 - 5) * 2) / 2;
    return (a > 0 ? u"+"_s : QString()) + halfStep(a == 0 ? 0 : a) + u"dB"_s;
}

ThumbRange thumbRange(bool maxThumb, double width)
{
    // Sizes are given for a bar 320 wide and scaled to the real width. At 320 the minimum thumb
    // runs from -15 to 85 and the maximum from 130 to 280; the 30 taken off turns a track position
    // into the thumb's left edge, which is why a start may be negative.
    const double s = width / 320;
    if (!maxThumb)
        return {15 * s - 30 * s, 115 * s - 30 * s};
    return {width - 10 * s - 150 * s - 30 * s, width - 10 * s - 30 * s};
}

double thumbLeft(bool maxThumb, double width, double slider)
{
    const ThumbRange range = thumbRange(maxThumb, width);
    // Slider 0 sits at the start of the range and 99 at its end. The slider is not clamped, so a
    // value outside 0 to 99 places the thumb outside its track.
    return range.start + slider / 99 * (range.end - range.start);
}

std::optional<double> dragTo(bool maxThumb, double width, double x)
{
    if (width <= 0)
        return std::nullopt;
    const double s = width / 320;
    const ThumbRange range = thumbRange(maxThumb, width);
    const double d = range.end - range.start;
    if (d <= 0)
        return std::nullopt;
    // The same 30 units as in thumbRange are taken off, so the pointer holds the point 30 units
    // right of the thumb's left edge. Clamping keeps the thumb on its track when the drag leaves
    // it.
    const double candidate = std::clamp(x - 30 * s, range.start, range.end);
    // One step of the minimum thumb is two levels, one of the maximum thumb a single level. At
    // width 320 the minimum has h = 10: x = 68 gives 38, 53 from the start, snapped to 50, which
    // is slider 49.5 or level 10.
    const double h = d / (maxThumb ? 20 : 10);
    const double snapped = nearest((candidate - range.start) / h) * h;
    return std::clamp(snapped / d, 0.0, 1.0) * 99;
}

} // namespace volume_level

} // namespace orvia
