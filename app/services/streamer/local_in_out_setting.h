#pragma once

#include "core/json.h"
#include "services/records/in_out_mode_data.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The settings records of the streamer's inputs and outputs, read from its settings replies
// and sent back whole after the user edited some fields. Readers never fail: integers come as
// numbers or numeric text (reals rounded halves away from zero), flags as booleans, numbers or
// the words "true", "1", "on", "yes" (any case, trimmed); a value that does not read gives
// the field's default. Each record is compared over all its fields, in order.

// `read` with every field in which `edited` differs from `base` taken from `edited`: a new read
// of a record the user is editing that keeps what the user changed since `base` was read.
template<typename Setting>
[[nodiscard]] Setting withEditsKept(const Setting &read, const Setting &base, const Setting &edited)
{
    Json merged = read.toJson();
    const Json was = base.toJson();
    const Json now = edited.toJson();
    for (const auto &[key, value] : now.items()) {
        if (!was.contains(key) || was.at(key) != value)
            merged[key] = value;
    }
    return Setting::fromJson(merged);
}

// The settings of one output. JSON keys are the field names, except "DsdUpSamplingMode".
struct LocalOutputSetting
{
    qint64 dsdMode = 0;
    qint64 mqaType = 0;
    qint64 maxSamplingRate = 0;
    qint64 samplingRate = 0;
    qint64 mqaResampling = 0; // 1 is on
    qint64 volumeTable = 0;
    qint64 preoutLevelInfo = 0;
    bool isPreoutLevelOnOff = false;
    qint64 dacFilterType = 0;
    qint64 hpOhm = 0;
    qint64 opticalMsb = 0;
    qint64 opticalLsb = 0;
    qint64 codecTrim = 0;
    qint64 opticalLevel = 0;
    qint64 javs = 0; // the I2S setting
    QString dsdUpSamplingMode = {};
    qint64 balanceValue = 25;
    qint64 volumeMinLevel = 10;
    qint64 volumeMaxLevel = 10;
    bool isHdmiPassThrough = false;
    qint64 digitalVolume = 0; // 1 is on
    bool isClearLowerBit = false;
    qint64 usbVolume = 0; // 1 is on
    bool isUsbResetBoost = false;
    qint64 drcInfo = 0; // 1 is on
    qint64 phaseInvert = 0; // 1 is on

    // The record inside a "data" object when the reply has one, else the reply itself;
    // anything but an object gives the defaults.
    [[nodiscard]] static LocalOutputSetting fromJson(const Json &value);
    // Every field under its key in the order above: numbers, booleans and texts as such.
    [[nodiscard]] Json toJson() const;

    struct Patch
    {
        std::optional<qint64> dsdMode = {};
        std::optional<qint64> mqaType = {};
        std::optional<qint64> maxSamplingRate = {};
        std::optional<qint64> samplingRate = {};
        std::optional<qint64> mqaResampling = {};
        std::optional<qint64> volumeTable = {};
        std::optional<qint64> preoutLevelInfo = {};
        std::optional<bool> isPreoutLevelOnOff = {};
        std::optional<qint64> dacFilterType = {};
        std::optional<qint64> hpOhm = {};
        std::optional<qint64> opticalMsb = {};
        std::optional<qint64> opticalLsb = {};
        std::optional<qint64> codecTrim = {};
        std::optional<qint64> opticalLevel = {};
        std::optional<qint64> javs = {};
        std::optional<QString> dsdUpSamplingMode = {};
        std::optional<qint64> balanceValue = {};
        std::optional<qint64> volumeMinLevel = {};
        std::optional<qint64> volumeMaxLevel = {};
        std::optional<bool> isHdmiPassThrough = {};
        std::optional<qint64> digitalVolume = {};
        std::optional<bool> isClearLowerBit = {};
        std::optional<qint64> usbVolume = {};
        std::optional<bool> isUsbResetBoost = {};
        std::optional<qint64> drcInfo = {};
        std::optional<qint64> phaseInvert = {};
    };
    [[nodiscard]] LocalOutputSetting copyWith(const Patch &p) const;

    friend bool operator==(const LocalOutputSetting &, const LocalOutputSetting &) = default;
};

// The streamer's input settings. Keys "eARCPowerInfo", "eARCConnected", "rateDetect",
// "isAnalogBypass", "isLineInByPass".
struct LocalInputSetting
{
    qint64 earcPowerInfo = 1;
    qint64 earcConnected = 0;
    bool rateDetect = false;
    bool isAnalogBypass = false;
    bool isLineInByPass = false;

    // Unwrapped from "data" like LocalOutputSetting.
    [[nodiscard]] static LocalInputSetting fromJson(const Json &value);
    [[nodiscard]] Json toJson() const;

    struct Patch
    {
        std::optional<qint64> earcConnected = {};
        std::optional<qint64> earcPowerInfo = {};
        std::optional<bool> isAnalogBypass = {};
        std::optional<bool> isLineInByPass = {};
        std::optional<bool> rateDetect = {};
    };
    [[nodiscard]] LocalInputSetting copyWith(const Patch &p) const;

    friend bool operator==(const LocalInputSetting &, const LocalInputSetting &) = default;
};

// The DACs the streamer sees on its USB or its SFP port. Read from the top level only.
struct UsbDacListData
{
    QList<UsbDacItem> arr = {}; // in answer order; an entry that is no object is the default DAC
    QString currentName = {}; // the DAC in use

    [[nodiscard]] static UsbDacListData fromJson(const Json &value);

    friend bool operator==(const UsbDacListData &, const UsbDacListData &) = default;
};

// The balanced (XLR) headphone output. Read from the top level only.
struct XlrHpData
{
    // False only for the JSON boolean false: the streamer reports a headphone that way alone.
    bool isNotHeadPhone = true;
    QString hpValue = {};

    [[nodiscard]] static XlrHpData fromJson(const Json &value);

    friend bool operator==(const XlrHpData &, const XlrHpData &) = default;
};

} // namespace orvia
