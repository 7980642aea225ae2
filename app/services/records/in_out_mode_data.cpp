#include "services/records/in_out_mode_data.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Absent when the key is; a present key (even null) reads with fallback 0.
std::optional<int> optionalMode(const Json &value, std::string_view key)
{
    const Json *found = member(value, key);
    if (!found)
        return std::nullopt;
    return inOutInteger(found);
}

} // namespace ORVIA_UNIT
} // namespace

UsbDacItem UsbDacItem::fromJson(const Json &value)
{
    return UsbDacItem{
        .mIsSfp = inOutFlag(member(value, "mIsSfp")),
        .mProductId = inOutInteger(member(value, "mProductId"), -1),
        .mVendorId = inOutInteger(member(value, "mVendorId"), -1),
        .mProductName = memberText(value, "mProductName"),
    };
}

Json UsbDacItem::toJson() const
{
    Json map = Json::object();
    map["mIsSfp"] = mIsSfp;
    map["mProductId"] = mProductId;
    map["mVendorId"] = mVendorId;
    map["mProductName"] = mProductName;
    return map;
}

InOutModeData InOutModeData::fromJson(const Json &value)
{
    const Json *dac = member(value, "usbDacItem");
    return InOutModeData{
        .funcMode = inOutInteger(member(value, "funcMode")),
        .outputMode = inOutInteger(member(value, "outputMode")),
        .internalMode = internalModeList(member(value, "internalMode")),
        .usbDacItem = dac ? UsbDacItem::fromJson(*dac) : UsbDacItem{},
        .clockMode = ORVIA_UNIT::optionalMode(value, "clockMode"),
        .clockInfo = ORVIA_UNIT::optionalMode(value, "clockInfo"),
        .javsMode = ORVIA_UNIT::optionalMode(value, "javsMode"),
    };
}

} // namespace orvia
