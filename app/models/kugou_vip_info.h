#pragma once

#include "core/json.h"

#include <QString>

namespace orvia {

// One membership entitlement of a Kugou account, kept as received. The default value is the
// empty entitlement.
struct KugouVipInfo
{
    QString productType = {}; // empty when unknown
    QString endTime = {};     // as the service writes it; empty when unknown
    Json raw = Json::object(); // the whole object as received

    // Not an object: the empty entitlement. The product type is the first present of "type",
    // "product_type", "productType"; the end time of "vip_end_time", "end_time", "endTime".
    [[nodiscard]] static KugouVipInfo fromJson(const Json &value);
    // "product_type" and "end_time" first, then every member of raw, which wins over both.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const KugouVipInfo &, const KugouVipInfo &) = default;
};

} // namespace orvia
