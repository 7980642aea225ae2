/*
 * Converts the streamer's input and output setting records to and from JSON and applies partial
 * edits to them. Two macro lists hold one row per field, and ORVIA_SETTING_RECORD expands a list
 * three times, into fromJson, toJson and copyWith, so the three stay in step. The kind in a row
 * picks the reader: Integer, Flag or Text. The USB DAC list and the headphone record are small and
 * read by hand, without unwrapping a "data" object.
 */
#include "services/streamer/local_in_out_setting.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"

namespace orvia {

// Each field once, in wire order: its kind, its name and its JSON key.
#define ORVIA_OUTPUT_SETTING_FIELDS(X)                                                             \
    X(Integer, dsdMode, "dsdMode")                                                                 \
    X(Integer, mqaType, "mqaType")                                                                 \
    X(Integer, maxSamplingRate, "maxSamplingRate")                                                 \
    X(Integer, samplingRate, "samplingRate")                                                       \
    X(Integer, mqaResampling, "mqaResampling")                                                     \
    X(Integer, volumeTable, "volumeTable")                                                         \
    X(Integer, preoutLevelInfo, "preoutLevelInfo")                                                 \
    X(Flag, isPreoutLevelOnOff, "isPreoutLevelOnOff")                                              \
    X(Integer, dacFilterType, "dacFilterType")                                                     \
    X(Integer, hpOhm, "hpOhm")                                                                     \
    X(Integer, opticalMsb, "opticalMsb")                                                           \
    X(Integer, opticalLsb, "opticalLsb")                                                           \
    X(Integer, codecTrim, "codecTrim")                                                             \
    X(Integer, opticalLevel, "opticalLevel")                                                       \
    X(Integer, javs, "javs")                                                                       \
    X(Text, dsdUpSamplingMode, "DsdUpSamplingMode")                                                \
    X(Integer, balanceValue, "balanceValue")                                                       \
    X(Integer, volumeMinLevel, "volumeMinLevel")                                                   \
    X(Integer, volumeMaxLevel, "volumeMaxLevel")                                                   \
    X(Flag, isHdmiPassThrough, "isHdmiPassThrough")                                                \
    X(Integer, digitalVolume, "digitalVolume")                                                     \
    X(Flag, isClearLowerBit, "isClearLowerBit")                                                    \
    X(Integer, usbVolume, "usbVolume")                                                             \
    X(Flag, isUsbResetBoost, "isUsbResetBoost")                                                    \
    X(Integer, drcInfo, "drcInfo")                                                                 \
    X(Integer, phaseInvert, "phaseInvert")

// A new field needs a row here and a member of the same name in both the record and its Patch. A
// row without either member does not compile, but a member without a row does: it is then neither
// read, written nor patched. The key may differ from the member, as with earcPowerInfo and
// "eARCPowerInfo".
#define ORVIA_INPUT_SETTING_FIELDS(X)                                                              \
    X(Integer, earcPowerInfo, "eARCPowerInfo")                                                     \
    X(Integer, earcConnected, "eARCConnected")                                                     \
    X(Flag, rateDetect, "rateDetect")                                                              \
    X(Flag, isAnalogBypass, "isAnalogBypass")                                                      \
    X(Flag, isLineInByPass, "isLineInByPass")

namespace {
namespace ORVIA_UNIT {

// The readers by kind; `fallback` is the field's default.
qint64 readInteger(const Json &object, std::string_view key, qint64 fallback)
{
    // The fallback applies when roundedInteger gives no number, so an output reply without
    // "balanceValue" keeps 25 and one without "volumeMinLevel" keeps 10.
    return roundedInteger(presentMember(object, key)).value_or(fallback);
}

// The unnamed third parameter is there because ORVIA_READ_FIELD calls each reader with the same
// three arguments. The field's default plays no part here: inOutFlag alone decides the result,
// also for an absent key. The flags in both records default to false, so check this before adding
// one that defaults to true.
bool readFlag(const Json &object, std::string_view key, bool)
{
    return inOutFlag(presentMember(object, key));
}

// As with flags, the default is accepted but not used; memberText decides what an absent key
// gives.
QString readText(const Json &object, std::string_view key, const QString &)
{
    return memberText(object, key);
}

// The object a settings record is read from: an inner "data" object, else the reply.
const Json &settingPayload(const Json &value)
{
    // Only an object is searched for an inner "data"; another value comes back as it is, and the
    // is_object test in fromJson then returns the defaults. The result is a reference, so it must
    // not be used after `value` is gone.
    return value.is_object() ? dataPayload(value) : value;
}

} // namespace ORVIA_UNIT
} // namespace

// Works only inside fromJson, where `object` and `record` exist. The ## joins the kind to the
// reader's name: the row for hpOhm becomes record.hpOhm = readInteger(object, "hpOhm",
// record.hpOhm). Since `record` was just default-constructed, the third argument is the member
// initialiser from the struct, which keeps the defaults in one place.
#define ORVIA_READ_FIELD(Kind, name, key)                                                          \
    record.name = ORVIA_UNIT::read##Kind(object, key, record.name);
// Writes each field, defaults included, under the key it is read from. withEditsKept depends on
// this: it compares and merges records as JSON, then reads the result back with fromJson.
#define ORVIA_WRITE_FIELD(Kind, name, key) json[key] = name;
// Tests whether the patch holds a value, not what the value is, so a patch with digitalVolume 0 or
// isClearLowerBit false does overwrite the copy.
#define ORVIA_PATCH_FIELD(Kind, name, key)                                                         \
    if (p.name)                                                                                    \
        copy.name = *p.name;

// The reader, writer and copyWith of a settings record from its field list.
#define ORVIA_SETTING_RECORD(Type, FIELDS)                                                         \
    Type Type::fromJson(const Json &value)                                                         \
    {                                                                                              \
        const Json &object = ORVIA_UNIT::settingPayload(value);                                    \
        Type record;                                                                               \
        if (!object.is_object())                                                                   \
            return record;                                                                         \
        FIELDS(ORVIA_READ_FIELD)                                                                   \
        return record;                                                                             \
    }                                                                                              \
    Json Type::toJson() const                                                                      \
    {                                                                                              \
        Json json = Json::object();                                                                \
        FIELDS(ORVIA_WRITE_FIELD)                                                                  \
        return json;                                                                               \
    }                                                                                              \
    Type Type::copyWith(const Patch &p) const                                                      \
    {                                                                                              \
        Type copy = *this;                                                                         \
        FIELDS(ORVIA_PATCH_FIELD)                                                                  \
        return copy;                                                                               \
    }

// The field macros are expanded here, at the point of use, so the #undef lines must stay below
// both records.
ORVIA_SETTING_RECORD(LocalOutputSetting, ORVIA_OUTPUT_SETTING_FIELDS)
ORVIA_SETTING_RECORD(LocalInputSetting, ORVIA_INPUT_SETTING_FIELDS)

#undef ORVIA_SETTING_RECORD
#undef ORVIA_READ_FIELD
#undef ORVIA_WRITE_FIELD
#undef ORVIA_PATCH_FIELD
#undef ORVIA_OUTPUT_SETTING_FIELDS
#undef ORVIA_INPUT_SETTING_FIELDS

UsbDacListData UsbDacListData::fromJson(const Json &value)
{
    UsbDacListData record;
    if (!value.is_object())
        return record;
    // A missing "arr", or one that is no array, leaves the list empty, yet the current name is
    // still read. No element is skipped, so an index into `arr` matches the index in the reply.
    if (const Json *list = member(value, "arr"); list && list->is_array()) {
        for (const Json &element : *list)
            record.arr.append(UsbDacItem::fromJson(element));
    }
    record.currentName = memberText(value, "currentName");
    return record;
}

XlrHpData XlrHpData::fromJson(const Json &value)
{
    XlrHpData record;
    if (!value.is_object())
        return record;
    const Json *flag = member(value, "isNotHeadPhone");
    // Absent, null, 0 and the text "false" all give true; only a JSON false gives false. The
    // is_boolean test must come before get<bool>, which throws on another type.
    record.isNotHeadPhone = !(flag && flag->is_boolean() && !flag->get<bool>());
    record.hpValue = memberText(value, "hpValue");
    return record;
}

} // namespace orvia
