#include "services/streamer/orvia_display_setting_dio_service.h"

#include "core/lenient_json.h"
#include "services/records/device_setting_readers.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DisplayBrightnessData DisplayBrightnessData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.brightness = inOutInteger(member(value, "brightness")),
        .aodBrightness = inOutInteger(member(value, "aodBrightness"))};
}

DisplayControlInfo DisplayControlInfo::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.displayInfo = memberText(value, "displayInfo")};
}

QCoro::Task<> OrviaDisplaySettingDioService::setBrightness(QString base,
    std::optional<int> aodBrightness, bool aodValue, std::optional<int> brightness,
    std::optional<QString> token)
{
    Json body = device_call::deviceTokenBody(token);
    body["aodValue"] = aodValue;
    if (brightness)
        body["brightness"] = *brightness;
    if (aodBrightness)
        body["aodBrightness"] = *aodBrightness;
    co_await post(device_call::joinedUrl(base, u"/display_value_set"_s), std::move(body));
}

QCoro::Task<DisplayBrightnessData> OrviaDisplaySettingDioService::fetchBrightness(
    QString base, std::optional<QString> token)
{
    Json body = device_call::deviceTokenBody(token);
    body["aodValue"] = false;
    const Json answer = co_await postReading(
        device_call::joinedUrl(base, u"/display_value_get"_s), std::move(body));
    co_return DisplayBrightnessData::fromJson(answer);
}

QCoro::Task<DisplayControlInfo> OrviaDisplaySettingDioService::fetchControlInfo(QString base)
{
    const Json answer = co_await getReading(device_call::joinedUrl(base, u"/get_control_info"_s));
    co_return DisplayControlInfo::fromJson(answer);
}

} // namespace orvia
