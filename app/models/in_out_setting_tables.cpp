/*
 * Decides which setting rows a model offers, and which output mode and title belong to a setting
 * key. The output rows sit in one shared list that the per-model tables refer to by position, so a
 * lookup runs from model code to key to row numbers and ends in copies of the rows. Input rows
 * depend on the model code alone. The tables are static locals, filled on the first call and
 * constant from then on. Codes and keys are matched whole and with case, except for the prefix
 * test in outputModeForSubType.
 */
#include "models/in_out_setting_tables.h"

#include <QStringList>

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Field = OutputSettingField;

// A label's position becomes its option's value, counted from 0: in row 10 "16 bits" gets 0 and
// "24 bits" gets 8. Inserting or moving a label therefore changes the values of others.
QList<OutputSettingOption> options(std::initializer_list<const char *> labels)
{
    QList<OutputSettingOption> list;
    int value = 0;
    for (const char *label : labels)
        list.append({value++, QString::fromUtf8(label)});
    return list;
}

// Every output row of the app; the lists below name them by number (1-based).
const QList<OutputSettingRow> &outputRows()
{
    // clang-format off
    static const QList<OutputSettingRow> rows = {
        /*  1 */ {u"MQA Type"_s, Field::mqaType, {}, SelectRow{options({"Authenticator", "Decoder"})}},
        /*  2 */ {u"PCM Resampling Frequency"_s, Field::maxSamplingRate, {},
                  SelectRow{.linkedField = Field::samplingRate}},
        /*  3 */ {u"DSD Mode"_s, Field::dsdMode, {}, SelectRow{}},
        /*  4 */ {u"DSD Upsampling"_s, Field::dsdUpSamplingMode, {},
                  SelectRow{options({"BYPASS", "DSD64", "DSD128", "DSD256", "DSD512"})}},
        /*  5 */ {u"FIR interpoation phase Filter"_s, Field::dacFilterType, {}, SelectRow{}},
        /*  6 */ {u"Headphone Output Impedance"_s, Field::hpOhm, {}, SelectRow{}},
        /*  7 */ {u"volume_table_title"_s, Field::volumeTable, {}, SelectRow{}},
        /*  8 */ {u"I2S OUT (HDMI)"_s, Field::javs, {}, SelectRow{options({"A Mode", "B Mode"})}},
        /*  9 */ {u"I2S OUT (DVI)"_s, Field::javs, {}, SelectRow{options({"A Mode", "B Mode"})}},
        /* 10 */ {u"audio_optical_out_set"_s, Field::opticalMsb, {},
                  SelectRow{options({"16 bits", "17 bits", "18 bits", "19 bits", "20 bits",
                                     "21 bits", "22 bits", "23 bits", "24 bits"}),
                            Field::opticalLsb}},
        /* 11 */ {u"audio_preout_level_set"_s, Field::preoutLevelInfo, u"output_tk330_pre_level"_s,
                  SwitchSelectRow{Field::isPreoutLevelOnOff}},
        /* 12 */ {u"audio_preout_level_set"_s, Field::preoutLevelInfo, {},
                  SwitchSelectRow{Field::isPreoutLevelOnOff}},
        /* 13 */ {u"audio_volume_level_set"_s, Field::volumeMinLevel, {}, SliderRow{0, 100, 1}},
        /* 14 */ {u"audio_balance_setting"_s, Field::balanceValue, {}, SliderRow{0, 50, 1}},
        /* 15 */ {u"audio_optical_level_setting"_s, Field::opticalLevel, {}, UpDownRow{-12, 12, 1}},
        /* 16 */ {u"audio_codec_trim"_s, Field::codecTrim, {}, UpDownRow{-12, 12, 1}},
        /* 17 */ {u"SoftWare Volume Control"_s, Field::digitalVolume,
                  u"software_volume_control_explanation"_s, SwitchRow{}},
        /* 18 */ {u"clear_lower_bit"_s, Field::isClearLowerBit, u"clear_lower_bit_content"_s,
                  SwitchRow{}},
        /* 19 */ {u"USB Audio Volume Control"_s, Field::usbVolume,
                  u"usb_audio_volume_control_content"_s, SwitchRow{}},
        /* 20 */ {u"USB Reset Boost"_s, Field::isUsbResetBoost, u"usb_reset_boost_content"_s,
                  SwitchRow{}},
        /* 21 */ {u"USB Reset Boost (external DAC power-cycles)"_s, Field::isUsbResetBoost,
                  u"usb_reset_boost_content"_s, SwitchRow{}},
        /* 22 */ {u"HDMI Passthrough"_s, Field::isHdmiPassThrough, u"output_hdmi_passthrough"_s,
                  SwitchRow{}},
        /* 23 */ {u"DRC Mode"_s, Field::drcInfo, u"output_drc_mode"_s, SwitchRow{}},
        /* 24 */ {u"Phase Invert"_s, Field::phaseInvert, u"phase_invert_content"_s, SwitchRow{}},
    };
    // clang-format on
    return rows;
}

using RowNumbers = QList<int>;

// Several keys may share one list, as "hdmi" and "hdmi_TK720" do. The order of the numbers is the
// order in which the rows are returned.
struct KeyList
{
    QStringList keys;
    RowNumbers rows;
};

// Model codes that share the same lists. A lookup stops at the first table that names the code, so
// all lists of a model must be in one table.
struct ModelTable
{
    QStringList modelCodes;
    QList<KeyList> lists;
};

// Models without a table (the TG7400 family, unknown codes) have no output settings.
const QList<ModelTable> &outputTables()
{
    // clang-format off
    const RowNumbers usb                = {1, 2, 3, 17, 18, 19, 20};
    // Differs from usb only in its last row: 21 has another title than 20 but the same field and
    // the same content key.
    const RowNumbers usbTk720Family     = {1, 2, 3, 17, 18, 19, 21};
    const RowNumbers hdmi               = {2, 3, 22, 17, 18};
    // The hdmi list without row 22, the passthrough switch.
    const RowNumbers hdmiNoPassthrough  = {2, 3, 17, 18};
    // The usb list without its two USB switches, 19 and 20.
    const RowNumbers basic              = {1, 2, 3, 17, 18};
    const RowNumbers tk720Preout        = {12, 7, 17, 18, 5, 2, 3};
    // The preout list without the preout level row 12, and with 17 ahead of 7.
    const RowNumbers tk720Speaker       = {17, 7, 18, 5, 2, 3};
    const RowNumbers tk450Analogue      = {12, 17, 18, 5, 6, 2, 3};
    const RowNumbers tk410Analogue      = {23, 18, 12, 13, 2, 3, 16, 14};
    const RowNumbers tk410Optical       = {10, 18, 15};
    // Row 9 here and row 8 in tk331Digital both edit the javs field; only their titles differ, DVI
    // against HDMI.
    const RowNumbers tk330Digital       = {1, 9, 2, 3, 17, 18};
    const RowNumbers tk330Analogue      = {11, 17, 18, 24, 5, 2, 3};
    const RowNumbers tk331Digital       = {1, 8, 2, 4, 3, 17, 18};
    const RowNumbers tk331Analogue      = {11, 18, 24, 5, 2, 4, 3, 17};
    const RowNumbers tk650Analogue      = {11, 17, 18, 5, 2, 4, 3};
    const RowNumbers tk650Digital       = {1, 2, 4, 3, 17, 18};
    // The analogue list without the preout level row 11 and the software volume row 17.
    const RowNumbers tk650Headphone     = {18, 5, 2, 4, 3};

    // Keys are looked up within one model's table, so the spelling matters for each model: "hdmi"
    // finds rows for the TK720, but for the TK650 only "hdmi_TK650" does.
    static const QList<ModelTable> tables = {
        {{u"TK720"_s}, {
            {{u"usb"_s}, usbTk720Family}, {{u"hdmi"_s, u"hdmi_TK720"_s}, hdmi},
            {{u"tk720_1"_s}, basic}, {{u"tk720_2"_s}, tk720Preout}, {{u"tk720_3"_s}, tk720Speaker}}},
        {{u"TK721A"_s, u"TK721"_s}, {
            {{u"usb"_s}, usbTk720Family}, {{u"hdmi"_s}, hdmi}, {{u"tk721a_1"_s}, basic},
            {{u"tk721a_2"_s}, tk720Preout}, {{u"tk721a_3"_s}, tk720Speaker}}},
        {{u"TK450"_s, u"TK450A"_s}, {
            {{u"usb"_s}, usb}, {{u"hdmi"_s}, hdmi}, {{u"tk450_1"_s}, tk450Analogue},
            {{u"tk450_2"_s}, basic}}},
        {{u"TK330"_s, u"TK330B"_s}, {
            {{u"usb"_s}, usb}, {{u"hdmi_TK330"_s}, hdmi}, {{u"tk330_1"_s}, tk330Digital},
            {{u"tk330_2"_s}, tk330Analogue}}},
        {{u"TK331"_s}, {
            {{u"usb"_s}, usb}, {{u"hdmi_TK331"_s}, hdmiNoPassthrough},
            {{u"tk331_1"_s}, tk331Digital}, {{u"tk331_2"_s}, tk331Analogue}}},
        {{u"TK410"_s}, {
            {{u"usb"_s}, usb}, {{u"hdmi_TK410"_s}, hdmi}, {{u"tk410_1"_s}, tk410Analogue},
            {{u"tk410_2"_s}, tk410Optical}}},
        {{u"TK310"_s}, {
            {{u"usb"_s, u"usb_fiber"_s}, usb}, {{u"hdmi"_s}, hdmi}, {{u"tk310_1"_s}, basic}}},
        {{u"TK650"_s}, {
            {{u"usb"_s}, usb}, {{u"hdmi_TK650"_s}, hdmiNoPassthrough},
            {{u"tk650_1"_s}, tk650Analogue}, {{u"tk650_2"_s}, tk650Digital},
            {{u"tk650_3"_s}, tk650Headphone}}},
    };
    // clang-format on
    return tables;
}

// Has no key level, unlike ModelTable: a model has a single list of input rows.
struct InputTable
{
    QStringList modelCodes;
    QList<InputSettingRow> rows;
};

// Models without a table (the TK310, the TG7400 family, unknown codes) have no input settings.
const QList<InputTable> &inputTables()
{
    // These two rows are built ahead of the table because both its first and second entry use
    // them.
    const InputSettingRow earcPower{
        u"earc_power_info"_s, u"earc_power_info_content"_s, InputSettingField::earcPowerInfo};
    const InputSettingRow alwaysConnected{
        u"Always Connected"_s, u"earc_connected_content"_s, InputSettingField::earcConnected};
    // clang-format off
    static const QList<InputTable> tables = {
        {{u"TK720"_s, u"TK650"_s, u"TK331"_s}, {earcPower, alwaysConnected}},
        {{u"TK721A"_s, u"TK721"_s}, {earcPower, alwaysConnected,
            {u"Line In Bypass"_s, u"tk721a_bypass_content"_s, InputSettingField::lineInBypass}}},
        {{u"TK450"_s, u"TK450A"_s}, {
            {u"rate_detect_title"_s, u"rate_detect_content"_s, InputSettingField::rateDetect}}},
        {{u"TK410"_s, u"TK330"_s, u"TK330B"_s}, {
            {u"Emulate Analog Input Bypass"_s, u"emulate_analog_input_bypass_content"_s,
             InputSettingField::analogBypass}}},
    };
    // clang-format on
    return tables;
}

} // namespace ORVIA_UNIT
} // namespace

QList<InputSettingRow> inputSettingRowsFor(const QString &modelCode)
{
    for (const auto &table : ORVIA_UNIT::inputTables()) {
        if (table.modelCodes.contains(modelCode))
            return table.rows;
    }
    // An unlisted code gives an empty list, which the caller can't tell from a model without input
    // settings.
    return {};
}

QList<OutputSettingRow> outputSettingRowsFor(const QString &modelCode, const QString &subSettingKey)
{
    using namespace ORVIA_UNIT;
    for (const ModelTable &table : outputTables()) {
        if (!table.modelCodes.contains(modelCode))
            continue;
        for (const KeyList &list : table.lists) {
            if (!list.keys.contains(subSettingKey))
                continue;
            QList<OutputSettingRow> rows;
            // Row numbers count from 1 and at() from 0, so number 12 reads index 11. Each number
            // must lie between 1 and the size of outputRows(); adding a row anywhere but at the
            // end shifts the numbers the lists rely on.
            for (const int number : list.rows)
                rows.append(outputRows().at(number - 1));
            return rows;
        }
        // The model is known but has no such key, so the search ends here: "tk650_1" asked for
        // with TK331 gives no rows, although the TK650 has that key.
        return {};
    }
    return {};
}

// Looks at the key alone, without checking that a model has it. Whatever is neither USB nor HDMI
// gives 1, an empty or unknown key included, and 4 is never returned.
int outputModeForSubType(const QString &subSettingKey)
{
    if (subSettingKey == u"usb"_s || subSettingKey == u"usb_fiber"_s)
        return 3;
    // A prefix test, so that keys with a model suffix count too: "hdmi_TK330" gives 2 just as
    // "hdmi" does.
    if (subSettingKey.startsWith(u"hdmi"_s))
        return 2;
    return 1;
}

// Goes through the output mode so that title and mode can't disagree: "usb_fiber" gives 3 and so
// the USB title, "tk410_2" gives 1 and so the general one.
QString outputSubSettingTitleKey(const QString &subSettingKey)
{
    switch (outputModeForSubType(subSettingKey)) {
    case 3:
        return u"usb_dac_set_title"_s;
    case 2:
        return u"hdmi_set_title"_s;
    default:
        return u"output_set_title"_s;
    }
}

} // namespace orvia
