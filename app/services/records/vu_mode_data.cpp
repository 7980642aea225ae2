#include "services/records/vu_mode_data.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"

namespace orvia {

VuModeData VuModeData::fromJson(const Json &value)
{
    return VuModeData{
        .arr = textList(member(value, "arr")),
        .vuMode = inOutInteger(member(value, "vu_mode")),
    };
}

} // namespace orvia
