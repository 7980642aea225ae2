#include "services/records/video_setting_data.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QStringList VideoSettingData::defaultDisplaySizes()
{
    return {u"Best Fit"_s, u"16:9"_s, u"4:3"_s, u"Center"_s};
}

VideoSettingData VideoSettingData::fromJson(const Json &value)
{
    // Empty names are dropped; a list left empty gives the default sizes.
    QStringList sizes = textFormList(member(value, "displaySizeArr"));
    sizes.removeAll(QString());
    return VideoSettingData{
        .isVLC = inOutFlag(member(value, "isVLC")),
        .isInstallVlc = inOutFlag(member(value, "isInstallVlc")),
        .curDisplaySize = truncatedInteger(member(value, "curDisplaySize")),
        .displaySizeArr = sizes.isEmpty() ? defaultDisplaySizes() : sizes,
    };
}

QString VideoSettingData::currentDisplaySizeLabel() const
{
    if (displaySizeArr.isEmpty())
        return u"Best Fit"_s;
    return displaySizeArr.at(
        std::clamp(qsizetype(curDisplaySize), qsizetype(0), displaySizeArr.size() - 1));
}

VlcSubOptionData VlcSubOptionData::fromJson(const Json &value)
{
    const Json &payload = dataPayload(value);
    return VlcSubOptionData{
        .position = truncatedInteger(member(payload, "position")),
        .arr = textFormList(member(payload, "arr")),
    };
}

VideoDelayData VideoDelayData::fromJson(const Json &value)
{
    return VideoDelayData{.delay = truncatedInteger(member(value, "delay"))};
}

VideoTrackListData VideoTrackListData::fromJson(const Json &value)
{
    return VideoTrackListData{
        .data = textFormList(member(value, "data")),
        .curPosition = truncatedInteger(member(value, "curPosition")),
    };
}

} // namespace orvia
