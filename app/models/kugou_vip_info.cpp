#include "models/kugou_vip_info.h"

#include "core/lenient_json.h"

namespace orvia {

KugouVipInfo KugouVipInfo::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.productType = firstPresentMemberText(value, {"type", "product_type", "productType"}),
            .endTime = firstPresentMemberText(value, {"vip_end_time", "end_time", "endTime"}),
            .raw = value};
}

Json KugouVipInfo::toJson() const
{
    Json json = Json::object();
    json["product_type"] = productType;
    json["end_time"] = endTime;
    if (raw.is_object()) {
        for (const auto &[key, value] : raw.items())
            json[key] = value;
    }
    return json;
}

} // namespace orvia
