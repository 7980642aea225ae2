#pragma once

#include "core/json.h"

#include <QString>

namespace orvia {

// One membership entitlement of a Kugou account, kept with the whole object as received so
// that it goes back unchanged.
struct KugouVipInfo
{
    QString productType; // empty when unknown
    QString endTime; // as the service gives it; empty when unknown
    Json raw = Json::object();

    // Not an object gives the empty entitlement. productType is the first present, non-null
    // of "type", "product_type", "productType"; endTime likewise of "vip_end_time",
    // "end_time", "endTime".
    [[nodiscard]] static KugouVipInfo fromJson(const Json &value);
    // "product_type" and "end_time" first, then every member of `raw`, which wins on a clash.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const KugouVipInfo &, const KugouVipInfo &) = default;
};

} // namespace orvia
