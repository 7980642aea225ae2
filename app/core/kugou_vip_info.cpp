/*
 * Reads an entitlement whose members may go by several names, and writes it back with the received
 * object laid over it.
 */
#include "core/kugou_vip_info.h"

#include "core/lenient_json.h"

namespace orvia {

KugouVipInfo KugouVipInfo::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {firstPresentMemberText(value, {"type", "product_type", "productType"}),
        firstPresentMemberText(value, {"vip_end_time", "end_time", "endTime"}), value};
}

Json KugouVipInfo::toJson() const
{
    Json json{{"product_type", productType}, {"end_time", endTime}};
    if (raw.is_object()) {
        // Assigning to a name already there replaces its value but keeps its place.
        for (const auto &[name, value] : raw.items())
            json[name] = value;
    }
    return json;
}

} // namespace orvia
