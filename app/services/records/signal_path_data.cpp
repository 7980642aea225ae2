#include "services/records/signal_path_data.h"

#include "core/lenient_json.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<QString> optionalText(const Json &map, std::string_view key)
{
    const Json *value = presentMember(map, key);
    if (!value)
        return std::nullopt;
    return lenientTextForm(*value);
}

std::optional<Json> nonEmptyObject(const Json &map, std::string_view key)
{
    const Json *value = member(map, key);
    if (!value || !value->is_object() || value->empty())
        return std::nullopt;
    return *value;
}

} // namespace ORVIA_UNIT
} // namespace

SignalPathData SignalPathData::fromJson(const Json &map)
{
    using namespace ORVIA_UNIT;
    return SignalPathData{
        .source = optionalText(map, "source"),
        .playType = optionalText(map, "playType"),
        .model = optionalText(map, "model"),
        .output = optionalText(map, "output"),
        .hwEqBand = nonEmptyObject(map, "hwEqBand"),
        .hwSetting = nonEmptyObject(map, "hwSetting"),
    };
}

std::optional<SignalPathData> signalPathDataFromResponse(const Json &body)
{
    const Json *item = member(body, "item");
    if (!item || !item->is_object())
        return std::nullopt;
    return SignalPathData::fromJson(*item);
}

} // namespace orvia
