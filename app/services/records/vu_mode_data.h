#pragma once

#include "core/json.h"

#include <QStringList>

namespace orvia {

// The VU meter's display modes and the selected one ("/vu.mode.type.get", key "vu_mode"). The
// reply's switch, speed and version are not kept. Compared over all fields, in order.
struct VuModeData
{
    QStringList arr = {};
    int vuMode = 0;

    // Never fails: a value that is not an object gives the default record.
    [[nodiscard]] static VuModeData fromJson(const Json &value);

    friend bool operator==(const VuModeData &, const VuModeData &) = default;
};

} // namespace orvia
