#include "services/records/source_volume_setting_data.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SourceVolumeSettingData SourceVolumeSettingData::fromJson(const Json &value)
{
    return SourceVolumeSettingData{
        .mSrcVolArr = textList(member(value, "mSrcVolArr")),
        .sourceVolumeItem = stepList(member(value, "sourceVolumeItem")),
        .mSrcVolSetting = onOffFlag(member(value, "mSrcVolSetting")),
    };
}

QString sourceVolumeDbLabel(int step)
{
    const int halfDecibels = std::clamp(step, 0, 20) - 20;
    const QString decibels = halfDecibels % 2 == 0 ? QString::number(halfDecibels / 2)
                                                   : QString::number(halfDecibels / 2.0, 'f', 1);
    return decibels + u"  dB"_s;
}

} // namespace orvia
